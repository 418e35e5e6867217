#pragma once
// How a task record becomes a row of the task table: the values of the
// columns name, start, dauer, fertigstellung and ressourcen.
#include <SQLiteCpp/Statement.h>

#include <string>

#include "core/datensatz.h"

// The resource names joined with "," (no blank); the empty text for none.
std::string ressourcen_text(const Vorgangssatz& vorgang);

// Binds name, start, duration, completion and resource text of a task to the
// parameters erster .. erster + 4.
void vorgang_binden(SQLite::Statement& anweisung, int erster, const Vorgangssatz& vorgang);
