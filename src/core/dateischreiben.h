#pragma once
// Saving a file so that a write which did not reach the disk is an error.
//
// QSaveFile writes into a temporary file and renames it over the target in
// commit(). Small contents stay in QFileDevice's write buffer until then, and
// commit() flushes that buffer without looking at the result: on a full disk
// it reports success and replaces the target with an empty or partial file.
// So no writer calls commit() itself: each one has its bytes in hand and
// writes them with datei_sicher_schreiben(), or with vollstaendig_schreiben()
// and speichern_abschliessen() into a file it opened before.
//
// Bytes never go in with a bare write(): QIODevice::write() may take only the
// part that still fits on the disk and return that count without an error,
// and nothing later would notice the missing rest.
#include <QIODevice>

class QByteArray;
class QSaveFile;
class QString;

// Finishes the open `datei`: flushes the buffered bytes, checks that they and
// every earlier write reached the file, and only then commits, so the target
// is replaced by the complete new contents. On any failure the target stays
// as it was (a new one is not created), no temporary file is left, and
// Fehler carries the system's error text (e.g. "No space left on device").
void speichern_abschliessen(QSaveFile& datei);

// Writes all of `inhalt` into the open `datei`: a write that lands only
// partly is continued with the rest. When bytes cannot be written, the write
// is given up as in speichern_abschliessen() and Fehler thrown.
void vollstaendig_schreiben(QSaveFile& datei, const QByteArray& inhalt);

// Writes `inhalt` as the whole contents of `pfad` through a QSaveFile opened
// with WriteOnly | `zusatz` (QIODevice::Text turns each line feed into the
// platform's line end), vollstaendig_schreiben() and speichern_abschliessen().
// Throws Fehler with the system's error text; the target then stays as it
// was.
void datei_sicher_schreiben(const QString& pfad, const QByteArray& inhalt, QIODevice::OpenMode zusatz = {});
