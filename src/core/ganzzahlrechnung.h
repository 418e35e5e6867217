#pragma once
// Whole-number arithmetic on starts, durations and their sums that never
// wraps around, and the bound on the starts and durations the program takes.
#include <cstdint>
#include <string>

#include "core/fehler.h"

// The largest start and duration (by magnitude) the program accepts: the
// number of days from 01.01.0001 to 31.12.9999, the longest span the calendar
// can show; no start or duration beyond it can become a date. Every sum of the
// plan adds at most one start and one duration per task along a chain, so
// even 100,000 tasks stay below 4 * 10^11, far from the 64-bit limit of
// about 9.2 * 10^18.
inline constexpr std::int64_t PLANWERT_GRENZE = 3'652'059;

inline bool ist_planwert(std::int64_t wert) { return wert >= -PLANWERT_GRENZE && wert <= PLANWERT_GRENZE; }

// The start or duration `wert` of a stored task; throws Fehler naming the
// bound when it lies beyond PLANWERT_GRENZE.
inline std::int64_t planwert_pruefen(std::int64_t wert) {
    if (!ist_planwert(wert))
        throw Fehler("Start und Dauer eines Vorgangs müssen zwischen -" + std::to_string(PLANWERT_GRENZE) + " und " +
                     std::to_string(PLANWERT_GRENZE) + " liegen (gelesen: " + std::to_string(wert) + ").");
    return wert;
}

[[noreturn]] inline void zahlenbereich_ueberschritten() {
    throw Fehler("Die Termine liegen außerhalb des Zahlenbereichs (Start und Dauer höchstens " +
                 std::to_string(PLANWERT_GRENZE) + ").");
}

// a + b and a - b; throw Fehler instead of wrapping around.
inline std::int64_t summe(std::int64_t a, std::int64_t b) {
    std::int64_t ergebnis = 0;
    if (__builtin_add_overflow(a, b, &ergebnis)) zahlenbereich_ueberschritten();
    return ergebnis;
}

inline std::int64_t differenz(std::int64_t a, std::int64_t b) {
    std::int64_t ergebnis = 0;
    if (__builtin_sub_overflow(a, b, &ergebnis)) zahlenbereich_ueberschritten();
    return ergebnis;
}
