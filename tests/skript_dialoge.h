/*
 * A test double for the Dialoge interface that records every message and file request and answers
 * the asking dialogs from one shared queue of scripted entries. Tests push answers with antworte
 * or datei before the code under test asks. Each asking method first records its request in
 * meldungen and then takes the front entry, which must hold the matching variant type. A missing
 * or mismatched entry is reported through ADD_FAILURE, and a fallback is returned instead: false,
 * Abbrechen, or a cancelled file dialog. heute and jetzt return settable fixed values, so
 * date-dependent output stays reproducible.
 */
#pragma once
// The scripted seam: records every message and dialog request and answers
// from a queue. A request without a queued answer fails the test.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "ui/dialoge.h"

struct Meldung {
    std::string art;  // "info", "warnung", "fehler", "frage", "frage3", "oeffnen", "speichern"
    std::string titel;
    std::string text;
};

struct Dateianfrage {
    std::string titel;
    std::vector<Dateityp> typen;
    std::string standard_endung;
    std::string anfangsname;
};

class SkriptDialoge : public Dialoge {
public:
    // Wraps the path so that a file answer is its own alternative in the queue, distinct from bool
    // and Antwort.
    struct Dateiantwort {
        QString pfad;  // empty: the dialog was cancelled
    };
    using Eintrag = std::variant<bool, Antwort, Dateiantwort>;

    // Tests may overwrite these before the code under test reads them through heute and jetzt.
    QDate datum_heute{2025, 12, 14};
    QDateTime zeitpunkt{QDate(2025, 12, 14), QTime(9, 30)};
    std::vector<Meldung> meldungen;
    std::vector<Dateianfrage> dateianfragen;

    void antworte(bool ja) { m_antworten.emplace_back(ja); }
    void antworte(Antwort a) { m_antworten.emplace_back(a); }
    // A chosen path, or nothing for a cancelled dialog.
    void datei(std::optional<QString> pfad) { m_antworten.emplace_back(Dateiantwort{pfad.value_or(QString())}); }
    // Lets a test check that every scripted answer was consumed, so surplus answers are caught.
    bool alle_antworten_verbraucht() const { return m_antworten.empty(); }

    // The messages of one kind, e.g. nur("fehler").
    std::vector<Meldung> nur(const std::string& art) const {
        std::vector<Meldung> ergebnis;
        for (const Meldung& m : meldungen)
            if (m.art == art) ergebnis.push_back(m);
        return ergebnis;
    }
    // Precondition: at least one message has been recorded, because back() on an empty vector is
    // undefined.
    const Meldung& letzte() const { return meldungen.back(); }

    void info(const QString& t, const QString& x) override { merken("info", t, x); }
    void warnung(const QString& t, const QString& x) override { merken("warnung", t, x); }
    void fehler(const QString& t, const QString& x) override { merken("fehler", t, x); }
    bool frage_ja_nein(const QString& t, const QString& x) override {
        merken("frage", t, x);
        return naechste<bool>(false);
    }
    Antwort frage_ja_nein_abbrechen(const QString& t, const QString& x) override {
        merken("frage3", t, x);
        return naechste<Antwort>(Antwort::Abbrechen);
    }
    std::optional<QString> datei_oeffnen(const QString& t, const std::vector<Dateityp>& typen) override {
        // File requests are recorded twice: once as a message with empty text, so a failure can
        // name the title, and once with the file types in dateianfragen.
        merken("oeffnen", t, {});
        dateianfragen.push_back({t.toStdString(), typen, {}, {}});
        // With no answer queued, the default Dateiantwort has an empty path and therefore reads as
        // a cancelled dialog.
        return datei_aus(naechste<Dateiantwort>({}));
    }
    std::optional<QString> datei_speichern(const QString& t, const std::vector<Dateityp>& typen,
                                           const QString& endung, const QString& name) override {
        merken("speichern", t, {});
        dateianfragen.push_back({t.toStdString(), typen, endung.toStdString(), name.toStdString()});
        return datei_aus(naechste<Dateiantwort>({}));
    }
    QDate heute() override { return datum_heute; }
    QDateTime jetzt() override { return zeitpunkt; }

private:
    static std::optional<QString> datei_aus(const Dateiantwort& a) {
        // datei(std::nullopt) and datei(QString()) both end up here as nullopt.
        if (a.pfad.isEmpty()) return std::nullopt;
        return a.pfad;
    }
    void merken(const char* art, const QString& t, const QString& x) {
        meldungen.push_back({art, t.toStdString(), x.toStdString()});
    }
    template <class T>
    T naechste(T ersatz) {
        // Each caller records its message before calling this, so meldungen.back() names the
        // failing request. A wrong-typed front entry stays queued for later requests.
        if (m_antworten.empty() || !std::holds_alternative<T>(m_antworten.front())) {
            ADD_FAILURE() << "Keine passende Antwort für: " << meldungen.back().titel << " / "
                          << meldungen.back().text;
            return ersatz;
        }
        Eintrag eintrag = std::move(m_antworten.front());
        m_antworten.pop_front();
        return std::get<T>(std::move(eintrag));
    }

    std::deque<Eintrag> m_antworten;
};
