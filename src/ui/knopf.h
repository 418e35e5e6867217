#pragma once
// A push button whose preferred width is a width in characters of its font,
// as the windows specify their buttons; it may shrink to its text when a
// wider fallback font leaves too little room.
#include <QPushButton>

class Knopf : public QPushButton {
public:
    Knopf(const QString& text, int breite_in_zeichen, const QColor& farbe, QWidget* eltern = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_breite_in_zeichen;
};
