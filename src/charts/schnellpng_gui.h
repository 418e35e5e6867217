#pragma once
// A PNG writer for images that are read back at once, like the chart images
// of the PDF report: rows without filters and the fastest deflate level, so
// writing and reading cost little more than copying the pixels. The files
// are valid PNG (8-bit RGB, with the image's resolution), only larger than
// those of the general writer.
#include <QImage>

class QIODevice;

// Writes `bild` to `ziel`; throws Fehler with the reason when the device
// does not take the bytes. The alpha channel, if any, is dropped.
void png_schnell_schreiben(const QImage& bild, QIODevice& ziel);
