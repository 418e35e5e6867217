// The menu commands "Projekt speichern" and "Projekt laden".
#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/dateischreiben.h"
#include "core/fehler.h"
#include "core/konvertierung.h"
#include "persistence/datenbank.h"
#include "persistence/projektdatei.h"
#include "ui/taktora.h"

namespace {

const std::vector<Dateityp>& projektdateitypen() {
    static const std::vector<Dateityp> typen{{QStringLiteral("Taktora-Projektdateien"), QStringLiteral("*.gantt")},
                                             {QStringLiteral("JSON-Dateien"), QStringLiteral("*.json")},
                                             {QStringLiteral("Alle Dateien"), QStringLiteral("*.*")}};
    return typen;
}

[[noreturn]] void lesefehler(int nummer) { throw Fehler(std::strerror(nummer)); }

// Reads a project file. Only a regular file of at most
// PROJEKTDATEI_MAX_GROESSE bytes is read: the type and size are checked
// before it is opened, so a named pipe or device is never opened (opening a
// pipe would wait for a writer), and it is opened without waiting in case
// the path changed in between.
std::string datei_lesen(const QString& pfad) {
    const QByteArray name = QFile::encodeName(pfad);
    struct stat angaben {};
    if (::stat(name.constData(), &angaben) != 0) lesefehler(errno);
    auto pruefen = [](const struct stat& a) {
        if (!S_ISREG(a.st_mode))
            throw Fehler("Die gewählte Datei ist keine gewöhnliche Datei (sondern z. B. ein Ordner, eine "
                         "benannte Pipe oder ein Gerät).");
        if (static_cast<std::uint64_t>(a.st_size) > PROJEKTDATEI_MAX_GROESSE)
            throw Fehler("Die Datei ist größer als " + std::to_string(PROJEKTDATEI_MAX_GROESSE / (1024 * 1024)) +
                         " MB und wird nicht geladen.");
    };
    pruefen(angaben);

    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) lesefehler(errno);
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{fd};
    if (::fstat(fd, &angaben) != 0) lesefehler(errno);
    pruefen(angaben);

    // Read to the end, but never more than the limit even if the file grows.
    std::string inhalt;
    inhalt.reserve(static_cast<std::size_t>(angaben.st_size));
    char puffer[1 << 16];
    while (true) {
        const ssize_t gelesen = ::read(fd, puffer, sizeof puffer);
        if (gelesen < 0) {
            if (errno == EINTR) continue;
            lesefehler(errno);
        }
        if (gelesen == 0) break;
        inhalt.append(puffer, static_cast<std::size_t>(gelesen));
        if (inhalt.size() > PROJEKTDATEI_MAX_GROESSE) {
            angaben.st_size = static_cast<off_t>(inhalt.size());
            pruefen(angaben);
        }
    }
    return inhalt;
}

}  // namespace

void Taktora::projektdatei_speichern() {
    if (projekt.vorgaenge.empty()) {
        dialoge().warnung(QStringLiteral("Projekt speichern"), QStringLiteral("Es sind keine Vorgänge vorhanden."));
        return;
    }
    std::optional<QString> pfad = dialoge().datei_speichern(QStringLiteral("Projektdatei speichern"),
                                                            projektdateitypen(), QStringLiteral(".gantt"),
                                                            QStringLiteral("projekt.gantt"));
    if (!pfad) return;
    try {
        // The target is replaced only by the complete file, so a failed save
        // (a full disk included) leaves an existing file intact.
        const std::string inhalt = projektdatei_text(projekt, zeitstempel_text(dialoge().jetzt()));
        datei_sicher_schreiben(*pfad, QByteArray::fromRawData(inhalt.data(), static_cast<qsizetype>(inhalt.size())));
    } catch (const std::exception& e) {
        dialoge().fehler(QStringLiteral("Fehler"),
                         QStringLiteral("Projektdatei konnte nicht gespeichert werden:\n") + QString::fromUtf8(e.what()));
        return;
    }
    projekt.datei_geaendert = false;
    dialoge().info(QStringLiteral("Projekt speichern"), QStringLiteral("Die Projektdatei wurde erfolgreich gespeichert."));
}

void Taktora::projektdatei_laden() {
    std::optional<QString> pfad = dialoge().datei_oeffnen(QStringLiteral("Projektdatei laden"), projektdateitypen());
    if (!pfad) return;
    try {
        Projektdateiinhalt inhalt = projektdatei_auswerten(datei_lesen(*pfad), projekt);
        projekt_in_datenbank_uebernehmen(inhalt.neue_vorgaenge, inhalt.neue_abhaengigkeiten);

        // The new state is assembled on a copy and reloaded from the working
        // database there; the project in memory changes only once that worked.
        Projekt neu = projekt;
        projektdatei_inhalt_einsetzen(neu, std::move(inhalt));
        vorgaenge_aus_db_laden(neu);
        abhaengigkeiten_aus_db_laden(neu);
        neu.datei_geaendert = false;
        projekt = std::move(neu);

        eingabefelder_leeren();
        liste_aktualisieren();
    } catch (const KeineProjektdatei&) {
        dialoge().fehler(QStringLiteral("Fehler"),
                         QStringLiteral("Die ausgewählte Datei ist keine gültige Taktora-Projektdatei."));
        return;
    } catch (const std::exception& e) {
        dialoge().fehler(QStringLiteral("Fehler"),
                         QStringLiteral("Projektdatei konnte nicht geladen werden:\n") + QString::fromUtf8(e.what()));
        return;
    }
    dialoge().info(QStringLiteral("Projekt laden"), QStringLiteral("Die Projektdatei wurde erfolgreich geladen."));
}
