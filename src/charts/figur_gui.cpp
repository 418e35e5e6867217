#include "charts/figur_gui.h"

#include "core/fehler.h"

void figur_als_png_speichern(const figur::Figur&, const QString&) {
    throw Fehler("Diagrammausgabe noch nicht gebaut.");
}

QWidget* figur_fenster_oeffnen(const figur::Figur&, QWidget*) {
    throw Fehler("Diagrammausgabe noch nicht gebaut.");
}
