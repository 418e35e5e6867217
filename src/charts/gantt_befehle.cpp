// The Gantt chart commands.
#include "ui/taktora.h"

void Taktora::plot_gantt(bool, const QString&) {}
void Taktora::diagramm_anzeigen() {}
void Taktora::diagramm_speichern() {}
