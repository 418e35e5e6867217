// The main window: menu bar, input form, task list and button bar.
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/befehl.h"
#include "ui/bausteine.h"
#include "ui/taktora.h"
#include "ui/vorgangsliste.h"


// Every button of the main window is a Knopf in the button colour. Its preferred width comes from
// the character count `breite`, not from its caption.
QPushButton* Taktora::knopf(const QString& text, int breite, QWidget* eltern) {
    return new Knopf(text, breite, aussehen.farbe_button, eltern);
}

// Both overloads route the signal through befehl_verbinden. An exception thrown by the command
// ends only that command and goes to the error stream, instead of leaving the slot.
void Taktora::verbinden(QAction* aktion, void (Taktora::*befehl)()) {
    befehl_verbinden(aktion, &QAction::triggered, this, befehl);
}

// The clicked signal's checked argument is dropped, because the guarding lambda takes no
// arguments.
void Taktora::verbinden(QPushButton* k, void (Taktora::*befehl)()) {
    befehl_verbinden(k, &QPushButton::clicked, this, befehl);
}

// Builds four menus: Datei, Aktionen, Anzeigen and Hilfe. Each action's object name is the name of
// the member it calls, and each menu has an object name of its own, so an entry can be found by
// the name of its command.
void Taktora::menue_erstellen() {
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("menueleiste"));
    // Each entry carries the name of its command as object name.
    auto eintrag = [this](QMenu* menue, const QString& text, const char* befehl_name,
                          void (Taktora::*befehl)()) {
        // The action keeps the caption `text`; only its object name carries the command's name.
        QAction* a = menue->addAction(text);
        a->setObjectName(QString::fromLatin1(befehl_name));
        verbinden(a, befehl);
    };
    QMenu* datei = leiste->addMenu(QStringLiteral("Datei"));
    datei->setObjectName(QStringLiteral("menue_datei"));
    eintrag(datei, QStringLiteral("Projekt laden"), "projektdatei_laden", &Taktora::projektdatei_laden);
    eintrag(datei, QStringLiteral("Projekt speichern"), "projektdatei_speichern", &Taktora::projektdatei_speichern);
    datei->addSeparator();
    eintrag(datei, QStringLiteral("DB laden"), "vorgaenge_aus_db_laden_mit_hinweis",
            &Taktora::vorgaenge_aus_db_laden_mit_hinweis);
    // This entry is wired by hand instead of through eintrag, but it keeps the same rules: its
    // object name is its command's name, and the call runs inside befehl_schuetzen.
    QAction* db_speichern = datei->addAction(QStringLiteral("DB speichern"));
    db_speichern->setObjectName(QStringLiteral("vorgaenge_in_db_speichern_mit_hinweis"));
    connect(db_speichern, &QAction::triggered, this,
            [this] { befehl_schuetzen([this] { vorgaenge_in_db_speichern_mit_hinweis(); }); });
    datei->addSeparator();
    eintrag(datei, QStringLiteral("Gantt-PNG speichern"), "diagramm_speichern", &Taktora::diagramm_speichern);
    eintrag(datei, QStringLiteral("PDF-Bericht erstellen"), "projektbericht_pdf_erstellen", &Taktora::projektbericht_pdf_erstellen);

    QMenu* aktionen = leiste->addMenu(QStringLiteral("Aktionen"));
    aktionen->setObjectName(QStringLiteral("menue_aktionen"));
    eintrag(aktionen, QStringLiteral("Baseline speichern"), "baseline_speichern", &Taktora::baseline_speichern);
    eintrag(aktionen, QStringLiteral("MTA-Snapshot erstellen"), "mta_snapshot_speichern",
            &Taktora::mta_snapshot_speichern);
    eintrag(aktionen, QStringLiteral("Kapazitäten"), "ressourcen_kapazitaeten_dialog",
            &Taktora::ressourcen_kapazitaeten_dialog);

    QMenu* anzeigen = leiste->addMenu(QStringLiteral("Anzeigen"));
    anzeigen->setObjectName(QStringLiteral("menue_anzeigen"));
    eintrag(anzeigen, QStringLiteral("Gantt-Diagramm anzeigen"), "diagramm_anzeigen", &Taktora::diagramm_anzeigen);
    eintrag(anzeigen, QStringLiteral("Projektkalender anzeigen"), "projektkalender_dialog",
            &Taktora::projektkalender_dialog);
    anzeigen->addSeparator();
    eintrag(anzeigen, QStringLiteral("Netzplan anzeigen"), "netzplan_fenster_anzeigen", &Taktora::netzplan_fenster_anzeigen);
    eintrag(anzeigen, QStringLiteral("Ressourcen anzeigen"), "ressourcen_histogramm_anzeigen", &Taktora::ressourcen_histogramm_anzeigen);
    anzeigen->addSeparator();
    eintrag(anzeigen, QStringLiteral("MTA anzeigen"), "mta_diagramm_anzeigen", &Taktora::mta_diagramm_anzeigen);
    eintrag(anzeigen, QStringLiteral("Projekt anzeigen"), "projektdatei_viewer_anzeigen", &Taktora::projektdatei_viewer_anzeigen);

    QMenu* hilfe = leiste->addMenu(QStringLiteral("Hilfe"));
    hilfe->setObjectName(QStringLiteral("menue_hilfe"));
    eintrag(hilfe, QStringLiteral("Index"), "hilfe_index_anzeigen", &Taktora::hilfe_index_anzeigen);
    hilfe->addSeparator();
    eintrag(hilfe, QStringLiteral("Lizenzinformationen"), "lizenzinformationen_anzeigen",
            &Taktora::lizenzinformationen_anzeigen);
    hilfe->addSeparator();
    eintrag(hilfe, QStringLiteral("Über Taktora"), "ueber_taktora_anzeigen", &Taktora::ueber_taktora_anzeigen);
}

// The column layout must be set on the central widget before the three builders run. Each of them
// fetches it through eltern->layout() and casts it to QVBoxLayout, and the call order gives the
// top-to-bottom order of form, list and button bar.
void Taktora::_build_gui() {
    menue_erstellen();
    auto* zentral = new QWidget(this);
    hintergrund(zentral, aussehen.farbe_root);
    setCentralWidget(zentral);
    auto* spalte = new QVBoxLayout(zentral);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    eingabeformular_bauen(zentral);
    vorgangsliste_bauen(zentral);
    knopfleiste_bauen(zentral);
}

void Taktora::eingabeformular_bauen(QWidget* eltern) {
    auto* aussen = new QVBoxLayout;
    aussen->setContentsMargins(10, 10, 10, 10);
    // Precondition: the parent's layout is the QVBoxLayout from _build_gui; the static_cast does
    // not check this. The outer layout adds 10 pixels around the group box on every side.
    static_cast<QVBoxLayout*>(eltern->layout())->addLayout(aussen);
    // The group box takes the root colour and the panel inside it takes the panel colour.
    // aussehen_fuer sets both to lightgrey, but each can be changed on its own.
    QGroupBox* frame_input = rahmen(eltern, QStringLiteral(" Neuen Vorgang anlegen / bearbeiten "), aussehen.farbe_root);
    frame_input->setObjectName(QStringLiteral("frame_input"));
    aussen->addWidget(frame_input);
    auto* rahmen_layout = new QVBoxLayout(frame_input);
    rahmen_layout->setContentsMargins(10, 10, 10, 10);
    auto* inner_input = new QWidget(frame_input);
    hintergrund(inner_input, aussehen.farbe_panel);
    rahmen_layout->addWidget(inner_input);
    auto* gitter = new QGridLayout(inner_input);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->setHorizontalSpacing(5);
    // Grid cells sit 5 pixels apart across and 10 pixels apart down. The grid has no margins of
    // its own, because the frame's layout already adds 10 pixels.
    gitter->setVerticalSpacing(10);

    const QColor& panel = aussehen.farbe_panel;
    const QColor& weiss = aussehen.farbe_entry;
    // Labels keep to the left of their cell and are centred vertically against the entries beside
    // them.
    auto links = Qt::AlignLeft | Qt::AlignVCenter;
    gitter->addWidget(beschriftung(inner_input, QStringLiteral("Name"), panel), 0, 0, links);
    // The widths of name, resources and predecessors come from Aussehen: 30 characters outside
    // macOS, and 24, 22 and 22 on it. Start and duration are fixed at 10 characters, and
    // completion at 8.
    entry_name = eingabe(inner_input, "entry_name", aussehen.entry_name_width, weiss);
    gitter->addWidget(entry_name, 0, 1);
    gitter->addWidget(beschriftung(inner_input, QStringLiteral("Start"), panel), 0, 2, links);
    entry_start = eingabe(inner_input, "entry_start", 10, weiss);
    gitter->addWidget(entry_start, 0, 3);
    gitter->addWidget(beschriftung(inner_input, QStringLiteral("Dauer"), panel), 0, 4, links);
    entry_dauer = eingabe(inner_input, "entry_dauer", 10, weiss);
    gitter->addWidget(entry_dauer, 0, 5);
    gitter->addWidget(beschriftung(inner_input, QStringLiteral("Ressource(n)"), panel), 0, 6, links);
    entry_ressourcen = eingabe(inner_input, "entry_ressourcen", aussehen.entry_ressourcen_width, weiss);
    gitter->addWidget(entry_ressourcen, 0, 7);
    // The add button closes row 0 in column 8. Row 1 leaves columns 6 and 7 empty, so the update
    // button stands in column 8 under it.
    QPushButton* hinzufuegen = knopf(QStringLiteral(" Hinzufügen "), aussehen.button_width, inner_input);
    hinzufuegen->setObjectName(QStringLiteral("btn_hinzufuegen"));
    verbinden(hinzufuegen, &Taktora::vorgang_hinzufuegen);
    gitter->addWidget(hinzufuegen, 0, 8);

    gitter->addWidget(beschriftung(inner_input, QStringLiteral("Vorgänger"), panel), 1, 0, links);
    entry_vorgaenger_anzeige = eingabe(inner_input, "entry_vorgaenger_anzeige", aussehen.entry_vorgaenger_width, weiss);
    // The predecessor field is read-only, so it cannot be typed into; the button beside it runs
    // vorgaenger_auswaehlen_dialog.
    entry_vorgaenger_anzeige->setReadOnly(true);
    gitter->addWidget(entry_vorgaenger_anzeige, 1, 1);
    QPushButton* vorgaenger = knopf(QStringLiteral(" Vorgänger wählen "), aussehen.button_width, inner_input);
    vorgaenger->setObjectName(QStringLiteral("btn_vorgaenger_waehlen"));
    verbinden(vorgaenger, &Taktora::vorgaenger_auswaehlen_dialog);
    // The button spans columns 2 and 3 of row 1, under the Start label and its entry.
    gitter->addWidget(vorgaenger, 1, 2, 1, 2);
    gitter->addWidget(beschriftung(inner_input, QStringLiteral("Fertig [%]"), panel), 1, 4, links);
    entry_fertigstellung = eingabe(inner_input, "entry_fertigstellung", 8, weiss);
    // The completion field starts at "0", not empty.
    entry_fertigstellung->setText(QStringLiteral("0"));
    gitter->addWidget(entry_fertigstellung, 1, 5);
    QPushButton* aktualisieren = knopf(QStringLiteral(" Aktualisieren "), aussehen.button_width, inner_input);
    aktualisieren->setObjectName(QStringLiteral("btn_aktualisieren"));
    verbinden(aktualisieren, &Taktora::vorgang_aktualisieren);
    gitter->addWidget(aktualisieren, 1, 8);
}

// Builds the task list inside a captioned frame; this is the only part of the window that grows in
// height.
void Taktora::vorgangsliste_bauen(QWidget* eltern) {
    auto* aussen = new QVBoxLayout;
    aussen->setContentsMargins(10, 0, 10, 0);
    // Stretch 1 gives the list area all the height that the form and the button bar leave. Its
    // margins are 10 pixels at the sides only, so above it the form's bottom margin is the only
    // gap.
    static_cast<QVBoxLayout*>(eltern->layout())->addLayout(aussen, 1);
    QGroupBox* frame_list = rahmen(eltern, QStringLiteral(" Vorgänge "), aussehen.farbe_root);
    frame_list->setObjectName(QStringLiteral("frame_list"));
    aussen->addWidget(frame_list);
    auto* rahmen_layout = new QVBoxLayout(frame_list);
    rahmen_layout->setContentsMargins(10, 10, 10, 10);
    auto* inner_list = new QWidget(frame_list);
    hintergrund(inner_list, aussehen.farbe_panel);
    rahmen_layout->addWidget(inner_list);
    auto* zeile = new QHBoxLayout(inner_list);
    zeile->setContentsMargins(5, 5, 5, 5);
    listbox = new Vorgangsansicht(inner_list);
    listbox->setObjectName(QStringLiteral("listbox"));
    // The vertical scroll bar is always shown, so the list's usable width does not change as rows
    // are added or removed.
    listbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = listbox->palette();
    p.setColor(QPalette::Base, aussehen.farbe_listbox);
    listbox->setPalette(p);
    zeile->addWidget(listbox);
    // Selecting a row loads its task into the form.
    befehl_verbinden(listbox->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     &Taktora::vorgang_in_eingabe_laden);
}

// The button bar is a grid with the action frame in column 0, the settings frame in column 1 and
// the exit button in column 2. Column 2 alone has stretch 1, so all spare width goes there: the
// two frames stay at the left and the right-aligned exit button sits at the right edge.
void Taktora::knopfleiste_bauen(QWidget* eltern) {
    auto* frame_buttons = new QWidget(eltern);
    frame_buttons->setObjectName(QStringLiteral("frame_buttons"));
    hintergrund(frame_buttons, aussehen.farbe_root);
    static_cast<QVBoxLayout*>(eltern->layout())->addWidget(frame_buttons);
    auto* gitter = new QGridLayout(frame_buttons);
    gitter->setContentsMargins(8, 8, 8, 8);
    gitter->setColumnStretch(2, 1);

    QGroupBox* frame_actions = rahmen(frame_buttons, QStringLiteral(" Aktionen "), aussehen.farbe_root);
    frame_actions->setObjectName(QStringLiteral("frame_actions"));
    auto* aktionen = new QGridLayout(frame_actions);
    // The vertical spacing is twice button_pady: 4 pixels outside macOS and 2 on it.
    aktionen->setVerticalSpacing(2 * aussehen.button_pady);
    // The action and settings buttons use a fixed 18 characters, not aussehen.button_width.
    QPushButton* loeschen = knopf(QStringLiteral(" Vorgang löschen "), 18, frame_actions);
    loeschen->setObjectName(QStringLiteral("btn_vorgang_loeschen"));
    QPushButton* sortieren = knopf(QStringLiteral(" Vorgänge sortieren "), 18, frame_actions);
    sortieren->setObjectName(QStringLiteral("btn_vorgaenge_sortieren"));
    QPushButton* pruefen = knopf(QStringLiteral(" Projekt prüfen "), 18, frame_actions);
    pruefen->setObjectName(QStringLiteral("btn_projekt_pruefen"));
    verbinden(loeschen, &Taktora::vorgang_loeschen);
    verbinden(sortieren, &Taktora::vorgaenge_sortieren);
    verbinden(pruefen, &Taktora::projekt_pruefen);
    aktionen->addWidget(loeschen, 0, 0);
    aktionen->addWidget(sortieren, 1, 0);
    aktionen->addWidget(pruefen, 2, 0);
    gitter->addWidget(frame_actions, 0, 0, Qt::AlignTop | Qt::AlignLeft);

    QGroupBox* frame_settings = rahmen(frame_buttons, QStringLiteral(" Einstellungen "), aussehen.farbe_root);
    frame_settings->setObjectName(QStringLiteral("frame_settings"));
    auto* einstellungen = new QGridLayout(frame_settings);
    einstellungen->setVerticalSpacing(2 * aussehen.button_pady);
    // The lambda writes each new button into the member passed as `ziel`, places it at row `zeile`
    // and column `spalte`, and connects its command. It captures the locals `einstellungen` and
    // `frame_settings` by reference, which holds only while this function runs, and it is called
    // only here.
    auto schalter = [&](QPushButton*& ziel, const char* name, const QString& text, int zeile, int spalte,
                        void (Taktora::*befehl)()) {
        ziel = knopf(text, 18, frame_settings);
        ziel->setObjectName(QString::fromLatin1(name));
        einstellungen->addWidget(ziel, zeile, spalte);
        verbinden(ziel, befehl);
    };
    // The captions start as AUS for the critical path and network values, and as AN for resources,
    // arrows and baseline. Column 0 holds three rows, and column 1 holds two.
    schalter(btn_kritisch, "btn_kritisch", QStringLiteral("Kritischer Pfad: AUS"), 0, 0, &Taktora::toggle_kritischer_pfad);
    schalter(btn_netzplanwerte, "btn_netzplanwerte", QStringLiteral("Netzplanwerte: AUS"), 1, 0,
             &Taktora::toggle_netzplanwerte);
    schalter(btn_ressourcen, "btn_ressourcen", QStringLiteral("Ressourcen: AN"), 2, 0, &Taktora::toggle_ressourcen);
    schalter(btn_pfeile, "btn_pfeile", QStringLiteral("Pfeile: AN"), 0, 1, &Taktora::toggle_pfeile);
    schalter(btn_baseline, "btn_baseline", QStringLiteral("Baseline: AN"), 1, 1, &Taktora::toggle_baseline);
    gitter->addWidget(frame_settings, 0, 1, Qt::AlignTop | Qt::AlignLeft);

    auto* frame_exit_oben = new QWidget(frame_buttons);
    auto* exit_layout = new QHBoxLayout(frame_exit_oben);
    // The 22-pixel top margin sets the exit button lower than the top edges of the two frames
    // beside it; the 5-pixel side margins keep it off the bar's edge.
    exit_layout->setContentsMargins(5, 22, 5, 0);
    // The exit button is 16 characters wide, narrower than the 18 of the buttons in the frames.
    QPushButton* beenden = knopf(QStringLiteral(" Beenden "), 16, frame_exit_oben);
    beenden->setObjectName(QStringLiteral("btn_beenden"));
    exit_layout->addWidget(beenden);
    verbinden(beenden, &Taktora::app_beenden);
    gitter->addWidget(frame_exit_oben, 0, 2, Qt::AlignTop | Qt::AlignRight);
}
