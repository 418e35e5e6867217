// Feeds arbitrary bytes to the project file reader. It may refuse them only
// with its documented exceptions (KeineProjektdatei, Fehler); any other
// exception, a crash, a leak or a sanitizer report is a finding.
//
// What it accepts must also survive the writer: the state read is written,
// read again and written again, and both texts must be equal. The network
// plan and the baseline deviations of what it accepts are computed too; they
// may fail only with Fehler, and never wrap around (UBSan reports that).
#include <QDate>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controlling/baseline.h"
#include "core/fehler.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "persistence/projektdatei.h"

namespace {

Projekt als_projekt(Projektdateiinhalt inhalt) {
    Projekt p(QDate(2025, 12, 14));
    projektdatei_inhalt_einsetzen(p, std::move(inhalt));
    return p;
}

[[noreturn]] void befund(const char* was) {
    std::fprintf(stderr, "Befund: %s\n", was);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static const Projekt aktuell(QDate(2025, 12, 14));
    const std::string bytes(reinterpret_cast<const char*>(daten), groesse);

    Projektdateiinhalt inhalt;
    try {
        inhalt = projektdatei_auswerten(bytes, aktuell);
    } catch (const KeineProjektdatei&) {
        return 0;
    } catch (const Fehler&) {
        return 0;
    }

    Projekt gelesen = als_projekt(std::move(inhalt));
    try {
        gelesen.netzplan_werte = netzplan_berechnen(gelesen);
        baseline_ampel_projektstatus(gelesen);
    } catch (const Fehler&) {
    }
    const std::string erster_text = projektdatei_text(gelesen, "14.12.2025 08:00");
    std::string zweiter_text;
    try {
        zweiter_text = projektdatei_text(als_projekt(projektdatei_auswerten(erster_text, aktuell)), "14.12.2025 08:00");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        befund("die geschriebene Datei lässt sich nicht wieder lesen");
    }
    if (zweiter_text != erster_text) befund("Schreiben und Lesen geben nicht denselben Stand");
    return 0;
}
