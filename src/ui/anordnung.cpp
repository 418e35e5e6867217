/*
 * Builds box layouts without margins or spacing, and packs each widget inside a column of its own,
 * so that the column's contents margins give that widget its outer spacing and the spacings of
 * neighbours add up.
 */
#include "ui/anordnung.h"

#include <QBoxLayout>
#include <QWidget>

namespace {

QBoxLayout* ohne_abstand(QBoxLayout* layout) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

QBoxLayout* spalte(QWidget* eltern) { return ohne_abstand(new QVBoxLayout(eltern)); }
QBoxLayout* reihe(QWidget* eltern) { return ohne_abstand(new QHBoxLayout(eltern)); }

void packen(QBoxLayout* layout, QWidget* widget, QMargins rand, int dehnung, Qt::Alignment ausrichtung) {
    // The wrapping column holds `rand` as its margins; stretch 1 inside lets the widget fill the
    // column unless `ausrichtung` anchors it.
    QBoxLayout* huelle = spalte();
    huelle->setContentsMargins(rand);
    huelle->addWidget(widget, 1, ausrichtung);
    layout->addLayout(huelle, dehnung);
}
