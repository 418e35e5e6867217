#pragma once
// The rows of the task list: one text per task with its completion, entered
// and effective start, duration, resources, predecessors, calendar dates,
// network values, critical mark and baseline deviation, and its colours.
#include <QColor>
#include <QString>

#include <functional>

struct Projekt;

struct Listenzeile {
    QString text;
    QColor hintergrund;
    QColor schrift;
};

// Builds the rows from the stored network plan, in list order, handing each
// to `zeile` as soon as it is complete; an error ends the walk where it arises.
void listenzeilen_erzeugen(const Projekt& projekt, const std::function<void(Listenzeile&&)>& zeile);
