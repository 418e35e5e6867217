/*
 * Converts stored JSON values and texts into whole numbers, decimal numbers, dates and trimmed or
 * lower-cased texts, and throws Fehler quoting the offending value when one does not fit. Pure
 * ASCII texts take byte-level paths; texts with other bytes go through QString for the Unicode
 * rules. The text parsers trim first and then require the whole remaining text to match, so a
 * stray character anywhere rejects the value. Day arithmetic checks the calendar bounds before
 * handing the sum to QDate.
 */
#include "core/konvertierung.h"

#include <QString>
#include <QStringDecoder>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "core/fehler.h"

namespace {

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

bool ist_ascii_leer(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Texts appear in single quotes and other values as compact JSON; the replace handler substitutes
// invalid UTF-8, so building an error message never throws.
std::string kurzform(const Json& wert) {
    std::string text = wert.is_string() ? "'" + wert.get<std::string>() + "'"
                                        : wert.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text;
}

[[noreturn]] void keine_ganzzahl(const std::string& darstellung) {
    throw Fehler("Der Wert " + darstellung + " ist keine ganze Zahl.");
}

[[noreturn]] void keine_dezimalzahl(const std::string& darstellung) {
    throw Fehler("Der Wert " + darstellung + " ist keine Dezimalzahl.");
}

// Parses a decimal number of the usual notation; strtod in the "C" locale so
// that the user's locale never turns the decimal point into a comma.
double c_strtod(const std::string& text) {
    // Created once on the first call and kept for the rest of the program.
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.c_str(), nullptr, c_locale);
}

// The whole text must match, unlike strtod, which stops at the first unknown character and also
// takes hexadecimal forms. "1." and ".5" pass; ".", "1e" and "0x10" fail.
bool ist_dezimalnotation(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::string rest;
    for (std::size_t k = i; k < s.size(); ++k)
        rest.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(s[k]))));
    if (rest == "inf" || rest == "infinity" || rest == "nan") return true;
    std::size_t vor = 0, nach = 0;
    while (i < s.size() && ist_ziffer(s[i])) { ++i; ++vor; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && ist_ziffer(s[i])) { ++i; ++nach; }
    }
    if (vor + nach == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < s.size() && ist_ziffer(s[i])) { ++i; ++exp; }
        if (exp == 0) return false;
    }
    return i == s.size();
}

}  // namespace

QString qs(std::string_view text) {
    // QString::fromUtf8 drops a U+FEFF at the very start as a byte-order mark;
    // a text of the program keeps every character, so such a text goes
    // through a decoder that keeps it.
    if (text.starts_with("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString& text) { return text.toStdString(); }

std::string trimmen(std::string_view text) {
    if (text.empty()) return {};
    auto vorne = static_cast<unsigned char>(text.front());
    auto hinten = static_cast<unsigned char>(text.back());
    // Fast path: when both ends are ASCII, only ASCII white space is stripped.
    if (vorne < 0x80 && hinten < 0x80) {
        std::size_t a = 0, b = text.size();
        while (a < b && ist_ascii_leer(static_cast<unsigned char>(text[a]))) ++a;
        while (b > a && ist_ascii_leer(static_cast<unsigned char>(text[b - 1]))) --b;
        auto innen = text.substr(a, b - a);
        // If stripping reaches a non-ASCII byte at either end, that character may be Unicode white
        // space, so the original text goes through QString::trimmed instead. "  ab " gives "ab"
        // here.
        if (innen.empty() || (static_cast<unsigned char>(innen.front()) < 0x80 &&
                              static_cast<unsigned char>(innen.back()) < 0x80))
            return std::string(innen);
    }
    return utf8(qs(text).trimmed());
}

std::string klein(std::string_view text) {
    bool nur_ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) { nur_ascii = false; break; }
    // A single byte of 0x80 or above sends the whole text through QString; otherwise only A to Z
    // change.
    if (!nur_ascii) return utf8(qs(text).toLower());
    std::string ergebnis(text);
    for (char& c : ergebnis)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ergebnis;
}

std::string klein_getrimmt(std::string_view text) { return klein(trimmen(text)); }

std::int64_t ganzzahl_aus_text(std::string_view roh) {
    std::string text = trimmen(roh);
    std::size_t i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }
    // A digit must follow the optional sign, so "", "+", "-" and "_1" are rejected.
    if (i >= text.size() || !ist_ziffer(text[i])) keine_ganzzahl("'" + std::string(roh) + "'");
    // Accumulate as a negative number so that the smallest 64-bit value fits.
    std::int64_t wert = 0;
    constexpr std::int64_t kleinstes = std::numeric_limits<std::int64_t>::min();
    for (; i < text.size(); ++i) {
        char c = text[i];
        // An underscore must sit between two digits: "1_000" gives 1000, while "1__0" and "10_"
        // fail. Index i - 1 is never the sign, because the first character after it was checked to
        // be a digit.
        if (c == '_') {
            if (i + 1 >= text.size() || !ist_ziffer(text[i + 1]) || !ist_ziffer(text[i - 1]))
                keine_ganzzahl("'" + std::string(roh) + "'");
            continue;
        }
        if (!ist_ziffer(c)) keine_ganzzahl("'" + std::string(roh) + "'");
        int ziffer = c - '0';
        // wert is never positive; this rejects the digit exactly when wert * 10 - ziffer would
        // fall below the 64-bit minimum. "-9223372036854775808" fits; one more digit fails.
        if (wert < (kleinstes + ziffer) / 10) keine_ganzzahl("'" + std::string(roh) + "'");
        wert = wert * 10 - ziffer;
    }
    if (!negativ) {
        // A positive text whose magnitude is 2^63 reaches the minimum but has no positive
        // counterpart.
        if (wert == kleinstes) keine_ganzzahl("'" + std::string(roh) + "'");
        return -wert;
    }
    return wert;
}

std::int64_t ganzzahl(const Json& wert) {
    switch (wert.type()) {
    case Json::value_t::number_integer:
        return wert.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        auto u = wert.get<std::uint64_t>();
        // Unsigned values above the signed maximum are rejected rather than wrapped.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            keine_ganzzahl(kurzform(wert));
        return static_cast<std::int64_t>(u);
    }
    case Json::value_t::boolean:
        return wert.get<bool>() ? 1 : 0;
    case Json::value_t::number_float: {
        // Truncation goes toward zero: 2.9 gives 2, and -2.9 gives -2. NaN and infinities fail the
        // finiteness check.
        double d = std::trunc(wert.get<double>());
        // 2^63 is exactly representable; every finite value below it fits.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
            keine_ganzzahl(kurzform(wert));
        return static_cast<std::int64_t>(d);
    }
    case Json::value_t::string:
        return ganzzahl_aus_text(wert.get_ref<const std::string&>());
    default:
        // Null, arrays and objects end here.
        keine_ganzzahl(kurzform(wert));
    }
}

std::int64_t ganzzahl_oder_null(const Json& record, const char* schluessel) {
    // A record that is not an object counts as if the key were missing.
    if (!record.is_object()) return 0;
    auto it = record.find(schluessel);
    return it == record.end() ? 0 : ganzzahl(*it);
}

double dezimalzahl_aus_text(std::string_view roh) {
    std::string text = trimmen(roh);
    if (!ist_dezimalnotation(text)) keine_dezimalzahl("'" + std::string(roh) + "'");
    return c_strtod(text);
}

double dezimalzahl(const Json& wert) {
    if (wert.is_number() || wert.is_boolean()) {
        // Truth values are handled apart, since they are not JSON numbers.
        if (wert.is_boolean()) return wert.get<bool>() ? 1.0 : 0.0;
        return wert.get<double>();
    }
    if (wert.is_string()) return dezimalzahl_aus_text(wert.get_ref<const std::string&>());
    keine_dezimalzahl(kurzform(wert));
}

std::optional<QDate> datum_lesen(std::string_view text) {
    std::size_t i = 0;
    // Reads between min and max digits from position i and stops at max, so any extra digit
    // remains for the next check to reject.
    auto zahl = [&](std::size_t min, std::size_t max) -> std::optional<int> {
        std::size_t anfang = i;
        int wert = 0;
        while (i < text.size() && ist_ziffer(text[i]) && i - anfang < max) {
            wert = wert * 10 + (text[i] - '0');
            ++i;
        }
        if (i - anfang < min) return std::nullopt;
        return wert;
    };
    auto punkt = [&]() {
        if (i < text.size() && text[i] == '.') { ++i; return true; }
        return false;
    };
    auto tag = zahl(1, 2);
    if (!tag || !punkt()) return std::nullopt;
    auto monat = zahl(1, 2);
    if (!monat || !punkt()) return std::nullopt;
    // "01.02.24" fails here, because the year needs exactly four digits; a trailing space fails at
    // the end check.
    auto jahr = zahl(4, 4);
    if (!jahr || i != text.size()) return std::nullopt;
    // Year 0000 is rejected, and QDate::isValid rejects days and months that do not exist, such as
    // 31.02.
    if (*jahr < 1 || !QDate::isValid(*jahr, *monat, *tag)) return std::nullopt;
    return QDate(*jahr, *monat, *tag);
}

std::string datum_text(const QDate& datum) {
    char puffer[16];
    // "dd.mm.yyyy" takes 10 characters plus the terminator.
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", datum.day(), datum.month(), datum.year());
    return puffer;
}

std::string zeitstempel_text(const QDateTime& zeitpunkt) {
    char puffer[8];
    // " hh:mm" takes 7 bytes with the terminator.
    std::snprintf(puffer, sizeof puffer, " %02d:%02d", zeitpunkt.time().hour(),
                  zeitpunkt.time().minute());
    return datum_text(zeitpunkt.date()) + puffer;
}

QDate kleinstes_datum() { return QDate(1, 1, 1); }
QDate groesstes_datum() { return QDate(9999, 12, 31); }

void datum_ausserhalb_des_bereichs() {
    throw Fehler("Das Datum liegt außerhalb des gültigen Bereichs (01.01.0001 bis 31.12.9999).");
}

QDate datum_plus_tage(const QDate& datum, std::int64_t tage) {
    static const std::int64_t erster = kleinstes_datum().toJulianDay();
    static const std::int64_t letzter = groesstes_datum().toJulianDay();
    std::int64_t jd = datum.toJulianDay();
    // The check compares tage with the distances to both bounds instead of adding first, so a huge
    // tage cannot overflow. For 31.12.9999 plus 1, tage exceeds letzter - jd = 0 and throws.
    if (tage > letzter - jd || tage < erster - jd) datum_ausserhalb_des_bereichs();
    return QDate::fromJulianDay(jd + tage);
}

std::string als_text(const Json& wert) {
    if (wert.is_string()) return wert.get<std::string>();
    if (wert.is_null()) return {};
    return wert.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string text_oder_leer(const Json& record, const char* schluessel) {
    if (!record.is_object()) return {};
    auto it = record.find(schluessel);
    return it == record.end() ? std::string{} : als_text(*it);
}

const Json& vorgang_pflichtfeld(const Vorgangssatz& vorgang, const char* schluessel, std::size_t position) {
    if (const Json* wert = vorgang.finden(schluessel)) return *wert;
    // The 0-based position is shown as a 1-based number.
    throw Fehler("Dem Vorgang Nr. " + std::to_string(position + 1) + " fehlt das Feld '" + schluessel + "'.");
}
