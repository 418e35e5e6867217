#pragma once
// The milestone trend chart as a figure description: one line per milestone
// through the points (snapshot day, forecast date of the milestone), read
// from the stored snapshots alone.
#include <QDate>

#include <string>
#include <vector>

#include "charts/figur.h"
#include "core/json.h"

struct MtaPunkt {
    QDate stichtag;  // the snapshot's calendar day
    QDate termin;    // the milestone's forecast date in that snapshot

    bool operator==(const MtaPunkt&) const = default;
};

// The points of one milestone, in snapshot order.
struct MtaReihe {
    std::string name;
    std::vector<MtaPunkt> punkte;

    bool operator==(const MtaReihe&) const = default;
};

// The points of all snapshots, milestones in order of first appearance.
// Skipped without a message: a snapshot that is no object, whose `datum` is
// neither "%d.%m.%Y %H:%M" nor "%d.%m.%Y" (after trimming), or whose
// `meilensteine` is no object; a milestone whose date text is not exactly
// "%d.%m.%Y" with a four-digit year.
std::vector<MtaReihe> mta_datenpunkte_sammeln(const Json& mta_snapshots);

// The chart of the collected points: milestones in code-point order of their
// names, each with its points sorted by snapshot day (same days keep their
// snapshot order), in the colours of the default colour cycle.
figur::Figur mta_figur(const std::vector<MtaReihe>& reihen);
