// The menu commands "Projekt speichern" and "Projekt laden".
#include <QFile>
#include <QSaveFile>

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

// Writes through a temporary file that replaces the target only when it is
// complete, so a failed save leaves an existing file intact.
void datei_schreiben(const QString& pfad, const std::string& inhalt) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) throw Fehler(utf8(datei.errorString()));
    if (datei.write(inhalt.data(), static_cast<qint64>(inhalt.size())) != static_cast<qint64>(inhalt.size()))
        throw Fehler(utf8(datei.errorString()));
    if (!datei.commit()) throw Fehler(utf8(datei.errorString()));
}

std::string datei_lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) throw Fehler(utf8(datei.errorString()));
    QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError) throw Fehler(utf8(datei.errorString()));
    return inhalt.toStdString();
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
        datei_schreiben(*pfad, projektdatei_text(projekt, zeitstempel_text(dialoge().jetzt())));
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
