// The milestone trend chart commands.
#include "ui/taktora.h"

void Taktora::plot_mta_diagramm(bool, const QString&) {}
void Taktora::mta_diagramm_anzeigen() {}
