#pragma once
// The network plan by the critical path method, and the queries for the tasks
// on the critical chain.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "core/netzplan_typen.h"

struct Projekt;

// Computes the plan of the tasks held in memory; empty without tasks with an
// id and when the dependencies contain a cycle. Throws Fehler when a `start`
// or `dauer` that it reads does not convert to a whole number, and when a sum
// of the plan would leave the 64-bit range.
Netzplan netzplan_berechnen(const Projekt& projekt);

// Both store a freshly computed plan in projekt.netzplan_werte first.
// The list positions of the critical tasks.
std::set<std::size_t> kritische_vorgaenge_berechnen(Projekt& projekt);
// The names of the critical tasks, in list order.
std::vector<std::string> kritischer_pfad_namen(Projekt& projekt);
