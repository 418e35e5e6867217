#pragma once
// Tk-style packing with Qt box layouts: each widget sits in a box layout with
// its own outer spacing on every side; the spacings of neighbours add up
// instead of collapsing.
#include <QMargins>
#include <Qt>

class QBoxLayout;
class QLayout;
class QWidget;

// A box layout without margins and without spacing between its items.
QBoxLayout* spalte(QWidget* eltern = nullptr);
QBoxLayout* reihe(QWidget* eltern = nullptr);

// Adds `widget` to `layout` with the outer spacing `rand` (left, top, right,
// bottom). `dehnung` 0 keeps the widget at its preferred extent along the
// layout, 1 lets it take the room that is left. `ausrichtung` anchors a
// widget that does not fill the other direction (Qt::AlignLeft: west).
void packen(QBoxLayout* layout, QWidget* widget, QMargins rand, int dehnung = 0,
            Qt::Alignment ausrichtung = {});
