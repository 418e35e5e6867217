#pragma once
// The one place where stored values are converted: whole numbers, decimal
// numbers, date and time stamp texts, trimming and lower-casing.
#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/datensatz.h"
#include "core/json.h"

// Whole-number conversion: a whole number stays, a truth value gives 1 or 0, a
// finite decimal number is cut toward zero, a text is an optional sign and
// decimal digits (single underscores between digits allowed) with white space
// around. Everything else, and values beyond 64 bits, throw Fehler.
std::int64_t ganzzahl(const Json& wert);
std::int64_t ganzzahl_aus_text(std::string_view text);
// The whole-number conversion of record[schluessel], 0 when the key is missing.
std::int64_t ganzzahl_oder_null(const Json& record, const char* schluessel);
template <class S>
std::int64_t ganzzahl_oder_null(const Datensatz<S>& record, const char* schluessel) {
    const Json* wert = record.finden(schluessel);
    return wert ? ganzzahl(*wert) : 0;
}

// Decimal-number conversion: a number gives its value; a text is the usual
// notation (sign, digits, decimal point, exponent) or inf/infinity/nan, with
// white space around. Everything else throws Fehler.
double dezimalzahl(const Json& wert);
double dezimalzahl_aus_text(std::string_view text);

// Strict date text: 1-2 digit day and month, 4 digit year, an existing date in
// the years 1 to 9999, nothing before or after.
std::optional<QDate> datum_lesen(std::string_view text);
// Writes "%d.%m.%Y" with two-digit day and month.
std::string datum_text(const QDate& datum);
// Writes "%d.%m.%Y %H:%M".
std::string zeitstempel_text(const QDateTime& zeitpunkt);

// The first and last valid calendar day.
QDate kleinstes_datum();
QDate groesstes_datum();
// Throws the Fehler of a date beyond the years 1 to 9999.
[[noreturn]] void datum_ausserhalb_des_bereichs();
// datum + tage; throws Fehler when the result leaves the years 1 to 9999.
QDate datum_plus_tage(const QDate& datum, std::int64_t tage);

// White space (by Unicode rules) removed at both ends; every other character,
// U+FEFF included, stays.
std::string trimmen(std::string_view text);
// Lower-casing by Unicode rules.
std::string klein(std::string_view text);
// Trimmed and lower-cased.
std::string klein_getrimmt(std::string_view text);

// The text of a JSON value where a text is expected: a text as it is, null as
// the empty text, anything else in its JSON form.
std::string als_text(const Json& wert);
// The text of record[schluessel], the empty text when the key is missing.
std::string text_oder_leer(const Json& record, const char* schluessel);
template <class S>
std::string text_oder_leer(const Datensatz<S>& record, const char* schluessel) {
    const Json* wert = record.finden(schluessel);
    return wert ? als_text(*wert) : std::string();
}
// vorgang[schluessel] of the task at 0-based list position `position`, for
// the values a drawing or report cannot do without; throws Fehler naming the
// task's number when the key is missing.
const Json& vorgang_pflichtfeld(const Vorgangssatz& vorgang, const char* schluessel, std::size_t position);

// Texts compare by code point, which for UTF-8 is the order of their bytes.
inline bool text_kleiner(std::string_view a, std::string_view b) { return a < b; }

// UTF-8 to QString and back; an initial U+FEFF is kept like any other character.
QString qs(std::string_view text);
std::string utf8(const QString& text);
