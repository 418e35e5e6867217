#pragma once
// Saving a file so that a write which did not reach the disk is an error.
//
// QSaveFile writes into a temporary file and renames it over the target in
// commit(). Small contents stay in QFileDevice's write buffer until then, and
// commit() flushes that buffer without looking at the result: on a full disk
// it reports success and replaces the target with an empty or partial file.
// So no writer calls commit() itself; every one ends with
// speichern_abschliessen(), or writes a whole byte array with
// datei_sicher_schreiben().
//
// A writer that streams into the file (QImageWriter, QPdfWriter, ...):
//
//     QSaveFile datei(pfad);
//     if (!datei.open(QIODevice::WriteOnly)) throw Fehler(utf8(datei.errorString()));
//     QImageWriter schreiber(&datei, "png");
//     if (!schreiber.write(bild)) speichern_verwerfen(datei, schreiber.errorString());
//     speichern_abschliessen(datei);
//
// Bytes the code has in hand go in with vollstaendig_schreiben(), never with
// a bare write(): QIODevice::write() may take only the part that still fits
// on the disk and return that count without an error, and nothing later
// would notice the missing rest.
//
// Writers that do not check every write of their device are covered as far
// as the file knows of a failure: a write that failed leaves its error on
// the QSaveFile, and speichern_abschliessen() reports it instead of
// committing.
#include <QIODevice>

class QByteArray;
class QSaveFile;
class QString;

// Finishes the open `datei`: flushes the buffered bytes, checks that they and
// every earlier write reached the file, and only then commits, so the target
// is replaced by the complete new contents. On any failure it does what
// speichern_verwerfen() does: the target stays as it was (a new one is not
// created), no temporary file is left, and Fehler carries the system's error
// text (e.g. "No space left on device").
void speichern_abschliessen(QSaveFile& datei);

// Gives up the open `datei` after its writer failed: cancels the write,
// removes the temporary file and throws Fehler. Its text is the system's
// error text when the file refused bytes (the writer itself then often
// knows no more than "Unknown error"), otherwise `grund`.
[[noreturn]] void speichern_verwerfen(QSaveFile& datei, const QString& grund);

// Writes all of `inhalt` into the open `datei`: a write that lands only
// partly is continued with the rest. When bytes cannot be written it does
// what speichern_verwerfen() does, with the system's error text.
void vollstaendig_schreiben(QSaveFile& datei, const QByteArray& inhalt);

// Writes `inhalt` as the whole contents of `pfad` through a QSaveFile opened
// with WriteOnly | `zusatz` (QIODevice::Text turns each line feed into the
// platform's line end), vollstaendig_schreiben() and speichern_abschliessen().
// Throws Fehler with the system's error text; the target then stays as it
// was.
void datei_sicher_schreiben(const QString& pfad, const QByteArray& inhalt, QIODevice::OpenMode zusatz = {});
