#pragma once
// The rules behind the input form and the task commands that show nothing:
// checking the form's texts, the default predecessor of a new task and the
// sort order of " Vorgänge sortieren ".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/datensatz.h"

struct Projekt;

// The five texts of the form as typed (untrimmed).
struct Formulareingaben {
    std::string name;
    std::string start;
    std::string dauer;
    std::string ressourcen;
    std::string fertigstellung;
};

// The checked form data (keys name, start, dauer, fertigstellung, ressourcen)
// or, when a rule fails, the text of the first failing rule.
struct Formularpruefung {
    std::optional<Vorgangssatz> daten;
    std::string meldung;
};

Formularpruefung formulardaten_pruefen(const Formulareingaben& eingaben);

// The pieces of a resources text split at ",", each trimmed, empty ones dropped.
std::vector<std::string> ressourcen_aufteilen(std::string_view text);

// The name of the task a new task with start `neuer_start` follows by default:
// the task (not "Projektende") with the greatest (end, start, name) whose
// entered end is at most `neuer_start`, else the first "Projektstart", else
// nothing. Throws Fehler when a start or duration does not convert.
std::optional<std::string> standard_vorgaenger_name_ermitteln(const Projekt& projekt, std::int64_t neuer_start);

// Start, 0 for a milestone (1 otherwise), duration, lower-cased name.
using Sortierschluessel = std::tuple<std::int64_t, int, std::int64_t, std::string>;
Sortierschluessel sortier_schluessel(const Vorgangssatz& vorgang);

// The list positions of the tasks in sorted order (stable: equal keys keep
// their order). All keys are computed first, so a task whose key does not
// convert throws before anything is decided.
std::vector<std::size_t> sortierte_reihenfolge(const Projekt& projekt);
