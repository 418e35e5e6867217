#pragma once
// The read-only text window: a long plain text in a captioned frame with
// both scroll bars and a row of buttons at the bottom right. It is not
// modal; it owns its copy of the text and is destroyed when it is closed.
// The help index, the project overview and the project-check report use it.
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

struct Aussehen;
class QPlainTextEdit;

class Textfenster : public QWidget {
public:
    enum class Umbruch {
        Wort,   // long lines break at word boundaries
        Keiner  // long lines run on; the horizontal scroll bar scrolls them
    };

    struct Knopfangabe {
        QString text;                  // caption, with its blanks (" Schließen ")
        int breite = 0;                // in characters
        std::function<void()> befehl;  // runs through the command guard; empty: closes the window
    };
    // " Schließen ", `breite` characters wide; closes the window.
    static Knopfangabe schliessen(int breite);

    // Builds the window as a child of `eltern` (the main window), filled with
    // `text` and read-only from then on. `knoepfe` are given right to left:
    // the first one stands rightmost. The window is not shown yet: the caller
    // calls show(), and for a report that asks for attention nach_vorne_holen().
    Textfenster(QWidget* eltern, const Aussehen& aussehen, const QString& titel, QSize groesse,
                QSize mindestgroesse, const QString& rahmentitel, Umbruch umbruch, const QString& text,
                const std::vector<Knopfangabe>& knoepfe);

    // Raises the window and forces the keyboard focus onto it.
    void nach_vorne_holen();

    QPlainTextEdit* textfeld() const { return m_textfeld; }

private:
    QPlainTextEdit* m_textfeld = nullptr;
};
