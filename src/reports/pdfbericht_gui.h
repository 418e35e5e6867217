#pragma once
// The PDF project report: landscape A4 pages laid out from one text document
// and painted page by page with the logo and the footer.
#include <QDateTime>
#include <QString>

#include <string>

struct Projekt;
struct Kennzahlen;

// The four chart images of one report; a chart that drew nothing leaves its
// file missing.
struct Diagrammbilder {
    QString gantt;
    QString netzplan;
    QString ressourcen;
    QString mta;
};

// What the report takes from the command besides the project.
struct Berichtsrahmen {
    std::string externe_version;
    QDateTime erstellt;  // the clock, read once: creation time and today
    QString logo_pfad;   // drawn on every page when it reads as an image
    Diagrammbilder bilder;
};

// Writes the report of `projekt` (its stored network plan as the current
// plan) to `pfad`. Throws with the reason when a record does not fit, a chart
// image exists but does not read, or the file cannot be written; the target
// is replaced only by a complete report, so a failure leaves no file behind
// and an existing file unchanged.
void projektbericht_pdf_schreiben(const Projekt& projekt, const Kennzahlen& kennzahlen,
                                  const Berichtsrahmen& rahmen, const QString& pfad);
