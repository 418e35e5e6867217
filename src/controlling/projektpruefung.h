#pragma once
// The rule-based project check: confirmations and warnings about the special
// tasks Projektstart and Projektende, the chaining of all tasks, the calendar,
// cycles, completion values, the baseline, automatic start shifts and resource
// overloads, with the short text of the result box and the plain-text report.
#include <optional>
#include <string>
#include <vector>

struct Projekt;

inline constexpr const char* PROJEKTPRUEFUNG_TITEL = "Projektprüfung";
// The warning of a check on a project without tasks.
inline constexpr const char* PROJEKTPRUEFUNG_KEINE_VORGAENGE = "Es sind keine Vorgänge vorhanden.";

struct Projektpruefung {
    std::vector<std::string> meldungen_ok;
    std::vector<std::string> meldungen_warnung;
    std::string kurztext;
    std::string bericht_text;
};

// Runs all rules in their order; each message goes to one of the two lists.
// Reads the stored network plan only through the effective starts and
// changes nothing. Throws Fehler when a task's `start` or `dauer` does not
// convert to a whole number.
void projektpruefung_regeln_anwenden(const Projekt& projekt, std::vector<std::string>& meldungen_ok,
                                     std::vector<std::string>& meldungen_warnung);

// The whole check with the texts for the result box and the report, which
// carries `pruefzeit` ("%d.%m.%Y %H:%M"). Nothing when the project has no
// tasks: the command then shows PROJEKTPRUEFUNG_KEINE_VORGAENGE instead.
std::optional<Projektpruefung> projektpruefung_durchfuehren(const Projekt& projekt, const std::string& pruefzeit);

// The short text of the result box: the counts, no line break at the end.
std::string projektpruefung_kurztext(const std::vector<std::string>& meldungen_ok,
                                     const std::vector<std::string>& meldungen_warnung);

// The report "Pelu Taktora - Projektprüfung": version, check time, summary,
// one "[OK] " line per confirmation and one "[!] " line per warning; lines
// joined by line feeds, none after the last.
std::string projektpruefung_bericht_erzeugen(const std::vector<std::string>& meldungen_ok,
                                             const std::vector<std::string>& meldungen_warnung,
                                             const std::string& pruefzeit);
