#pragma once
// Small building blocks that the main window and the dialogs share.
#include <QColor>
#include <QPushButton>

class QGroupBox;
class QLabel;
class QLineEdit;

// Gives a widget a background colour of its own.
void hintergrund(QWidget* widget, const QColor& farbe);
// The width of `zeichen` average characters of the widget's font plus `rand`.
int breite_in_zeichen(const QWidget* widget, int zeichen, int rand);
// An entry `zeichen` characters wide (it may shrink to two thirds when a wide
// fallback font leaves too little room) with the entry background.
QLineEdit* eingabe(QWidget* eltern, const char* objektname, int zeichen, const QColor& farbe);
QLabel* beschriftung(QWidget* eltern, const QString& text, const QColor& farbe);
// A dialog window of the main window, destroyed when it closes, that takes
// the input grab (application-modal) once it is shown; the caller shows it and
// returns at once. A plain window rather than a QDialog: Escape and Enter do
// nothing, only its buttons and the window's close button act.
QWidget* modales_fenster(QWidget* root, const QString& titel, const QColor& farbe);
// A captioned frame.
QGroupBox* rahmen(QWidget* eltern, const QString& titel, const QColor& farbe);

// A push button whose preferred width is a width in characters of its font,
// as the windows specify their buttons; it may shrink to its text when a
// wider fallback font leaves too little room.
class Knopf : public QPushButton {
public:
    Knopf(const QString& text, int breite_in_zeichen, const QColor& farbe, QWidget* eltern = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_breite_in_zeichen;
};
