/*
 * Runs the project check. It builds a graph of the tasks with ids and their links, then applies
 * rules 1 to 13, adding each finding to an ok list or a warning list, and finally turns both lists
 * into a short text and a report. Rules 1 to 5 and 9 use the graph, and rules 6 to 8 read the
 * stored calendar fields. Rule 10 reads every task, and rules 11 to 13 share one Terminrechner for
 * the baseline, the start shifts and the resource load. projektpruefung_durchfuehren returns
 * nothing for an empty task list and otherwise runs these steps in this order.
 */
#include "controlling/projektpruefung.h"

#include <cstdint>

#include "controlling/baseline.h"
#include "controlling/ressourcen.h"
#include "core/anwendung.h"
#include "core/id_tabelle.h"
#include "core/konvertierung.h"
#include "core/nachbarschaft.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgangstermine.h"
#include "core/zahlformat.h"

namespace {

// The rules 10 to 13 show at most this many items.
constexpr std::size_t hoechstens_beispiele = 5;

// The tasks with an id and the links between them. A node stands for one id:
// it keeps the list place of the first task with that id and refers to the
// last one. Links are kept as they are stored, repeats and self-links too.
struct Pruefgraph {
    // Points to the last task bearing the node's id, which supplies the name that is shown and
    // compared.
    std::vector<const Vorgangssatz*> vorgang;   // per node
    std::vector<std::string> name_klein;  // per node
    Nachbarschaft vorgaenger;
    Nachbarschaft nachfolger;
    // Every node whose trimmed lower-case name is "projektstart". More than one is possible, and
    // rule 1 then warns.
    std::vector<std::uint32_t> projektstart;  // nodes, in node order
    std::vector<std::uint32_t> projektende;

    std::size_t groesse() const { return vorgang.size(); }
    std::string gelisteter_name(std::size_t k) const { return trimmen(text_oder_leer(*vorgang[k], "name")); }
};

Pruefgraph graph_aufbauen(const Projekt& projekt) {
    Pruefgraph g;
    std::vector<std::int64_t> ids;
    std::vector<const Vorgangssatz*> mit_id;
    for (const Vorgangssatz& v : projekt.vorgaenge)
        if (Id id = get_vorgang_id(v)) {
            ids.push_back(*id);
            mit_id.push_back(&v);
        }
    // A node opens only at the index erste_stelle gives back for an id, and later indices with
    // that id map to the same node. Example: ids [7, 3, 7] give node 0 (id 7, task of index 2) and
    // node 1 (id 3).
    IdTabelle erste_stelle(ids);
    std::vector<std::uint32_t> knoten_an(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::uint32_t erste = *erste_stelle.finden(ids[i]);
        if (erste == i) {
            knoten_an[i] = static_cast<std::uint32_t>(g.vorgang.size());
            g.vorgang.push_back(mit_id[i]);
        } else {
            knoten_an[i] = knoten_an[erste];
            g.vorgang[knoten_an[i]] = mit_id[i];
        }
    }

    // A link whose ends do not both name a task id is dropped. All other links keep their stored
    // count, repeats included.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> kanten;
    kanten.reserve(projekt.abhaengigkeiten.size());
    for (const Abhaengigkeitssatz& a : projekt.abhaengigkeiten) {
        auto paar = get_abhaengigkeit_ids(a);
        if (!paar) continue;
        auto vor = erste_stelle.finden(paar->first);
        auto nach = erste_stelle.finden(paar->second);
        if (vor && nach) kanten.emplace_back(knoten_an[*vor], knoten_an[*nach]);
    }
    // The same edge list is grouped once per direction, so predecessor and successor counts agree
    // edge for edge.
    g.vorgaenger = nachbarschaft_gruppieren(g.groesse(), kanten, false);
    g.nachfolger = nachbarschaft_gruppieren(g.groesse(), kanten, true);

    g.name_klein.reserve(g.groesse());
    for (std::size_t k = 0; k < g.groesse(); ++k) {
        g.name_klein.push_back(klein_getrimmt(text_oder_leer(*g.vorgang[k], "name")));
        // The names are compared exactly after trimming and lower-casing, so "Projektstart " and
        // "PROJEKTSTART" both qualify.
        if (g.name_klein[k] == "projektstart") g.projektstart.push_back(static_cast<std::uint32_t>(k));
        if (g.name_klein[k] == "projektende") g.projektende.push_back(static_cast<std::uint32_t>(k));
    }
    return g;
}

// Joins the parts with the separator; an empty vector gives "".
std::string verbinden(const std::vector<std::string>& teile, const char* trenner) {
    std::string text;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0) text += trenner;
        text += teile[i];
    }
    return text;
}

// The name of a task as the rules 10 and 12 show it: untrimmed, "-" without key.
std::string schlichter_name(const Vorgangssatz& vorgang) {
    // Without a name key this shows "-", and a present name is shown exactly as stored, untrimmed.
    const Json* name = vorgang.feld(Vorgangsschluessel::name);
    return name ? als_text(*name) : "-";
}

void regel_rollen(const std::vector<std::uint32_t>& gefunden, const char* rolle, std::vector<std::string>& ok,
                  std::vector<std::string>& warnung) {
    const std::string name(rolle);
    // Exactly one node is ok; none or several each give a warning naming the role.
    if (gefunden.size() == 1) ok.push_back(name + " genau einmal gefunden.");
    else if (gefunden.empty()) warnung.push_back("Kein Vorgang mit dem Namen '" + name + "' gefunden.");
    else warnung.push_back("Mehrere Vorgänge mit dem Namen '" + name + "' gefunden.");
}

// Rules 3 and 4: tasks without a neighbour on one side, except the special
// task that is meant to have none there.
void regel_ohne_nachbarn(const Pruefgraph& g, const Nachbarschaft& seite, const char* ausnahme, const char* ok_text,
                         const char* warn_anfang, std::vector<std::string>& ok, std::vector<std::string>& warnung) {
    std::vector<std::string> namen;
    for (std::size_t k = 0; k < g.groesse(); ++k)
        if (g.name_klein[k] != ausnahme && seite.anzahl(k) == 0) namen.push_back(g.gelisteter_name(k));
    if (namen.empty()) ok.push_back(ok_text);
    else warnung.push_back(warn_anfang + verbinden(namen, ", "));
}

void regel_verbindung(const Pruefgraph& g, std::vector<std::string>& ok, std::vector<std::string>& warnung) {
    // Without both special tasks no reachability is computed, and the rule records this single
    // warning.
    if (g.projektstart.empty() || g.projektende.empty()) {
        warnung.push_back("Verbindungsprüfung nicht vollständig möglich, da Projektstart oder Projektende fehlt.");
        return;
    }
    // A node passes only when it is reachable forward from some start node along successors and
    // backward from some end node along predecessors.
    std::vector<char> von_start = g.nachfolger.erreichbar_von(g.projektstart);
    std::vector<char> zum_ende = g.vorgaenger.erreichbar_von(g.projektende);
    std::vector<std::string> namen;
    for (std::size_t k = 0; k < g.groesse(); ++k)
        if (!von_start[k] || !zum_ende[k]) namen.push_back(g.gelisteter_name(k));
    if (namen.empty()) ok.push_back("Alle Vorgänge liegen auf einer Verbindung zwischen Projektstart und Projektende.");
    else warnung.push_back("Nicht vollständig mit Projektstart und Projektende verbundene Vorgänge: " +
                           verbinden(namen, ", "));
}

// Rule 9: a topological sort by in-degrees takes every node exactly when the
// links contain no cycle.
bool zyklenfrei(const Pruefgraph& g) {
    // A self-link adds to its own node's in-degree, so that degree never reaches 0 and is reported
    // as a cycle. Repeated links raise the in-degree and the successor list by the same amount, so
    // they cancel out.
    std::vector<std::size_t> eingangsgrad(g.groesse());
    std::vector<std::uint32_t> warteschlange;
    for (std::size_t k = 0; k < g.groesse(); ++k) {
        eingangsgrad[k] = g.vorgaenger.anzahl(k);
        if (eingangsgrad[k] == 0) warteschlange.push_back(static_cast<std::uint32_t>(k));
    }
    // The queue grows while it is read by index, and each node enters it at most once.
    for (std::size_t i = 0; i < warteschlange.size(); ++i) {
        std::uint32_t k = warteschlange[i];
        for (std::uint32_t n : g.nachfolger.von(k))
            if (--eingangsgrad[n] == 0) warteschlange.push_back(n);
    }
    return warteschlange.size() == g.groesse();
}

std::int64_t fertigstellung_oder_ungueltig(const Vorgangssatz& vorgang) {
    try {
        return ganzzahl_oder_null(vorgang, "fertigstellung");
    } catch (const std::exception&) {
        // -1 makes a value that does not convert fail rule 10 like any value outside 0 to 100.
        return -1;
    }
}

}  // namespace

void projektpruefung_regeln_anwenden(const Projekt& projekt, std::vector<std::string>& ok,
                                     std::vector<std::string>& warnung) {
    const Pruefgraph g = graph_aufbauen(projekt);

    // Rules 1 to 5: the special tasks and the chaining.
    regel_rollen(g.projektstart, "Projektstart", ok, warnung);
    regel_rollen(g.projektende, "Projektende", ok, warnung);
    regel_ohne_nachbarn(g, g.vorgaenger, "projektstart",
                        "Alle Vorgänge außer Projektstart besitzen mindestens einen Vorgänger.",
                        "Vorgänge ohne Vorgänger: ", ok, warnung);
    regel_ohne_nachbarn(g, g.nachfolger, "projektende",
                        "Alle Vorgänge außer Projektende besitzen mindestens einen Nachfolger.",
                        "Vorgänge ohne Nachfolger: ", ok, warnung);
    regel_verbindung(g, ok, warnung);

    // Rules 6 to 8: the calendar as stored.
    if (datum_lesen(projekt.projektkalender_startdatum))
        ok.push_back("Projektkalender: Projektstartdatum " + projekt.projektkalender_startdatum + " ist gültig.");
    else
        warnung.push_back("Projektkalender: Projektstartdatum ist ungültig.");
    std::size_t arbeitstage = 0;
    // Counts the weekdays whose flag is set; days stored but flagged off count as non-working.
    for (const auto& [tag, gearbeitet] : projekt.projektkalender_arbeitstage)
        if (gearbeitet) ++arbeitstage;
    if (arbeitstage > 0) ok.push_back("Projektkalender: " + std::to_string(arbeitstage) + " Arbeitstag(e) definiert.");
    else warnung.push_back("Projektkalender: Es ist kein Arbeitstag definiert.");
    // Free days only inform, so both branches add an ok message.
    if (projekt.projektkalender_freie_tage.empty())
        ok.push_back("Projektkalender: Keine freien Tage / Feiertage eingetragen.");
    else
        ok.push_back("Projektkalender: " + std::to_string(projekt.projektkalender_freie_tage.size()) +
                     " freie Tage / Feiertage eingetragen.");

    // Rule 9.
    if (zyklenfrei(g)) ok.push_back("Keine zyklischen Abhängigkeiten gefunden.");
    else warnung.push_back("Zyklische Abhängigkeit erkannt. Netzplanrechnung kann fehlerhaft sein.");

    // Rule 10: every task, with or without id.
    std::vector<std::string> ungueltig;
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        std::int64_t wert = fertigstellung_oder_ungueltig(v);
        // The limit stops collecting names but not the loop, so at most five names are listed
        // while all tasks are still read.
        if ((wert < 0 || wert > 100) && ungueltig.size() < hoechstens_beispiele) ungueltig.push_back(schlichter_name(v));
    }
    if (ungueltig.empty()) ok.push_back("Alle Fertigstellungsgrade liegen zwischen 0 und 100 Prozent.");
    else warnung.push_back("Ungültige Fertigstellungsgrade erkannt: " + verbinden(ungueltig, ", "));

    // Rules 11 to 13 read the stored plan through one calendar and one
    // stand-in plan for the whole check.
    const Terminrechner termine(projekt);
    const BaselineSicht baseline(projekt, termine);
    const std::vector<Abweichung> abweichungen = baseline.abweichungen_ermitteln();
    // Reuses the deviation list instead of walking the tasks a second time.
    const BaselineAmpel ampel = baseline.ampel_fuer(abweichungen);
    if (baseline.vorhanden()) {
        ok.push_back("Baseline-Ampel: " + ampel.symbol + " - " + ampel.text + " (max. Endabweichung: " +
                     zahl_mit_vorzeichen(ampel.max_endabweichung) + ")");
        if (abweichungen.empty()) {
            ok.push_back("Keine Terminabweichungen gegenüber der Baseline erkannt.");
        } else {
            std::vector<std::string> beispiele;
            // The first five deviations in task order are shown with their end deviation,
            // separated by "; ".
            for (std::size_t i = 0; i < abweichungen.size() && i < hoechstens_beispiele; ++i)
                beispiele.push_back(abweichungen[i].name + ": Ende " +
                                    zahl_mit_vorzeichen(abweichungen[i].werte.endabweichung));
            warnung.push_back("Terminabweichungen gegenüber der Baseline erkannt: " + verbinden(beispiele, "; "));
        }
    } else {
        warnung.push_back("Es ist noch keine Baseline gespeichert.");
    }

    // Every task is looked at, so that a start that does not convert fails
    // the check wherever it stands in the list.
    std::vector<std::string> verschoben;
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        std::int64_t effektiv = termine.effektiver_start(v);
        // A task counts when its effective start lies after its entered start. Entered start 3
        // with effective start 5 gives "<name>: Start 3 -> 5".
        if (effektiv <= ganzzahl_oder_null(v, "start") || verschoben.size() >= hoechstens_beispiele) continue;
        const Json* eingegeben = v.feld(Vorgangsschluessel::start);
        // A missing start is shown as "0", the same default ganzzahl_oder_null compares against.
        std::string start = eingegeben ? als_text(*eingegeben) : "0";
        verschoben.push_back(schlichter_name(v) + ": Start " + start + " -> " + std::to_string(effektiv));
    }
    if (verschoben.empty())
        ok.push_back("Keine automatischen Startverschiebungen durch Vorgängerbeziehungen erforderlich.");
    else
        warnung.push_back("Automatische Terminplanung hat Vorgänge aufgrund von Vorgängerbeziehungen verschoben: " +
                          verbinden(verschoben, "; "));

    // Reads the load through the same Terminrechner, so its starts match the start-shift rule
    // above.
    const std::vector<Ueberlastung> ueberlastungen = ressourcen_ueberlastungen_ermitteln(projekt, termine);
    if (ueberlastungen.empty()) {
        ok.push_back("Keine Ressourcenüberlastungen gemäß Kapazitätsfaktoren erkannt.");
    } else {
        std::vector<std::string> beispiele;
        for (std::size_t i = 0; i < ueberlastungen.size() && i < hoechstens_beispiele; ++i) {
            const Ueberlastung& u = ueberlastungen[i];
            beispiele.push_back(u.ressource + " am " + u.datum + " (Last " + zahl_eine_nachkommastelle(u.last) +
                                " > Kapazität " + zahl_eine_nachkommastelle(u.kapazitaet) + ")");
        }
        warnung.push_back("Ressourcenüberlastungen erkannt: " + verbinden(beispiele, "; "));
    }
}

std::optional<Projektpruefung> projektpruefung_durchfuehren(const Projekt& projekt, const std::string& pruefzeit) {
    // An empty task list is the only case without a result; the caller shows its own warning for
    // it.
    if (projekt.vorgaenge.empty()) return std::nullopt;
    Projektpruefung p;
    projektpruefung_regeln_anwenden(projekt, p.meldungen_ok, p.meldungen_warnung);
    p.bericht_text = projektpruefung_bericht_erzeugen(p.meldungen_ok, p.meldungen_warnung, pruefzeit);
    // The short text and the report are built from the same two lists, so their counts always
    // agree.
    p.kurztext = projektpruefung_kurztext(p.meldungen_ok, p.meldungen_warnung);
    return p;
}

std::string projektpruefung_kurztext(const std::vector<std::string>& meldungen_ok,
                                     const std::vector<std::string>& meldungen_warnung) {
    const std::string ok_zeile = "OK-Meldungen: " + std::to_string(meldungen_ok.size());
    const std::string schluss = "Für Details bitte 'Bericht anzeigen' wählen.";
    // Without warnings the short text omits the warning count line.
    if (meldungen_warnung.empty())
        return "Die Projektprüfung wurde ohne Warnungen abgeschlossen.\n\n" + ok_zeile + "\n\n" + schluss;
    return "Die Projektprüfung wurde abgeschlossen.\n\nWarnungen/Hinweise: " +
           std::to_string(meldungen_warnung.size()) + "\n" + ok_zeile + "\n\n" + schluss;
}

std::string projektpruefung_bericht_erzeugen(const std::vector<std::string>& meldungen_ok,
                                             const std::vector<std::string>& meldungen_warnung,
                                             const std::string& pruefzeit) {
    // Both rulers are 72 characters: "=" frames the report and "-" underlines each heading.
    const std::string doppelt(72, '=');
    const std::string einfach(72, '-');
    std::vector<std::string> zeilen{
        "Pelu Taktora - Projektprüfung",
        doppelt,
        "",
        "App-Version: " + get_version().second,
        "Prüfung am:   " + pruefzeit,
        "",
        "ZUSAMMENFASSUNG",
        einfach,
        "OK-Meldungen:       " + std::to_string(meldungen_ok.size()),
        "Warnungen/Hinweise: " + std::to_string(meldungen_warnung.size()),
        "",
        "OK",
        einfach,
    };
    for (const std::string& m : meldungen_ok) zeilen.push_back("[OK] " + m);
    // An empty list gets a placeholder line, so no section is ever blank.
    if (meldungen_ok.empty()) zeilen.push_back("Keine OK-Meldungen vorhanden.");
    zeilen.insert(zeilen.end(), {"", "WARNUNGEN / HINWEISE", einfach});
    for (const std::string& m : meldungen_warnung) zeilen.push_back("[!] " + m);
    if (meldungen_warnung.empty()) zeilen.push_back("Keine Warnungen oder Hinweise vorhanden.");
    zeilen.insert(zeilen.end(), {"", doppelt});
    // Lines are joined with "\n" and no newline follows the final ruler.
    return verbinden(zeilen, "\n");
}
