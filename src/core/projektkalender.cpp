/*
 * Answers working-day questions from the project's worked weekdays and free dates. Arbeitskalender
 * turns these into a per-weekday prefix count and a sorted list of free dates. That gives a
 * closed-form count of working days from Julian day 0 to any day. The other queries binary-search
 * that nondecreasing count for the first day reaching a target. The free functions build a fresh
 * Arbeitskalender on each call, so they see the current settings.
 */
#include "core/projektkalender.h"

#include <algorithm>

#include "core/fehler.h"
#include "core/konvertierung.h"
#include "core/projekt.h"

namespace {

constexpr std::int64_t suchgrenze_tage = 3660;

// Julian day 0 was a Monday, so jd % 7 is the weekday with Monday = 0.
int wochentag(std::int64_t jd) { return static_cast<int>(jd % 7); }

std::int64_t jd_max() { return groesstes_datum().toJulianDay(); }

}  // namespace

std::optional<int> projektkalender_wochentag_index(std::string_view tag_name) {
    static constexpr std::array<std::string_view, 7> namen{
        "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    for (int i = 0; i < 7; ++i)
        if (namen[i] == tag_name) return i;
    return std::nullopt;
}

std::vector<QDate> projektkalender_freie_tage_als_datum(const Projekt& projekt) {
    std::vector<QDate> tage;
    for (const std::string& eintrag : projekt.projektkalender_freie_tage)
        if (auto d = datum_lesen(eintrag)) tage.push_back(*d);
    // Sorting and removing duplicates allows binary search and makes each free date subtract only
    // once. Entries datum_lesen cannot read are dropped.
    std::sort(tage.begin(), tage.end());
    tage.erase(std::unique(tage.begin(), tage.end()), tage.end());
    return tage;
}

Arbeitskalender::Arbeitskalender(const Projekt& projekt) {
    for (const auto& [name, gearbeitet] : projekt.projektkalender_arbeitstage)
        if (gearbeitet)
            if (auto i = projektkalender_wochentag_index(name)) m_gearbeitet[*i] = true;
    // m_vor_wochentag[i] counts the worked days among the first i weekdays from Monday. Monday to
    // Friday gives 0,1,2,3,4,5,5,5.
    for (int i = 0; i < 7; ++i) {
        m_vor_wochentag[i + 1] = m_vor_wochentag[i] + (m_gearbeitet[i] ? 1 : 0);
    }
    m_tage_pro_woche = m_vor_wochentag[7];
    // Free dates on weekdays that are not worked are left out, since those days are not counted
    // anyway.
    for (const QDate& d : projektkalender_freie_tage_als_datum(projekt))
        if (m_gearbeitet[wochentag(d.toJulianDay())]) m_freie_arbeitstage.push_back(d.toJulianDay());
}

std::int64_t Arbeitskalender::arbeitstage_bis(std::int64_t jd) const {
    std::int64_t tage = jd + 1;  // days 0 .. jd
    // Counts whole weeks from Monday, then the leading days of the partial week. With Monday to
    // Friday and jd = 8: tage = 9, one week gives 5, plus m_vor_wochentag[2] = 2, so 7.
    std::int64_t wochentage = (tage / 7) * m_tage_pro_woche + m_vor_wochentag[tage % 7];
    auto frei = std::upper_bound(m_freie_arbeitstage.begin(), m_freie_arbeitstage.end(), jd) -
                m_freie_arbeitstage.begin();
    return wochentage - frei;
}

std::optional<std::int64_t> Arbeitskalender::erster_tag_mit(std::int64_t von, std::int64_t bis,
                                                            std::int64_t ziel) const {
    // If even the last day misses ziel, no day in the range can reach it.
    if (bis < von || arbeitstage_bis(bis) < ziel) return std::nullopt;
    while (von < bis) {
        std::int64_t mitte = von + (bis - von) / 2;
        if (arbeitstage_bis(mitte) >= ziel) bis = mitte;
        else von = mitte + 1;
    }
    return von;
}

bool Arbeitskalender::ist_arbeitstag(const QDate& datum) const {
    std::int64_t jd = datum.toJulianDay();
    return m_gearbeitet[wochentag(jd)] &&
           !std::binary_search(m_freie_arbeitstage.begin(), m_freie_arbeitstage.end(), jd);
}

QDate Arbeitskalender::naechster_arbeitstag(const QDate& datum) const {
    std::int64_t jd = datum.toJulianDay();
    std::int64_t letzter = jd + suchgrenze_tage - 1;
    // The target is one more than the working days before jd, so the first day reaching it is the
    // first working day on or after jd. If no weekday is worked, no day is found.
    auto gefunden = erster_tag_mit(jd, std::min(letzter, jd_max()), arbeitstage_bis(jd - 1) + 1);
    if (gefunden) return QDate::fromJulianDay(*gefunden);
    if (letzter > jd_max()) datum_ausserhalb_des_bereichs();
    throw Fehler("Kein gültiger Arbeitstag innerhalb von 10 Jahren gefunden.");
}

QDate Arbeitskalender::arbeitsdatum_nach_offset(const QDate& startdatum, std::int64_t offset) const {
    QDate erster = naechster_arbeitstag(startdatum);
    if (offset <= 0) return erster;
    std::int64_t jd = erster.toJulianDay();
    std::int64_t bisher = arbeitstage_bis(jd);
    // Comparing a difference keeps bisher + offset from overflowing. The search below then surely
    // succeeds, which the dereference relies on.
    if (offset > arbeitstage_bis(jd_max()) - bisher) datum_ausserhalb_des_bereichs();
    return QDate::fromJulianDay(*erster_tag_mit(jd + 1, jd_max(), bisher + offset));
}

QDate Arbeitskalender::enddatum(const QDate& startdatum, std::int64_t dauer) const {
    // A duration of 1 ends on the first working day, and with Monday to Friday a duration of 3
    // from a Friday ends on Tuesday. Zero or less returns startdatum even on a free day.
    if (dauer <= 0) return startdatum;
    return arbeitsdatum_nach_offset(startdatum, dauer - 1);
}

bool projektkalender_ist_arbeitstag(const Projekt& projekt, const QDate& datum) {
    return Arbeitskalender(projekt).ist_arbeitstag(datum);
}

QDate projektkalender_naechster_arbeitstag(const Projekt& projekt, const QDate& datum) {
    return Arbeitskalender(projekt).naechster_arbeitstag(datum);
}

QDate projektkalender_arbeitsdatum_nach_offset(const Projekt& projekt, const QDate& startdatum,
                                               const Json& offset) {
    Arbeitskalender kalender(projekt);
    QDate erster = kalender.naechster_arbeitstag(startdatum);
    return kalender.arbeitsdatum_nach_offset(erster, ganzzahl(offset));
}

QDate projektkalender_enddatum_berechnen(const Projekt& projekt, const QDate& startdatum,
                                         const Json& dauer) {
    return Arbeitskalender(projekt).enddatum(startdatum, ganzzahl(dauer));
}

std::string projektkalender_arbeitstage_text(const Projekt& projekt) {
    std::string tage;
    // Lists names marked worked in stored order, including names projektkalender_wochentag_index
    // does not match.
    for (const auto& [name, gearbeitet] : projekt.projektkalender_arbeitstage) {
        if (!gearbeitet) continue;
        if (!tage.empty()) tage += ", ";
        tage += name;
    }
    if (tage.empty()) tage = "Keine Arbeitstage definiert";
    return tage;
}

std::string projektkalender_zusammenfassung(const Projekt& projekt) {
    // Counts the stored entries before unreadable ones and duplicates are dropped.
    return "Projektstart: " + projekt.projektkalender_startdatum + "\nArbeitstage: " + projektkalender_arbeitstage_text(projekt) +
           "\nFreie Tage: " + std::to_string(projekt.projektkalender_freie_tage.size());
}
