// The network diagram commands.
#include "ui/taktora.h"

void Taktora::plot_netzplan(bool, const QString&) {}
void Taktora::netzplan_fenster_anzeigen() {}
