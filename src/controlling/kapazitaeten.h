#pragma once
// What the capacity dialog needs besides its widgets: the rows it shows and
// the test and storing of the entered factors.
#include <string>
#include <utility>
#include <vector>

struct Projekt;

// One row of the dialog: resource name and the text its entry starts with.
struct Kapazitaetszeile {
    std::string ressource;
    std::string text;
};

// The rows for the resource list in its order, each with the stored factor
// in its shortest form (1.0, 0.5, 1e-05). Empty when no task names a
// resource; the caller fills the defaults first.
std::vector<Kapazitaetszeile> kapazitaeten_dialogzeilen(const Projekt& projekt);

// The outcome of testing the entered rows: either all factors in row order,
// or the message of the first row that failed.
struct Kapazitaetspruefung {
    std::vector<std::pair<std::string, double>> neue_kapazitaeten;
    std::string fehler;  // empty when every row passed

    bool gueltig() const { return fehler.empty(); }
};

// Tests the rows (resource name, entered text) in dialog order. A comma counts
// as decimal point. A text that is no finite number gives
// "Ungültige Kapazität für Ressource '<name>'." (a project file cannot hold
// inf or nan), a factor not above 0 gives "Kapazitäten müssen größer als 0
// sein."; the first failing row decides and the rows after it are not read.
Kapazitaetspruefung kapazitaeten_pruefen(const std::vector<std::pair<std::string, std::string>>& zeilen);

// Writes every factor into `ressourcen_kapazitaeten` (a known resource keeps
// its place, an unknown one is appended) and sets `datei_geaendert`.
void kapazitaeten_uebernehmen(Projekt& projekt, const std::vector<std::pair<std::string, double>>& neue_kapazitaeten);
