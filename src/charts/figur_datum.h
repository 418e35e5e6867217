#pragma once
// Day numbers of the charts' date axes. A date axis (figur::Achse with
// `datum_beschriftung`) takes its values as days since 01.01.1970, the count
// of the usual plotting libraries: 01.06.2026 is day 20605. The origin
// matters where an axis holds a single day: its range then widens by 5 % of
// the day number on each side (about three years), as an automatic range of
// one value does. Window-free, so the chart descriptions can use it.
#include <QDate>

#include <cmath>
#include <cstdint>

namespace figur {

inline constexpr std::int64_t tagesnummer_ursprung = 2440588;  // julian day of 01.01.1970

inline double tagesnummer(const QDate& datum) {
    return static_cast<double>(datum.toJulianDay() - tagesnummer_ursprung);
}

// The date of a (rounded) day number.
inline QDate datum_aus_tagesnummer(double tag) {
    return QDate::fromJulianDay(std::llround(tag) + tagesnummer_ursprung);
}

}  // namespace figur
