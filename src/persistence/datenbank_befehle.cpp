// The menu commands "DB speichern" and "DB laden".
#include "core/konvertierung.h"
#include "persistence/datenbank.h"
#include "ui/taktora.h"

bool Taktora::vorgaenge_in_db_speichern_mit_hinweis() {
    if (projekt.vorgaenge.empty()) {
        dialoge().warnung(QStringLiteral("Hinweis"), QStringLiteral("Keine Vorgänge vorhanden."));
        return false;
    }
    // The project counts as saved only when tasks and dependencies are both
    // written; a failed dependency save restores the unsaved-changes flag.
    const bool vorher_geaendert = projekt.datei_geaendert;
    try {
        vorgaenge_in_db_speichern(projekt);
        abhaengigkeiten_in_db_speichern(projekt);
    } catch (const std::exception& e) {
        projekt.datei_geaendert = vorher_geaendert;
        dialoge().fehler(QStringLiteral("Fehler"),
                         QStringLiteral("Speichern in Datenbank fehlgeschlagen:\n") + QString::fromUtf8(e.what()));
        return false;
    }
    dialoge().info(QStringLiteral("Erfolg"), QStringLiteral("Vorgänge wurden in der Datenbank gespeichert."));
    return true;
}

void Taktora::vorgaenge_aus_db_laden_mit_hinweis() {
    try {
        // Tasks and dependencies are read into a copy first, so a failure of
        // either read leaves the project in memory as it was.
        Projekt geladen = projekt;
        vorgaenge_aus_db_laden(geladen);
        abhaengigkeiten_aus_db_laden(geladen);
        projekt.vorgaenge = std::move(geladen.vorgaenge);
        projekt.abhaengigkeiten = std::move(geladen.abhaengigkeiten);
        projekt.datei_geaendert = geladen.datei_geaendert;
        liste_aktualisieren();
    } catch (const std::exception& e) {
        dialoge().fehler(QStringLiteral("Fehler"),
                         QStringLiteral("Laden aus Datenbank fehlgeschlagen:\n") + QString::fromUtf8(e.what()));
        return;
    }
    dialoge().info(QStringLiteral("Erfolg"), QStringLiteral("Vorgänge wurden aus der Datenbank geladen."));
}
