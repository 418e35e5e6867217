/*
 * Tests the project calendar dialog, which edits a start date, weekday checkboxes and a list of
 * free days. Edits stay in the dialog until Übernehmen copies all three into app->projekt, marks
 * the file changed and closes the dialog. Closing by button or by the window discards everything.
 * The Kalenderdialog fixture stores free days in the project, opens the dialog through the menu,
 * finds it by title, and reaches its widgets by object name through teil<T>(). Adding a free day
 * checks the date format and duplicates, reports problems through recorded messages, and re-sorts
 * the list by date.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hilfen.h"

namespace {

// The weekday part of the status label when the stored working days are Montag to Freitag. After
// an addition the status consists of this line plus the count.
const std::string werktage = "Arbeitstage: Montag, Dienstag, Mittwoch, Donnerstag, Freitag";

class Kalenderdialog : public MitTaktora {
protected:
    // Opens the dialog through the menu, with `freie_tage` stored beforehand.
    QWidget* oeffnen(std::vector<std::string> freie_tage = {}) {
        // The free days are stored before the menu action, so the dialog reads them when it opens.
        // The dialog field is then replaced by whatever offener_dialog() finds, possibly null.
        app->projekt.projektkalender_freie_tage = std::move(freie_tage);
        menue("projektkalender_dialog");
        dialog = offener_dialog();
        return dialog;
    }
    // Returns the first visible match or null. Tests use the null result to confirm that
    // Übernehmen or closing removed the dialog.
    static QWidget* offener_dialog() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Projektkalender")) return w;
        return nullptr;
    }
    template <class T>
    T* teil(const char* name) const {
        // A missing widget is reported with its name as a non-fatal failure, and findChild's
        // result is returned as it is. dialog must already be set by oeffnen().
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void druecken(const char* knopf) { teil<QPushButton>(knopf)->click(); }
    // Goes the user's way, typing into the field and clicking the add button, so validation,
    // messages and re-sorting all run.
    void hinzufuegen(const char* text) {
        teil<QLineEdit>("entry_freier_tag")->setText(QString::fromUtf8(text));
        druecken("btn_hinzufuegen");
    }
    std::vector<std::string> liste() const {
        auto* l = teil<QListWidget>("listbox_freie_tage");
        std::vector<std::string> texte;
        for (int i = 0; i < l->count(); ++i) texte.push_back(l->item(i)->text().toStdString());
        return texte;
    }
    std::string status() const { return teil<QLabel>("label_status")->text().toStdString(); }
    // Checkbox object names are "check_" followed by the weekday name, for example check_Samstag.
    void ankreuzen(const char* tag, bool an) { teil<QCheckBox>((std::string("check_") + tag).c_str())->setChecked(an); }

    QWidget* dialog = nullptr;
};

TEST_F(Kalenderdialog, OeffnetModalInTextorderUndSortiertNachDemHinzufuegenNachDatum) {
    // The three rows are given out of order. On open they are shown sorted as plain text, which
    // compares the day digits first.
    ASSERT_NE(oeffnen({"15.01.2026", "01.02.2026", "03.01.2026"}), nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    // 500 x 700, or taller where the fonts make the contents need more: no
    // label is squeezed below its height.
    const int hoehe = std::max(700, dialog->layout()->minimumSize().height());
    EXPECT_EQ(dialog->size(), QSize(500, hoehe));
    EXPECT_EQ(dialog->minimumSize(), QSize(500, hoehe));
    EXPECT_EQ(dialog->maximumWidth(), 500);
    // The width is fixed at 500, while the height has a minimum but may grow beyond it.
    EXPECT_GT(dialog->maximumHeight(), hoehe);
    for (const QLabel* l : dialog->findChildren<QLabel*>())
        EXPECT_GE(l->height(), l->wordWrap() ? l->heightForWidth(l->width()) : l->minimumSizeHint().height())
            << l->text().toStdString();
    // On open the status has three lines including Projektstart. After an addition, as checked
    // below, only the weekday and count lines remain.
    EXPECT_EQ(status(), "Projektstart: 14.12.2025\n" + werktage + "\nFreie Tage: 3");
    EXPECT_EQ(teil<QLineEdit>("entry_startdatum")->text(), "14.12.2025");
    EXPECT_EQ(liste(), (std::vector<std::string>{"01.02.2026", "03.01.2026", "15.01.2026"}));

    hinzufuegen("10.01.2026");
    // After an addition the rows are ordered by calendar date rather than text, so the row from
    // the later month moves to the end.
    EXPECT_EQ(liste(), (std::vector<std::string>{"03.01.2026", "10.01.2026", "15.01.2026", "01.02.2026"}));
    EXPECT_TRUE(teil<QLineEdit>("entry_freier_tag")->text().isEmpty());
    EXPECT_EQ(status(), werktage + "\nFreie Tage: 4");
    EXPECT_TRUE(dialoge.meldungen.empty());
    // Nothing reaches the project before " Übernehmen ".
    EXPECT_EQ(app->projekt.projektkalender_freie_tage.size(), 3u);
    EXPECT_FALSE(app->projekt.datei_geaendert);
}

// Each case gives the rows before, the typed text, the rows after, the expected message if any,
// and the field text left afterwards.
TEST_F(Kalenderdialog, HinzufuegenPrueftDatumUndDoppelteZeilen) {
    struct Fall {
        std::vector<std::string> vorher;
        const char* eingabe;
        std::vector<std::string> nachher;
        std::optional<Meldung> meldung;
        const char* eingabe_danach;
    };
    const Meldung datumsfehler{"fehler", "Fehler", "Bitte ein Datum im Format TT.MM.JJJJ eingeben."};
    const Meldung doppelt{"warnung", "Hinweis", "Dieser freie Tag ist bereits eingetragen."};
    // Duplicates are compared as text, so an unpadded form of an existing date is accepted, and
    // rows of the same date keep the older one first. Outer blanks are trimmed before the check.
    // Impossible days, two-digit years and ISO form give the date error. Blank input does nothing
    // and shows no message. In every rejected case the typed text stays in the field.
    const std::vector<Fall> faelle{
        {{"01.01.2026"}, "1.1.2026", {"01.01.2026", "1.1.2026"}, {}, ""},
        {{"1.1.2026", "02.01.2026"}, "01.01.2026", {"1.1.2026", "01.01.2026", "02.01.2026"}, {}, ""},
        {{}, "  05.03.2026  ", {"05.03.2026"}, {}, ""},
        {{"05.03.2026"}, "05.03.2026", {"05.03.2026"}, doppelt, "05.03.2026"},
        {{}, "31.02.2026", {}, datumsfehler, "31.02.2026"},
        {{}, "5.3.26", {}, datumsfehler, "5.3.26"},
        {{}, "2026-03-05", {}, datumsfehler, "2026-03-05"},
        {{"01.01.2026"}, "   ", {"01.01.2026"}, {}, "   "},
        // A row from a project file that is no date stops every addition
        // silently.
        {{"Ostern", "01.01.2026"}, "02.01.2026", {"01.01.2026", "Ostern"}, {}, "02.01.2026"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        ASSERT_NE(oeffnen(f.vorher), nullptr);
        // Taken on open, so a rejected or empty addition can be shown to leave the three-line
        // opening status untouched.
        const std::string status_vorher = status();
        // Cleared after opening, so only messages caused by this addition are counted.
        dialoge.meldungen.clear();
        hinzufuegen(f.eingabe);
        EXPECT_EQ(liste(), f.nachher);
        EXPECT_EQ(teil<QLineEdit>("entry_freier_tag")->text().toStdString(), f.eingabe_danach);
        if (f.meldung) {
            ASSERT_EQ(dialoge.meldungen.size(), 1u);
            EXPECT_EQ(dialoge.letzte().art, f.meldung->art);
            EXPECT_EQ(dialoge.letzte().titel, f.meldung->titel);
            EXPECT_EQ(dialoge.letzte().text, f.meldung->text);
        } else {
            EXPECT_TRUE(dialoge.meldungen.empty());
        }
        // The status is rewritten only when a row was actually added, and it then shows the new
        // row count.
        if (f.nachher.size() > f.vorher.size())
            EXPECT_EQ(status(), werktage + "\nFreie Tage: " + std::to_string(f.nachher.size()));
        else
            EXPECT_EQ(status(), status_vorher);
        // Each round closes the dialog without applying, so the project must still be unchanged
        // after all the cases.
        druecken("btn_schliessen");
    }
    EXPECT_FALSE(app->projekt.datei_geaendert);
}

TEST_F(Kalenderdialog, EntfernenBrauchtEineAuswahl) {
    ASSERT_NE(oeffnen({"01.01.2026", "Ostern"}), nullptr);
    const Meldung keine_auswahl{"warnung", "Hinweis", "Bitte zuerst einen freien Tag auswählen."};
    // Nothing is selected after opening, so removing only warns and the list keeps both rows.
    druecken("btn_entfernen");
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.letzte().titel, keine_auswahl.titel);
    EXPECT_EQ(dialoge.letzte().text, keine_auswahl.text);
    EXPECT_EQ(liste().size(), 2u);

    auto* l = teil<QListWidget>("listbox_freie_tage");
    l->item(1)->setSelected(true);
    druecken("btn_entfernen");  // the row that is no date goes like any other
    EXPECT_EQ(liste(), std::vector<std::string>{"01.01.2026"});
    l->item(0)->setSelected(true);
    druecken("btn_entfernen");
    EXPECT_TRUE(liste().empty());
    EXPECT_EQ(status(), werktage + "\nFreie Tage: 0");
    // On an empty list with no selection, the same warning comes a second time.
    druecken("btn_entfernen");
    EXPECT_EQ(dialoge.meldungen.size(), 2u);
    EXPECT_EQ(dialoge.letzte().text, keine_auswahl.text);
}

TEST_F(Kalenderdialog, KurzstatusNenntDieGespeichertenArbeitstage) {
    ASSERT_NE(oeffnen(), nullptr);
    // The weekday part names the stored working days, not the checkboxes: ticking Samstag leaves
    // it at Montag to Freitag until the calendar is applied.
    ankreuzen("Samstag", true);
    hinzufuegen("01.01.2026");
    EXPECT_EQ(status(), werktage + "\nFreie Tage: 1");
    druecken("btn_schliessen");

    // Clears every stored working day in place through the pair references.
    for (auto& [name, an] : app->projekt.projektkalender_arbeitstage) an = false;
    ASSERT_NE(oeffnen(), nullptr);
    EXPECT_EQ(status(), "Projektstart: 14.12.2025\nArbeitstage: Keine Arbeitstage definiert\nFreie Tage: 0");
    hinzufuegen("01.01.2026");
    // With no working days stored, the opening status uses a fixed phrase, while the status after
    // an addition leaves the list after "Arbeitstage: " empty.
    EXPECT_EQ(status(), "Arbeitstage: \nFreie Tage: 1");
}

TEST_F(Kalenderdialog, UebernehmenSpeichertAlleDreiEinstellungen) {
    ASSERT_NE(oeffnen({"15.01.2026", "Ostern"}), nullptr);
    // Captured before applying, so the check below shows that applying changed the first line.
    const std::string erste_zeile = zeilen()[0];
    teil<QLineEdit>("entry_startdatum")->setText(QStringLiteral("  1.2.2026 "));
    for (const char* tag : {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"}) ankreuzen(tag, false);
    ankreuzen("Montag", true);
    ankreuzen("Sonntag", true);
    druecken("btn_uebernehmen");

    // The start date is stored trimmed but not zero-padded.
    EXPECT_EQ(app->projekt.projektkalender_startdatum, "1.2.2026");
    // The weekday map is stored in the Montag-to-Sonntag order, one pair per day.
    const std::vector<std::pair<std::string, bool>> erwartet{
        {"Montag", true},   {"Dienstag", false}, {"Mittwoch", false}, {"Donnerstag", false},
        {"Freitag", false}, {"Samstag", false},  {"Sonntag", true}};
    EXPECT_EQ(app->projekt.projektkalender_arbeitstage, erwartet);
    // Free days are stored as the list shows them, including the row that is no date.
    EXPECT_EQ(app->projekt.projektkalender_freie_tage, (std::vector<std::string>{"15.01.2026", "Ostern"}));
    EXPECT_TRUE(app->projekt.datei_geaendert);
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.letzte().art, "info");
    EXPECT_EQ(dialoge.letzte().titel, "Projektkalender");
    EXPECT_EQ(dialoge.letzte().text, "Der Projektkalender wurde übernommen.");
    EXPECT_EQ(offener_dialog(), nullptr);
    // The list shows the dates under the new calendar: Projektstart on
    // Sunday 01.02.2026, now a working day.
    EXPECT_NE(zeilen()[0], erste_zeile);
    EXPECT_NE(zeilen()[0].find("Kalender: 01.02.2026 - 01.02.2026"), std::string::npos) << zeilen()[0];
}

TEST_F(Kalenderdialog, UebernehmenOhneArbeitstageUndNachHinzufuegen) {
    // Weekday names missing from the stored map are added at its end.
    app->projekt.projektkalender_arbeitstage = {{"Dienstag", true}, {"Montag", true}};
    ASSERT_NE(oeffnen({"03.01.2026", "1.1.2026"}), nullptr);
    EXPECT_TRUE(teil<QCheckBox>("check_Montag")->isChecked());
    EXPECT_FALSE(teil<QCheckBox>("check_Mittwoch")->isChecked());
    ankreuzen("Montag", false);
    ankreuzen("Dienstag", false);
    hinzufuegen("02.01.2026");
    druecken("btn_uebernehmen");
    // The stored pairs keep their order (Dienstag before Montag), and the missing days follow in
    // week order. Applying with no working day at all is accepted.
    const std::vector<std::pair<std::string, bool>> erwartet{
        {"Dienstag", false}, {"Montag", false}, {"Mittwoch", false}, {"Donnerstag", false},
        {"Freitag", false},  {"Samstag", false}, {"Sonntag", false}};
    EXPECT_EQ(app->projekt.projektkalender_arbeitstage, erwartet);
    // The addition re-sorted the list by date, and that order is what gets stored.
    EXPECT_EQ(app->projekt.projektkalender_freie_tage,
              (std::vector<std::string>{"1.1.2026", "02.01.2026", "03.01.2026"}));
    EXPECT_EQ(offener_dialog(), nullptr);
}

TEST_F(Kalenderdialog, FalschesStartdatumSpeichertNichts) {
    // Empty, blank, ISO-form and impossible start dates are each rejected.
    for (const char* start : {"", "   ", "2026-02-01", "31.02.2026"}) {
        SCOPED_TRACE(start);
        dialoge.meldungen.clear();
        ASSERT_NE(oeffnen({"15.01.2026"}), nullptr);
        teil<QLineEdit>("entry_startdatum")->setText(QString::fromUtf8(start));
        ankreuzen("Samstag", true);
        hinzufuegen("01.01.2026");
        druecken("btn_uebernehmen");
        ASSERT_EQ(dialoge.meldungen.size(), 1u);
        EXPECT_EQ(dialoge.letzte().art, "fehler");
        EXPECT_EQ(dialoge.letzte().titel, "Fehler");
        EXPECT_EQ(dialoge.letzte().text, "Bitte das Projektstartdatum im Format TT.MM.JJJJ eingeben.");
        // The dialog stays open, and none of the three settings is written, not even the valid
        // weekday and free-day edits made alongside.
        EXPECT_EQ(offener_dialog(), dialog);
        EXPECT_EQ(app->projekt.projektkalender_startdatum, "14.12.2025");
        EXPECT_FALSE(app->projekt.projektkalender_arbeitstage[5].second);
        EXPECT_EQ(app->projekt.projektkalender_freie_tage, std::vector<std::string>{"15.01.2026"});
        EXPECT_FALSE(app->projekt.datei_geaendert);
        // The edits are still there.
        EXPECT_EQ(liste(), (std::vector<std::string>{"01.01.2026", "15.01.2026"}));
        druecken("btn_schliessen");
    }
}

TEST_F(Kalenderdialog, SchliessenVerwirftAlles) {
    // Both ways out, the close button and closing the window itself, must discard all edits
    // without a message.
    for (bool fensterknopf : {false, true}) {
        ASSERT_NE(oeffnen({"15.01.2026"}), nullptr);
        teil<QLineEdit>("entry_startdatum")->setText(QStringLiteral("01.03.2026"));
        ankreuzen("Montag", false);
        hinzufuegen("01.01.2026");
        if (fensterknopf)
            dialog->close();
        else
            druecken("btn_schliessen");
        EXPECT_EQ(offener_dialog(), nullptr);
        EXPECT_EQ(app->projekt.projektkalender_startdatum, "14.12.2025");
        // The first stored working day is still on, so unticking Montag was discarded.
        EXPECT_TRUE(app->projekt.projektkalender_arbeitstage[0].second);
        EXPECT_EQ(app->projekt.projektkalender_freie_tage, std::vector<std::string>{"15.01.2026"});
        EXPECT_FALSE(app->projekt.datei_geaendert);
        EXPECT_TRUE(dialoge.meldungen.empty());
    }
}

TEST_F(Kalenderdialog, SofortUebernehmenOrdnetFreieTageNachText) {
    ASSERT_NE(oeffnen({"15.01.2026", "01.02.2026", "03.01.2026"}), nullptr);
    // Applying without edits still marks the file changed. Since no addition re-sorted the list,
    // the free days are stored in the text order shown on open.
    druecken("btn_uebernehmen");
    EXPECT_EQ(app->projekt.projektkalender_startdatum, "14.12.2025");
    EXPECT_EQ(app->projekt.projektkalender_arbeitstage, standard_arbeitstage());
    EXPECT_EQ(app->projekt.projektkalender_freie_tage,
              (std::vector<std::string>{"01.02.2026", "03.01.2026", "15.01.2026"}));
    EXPECT_TRUE(app->projekt.datei_geaendert);
    EXPECT_EQ(dialoge.letzte().text, "Der Projektkalender wurde übernommen.");
}

}  // namespace
