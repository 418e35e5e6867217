// The project overview window and its text export.
#include "ui/taktora.h"

void Taktora::projektdatei_viewer_anzeigen() {}
QString Taktora::projektdatei_viewer_text_erzeugen() { return {}; }
void Taktora::projektdatei_viewer_text_speichern() {}
