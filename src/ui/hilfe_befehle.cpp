// Help index, usage notes and about box.
#include <QBoxLayout>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <exception>
#include <iterator>
#include <optional>

#include "core/anwendung.h"
#include "core/konvertierung.h"
#include "ui/anordnung.h"
#include "ui/bausteine.h"
#include "ui/befehl.h"
#include "ui/hilfe_text.h"
#include "ui/taktora.h"
#include "ui/textfenster.h"

// Builds the help index as one string from a fixed table of lines. The function takes no input and
// gives the same text on every call, so a caller can rebuild it each time a window opens.
std::string hilfe_index_text_erzeugen() {
    // Rulers of 72 characters. The "=" ruler frames the whole text at its top and bottom, and the
    // "-" ruler underlines each numbered section heading.
    const std::string gleich(72, '=');
    const std::string strich(72, '-');
    // Literals and the two rulers share one array of std::string, so each entry is one whole line.
    // The order of the entries is the order of the lines in the window.
    const std::string zeilen[] = {
        "Pelu Taktora - Hilfeindex",
        gleich,
        "",
        "Diese Hilfe bietet eine kompakte Orientierung zu den wichtigsten",
        "Funktionen der Pelu Taktora.",
        "",
        "1. ERSTE SCHRITTE",
        strich,
        "Projekt anlegen:",
        "  1. Vorgang erfassen",
        "  2. Startwert und Dauer eingeben",
        "  3. Ressourcen zuweisen",
        "  4. Vorgänger auswählen",
        "  5. Vorgang hinzufügen oder aktualisieren",
        "",
        "Projekt speichern:",
        "  Datei -> Projekt speichern",
        "  Speichert Vorgänge, Abhängigkeiten, Kalender, Ressourcen,",
        "  Kapazitäten, Baseline und MTA-Snapshots in einer Projektdatei.",
        "",
        "2. GANTT-DIAGRAMM",
        strich,
        "Anzeigen -> Gantt-Diagramm anzeigen",
        "",
        "Das Gantt-Diagramm zeigt:",
        "  - Vorgänge",
        "  - Meilensteine",
        "  - Abhängigkeiten",
        "  - Ressourcen",
        "  - kritischen Pfad",
        "  - Baseline-Vergleich",
        "",
        "Einstellungen:",
        "  Kritischer Pfad  -> hebt kritische Vorgänge hervor",
        "  Pfeile           -> blendet Abhängigkeiten ein oder aus",
        "  Ressourcen       -> zeigt Ressourcenbeschriftungen an",
        "  Baseline         -> zeigt oder verbirgt den Baseline-Vergleich",
        "",
        "3. NETZPLAN",
        strich,
        "Anzeigen -> Netzplan anzeigen",
        "",
        "Der Netzplan zeigt die logische Projektstruktur.",
        "Verwendete Kennzahlen:",
        "  FAZ = frühester Anfangszeitpunkt",
        "  FEZ = frühester Endzeitpunkt",
        "  SAZ = spätester Anfangszeitpunkt",
        "  SEZ = spätester Endzeitpunkt",
        "  FP  = freier Puffer",
        "  GP  = Gesamtpuffer",
        "",
        "Einstellungen -> Netzplanwerte",
        "  Blendet zusätzliche Netzplaninformationen ein oder aus.",
        "",
        "4. AUTOMATISCHE TERMINPLANUNG",
        strich,
        "Vorgängerbeziehungen beeinflussen den wirksamen Start eines Vorgangs.",
        "Der manuell eingegebene Startwert bleibt erhalten, die Planung nutzt",
        "jedoch den aus der Netzplanlogik berechneten frühesten Start.",
        "",
        "Beispiel in der Vorgangsliste: Start: 2 (auto: 6)",
        "",
        "5. RESSOURCEN UND KAPAZITÄTEN",
        strich,
        "Anzeigen -> Ressourcen anzeigen",
        "Farblogik:",
        "  Blau = Ressourcenlast",
        "  Grau = Summe",
        "  Rot  = Kapazitätsüberlastung",
        "",
        "Aktionen -> Kapazitäten",
        "  1.0 = 100 %, 0.5 = 50 %, 2.0 = zwei Vollzeitkapazitäten",
        "",
        "6. BASELINE UND PROJEKTCONTROLLING",
        strich,
        "Aktionen -> Baseline speichern",
        "Eine Baseline speichert einen freigegebenen Planungsstand.",
        "",
        "Im Gantt-Diagramm:",
        "  Grauer schmaler Balken = Baseline",
        "  Blauer/roter Hauptbalken = aktueller Plan",
        "  BL +3 = Vorgang endet 3 Tage später als in der Baseline",
        "",
        "Baseline-Ampel:",
        "  GRÜN = im Plan oder früher",
        "  GELB = leichte Verzögerung",
        "  ROT  = deutliche Verzögerung",
        "",
        "7. MEILENSTEINTRENDANALYSE (MTA)",
        strich,
        "Aktionen -> MTA-Snapshot erstellen",
        "Anzeigen -> MTA anzeigen",
        "Visualisiert Termintrends und Verschiebungen über Snapshots.",
        "",
        "8. PROJEKTPRÜFUNG",
        strich,
        "Button: Projekt prüfen",
        "Prüft Abhängigkeiten, Terminlogik, Ressourcen, Kapazitäten",
        "und Baseline-Abweichungen.",
        "",
        "9. PROJEKTBERICHTE UND EXPORT",
        strich,
        "Datei -> PDF-Bericht erstellen",
        "Datei -> Gantt-PNG speichern",
        "Anzeigen -> Projekt anzeigen",
        "",
        "10. VERSIONSAUSZUG",
        strich,
        "V2.051b  - Projektdatei-Viewer",
        "V2.060b  - Baseline im Gantt-Diagramm",
        "V2.061b  - Baseline-Toggle",
        "V2.070b  - Baseline-Ampel und Abweichungsmarker",
        "V2.080b  - Menüleiste und reduzierte Button-GUI",
        "V2.086b  - Fußzeile entfernt, Über-Taktora-Fenster",
        "V2.090b  - Integriertes Hilfe-Fenster",
        "V2.100b  - Fertigstellungsgrad je Vorgang",
        "V2.101b  - Fortschrittsbalken im Gantt",
        "",
        gleich,
    };
    std::string text;
    // Joins the entries with a line break before every entry but the first, so no break follows
    // the last line. For example, the entries "a", "b" and "c" become "a\nb\nc".
    for (std::size_t i = 0; i < std::size(zeilen); ++i) {
        if (i > 0) text += '\n';
        text += zeilen[i];
    }
    return text;
}

// Builds a new help window on every call and shows it. show() returns at once, and nothing here
// keeps or reuses an earlier window.
void Taktora::hilfe_index_anzeigen() {
    // The text is rebuilt and passed through qs for each window. Textfenster::Umbruch::Wort asks
    // for word wrap, and the only button passed is the one made by Textfenster::schliessen(18).
    auto* fenster = new Textfenster(this, aussehen, QStringLiteral("Hilfe - Index"), {900, 650}, {760, 500},
                                    QStringLiteral(" Pelu Taktora - Hilfeindex "), Textfenster::Umbruch::Wort,
                                    qs(hilfe_index_text_erzeugen()), {Textfenster::schliessen(18)});
    fenster->show();
}

void Taktora::lizenzinformationen_anzeigen() {
    const QStringList zeilen{QStringLiteral("Pelu Taktora - Lizenzinformationen"), QString(), QString(), QString(),
                             QString()};
    m_dialoge.info(QStringLiteral("Lizenzinformationen"), zeilen.join(QLatin1Char('\n')));
}

void Taktora::ueber_taktora_anzeigen() {
    // One background colour is used for the box and for every widget laid into it.
    const QColor& grund = aussehen.farbe_root;
    // The box holds the grab until it is closed; no other window of the
    // program takes pointer or key input meanwhile.
    QWidget* about = modales_fenster(this, QStringLiteral("Über Taktora"), grund);
    // Fixed at 520 by 420 pixels, so the box cannot be resized and its contents must fit into that
    // area.
    about->setFixedSize(520, 420);
    QBoxLayout* fenster = spalte(about);

    QGroupBox* rahmen_about = rahmen(about, QStringLiteral(" Über Taktora "), grund);
    // The frame gets stretch factor 1, so it takes all spare height and the button row below keeps
    // its natural height.
    packen(fenster, rahmen_about, {12, 12, 12, 12}, 1);
    QBoxLayout* im_rahmen = spalte(rahmen_about);
    im_rahmen->setContentsMargins(12, 12, 12, 12);

    // The version lines read externe_version and interne_version at the moment the box opens.
    const QStringList info_zeilen{
        QStringLiteral("Pelu Taktora"),
        QString(),
        QStringLiteral("Version: ") + qs(externe_version),
        QStringLiteral("Interne Version: ") + qs(interne_version),
        QStringLiteral("Erstellt: 07.06.2026"),
        QString(),
        QStringLiteral("Projektmanagement-Planungstool für Lehr-, Schulungs- und Projektzwecke."),
    };
    QLabel* info_text = beschriftung(rahmen_about, info_zeilen.join(QLatin1Char('\n')), grund);
    info_text->setObjectName(QStringLiteral("info_text"));
    // Plain text, so the characters in the version strings are shown as they are and never read as
    // rich-text markup.
    info_text->setTextFormat(Qt::PlainText);
    info_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    info_text->setWordWrap(true);
    // At most 460 pixels wide, which lies inside the box's 520 pixels less the frame margins.
    // Longer lines wrap at word boundaries.
    info_text->setMaximumWidth(460);
    packen(im_rahmen, info_text, {5, 5, 5, 14}, 0, Qt::AlignLeft);

    auto* logo_frame = new QWidget(rahmen_about);
    logo_frame->setObjectName(QStringLiteral("logo_frame"));
    hintergrund(logo_frame, grund);
    packen(im_rahmen, logo_frame, {5, 4, 5, 8});
    QBoxLayout* im_logo_frame = spalte(logo_frame);

    // The logo at its own size; whatever keeps it from loading is told in a
    // grey note in its place.
    std::optional<QString> fehlertext;
    // resource_path or the read may throw. The catch below turns an exception into the same note
    // as a failed read, so the box opens either way.
    try {
        const QString logo_pfad = qs(resource_path("assets/logo.png"));
        QImageReader leser(logo_pfad);
        const QImage about_logo = leser.read();
        // QImageReader::read returns a null image when the file is missing or cannot be decoded,
        // and errorString then gives the reason.
        if (about_logo.isNull()) {
            fehlertext = leser.errorString();
        } else {
            auto* logo_label = new QLabel(logo_frame);
            logo_label->setObjectName(QStringLiteral("logo_label"));
            hintergrund(logo_label, grund);
            logo_label->setPixmap(QPixmap::fromImage(about_logo));
            im_logo_frame->addWidget(logo_label, 0, Qt::AlignLeft);
        }
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception are caught here. Their what() text is read
        // as UTF-8.
        fehlertext = QString::fromUtf8(e.what());
    }
    // The note is set only by the failed read or by the catch, so the frame holds either the logo
    // or this note with the reason appended.
    if (fehlertext) {
        QLabel* hinweis = beschriftung(logo_frame, QStringLiteral("Logo konnte nicht geladen werden: ") + *fehlertext, grund);
        hinweis->setObjectName(QStringLiteral("logo_fehler"));
        hinweis->setTextFormat(Qt::PlainText);
        hinweis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Only the window-text colour of the note's own palette changes, which turns the note
        // grey.
        QPalette p = hinweis->palette();
        p.setColor(QPalette::WindowText, QColor("#555555"));
        hinweis->setPalette(p);
        im_logo_frame->addWidget(hinweis, 0, Qt::AlignLeft);
    }
    // The stretch after the logo keeps the text and the logo at the top of the frame when the box
    // has height to spare.
    im_rahmen->addStretch(1);

    auto* button_frame = new QWidget(about);
    button_frame->setObjectName(QStringLiteral("button_frame"));
    hintergrund(button_frame, grund);
    packen(fenster, button_frame, {12, 0, 12, 12});
    QBoxLayout* knopfreihe = reihe(button_frame);
    // The stretch ahead of the button pushes it to the right edge of the row.
    knopfreihe->addStretch(1);
    auto* schliessen = new Knopf(QStringLiteral(" Schließen "), 18, aussehen.farbe_button, button_frame);
    schliessen->setObjectName(QStringLiteral("btn_schliessen"));
    packen(knopfreihe, schliessen, {5, 0, 5, 0});
    // The connection uses the box as context, so it ends when the box is destroyed. The close runs
    // inside befehl_schuetzen.
    connect(schliessen, &QPushButton::clicked, about, [about] { befehl_schuetzen([about] { about->close(); }); });

    // show() returns at once, so this method ends while the box is still open.
    about->show();
}
