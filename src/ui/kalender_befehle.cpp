// The project calendar dialog.
#include "ui/taktora.h"

void Taktora::projektkalender_dialog() {}
