#pragma once
// The project overview: the whole project as one plain text for reading on
// screen and for saving as a text file. Calendar settings, every task with its
// stored and computed values, the dependencies by name, capacities and
// overloads, the baseline state and the milestone trend snapshots.
#include <QDateTime>

#include <string>

struct Projekt;

// Builds the overview text: lines joined by a single line feed, none after the
// last line. Recomputes the network plan and stores it in
// `projekt.netzplan_werte` first; changes nothing else. `externe_version` is
// the program version shown in the head, `erstellt_am` the moment of the build
// ("Erstellt am:"). Throws Fehler when the project holds values the text
// cannot be built from (a `start`, `dauer` or `fertigstellung` that does not
// convert, a snapshot that is no record); the stored plan then stays stored.
std::string projektuebersicht_erzeugen(Projekt& projekt, const std::string& externe_version,
                                       const QDateTime& erstellt_am);
