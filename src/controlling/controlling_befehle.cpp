// The controlling commands: saving the baseline, taking a milestone trend
// snapshot, the capacity dialog and the project check with its result box.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controlling/baseline.h"
#include "controlling/kapazitaeten.h"
#include "controlling/meilensteintrend.h"
#include "controlling/projektpruefung.h"
#include "controlling/ressourcen.h"
#include "core/konvertierung.h"
#include "ui/bausteine.h"
#include "ui/befehl.h"
#include "ui/taktora.h"
#include "ui/textfenster.h"

// Refuses to run on an empty task list and asks before overwriting an existing baseline. The new
// baseline is changed in memory only: the project is marked changed and the file still has to be
// saved.
void Taktora::baseline_speichern() {
    if (projekt.vorgaenge.empty()) {
        dialoge().warnung(QStringLiteral("Baseline"), QStringLiteral("Es sind keine Vorgänge vorhanden."));
        return;
    }
    // The question is asked only when a non-empty baseline exists. Answering no leaves the project
    // and the file flag untouched.
    if (baseline_vorhanden(projekt) &&
        !dialoge().frage_ja_nein(QStringLiteral("Baseline überschreiben"),
                                 QStringLiteral("Es existiert bereits eine Baseline.\n\nSoll diese wirklich "
                                                "überschrieben werden?")))
        return;
    // The time stamp comes from dialoge().jetzt() and is formatted by zeitstempel_text. Both the
    // baseline and the snapshots use this same stamp format.
    baseline_neu_setzen(projekt, zeitstempel_text(dialoge().jetzt()));
    projekt.datei_geaendert = true;
    // The list is refreshed after the baseline is replaced, so any deviation shown in it is
    // computed against the new entries.
    liste_aktualisieren();
    dialoge().info(QStringLiteral("Baseline"),
                   QStringLiteral("Die Baseline wurde gespeichert.\n\nBitte anschließend die Projektdatei "
                                  "speichern, damit die Baseline dauerhaft erhalten bleibt."));
}

// Milestones are read from the stored plan without recomputing it. Every successful call appends
// one more snapshot; earlier snapshots are never replaced.
void Taktora::mta_snapshot_speichern() {
    Meilensteindaten meilensteine = mta_meilenstein_daten_ermitteln(projekt);
    if (meilensteine.empty()) {
        dialoge().warnung(QStringLiteral("MTA"), QStringLiteral("Es wurden keine Meilensteine mit gültigem Datum gefunden."));
        return;
    }
    // The same stamp goes into the snapshot record and into the confirmation text, so the user
    // sees exactly the stored value.
    const std::string stichtag = zeitstempel_text(dialoge().jetzt());
    projekt.mta_snapshots.push_back(mta_snapshot_erzeugen(meilensteine, stichtag));
    projekt.datei_geaendert = true;
    dialoge().info(QStringLiteral("MTA"), qs(mta_snapshot_bestaetigung(stichtag, meilensteine.size())));
}

void Taktora::ressourcen_kapazitaeten_dialog() {
    // The dialog opens only when at least one task names a resource; otherwise it would have no
    // rows.
    if (ressourcen_liste_ermitteln(projekt).empty()) {
        dialoge().warnung(QStringLiteral("Ressourcen-Kapazitäten"),
                          QStringLiteral("Es sind noch keine Ressourcen in den Vorgängen vorhanden."));
        return;
    }
    // Defaults must be in place before the rows are built, because kapazitaeten_dialogzeilen reads
    // the stored factor of every resource.
    ressourcen_kapazitaeten_initialisieren(projekt);

    QWidget* dialog = modales_fenster(this, QStringLiteral("Ressourcen-Kapazitäten"), aussehen.farbe_root);
    dialog->setObjectName(QStringLiteral("ressourcen_kapazitaeten_dialog"));
    dialog->resize(520, 420);
    // The width is fixed at 520 while the height set by resize can still change.
    dialog->setFixedWidth(520);
    auto* spalte = new QVBoxLayout(dialog);
    spalte->setContentsMargins(10, 10, 10, 10);

    QGroupBox* rahmen_kap = rahmen(dialog, QStringLiteral(" Ressourcen-Kapazitäten "), aussehen.farbe_root);
    spalte->addWidget(rahmen_kap, 1);
    auto* rahmen_layout = new QVBoxLayout(rahmen_kap);
    QLabel* hinweis = beschriftung(rahmen_kap,
                                   QStringLiteral("Kapazität als Faktor eingeben: 1.0 = 100 %, 0.5 = 50 %, 2.0 = zwei "
                                                  "parallele Vollzeitkapazitäten."),
                                   aussehen.farbe_root);
    hinweis->setWordWrap(true);
    hinweis->setMaximumWidth(460);
    rahmen_layout->addWidget(hinweis);

    // The rows scroll, so the buttons stay reachable with many resources.
    auto* flaeche = new QScrollArea(rahmen_kap);
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    auto* zeilen = new QWidget(flaeche);
    hintergrund(zeilen, aussehen.farbe_root);
    auto* gitter = new QGridLayout(zeilen);
    gitter->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    gitter->setVerticalSpacing(6);
    // The row list is shared so that the Übernehmen handler keeps it alive after this function
    // returns. The QLineEdit pointers in it are owned by the dialog's widgets.
    auto eintraege = std::make_shared<std::vector<std::pair<std::string, QLineEdit*>>>();
    int zeile = 0;
    // Rows follow the resource list order, and that order is also the order in which
    // kapazitaeten_pruefen tests them and reports the first failure.
    for (const Kapazitaetszeile& k : kapazitaeten_dialogzeilen(projekt)) {
        gitter->addWidget(beschriftung(zeilen, qs(k.ressource), aussehen.farbe_root), zeile, 0, Qt::AlignLeft);
        QLineEdit* e = eingabe(zeilen, "kapazitaet", 12, aussehen.farbe_entry);
        // Each entry gets an object name derived from its resource, so a test or style sheet can
        // find it by resource.
        e->setObjectName(QStringLiteral("kapazitaet_") + qs(k.ressource));
        e->setText(qs(k.text));
        e->setCursorPosition(0);  // a long value shows from its beginning
        gitter->addWidget(e, zeile, 1, Qt::AlignLeft);
        eintraege->emplace_back(k.ressource, e);
        ++zeile;
    }
    flaeche->setWidget(zeilen);
    rahmen_layout->addWidget(flaeche, 1);

    auto* knopfzeile = new QHBoxLayout;
    knopfzeile->setContentsMargins(20, 4, 20, 4);
    spalte->addLayout(knopfzeile);
    auto* uebernehmen = new Knopf(QStringLiteral(" Übernehmen "), aussehen.button_width, aussehen.farbe_button, dialog);
    uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    auto* schliessen = new Knopf(QStringLiteral(" Schließen "), aussehen.button_width, aussehen.farbe_button, dialog);
    schliessen->setObjectName(QStringLiteral("schliessen"));
    knopfzeile->addWidget(uebernehmen);
    knopfzeile->addStretch(1);
    knopfzeile->addWidget(schliessen);

    // Passing dialog as the context object ties the connection to the dialog's lifetime, so the
    // handler cannot run after the dialog is destroyed.
    connect(uebernehmen, &QPushButton::clicked, dialog, [this, dialog, eintraege] {
        befehl_schuetzen([&] {
            std::vector<std::pair<std::string, std::string>> texte;
            // Texts are taken in row order and converted to UTF-8 before testing.
            for (const auto& [ressource, e] : *eintraege) texte.emplace_back(ressource, utf8(e->text()));
            Kapazitaetspruefung pruefung = kapazitaeten_pruefen(texte);
            // When a row fails, nothing is stored and the dialog stays open so the entry can be
            // corrected.
            if (!pruefung.gueltig()) {
                dialoge().fehler(QStringLiteral("Fehler"), qs(pruefung.fehler));
                return;
            }
            // Storing happens only after every row has passed. It writes the factors and marks the
            // file as changed.
            kapazitaeten_uebernehmen(projekt, pruefung.neue_kapazitaeten);
            dialoge().info(QStringLiteral("Ressourcen-Kapazitäten"),
                           QStringLiteral("Die Ressourcen-Kapazitäten wurden übernommen."));
            dialog->close();
        });
    });
    // Closing without Übernehmen discards every edit, because nothing is written while typing.
    connect(schliessen, &QPushButton::clicked, dialog, &QWidget::close);
    dialog->show();
}

void Taktora::projekt_pruefen() {
    // The time stamp is taken before the check runs. A nullopt result comes only from an empty
    // task list.
    std::optional<Projektpruefung> pruefung =
        projektpruefung_durchfuehren(projekt, zeitstempel_text(dialoge().jetzt()));
    if (!pruefung) {
        dialoge().warnung(QString::fromUtf8(PROJEKTPRUEFUNG_TITEL), QString::fromUtf8(PROJEKTPRUEFUNG_KEINE_VORGAENGE));
        return;
    }
    projektpruefung_dialog_anzeigen(QString::fromUtf8(PROJEKTPRUEFUNG_TITEL), qs(pruefung->kurztext),
                                    qs(pruefung->bericht_text));
}

void Taktora::projektpruefung_dialog_anzeigen(const QString& titel, const QString& kurztext,
                                              const QString& bericht_text) {
    QWidget* box = modales_fenster(this, titel, aussehen.farbe_root);
    box->setObjectName(QStringLiteral("projektpruefung_dialog"));
    box->setFixedSize(520, 220);
    auto* spalte = new QVBoxLayout(box);
    spalte->setContentsMargins(20, 20, 20, 12);
    QLabel* text = beschriftung(box, kurztext, aussehen.farbe_root);
    text->setObjectName(QStringLiteral("kurztext"));
    // Plain text format shows task names containing "<" or "&" literally instead of reading them
    // as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    spalte->addWidget(text, 1);
    auto* knopfzeile = new QHBoxLayout;
    knopfzeile->setContentsMargins(15, 0, 15, 0);
    spalte->addLayout(knopfzeile);
    auto* bericht = new Knopf(QStringLiteral(" Bericht anzeigen "), 20, aussehen.farbe_button, box);
    bericht->setObjectName(QStringLiteral("bericht_anzeigen"));
    auto* ok = new Knopf(QStringLiteral(" OK "), 12, aussehen.farbe_button, box);
    ok->setObjectName(QStringLiteral("ok"));
    knopfzeile->addWidget(bericht);
    knopfzeile->addStretch(1);
    knopfzeile->addWidget(ok);
    // The report text is captured by value because the handler runs long after this call has
    // returned.
    connect(bericht, &QPushButton::clicked, box, [this, box, bericht_text] {
        befehl_schuetzen([&] {
            // The summary box closes first, so only the report window stays open.
            box->close();
            projektpruefung_bericht_anzeigen(bericht_text);
        });
    });
    connect(ok, &QPushButton::clicked, box, &QWidget::close);
    box->show();
}

void Taktora::projektpruefung_bericht_anzeigen(const QString& bericht_text) {
    // The report window has the main window as parent. It is shown, then brought to the front so
    // it is not hidden behind the main window.
    auto* fenster = new Textfenster(this, aussehen, QStringLiteral("Projektprüfung - Bericht"), QSize(850, 600),
                                    QSize(700, 450), QStringLiteral(" Formatierter Prüfbericht "),
                                    Textfenster::Umbruch::Wort, bericht_text, {Textfenster::schliessen(18)});
    fenster->show();
    fenster->nach_vorne_holen();
}
