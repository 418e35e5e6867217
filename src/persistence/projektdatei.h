#pragma once
// The project file (.gantt): one JSON document that keeps a whole project.
// Writing it, reading and checking it without touching the project, and the
// transfer of the read tasks and dependencies into the working database.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/datensatz.h"

struct Projekt;

// The type tag a project file carries in its member `dateityp`.
inline constexpr const char* PROJEKTDATEI_TYP = "Pelu_Taktora_Projekt";
// Arrays and objects nested deeper than this refuse the file; a project file
// of this program needs five levels.
inline constexpr std::size_t PROJEKTDATEI_MAX_TIEFE = 512;
// "Projekt laden" refuses a larger file: far above any real project (a file
// of 50 MB holds some hundred thousand tasks), well below what memory takes.
inline constexpr std::uint64_t PROJEKTDATEI_MAX_GROESSE = 512ull * 1024 * 1024;

// A document without the project file type tag. Its text stands alone in the
// error box, unlike the other load failures (Fehler), which follow a context
// line; therefore it is a type of its own and no Fehler.
class KeineProjektdatei : public std::runtime_error {
public:
    KeineProjektdatei();
};

// The project state that a project file describes, built before anything is
// changed: the caller puts it in place only after the working database took
// the tasks and dependencies.
struct Projektdateiinhalt {
    std::vector<Vorgangssatz> neue_vorgaenge;      // keys id, name, start, dauer, fertigstellung, ressourcen
    std::vector<Abhaengigkeitssatz> neue_abhaengigkeiten;  // keys vorgaenger_id, nachfolger_id
    Json mta_snapshots = Json::array();
    Json ressourcen_kapazitaeten = Json::object();
    Json baseline;
    std::string projektkalender_startdatum;
    std::vector<std::pair<std::string, bool>> projektkalender_arbeitstage;
    std::vector<std::string> projektkalender_freie_tage;
};

// The project file of `projekt` as text: UTF-8, four blanks of indentation,
// members in their fixed order, no line feed at the end. `erstellt_am` is the
// time stamp text of the moment of saving. Throws Fehler when a text of the
// project is not valid UTF-8.
// Puts the contents of a read file in place of the tasks, dependencies,
// snapshots, capacities, baseline and calendar of `projekt`.
void projektdatei_inhalt_einsetzen(Projekt& projekt, Projektdateiinhalt inhalt);

std::string projektdatei_text(const Projekt& projekt, const std::string& erstellt_am);

// Reads the bytes of a project file and builds the new project state from them;
// `aktuell` provides the calendar settings that the file leaves open. Changes
// nothing. Throws KeineProjektdatei when `dateityp` is absent or wrong, and
// Fehler with a German text for every other failure (not UTF-8, not JSON, a
// member of the wrong type, a value that does not convert).
Projektdateiinhalt projektdatei_auswerten(const std::string& bytes, const Projekt& aktuell);

// Replaces all rows of both tables of the working database by `vorgaenge` and
// `abhaengigkeiten` in one transaction. Tasks keep their ids; tasks without id
// get new ones above all others, written into their records once the
// transaction committed. Only dependencies between ids that the tasks brought
// are stored. Any failure (two tasks with one id, a value that does not
// convert, a locked file) rolls everything back, leaves the records alone and
// passes the error on.
void projekt_in_datenbank_uebernehmen(std::vector<Vorgangssatz>& vorgaenge,
                                     const std::vector<Abhaengigkeitssatz>& abhaengigkeiten);
