/*
 * Builds the plain-text project overview. The public entry recomputes and stores the network plan,
 * then builds one date calculator and one baseline view on top of it. Section writers then append
 * to a shared Zeilen collector in a fixed order: head, calendar, tasks, dependencies, resources,
 * baseline, snapshots, then a closing rule. Sections end with their own blank line, except the
 * snapshot section, after which the entry adds one. A snapshot that is no record, or whose
 * milestones are no collection, throws Fehler out of the entry, and the text built so far is never
 * returned.
 */
#include "reports/projektuebersicht.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "controlling/baseline.h"
#include "controlling/ressourcen.h"
#include "core/fehler.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "core/vorgaenger_index.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgangstermine.h"
#include "core/zahlformat.h"

namespace {

// Overload lines shown before the rest is only counted.
constexpr std::size_t hoechstens_ueberlastungen = 20;

// Collects the lines; each line is followed by a line feed, and the last one
// is taken off at the end.
class Zeilen {
public:
    // Appends without a line feed; callers chain pieces this way and close the line with ende().
    Zeilen& operator<<(std::string_view teil) {
        m_text += teil;
        return *this;
    }
    // ende() and leer() both append one line feed: after a line built with << it closes that line,
    // after a finished line it yields an empty one.
    void ende() { m_text += '\n'; }
    void zeile(std::string_view zeile) {
        m_text += zeile;
        m_text += '\n';
    }
    void leer() { m_text += '\n'; }
    // A section heading with the single rule below it; the blank line before
    // it ends the previous section.
    void abschnitt(std::string_view ueberschrift) {
        zeile(ueberschrift);
        // 72 dashes, the same width as the "=" rules of the head and the closing line.
        zeile(std::string(72, '-'));
    }
    // Callable only on an rvalue, so the text is moved out. One trailing line feed is removed:
    // "a\nb\n" gives "a\nb", and an empty collector gives "".
    std::string ergebnis() && {
        if (!m_text.empty()) m_text.pop_back();
        return std::move(m_text);
    }

private:
    std::string m_text;
};

// The separator goes only between items: {"A", "B"} with ", " gives "A, B", and an empty vector
// gives "". Callers test for empty first and print "-" instead.
std::string verbinden(const std::vector<std::string>& teile, std::string_view trenner) {
    std::string text;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0) text += trenner;
        text += teile[i];
    }
    return text;
}

// The stored value of a key as text, `ersatz` when the key is missing.
std::string wert_oder(const Vorgangssatz& record, const char* schluessel, const char* ersatz) {
    const Json* wert = record.finden(schluessel);
    // Only a null pointer from finden, that is a missing key, yields ersatz; any value found is
    // rendered by als_text.
    return wert ? als_text(*wert) : std::string(ersatz);
}

// A time stamp of a record: "-" when the key is missing and also when the
// record holds no value there (a project file may carry null).
std::string zeitstempel_oder_strich(const Json& record, const char* schluessel) {
    // A value that is not an object yields "-" here rather than throwing.
    if (!record.is_object()) return "-";
    auto it = record.find(schluessel);
    return it == record.end() || it->is_null() ? std::string("-") : als_text(*it);
}

// Pads to at least two digits: position 0 gives "01", 9 gives "10", 99 gives "100".
std::string laufende_nummer(std::size_t position) {
    std::string nummer = std::to_string(position + 1);
    return nummer.size() < 2 ? "0" + nummer : nummer;
}

// The resource entries of a task as stored, joined by ", "; empty without a list.
void kopf(Zeilen& z, const std::string& externe_version, const QDateTime& erstellt_am) {
    // Title, a 72-character "=" rule and a blank line, then version and creation time, then a
    // blank line that separates the head from the first section.
    z.zeile("Pelu Taktora - Projektübersicht");
    z.zeile(std::string(72, '='));
    z.leer();
    z << "App-Version: " << externe_version;
    z.ende();
    z << "Erstellt am:  " << zeitstempel_text(erstellt_am);
    z.ende();
    z.leer();
}

void kalender(Zeilen& z, const Projekt& projekt) {
    z.abschnitt("PROJEKTKALENDER");
    z << "Projektstart: " << projekt.projektkalender_startdatum;
    z.ende();
    std::vector<std::string> tage;
    // Only days flagged as worked are kept, in the map's iteration order; if none is flagged the
    // line shows "-".
    for (const auto& [name, gearbeitet] : projekt.projektkalender_arbeitstage)
        if (gearbeitet) tage.push_back(name);
    z << "Arbeitstage:  " << (tage.empty() ? std::string("-") : verbinden(tage, ", "));
    z.ende();
    // Sorted as texts, so the day of the month comes first; repeats stay.
    std::vector<std::string> freie = projekt.projektkalender_freie_tage;
    // The sort works on a copy, so the project's stored order is left as it is.
    std::sort(freie.begin(), freie.end(), [](const std::string& a, const std::string& b) { return text_kleiner(a, b); });
    z << "Freie Tage:  " << (freie.empty() ? std::string("-") : verbinden(freie, ", "));
    z.ende();
    z.leer();
}

// Each task prints in stored order. The network plan line appears only when the task has an id
// found in the plan, and the baseline line only when the baseline view yields a deviation for it.
// Every task block ends with a blank line, so the empty case needs its own blank line before
// returning.
void vorgaenge(Zeilen& z, const Projekt& projekt, const Terminrechner& termine, const BaselineSicht& baseline) {
    z.abschnitt("VORGÄNGE");
    if (projekt.vorgaenge.empty()) {
        z.zeile("Keine Vorgänge vorhanden.");
        z.leer();
        return;
    }
    // Built once for all tasks of this section.
    const Vorgaengerindex vorgaenger(projekt);
    const Netzplan& plan = projekt.netzplan_werte;
    for (std::size_t i = 0; i < projekt.vorgaenge.size(); ++i) {
        const Vorgangssatz& v = projekt.vorgaenge[i];
        // The values first, in the order in which they are looked up.
        const Id id = get_vorgang_id(v);
        const std::string ressourcen = ressourcen_verbunden(v);
        std::vector<std::string> vorgaenger_namen;
        vorgaenger.fuer_vorgaenger(id, [&](const Vorgangssatz& p) { vorgaenger_namen.push_back(text_oder_leer(p, "name")); });
        const Kalenderdaten daten = termine.vorgangsdaten(v);
        const std::int64_t effektiv = termine.effektiver_start(v);

        // The number follows the position in projekt.vorgaenge, one-based and two digits, not the
        // task id.
        z << laufende_nummer(i) << ". " << wert_oder(v, "name", "-");
        z.ende();
        z << "    ID: " << (id ? std::to_string(*id) : std::string("-"));
        z.ende();
        // Manual start and duration print as stored, with "0" when the key is missing. The
        // effective start comes from the calculator, which reads the plan stored at the entry.
        z << "    Start manuell: " << wert_oder(v, "start", "0") << " | Start wirksam: " << std::to_string(effektiv)
          << " | Dauer: " << wert_oder(v, "dauer", "0")
          << " | Fertigstellung: " << std::to_string(ganzzahl_oder_null(v, "fertigstellung")) << " %";
        z.ende();
        z << "    Kalender: " << daten.startdatum << " bis " << daten.enddatum;
        z.ende();
        z << "    Ressourcen: " << (ressourcen.empty() ? std::string("-") : ressourcen);
        z.ende();
        z << "    Vorgänger:  " << (vorgaenger_namen.empty() ? std::string("-") : verbinden(vorgaenger_namen, ", "));
        z.ende();
        // A task without an id, or one not found in the plan, skips this line.
        if (const Werte* w = id ? plan.finden(*id) : nullptr) {
            z << "    Netzplan:   FAZ " << std::to_string(w->faz) << " | FEZ " << std::to_string(w->fez) << " | FP "
              << std::to_string(w->fp) << " | SAZ " << std::to_string(w->saz) << " | SEZ " << std::to_string(w->sez)
              << " | GP " << std::to_string(w->puffer);
            z.ende();
        }
        if (auto a = baseline.abweichung_fuer_vorgang(v)) {
            z << "    Baseline:   Start-Abw. " << zahl_mit_vorzeichen(a->startabweichung) << " | End-Abw. "
              << zahl_mit_vorzeichen(a->endabweichung);
            z.ende();
        }
        z.leer();
    }
}

// The name of one end of a link: the task's name by id, the id itself when
// no task has it, "-" when the record holds no id there.
std::string endpunkt(const Abhaengigkeitssatz& abhaengigkeit, const char* schluessel,
                     const std::unordered_map<std::int64_t, std::string>& id_zu_name) {
    const Json* wert = abhaengigkeit.finden(schluessel);
    // A value id_aus_wert does not read as an id counts as missing and gives "-".
    Id id = wert ? id_aus_wert(*wert) : std::nullopt;
    if (!id) return "-";
    auto name = id_zu_name.find(*id);
    return name == id_zu_name.end() ? std::to_string(*id) : name->second;
}

void abhaengigkeiten(Zeilen& z, const Projekt& projekt) {
    z.abschnitt("ABHÄNGIGKEITEN");
    // The blank line after either branch comes from the shared z.leer() at the end of the
    // function.
    if (projekt.abhaengigkeiten.empty()) {
        z.zeile("Keine Abhängigkeiten vorhanden.");
    } else {
        // A later task with the same id replaces the name.
        std::unordered_map<std::int64_t, std::string> id_zu_name;
        // Tasks without an id are not entered, so links to them resolve by id alone.
        for (const Vorgangssatz& v : projekt.vorgaenge)
            if (Id id = get_vorgang_id(v)) id_zu_name[*id] = wert_oder(v, "name", "-");
        for (const Abhaengigkeitssatz& a : projekt.abhaengigkeiten) {
            // Each end resolves on its own: for a link 3 -> 7 where only task 3 exists, named
            // "Bau", the line reads "- Bau -> 7".
            z << "- " << endpunkt(a, "vorgaenger_id", id_zu_name) << " -> " << endpunkt(a, "nachfolger_id", id_zu_name);
            z.ende();
        }
    }
    z.leer();
}

void ressourcen(Zeilen& z, const Projekt& projekt, const Terminrechner& termine) {
    z.abschnitt("RESSOURCEN-KAPAZITÄTEN");
    const std::vector<std::string> namen = ressourcen_liste_ermitteln(projekt);
    for (const std::string& name : namen) {
        // The capacity is printed with one decimal, for each name in the order
        // ressourcen_liste_ermitteln returns.
        z << "- " << name << ": " << zahl_eine_nachkommastelle(ressourcen_kapazitaet_fuer(projekt, name));
        z.ende();
    }
    // Placed after the loop, which simply runs zero times when there are no names.
    if (namen.empty()) z.zeile("Keine Ressourcen vorhanden.");

    // Loads depend on the schedule, which is why the shared calculator is passed in.
    const std::vector<Ueberlastung> ueberlastungen = ressourcen_ueberlastungen_ermitteln(projekt, termine);
    if (ueberlastungen.empty()) {
        z.zeile("Keine Ressourcenüberlastungen erkannt.");
    } else {
        z.leer();
        z.zeile("Überlastungen:");
        // At most 20 lines are shown: with 25 overloads the first 20 print, followed by "...
        // weitere 5 Überlastungen".
        for (std::size_t i = 0; i < ueberlastungen.size() && i < hoechstens_ueberlastungen; ++i) {
            const Ueberlastung& u = ueberlastungen[i];
            z << "- " << u.ressource << " am " << u.datum << ": Last " << zahl_eine_nachkommastelle(u.last)
              << " > Kapa " << zahl_eine_nachkommastelle(u.kapazitaet);
            z.ende();
        }
        if (ueberlastungen.size() > hoechstens_ueberlastungen) {
            z << "... weitere " << std::to_string(ueberlastungen.size() - hoechstens_ueberlastungen)
              << " Überlastungen";
            z.ende();
        }
    }
    z.leer();
}

void baseline_abschnitt(Zeilen& z, const Projekt& projekt, const BaselineSicht& baseline) {
    z.abschnitt("BASELINE");
    const std::vector<Abweichung> abweichungen = baseline.abweichungen_ermitteln();
    // The traffic light is derived from the same deviation list that is printed below, so the two
    // agree. Its line prints even when no baseline is stored.
    const BaselineAmpel ampel = baseline.ampel_fuer(abweichungen);
    z << "Ampel: " << ampel.symbol << " - " << ampel.text
      << " (max. Endabweichung: " << zahl_mit_vorzeichen(ampel.max_endabweichung) << ")";
    z.ende();
    z.leer();
    if (baseline.vorhanden()) {
        z << "Gespeichert am: " << zeitstempel_oder_strich(projekt.baseline, "erstellt_am");
        z.ende();
        if (abweichungen.empty()) {
            z.zeile("Keine Terminabweichungen gegenüber der Baseline.");
        } else {
            z.zeile("Terminabweichungen:");
            for (const Abweichung& a : abweichungen) {
                z << "- " << a.name << ": Start " << zahl_mit_vorzeichen(a.werte.startabweichung) << ", Ende "
                  << zahl_mit_vorzeichen(a.werte.endabweichung);
                z.ende();
            }
        }
    } else {
        z.zeile("Keine Baseline gespeichert.");
    }
    z.leer();
}

// The number of milestones a snapshot holds; a snapshot that is no record,
// or whose milestones are no collection, cannot be shown.
std::size_t meilenstein_anzahl(const Json& snapshot, std::size_t nummer) {
    // nummer is one-based, matching the "Nr." in the message.
    if (!snapshot.is_object())
        throw Fehler("Der MTA-Snapshot Nr. " + std::to_string(nummer) + " ist kein gültiger Eintrag.");
    auto it = snapshot.find("meilensteine");
    // A missing key counts as zero milestones, but a key holding, for example, a string throws. An
    // object or array counts its entries, so an object with 3 keys gives 3.
    if (it == snapshot.end()) return 0;
    if (!it->is_object() && !it->is_array())
        throw Fehler("Der MTA-Snapshot Nr. " + std::to_string(nummer) + " enthält keine gültige Meilensteinliste.");
    return it->size();
}

void snapshots(Zeilen& z, const Projekt& projekt) {
    z.abschnitt("MTA-SNAPSHOTS");
    const Json& liste = projekt.mta_snapshots;
    // A list that is not an array, or is empty, prints only the message. Neither path adds a blank
    // line; the entry adds it.
    if (!liste.is_array() || liste.empty()) {
        z.zeile("Keine MTA-Snapshots gespeichert.");
        return;
    }
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Json& snapshot = liste[i];
        // The count comes first, so a bad snapshot throws before its own line is started.
        const std::size_t anzahl = meilenstein_anzahl(snapshot, i + 1);
        z << "- " << zeitstempel_oder_strich(snapshot, "datum") << ": " << std::to_string(anzahl) << " Meilenstein(e)";
        z.ende();
    }
}

}  // namespace

std::string projektuebersicht_erzeugen(Projekt& projekt, const std::string& externe_version,
                                       const QDateTime& erstellt_am) {
    // Every later step reads this plan: the dates and effective starts through
    // the calendar, the deviations and the loads.
    projekt.netzplan_werte = netzplan_berechnen(projekt);
    // Both are built only after the plan is stored, and the baseline view takes the calculator, so
    // these three steps must keep their order.
    const Terminrechner termine(projekt);
    const BaselineSicht baseline(projekt, termine);

    Zeilen z;
    kopf(z, externe_version, erstellt_am);
    kalender(z, projekt);
    vorgaenge(z, projekt, termine, baseline);
    abhaengigkeiten(z, projekt);
    ressourcen(z, projekt, termine);
    baseline_abschnitt(z, projekt, baseline);
    snapshots(z, projekt);
    // Needed because the snapshot section ends without a blank line; this one separates it from
    // the closing rule.
    z.leer();
    z.zeile(std::string(72, '='));
    // std::move is required because ergebnis() accepts only an rvalue.
    return std::move(z).ergebnis();
}
