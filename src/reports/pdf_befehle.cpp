// The PDF report command.
#include "ui/taktora.h"

void Taktora::projektbericht_pdf_erstellen() {}
