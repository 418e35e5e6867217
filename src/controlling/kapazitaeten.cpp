/*
 * Backs the capacity dialog in three steps. It builds the rows from the resource list and the
 * stored factors, turns the entered texts into factors, and writes accepted factors into the
 * project's capacity map. Testing and storing are separate calls, so nothing is written unless
 * every row has passed.
 */
#include "controlling/kapazitaeten.h"

#include <cmath>
#include <limits>

#include "controlling/ressourcen.h"
#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/zahlformat.h"

std::vector<Kapazitaetszeile> kapazitaeten_dialogzeilen(const Projekt& projekt) {
    std::vector<Kapazitaetszeile> zeilen;
    for (std::string& name : ressourcen_liste_ermitteln(projekt)) {
        std::string text = zahl_kurzform(ressourcen_kapazitaet_fuer(projekt, name));
        zeilen.push_back({std::move(name), std::move(text)});
    }
    return zeilen;
}

Kapazitaetspruefung kapazitaeten_pruefen(const std::vector<std::pair<std::string, std::string>>& zeilen) {
    Kapazitaetspruefung ergebnis;
    for (const auto& [ressource, eingabe] : zeilen) {
        std::string text = trimmen(eingabe);
        // Only commas are replaced, so "2,5" becomes "2.5". A text such as "1.000,5" becomes
        // "1.000.5" and fails to read.
        for (char& c : text)
            if (c == ',') c = '.';
        double wert = 0.0;
        bool lesbar = true;
        try {
            wert = dezimalzahl_aus_text(text);
        } catch (const std::exception&) {
            lesbar = false;
        }
        // An unreadable text and infinity are invalid; nan and minus infinity
        // are no capacity greater than 0.
        if (!lesbar || wert == std::numeric_limits<double>::infinity()) {
            // Clearing the factors means a failed result never carries part of the rows.
            ergebnis.neue_kapazitaeten.clear();
            ergebnis.fehler = "Ungültige Kapazität für Ressource '" + ressource + "'.";
            return ergebnis;
        }
        // The negated comparison also rejects nan and minus infinity, along with 0 and negative
        // values such as "0" or "-1".
        if (!(wert > 0.0)) {
            ergebnis.neue_kapazitaeten.clear();
            ergebnis.fehler = "Kapazitäten müssen größer als 0 sein.";
            return ergebnis;
        }
        ergebnis.neue_kapazitaeten.emplace_back(ressource, wert);
    }
    return ergebnis;
}

void kapazitaeten_uebernehmen(Projekt& projekt, const std::vector<std::pair<std::string, double>>& neue_kapazitaeten) {
    Json& karte = projekt.ressourcen_kapazitaeten;
    // A missing or non-object map is replaced by an empty object before any factor is written into
    // it.
    if (!karte.is_object()) karte = Json::object();
    for (const auto& [ressource, wert] : neue_kapazitaeten) karte[ressource] = wert;
    projekt.datei_geaendert = true;
}
