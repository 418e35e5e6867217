/*
 * Builds a colored push button that never acts as a dialog default; its preferred width is the
 * character count times the font's average character width plus 12 pixels.
 */
#include "ui/knopf.h"

Knopf::Knopf(const QString& text, int breite_in_zeichen, const QColor& farbe, QWidget* eltern)
    : QPushButton(text, eltern), m_breite_in_zeichen(breite_in_zeichen) {
    QPalette p = palette();
    p.setColor(QPalette::Button, farbe);
    setPalette(p);
    // Buttons act only when clicked: no default button, no Enter behaviour.
    setAutoDefault(false);
    setDefault(false);
}

QSize Knopf::sizeHint() const {
    QSize text = QPushButton::sizeHint();
    int breite = m_breite_in_zeichen * fontMetrics().averageCharWidth() + 12;
    return {breite, text.height()};
}

QSize Knopf::minimumSizeHint() const {
    QSize text = QPushButton::sizeHint();
    // The minimum is the smaller of the text's own width and that preferred width.
    return {std::min(text.width(), sizeHint().width()), text.height()};
}
