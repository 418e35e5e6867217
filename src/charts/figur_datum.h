#pragma once
// Day numbers of the charts' date axes. A date axis (figur::Achse with
// `datum_beschriftung`) takes its x values as Julian day numbers, the count
// QDate::toJulianDay uses: 01.06.2026 is day 2461193. Window-free, so the
// chart descriptions can use it.
#include <QDate>

#include <cmath>

namespace figur {

inline double tagesnummer(const QDate& datum) { return static_cast<double>(datum.toJulianDay()); }

// The date of a (rounded) day number.
inline QDate datum_aus_tagesnummer(double tag) { return QDate::fromJulianDay(std::llround(tag)); }

}  // namespace figur
