// The resource histogram commands.
#include "ui/taktora.h"

void Taktora::plot_ressourcen_histogramm(bool, const QString&) {}
void Taktora::ressourcen_histogramm_anzeigen() {}
