#include "ui/textfenster.h"

#include <QBoxLayout>
#include <QFont>
#include <QGroupBox>
#include <QPlainTextEdit>

#include "ui/anordnung.h"
#include "ui/aussehen.h"
#include "ui/bausteine.h"
#include "ui/befehl.h"

Textfenster::Knopfangabe Textfenster::schliessen(int breite) {
    return {QStringLiteral(" Schließen "), breite, {}};
}

Textfenster::Textfenster(QWidget* eltern, const Aussehen& aussehen, const QString& titel, QSize groesse,
                         QSize mindestgroesse, const QString& rahmentitel, Umbruch umbruch, const QString& text,
                         const std::vector<Knopfangabe>& knoepfe)
    // A dialog-type window, not a plain one, so that the window manager
    // learns that it belongs to the main window (it stays transient to it, as
    // every dialog of the program); it keeps its buttons to resize.
    : QWidget(eltern, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titel);
    resize(groesse);
    setMinimumSize(mindestgroesse);
    hintergrund(this, aussehen.farbe_root);
    QBoxLayout* fenster = spalte(this);

    QGroupBox* rahmen_text = rahmen(this, rahmentitel, aussehen.farbe_root);
    rahmen_text->setObjectName(QStringLiteral("rahmen"));
    packen(fenster, rahmen_text, {10, 10, 10, 10}, 1);
    QBoxLayout* im_rahmen = spalte(rahmen_text);
    im_rahmen->setContentsMargins(8, 8, 8, 8);

    auto* text_frame = new QWidget(rahmen_text);
    text_frame->setObjectName(QStringLiteral("text_frame"));
    hintergrund(text_frame, aussehen.farbe_root);
    im_rahmen->addWidget(text_frame, 1);
    QBoxLayout* im_text_frame = spalte(text_frame);

    // The text area brings its own scroll bars, coupled with its views; both
    // stay visible as in every text window of the program.
    m_textfeld = new QPlainTextEdit(text_frame);
    m_textfeld->setObjectName(QStringLiteral("textfeld"));
    m_textfeld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textfeld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (umbruch == Umbruch::Wort) {
        m_textfeld->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // A word longer than the line still breaks, as it must somewhere.
        m_textfeld->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else {
        m_textfeld->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    QFont schrift(QStringLiteral("Consolas"), 10);
    schrift.setStyleHint(QFont::TypeWriter);
    m_textfeld->setFont(schrift);
    QPalette p = m_textfeld->palette();
    p.setColor(QPalette::Base, QColor("white"));
    m_textfeld->setPalette(p);
    m_textfeld->setPlainText(text);
    m_textfeld->setReadOnly(true);
    im_text_frame->addWidget(m_textfeld, 1);

    auto* button_frame = new QWidget(this);
    button_frame->setObjectName(QStringLiteral("button_frame"));
    hintergrund(button_frame, aussehen.farbe_root);
    packen(fenster, button_frame, {10, 0, 10, 10});
    QBoxLayout* knopfreihe = reihe(button_frame);
    knopfreihe->addStretch(1);
    // Laid out left to right, so the first button given is added last.
    for (auto angabe = knoepfe.rbegin(); angabe != knoepfe.rend(); ++angabe) {
        auto* knopf = new Knopf(angabe->text, angabe->breite, aussehen.farbe_button, button_frame);
        packen(knopfreihe, knopf, {5, 5, 5, 5});
        if (angabe->befehl) {
            connect(knopf, &QPushButton::clicked, this,
                    [befehl = angabe->befehl] { befehl_schuetzen([&] { befehl(); }); });
        } else {
            connect(knopf, &QPushButton::clicked, this, [this] { befehl_schuetzen([this] { close(); }); });
        }
    }
}

void Textfenster::nach_vorne_holen() {
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}
