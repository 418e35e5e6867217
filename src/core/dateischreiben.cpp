#include "core/dateischreiben.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include "core/fehler.h"
#include "core/konvertierung.h"

namespace {

// Writes out what is still buffered. Qt keeps the system's reason for a
// failed write only when the write took no byte at all; when the disk fills
// up in the middle of a write, the bytes that still fit land and the reason
// is lost. So after a partial write the rest is tried again: that fails at
// once with the reason (or succeeds, if space came free in between).
bool puffer_schreiben(QSaveFile& datei) {
    qint64 offen = datei.bytesToWrite();
    while (!datei.flush()) {
        if (datei.bytesToWrite() >= offen) return false;
        offen = datei.bytesToWrite();
    }
    return true;
}

// Cancels the write, removes the temporary file and throws `grund`.
[[noreturn]] void verwerfen(QSaveFile& datei, const QString& grund) {
    datei.cancelWriting();
    datei.commit();  // after cancelWriting() this only removes the temporary file
    throw Fehler(utf8(grund));
}

}  // namespace

void speichern_abschliessen(QSaveFile& datei) {
    if (!puffer_schreiben(datei) || datei.error() != QFileDevice::NoError) verwerfen(datei, datei.errorString());
    if (!datei.commit()) throw Fehler(utf8(datei.errorString()));
}

void vollstaendig_schreiben(QSaveFile& datei, const QByteArray& inhalt) {
    // A write that lands only partly returns its count; the next round
    // writes the rest or fails with the reason.
    for (qint64 geschrieben = 0; geschrieben < inhalt.size();) {
        const qint64 anzahl = datei.write(inhalt.constData() + geschrieben, inhalt.size() - geschrieben);
        if (anzahl <= 0) verwerfen(datei, datei.errorString());
        geschrieben += anzahl;
    }
}

void datei_sicher_schreiben(const QString& pfad, const QByteArray& inhalt, QIODevice::OpenMode zusatz) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | zusatz)) throw Fehler(utf8(datei.errorString()));
    vollstaendig_schreiben(datei, inhalt);
    speichern_abschliessen(datei);
}
