/*
 * Creates the widgets that the windows share, colouring each one through its palette. Entries and
 * buttons are sized in average characters of their own font, so their widths follow the fonts that
 * schriften_setzen gave the widget classes.
 */
#include "ui/bausteine.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void hintergrund(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), farbe);
    w->setPalette(p);
    // Without auto-fill the background role is not painted, and the palette colour would not show.
    w->setAutoFillBackground(true);
}

int breite_in_zeichen(const QWidget* w, int zeichen, int rand) {
    return zeichen * w->fontMetrics().averageCharWidth() + rand;
}

QLineEdit* eingabe(QWidget* eltern, const char* name, int zeichen, const QColor& farbe) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    // For example, 30 characters at an average width of 6 pixels give a maximum of 188 and a
    // minimum of 125 (188 * 2 / 3 in integer division).
    e->setMaximumWidth(breite_in_zeichen(e, zeichen, 8));
    e->setMinimumWidth(breite_in_zeichen(e, zeichen, 8) * 2 / 3);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, farbe);
    e->setPalette(p);
    return e;
}

QLabel* beschriftung(QWidget* eltern, const QString& text, const QColor& farbe) {
    auto* l = new QLabel(text, eltern);
    hintergrund(l, farbe);
    return l;
}

QWidget* modales_fenster(QWidget* root, const QString& titel, const QColor& farbe) {
    auto* fenster = new QWidget(root, Qt::Dialog);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowTitle(titel);
    fenster->setWindowModality(Qt::ApplicationModal);
    hintergrund(fenster, farbe);
    return fenster;
}

QGroupBox* rahmen(QWidget* eltern, const QString& titel, const QColor& farbe) {
    auto* g = new QGroupBox(titel, eltern);
    hintergrund(g, farbe);
    return g;
}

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
    // The preferred width ignores the text's own width. For example, 24 characters at 6 pixels
    // plus 12 give 156; the height stays the text's.
    int breite = breite_in_zeichen(this, m_breite_in_zeichen, 12);
    return {breite, text.height()};
}

QSize Knopf::minimumSizeHint() const {
    QSize text = QPushButton::sizeHint();
    // The minimum is the narrower of the text's own width and the preferred width, so the button
    // never needs more than its preferred width.
    return {std::min(text.width(), sizeHint().width()), text.height()};
}
