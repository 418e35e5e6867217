// Help index, usage notes and about box.
#include "ui/taktora.h"

void Taktora::hilfe_index_anzeigen() {}
void Taktora::lizenzinformationen_anzeigen() {}
void Taktora::ueber_taktora_anzeigen() {}
