/*
 * Builds the starting content of a new project: seven sample tasks made through neuer_vorgang, an
 * empty baseline and a Monday-to-Friday calendar. The Projekt constructor combines them with
 * today's date as the calendar start, and leaves dependencies, snapshots, capacities and the plan
 * empty.
 */
#include "core/projekt.h"

#include "core/konvertierung.h"

Vorgangssatz neuer_vorgang(const std::string& name, std::int64_t start, std::int64_t dauer,
                           std::int64_t fertigstellung, const std::vector<std::string>& ressourcen) {
    Vorgangssatz v;
    v.setzen("name", name);
    v.setzen("start", start);
    v.setzen("dauer", dauer);
    v.setzen("fertigstellung", fertigstellung);
    v.setzen("ressourcen", ressourcen);
    return v;
}

// Each call returns new records. Only the first task has a nonzero fertigstellung.
std::vector<Vorgangssatz> beispielprojekt() {
    return {
        neuer_vorgang("Projektstart", 0, 0, 100, {"Projektleitung"}),
        neuer_vorgang("Initialisierung", 1, 2, 0, {"PL", "Team"}),
        neuer_vorgang("Definition", 3, 2, 0, {"PL", "Team"}),
        neuer_vorgang("Planung", 4, 4, 0, {"Projektleitung", "Team"}),
        neuer_vorgang("Durchführung", 8, 6, 0, {"Team"}),
        neuer_vorgang("Abschluss", 14, 2, 0, {"Projektleitung", "Team"}),
        neuer_vorgang("Projektende", 16, 0, 0, {"Projektleitung"}),
    };
}

Json leere_baseline() {
    Json b = Json::object();
    b["erstellt_am"] = nullptr;
    b["vorgaenge"] = Json::object();
    return b;
}

std::vector<std::pair<std::string, bool>> standard_arbeitstage() {
    return {{"Montag", true},   {"Dienstag", true}, {"Mittwoch", true}, {"Donnerstag", true},
            {"Freitag", true},  {"Samstag", false}, {"Sonntag", false}};
}

// The start date is stored as the text from datum_text, not as a QDate.
Projekt::Projekt(const QDate& heute)
    : vorgaenge(beispielprojekt()),
      baseline(leere_baseline()),
      projektkalender_arbeitstage(standard_arbeitstage()),
      projektkalender_startdatum(datum_text(heute)) {}
