#pragma once
// The project state: tasks, dependencies, the stored network plan, baseline,
// snapshots, capacities, calendar settings, display switches and the
// unsaved-changes flag. The operations over it are free functions, one header
// per topic.
#include <QDate>

#include <string>
#include <utility>
#include <vector>

#include "core/datensatz.h"
#include "core/json.h"
#include "core/netzplan_typen.h"

struct Projekt {
    // Starts with the built-in sample project and the default calendar; the
    // project start date is `heute`.
    explicit Projekt(const QDate& heute);

    std::vector<Vorgangssatz> vorgaenge;
    std::vector<Abhaengigkeitssatz> abhaengigkeiten;
    Netzplan netzplan_werte;
    bool datei_geaendert = false;

    bool pfeile_anzeigen = true;
    bool baseline_anzeigen = true;
    bool kritischer_pfad_anzeigen = false;
    bool ressourcen_anzeigen = true;
    bool netzplanwerte_anzeigen = false;

    Json mta_snapshots = Json::array();
    Json ressourcen_kapazitaeten = Json::object();
    Json baseline;

    // Weekday name (Montag ... Sonntag, in this order) to "work is done".
    std::vector<std::pair<std::string, bool>> projektkalender_arbeitstage;
    std::vector<std::string> projektkalender_freie_tage;
    std::string projektkalender_startdatum;
};

// A fresh copy of the seven sample tasks (without ids).
std::vector<Vorgangssatz> beispielprojekt();
// The empty baseline: no time stamp, no task entries.
Json leere_baseline();
// Monday to Friday worked, weekend free.
std::vector<std::pair<std::string, bool>> standard_arbeitstage();
// A task record without id, keys in the order of a newly made record.
Vorgangssatz neuer_vorgang(const std::string& name, std::int64_t start, std::int64_t dauer,
                   std::int64_t fertigstellung, const std::vector<std::string>& ressourcen);
