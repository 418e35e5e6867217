// The project calendar dialog: start date, working weekdays and free days,
// edited in working copies and written at once by " Übernehmen ".
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fehler.h"
#include "core/konvertierung.h"
#include "core/projektkalender.h"
#include "ui/anordnung.h"
#include "ui/bausteine.h"
#include "ui/befehl.h"
#include "ui/taktora.h"

namespace {

// The dialog always shows these seven, whatever the stored map holds.
const std::array<const char*, 7> wochentage{"Montag",     "Dienstag", "Mittwoch", "Donnerstag",
                                            "Freitag",    "Samstag",  "Sonntag"};

// Runs a button's local function through the command guard.
template <class F>
void bei_klick(QPushButton* knopf, QObject* kontext, F befehl) {
    // The function object is copied into the slot, and the connection ends when kontext is
    // destroyed. Each click runs the function inside befehl_schuetzen.
    QObject::connect(knopf, &QPushButton::clicked, kontext, [befehl] { befehl_schuetzen(befehl); });
}

// Reads the list rows from top to bottom as UTF-8 strings. An empty list gives an empty vector.
std::vector<std::string> zeilen_von(const QListWidget* liste) {
    std::vector<std::string> zeilen;
    for (int i = 0; i < liste->count(); ++i) zeilen.push_back(utf8(liste->item(i)->text()));
    return zeilen;
}

// Replaces every row. The list is cleared first, so afterwards it holds exactly the given rows in
// their given order.
void zeilen_setzen(QListWidget* liste, const std::vector<std::string>& zeilen) {
    liste->clear();
    for (const std::string& zeile : zeilen) liste->addItem(qs(zeile));
}

}  // namespace

// The widgets edit working copies only. projekt is written only by the Übernehmen function below,
// so closing the dialog any other way leaves the calendar unchanged.
void Taktora::projektkalender_dialog() {
    const QColor& grund = aussehen.farbe_root;
    QWidget* dialog = modales_fenster(this, QStringLiteral("Projektkalender"), grund);
    dialog->setObjectName(QStringLiteral("projektkalender_dialog"));
    // Only taller: the width stays at 500 pixels (the height is set at the end).
    dialog->setMaximumWidth(500);
    QBoxLayout* fenster = spalte(dialog);

    // Builds a titled group box with its own inner column. The column has innen_x margins on the
    // left and right and innen_y margins on the top and bottom. Both are returned so the caller
    // can fill the column.
    auto gruppe = [&](QWidget* eltern, const QString& titel, int innen_x, int innen_y) {
        QGroupBox* g = rahmen(eltern, titel, grund);
        QBoxLayout* innen = spalte(g);
        innen->setContentsMargins(innen_x, innen_y, innen_x, innen_y);
        return std::pair{g, innen};
    };

    auto [kalender, im_kalender] = gruppe(dialog, QStringLiteral(" Projektkalender "), 10, 10);
    // Stretch factor 1: the calendar frame takes all spare height, and the button row below keeps
    // its natural height.
    packen(fenster, kalender, {10, 10, 10, 10}, 1);

    // Current status, computed once as the dialog opens.
    auto [status, im_status] = gruppe(kalender, QStringLiteral(" Aktueller Kalenderstatus "), 10, 8);
    packen(im_kalender, status, {5, 0, 5, 5});
    QLabel* label_status = beschriftung(status, qs(projektkalender_zusammenfassung(projekt)), grund);
    label_status->setObjectName(QStringLiteral("label_status"));
    label_status->setTextFormat(Qt::PlainText);
    label_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    packen(im_status, label_status, {5, 2, 5, 2});

    // Project start date.
    auto [start, im_start] = gruppe(kalender, QStringLiteral(" Projektstartdatum "), 10, 8);
    packen(im_kalender, start, {5, 5, 5, 5});
    auto* startzeile = new QWidget(start);
    hintergrund(startzeile, grund);
    im_start->addWidget(startzeile);
    QBoxLayout* in_startzeile = reihe(startzeile);
    packen(in_startzeile, beschriftung(startzeile, QStringLiteral("Startdatum im Format TT.MM.JJJJ:"), grund),
           {5, 0, 5, 0}, 0, Qt::AlignVCenter);
    QLineEdit* entry_startdatum = eingabe(startzeile, "entry_startdatum", 14, aussehen.farbe_entry);
    entry_startdatum->setText(qs(projekt.projektkalender_startdatum));
    // The cursor is set to position 0 so that the start of the date shows in the narrow field.
    entry_startdatum->setCursorPosition(0);
    packen(in_startzeile, entry_startdatum, {5, 0, 5, 0}, 0, Qt::AlignVCenter);
    in_startzeile->addStretch(1);

    // Working weekdays, each check box starting from the stored flag.
    auto [frame_arbeitstage, in_arbeitstage] = gruppe(kalender, QStringLiteral(" Arbeitstage "), 10, 10);
    frame_arbeitstage->setObjectName(QStringLiteral("frame_arbeitstage"));
    packen(im_kalender, frame_arbeitstage, {5, 5, 5, 5});
    packen(in_arbeitstage,
           beschriftung(frame_arbeitstage, QStringLiteral("Welche Wochentage gelten als Arbeitstage?"), grund),
           {5, 0, 5, 8}, 0, Qt::AlignLeft);
    // Pairs each weekday name with its check box. The vector is copied into the Übernehmen
    // function, which reads the boxes only when it runs.
    std::vector<std::pair<std::string, QCheckBox*>> variablen;
    for (const char* tag : wochentage) {
        bool gesetzt = false;
        // The stored list is searched in full, so if it holds a name twice, the later entry's
        // value wins. A weekday the list lacks starts unchecked.
        for (const auto& [name, wert] : projekt.projektkalender_arbeitstage)
            if (name == tag) gesetzt = wert;
        auto* knopf = new QCheckBox(QString::fromUtf8(tag), frame_arbeitstage);
        // The object names follow the weekday names, for example "check_Montag".
        knopf->setObjectName(QStringLiteral("check_") + QString::fromUtf8(tag));
        hintergrund(knopf, grund);
        knopf->setChecked(gesetzt);
        variablen.emplace_back(tag, knopf);
        packen(in_arbeitstage, knopf, {20, 1, 20, 1});
    }

    // Free days: input row and list.
    auto [feiertage, in_feiertage] = gruppe(kalender, QStringLiteral(" Feiertage / Ferientage "), 10, 10);
    packen(im_kalender, feiertage, {5, 5, 5, 5}, 1);
    packen(in_feiertage, beschriftung(feiertage, QStringLiteral("Freie Tage im Format TT.MM.JJJJ eintragen:"), grund),
           {5, 0, 5, 5}, 0, Qt::AlignLeft);
    auto* eingabe_frame = new QWidget(feiertage);
    eingabe_frame->setObjectName(QStringLiteral("eingabe_frame"));
    hintergrund(eingabe_frame, grund);
    packen(in_feiertage, eingabe_frame, {5, 5, 5, 5});
    QBoxLayout* eingabezeile = reihe(eingabe_frame);
    QLineEdit* entry_freier_tag = eingabe(eingabe_frame, "entry_freier_tag", 18, aussehen.farbe_entry);
    packen(eingabezeile, entry_freier_tag, {0, 0, 5, 0}, 0, Qt::AlignVCenter);

    auto* listbox_freie_tage = new QListWidget(feiertage);
    listbox_freie_tage->setObjectName(QStringLiteral("listbox_freie_tage"));
    listbox_freie_tage->setSelectionMode(QAbstractItemView::SingleSelection);
    listbox_freie_tage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listbox_freie_tage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette listfarben = listbox_freie_tage->palette();
    listfarben.setColor(QPalette::Base, aussehen.farbe_listbox);
    listbox_freie_tage->setPalette(listfarben);
    // Six rows tall to begin with; the list takes any height the window gains.
    listbox_freie_tage->setMinimumHeight(6 * listbox_freie_tage->fontMetrics().lineSpacing() +
                                         2 * listbox_freie_tage->frameWidth() + 4);
    packen(in_feiertage, listbox_freie_tage, {5, 5, 5, 5}, 1);
    // The stored free days in text order (by code point, not by date).
    std::vector<std::string> freie_tage = projekt.projektkalender_freie_tage;
    // The sorted order lives only in the list. projekt keeps its own order until Übernehmen writes
    // the list back.
    std::sort(freie_tage.begin(), freie_tage.end(), text_kleiner);
    zeilen_setzen(listbox_freie_tage, freie_tage);

    auto* hinweis = beschriftung(
        kalender,
        QStringLiteral("Hinweis: Kalenderdaten werden gespeichert, aber noch nicht für die Terminberechnung verwendet."),
        grund);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    // Wrapped at 400 pixels: as wide as its longest line up to that width,
    // and as tall as its wrapped lines (nested layouts would not ask).
    hinweis->setWordWrap(true);
    // For example, a text 520 pixels wide with no margin gives min(400, 522) = 400, and a text 300
    // pixels wide gives 302.
    const int hinweisbreite =
        std::min(400, hinweis->fontMetrics().horizontalAdvance(hinweis->text()) + 2 * hinweis->margin() + 2);
    hinweis->setFixedWidth(hinweisbreite);
    // heightForWidth counts the wrapped lines at that width, so the minimum height grows with the
    // font.
    hinweis->setMinimumHeight(hinweis->heightForWidth(hinweisbreite));
    hinweis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette grau = hinweis->palette();
    grau.setColor(QPalette::WindowText, QColor("#555555"));
    hinweis->setPalette(grau);
    packen(im_kalender, hinweis, {5, 8, 5, 4}, 0, Qt::AlignLeft);

    // The dialog's local functions; they see its widgets and the application.
    auto datum_ist_gueltig = [](const std::string& datum_text) { return datum_lesen(datum_text).has_value(); };

    // The short status: the stored working weekdays and the rows of the list.
    auto status_setzen = [this, label_status, listbox_freie_tage] {
        // Reads the stored weekday flags in their stored order, not the check boxes, so ticking a
        // box does not change the status. Only the count comes from the list, for example
        // "Arbeitstage: Montag, Dienstag\nFreie Tage: 3".
        std::string tage;
        for (const auto& [name, gearbeitet] : projekt.projektkalender_arbeitstage) {
            if (!gearbeitet) continue;
            if (!tage.empty()) tage += ", ";
            tage += name;
        }
        label_status->setText(qs("Arbeitstage: " + tage + "\nFreie Tage: " +
                                 std::to_string(listbox_freie_tage->count())));
    };

    auto freien_tag_hinzufuegen = [this, entry_freier_tag, datum_ist_gueltig, listbox_freie_tage, status_setzen] {
        // Surrounding spaces are dropped. An entry that is empty after trimming is ignored without
        // any message.
        const std::string datum = trimmen(utf8(entry_freier_tag->text()));
        if (datum.empty()) return;
        if (!datum_ist_gueltig(datum)) {
            m_dialoge.fehler(QStringLiteral("Fehler"), QStringLiteral("Bitte ein Datum im Format TT.MM.JJJJ eingeben."));
            return;
        }
        std::vector<std::string> vorhandene = zeilen_von(listbox_freie_tage);
        // Duplicates are found by exact text after trimming. After the warning the input stays in
        // the field.
        if (std::find(vorhandene.begin(), vorhandene.end(), datum) != vorhandene.end()) {
            m_dialoge.warnung(QStringLiteral("Hinweis"), QStringLiteral("Dieser freie Tag ist bereits eingetragen."));
            return;
        }
        vorhandene.push_back(datum);
        // Date order, stable: a date listed in another spelling stays before
        // the new row. A row that is no date (only a project file brings
        // such rows) makes the sort fail and the addition is abandoned.
        std::vector<std::pair<QDate, std::string>> nach_datum;
        for (std::string& zeile : vorhandene) {
            std::optional<QDate> d = datum_lesen(zeile);
            // Rows are moved only out of the local copy, and the list is rebuilt only after the
            // sort. A throw here therefore leaves both the list and the input field untouched.
            if (!d) throw Fehler("Freier Tag ist kein Datum: " + zeile);
            nach_datum.emplace_back(*d, std::move(zeile));
        }
        // Ordered by QDate alone. Rows for the same date keep their relative order, which puts the
        // new row last among them.
        std::stable_sort(nach_datum.begin(), nach_datum.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> sortiert;
        for (auto& [d, zeile] : nach_datum) sortiert.push_back(std::move(zeile));
        zeilen_setzen(listbox_freie_tage, sortiert);
        // The field is cleared only on success, so after any message the input stays there for
        // correction.
        entry_freier_tag->clear();
        status_setzen();
    };

    auto freien_tag_entfernen = [this, listbox_freie_tage, status_setzen] {
        const QList<QListWidgetItem*> auswahl = listbox_freie_tage->selectedItems();
        if (auswahl.isEmpty()) {
            m_dialoge.warnung(QStringLiteral("Hinweis"), QStringLiteral("Bitte zuerst einen freien Tag auswählen."));
            return;
        }
        // Starts at count, one past the last row, as a bound that any selected row lowers. Only
        // the topmost selected row is removed.
        int erste = listbox_freie_tage->count();
        for (QListWidgetItem* zeile : auswahl) erste = std::min(erste, listbox_freie_tage->row(zeile));
        // takeItem gives the item to the caller, so it is deleted here.
        delete listbox_freie_tage->takeItem(erste);
        // No row stays selected after a removal.
        listbox_freie_tage->clearSelection();
        status_setzen();
    };

    auto uebernehmen = [this, entry_startdatum, variablen, listbox_freie_tage, dialog, datum_ist_gueltig] {
        const std::string startdatum_text = trimmen(utf8(entry_startdatum->text()));
        // The start date is checked before anything is written, so a bad date leaves projekt
        // entirely unchanged.
        if (!datum_ist_gueltig(startdatum_text)) {
            m_dialoge.fehler(QStringLiteral("Fehler"),
                             QStringLiteral("Bitte das Projektstartdatum im Format TT.MM.JJJJ eingeben."));
            return;
        }
        // Stored as the trimmed text, not as a parsed date.
        projekt.projektkalender_startdatum = startdatum_text;
        auto& arbeitstage = projekt.projektkalender_arbeitstage;
        for (const auto& [tag, knopf] : variablen) {
            // Finds the entry by name through the projection on first. A weekday already stored is
            // updated in place, a missing one is appended, and entries with other names stay as
            // they are.
            auto eintrag = std::ranges::find(arbeitstage, tag, &std::pair<std::string, bool>::first);
            if (eintrag != arbeitstage.end())
                eintrag->second = knopf->isChecked();
            else
                arbeitstage.emplace_back(tag, knopf->isChecked());
        }
        // The free days are stored in the order the list shows them.
        projekt.projektkalender_freie_tage = zeilen_von(listbox_freie_tage);
        // Marks the project as changed, then refreshes the main list before the confirmation
        // appears.
        projekt.datei_geaendert = true;
        liste_aktualisieren();
        m_dialoge.info(QStringLiteral("Projektkalender"), QStringLiteral("Der Projektkalender wurde übernommen."));
        dialog->close();
    };

    auto* hinzufuegen = new Knopf(QStringLiteral(" Hinzufügen "), 14, aussehen.farbe_button, eingabe_frame);
    hinzufuegen->setObjectName(QStringLiteral("btn_hinzufuegen"));
    packen(eingabezeile, hinzufuegen, {5, 0, 5, 0}, 0, Qt::AlignVCenter);
    bei_klick(hinzufuegen, dialog, freien_tag_hinzufuegen);
    auto* entfernen = new Knopf(QStringLiteral(" Entfernen "), 14, aussehen.farbe_button, eingabe_frame);
    entfernen->setObjectName(QStringLiteral("btn_entfernen"));
    packen(eingabezeile, entfernen, {5, 0, 5, 0}, 0, Qt::AlignVCenter);
    bei_klick(entfernen, dialog, freien_tag_entfernen);
    eingabezeile->addStretch(1);

    auto* button_frame = new QWidget(dialog);
    button_frame->setObjectName(QStringLiteral("button_frame"));
    hintergrund(button_frame, grund);
    packen(fenster, button_frame, {10, 0, 10, 10});
    QBoxLayout* knopfreihe = reihe(button_frame);
    auto* btn_uebernehmen = new Knopf(QStringLiteral(" Übernehmen "), aussehen.button_width, aussehen.farbe_button,
                                      button_frame);
    btn_uebernehmen->setObjectName(QStringLiteral("btn_uebernehmen"));
    packen(knopfreihe, btn_uebernehmen, {20, 4, 20, 4});
    bei_klick(btn_uebernehmen, dialog, uebernehmen);
    knopfreihe->addStretch(1);
    auto* btn_schliessen = new Knopf(QStringLiteral(" Schließen "), aussehen.button_width, aussehen.farbe_button,
                                     button_frame);
    btn_schliessen->setObjectName(QStringLiteral("btn_schliessen"));
    packen(knopfreihe, btn_schliessen, {20, 4, 20, 4});
    // Closes without writing anything, so the working copies are lost with the dialog.
    bei_klick(btn_schliessen, dialog, [dialog] { dialog->close(); });

    // 700 pixels tall unless the contents need more (larger fonts): then as
    // tall as they need, so that no row is squeezed and no text cut off.
    const int hoehe = std::max(700, fenster->minimumSize().height());
    // Together with the maximum width set above, this fixes the width at 500, so only the height
    // can vary.
    dialog->setMinimumSize(500, hoehe);
    dialog->resize(500, hoehe);
    dialog->show();
}
