// The menu commands "Projekt speichern" and "Projekt laden".
#include "ui/taktora.h"

void Taktora::projektdatei_speichern() {}
void Taktora::projektdatei_laden() {}
