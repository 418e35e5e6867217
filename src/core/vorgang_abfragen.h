#pragma once
// Reading ids out of the records and moving between task names, ids and list
// positions; the default dependency chain and the cycle test.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/datensatz.h"
#include "core/json.h"

struct Projekt;

using Id = std::optional<std::int64_t>;

// The id of a record's value: a whole number (a truth value counts as 1 or 0);
// anything else is no id.
Id id_aus_wert(const Json& wert);
Id get_vorgang_id(const Vorgangssatz& vorgang);
// Both ids of a link, or nothing when either is no id.
std::optional<std::pair<std::int64_t, std::int64_t>> get_abhaengigkeit_ids(const Abhaengigkeitssatz& abhaengigkeit);

// The id of the first task whose name is exactly `name` (nothing when that task
// has no id or no task has the name).
Id vorgang_id_nach_name(const Projekt& projekt, const std::string& name);
// The names of the predecessors of a task, in the order of the links.
std::vector<std::string> vorgaenger_namen_ermitteln(const Projekt& projekt, Id vorgang_id);
// The position of the first task with the id, or nothing.
std::optional<std::size_t> vorgang_index_nach_id(const Projekt& projekt, Id vorgang_id);

// Replaces the dependencies by the chain "each task precedes the next one".
void standard_abhaengigkeiten_erzeugen(Projekt& projekt);

// Would the link vorgaenger_id -> nachfolger_id close a cycle? A link with a
// missing end, and a self-link, count as a cycle.
bool zyklus_entsteht(const Projekt& projekt, Id vorgaenger_id, Id nachfolger_id);
// Is ziel_id equal to start_id or reachable from it along the links?
bool hat_pfad(const Projekt& projekt, std::int64_t start_id, std::int64_t ziel_id);

// A dependency record with the keys in their fixed order.
Abhaengigkeitssatz neue_abhaengigkeit(std::int64_t vorgaenger_id, std::int64_t nachfolger_id);
