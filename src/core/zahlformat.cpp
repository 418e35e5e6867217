#include "core/zahlformat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Infinite and not-a-number values are written the same in every form.
bool sonderwert(double zahl, std::string& text) {
    if (std::isnan(zahl)) {
        text = "nan";
        return true;
    }
    if (std::isinf(zahl)) {
        text = zahl < 0 ? "-inf" : "inf";
        return true;
    }
    return false;
}

}  // namespace

std::string zahl_mit_vorzeichen(std::int64_t zahl) {
    return (zahl >= 0 ? "+" : "") + std::to_string(zahl);
}

std::string zahl_eine_nachkommastelle(double zahl) {
    std::string text;
    if (sonderwert(zahl, text)) return text;
    // std::to_chars with a precision rounds the exact binary value, ties to
    // even, as printf does in the "C" locale; the largest double has 309
    // digits before the point.
    char puffer[400];
    auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, zahl, std::chars_format::fixed, 1);
    return std::string(puffer, ergebnis.ptr);
}

std::string zahl_kurzform(double zahl) {
    std::string text;
    if (sonderwert(zahl, text)) return text;
    // The shortest round-trip digits in scientific form, "d.ddde±xx", are
    // rearranged: fixed-point while the decimal exponent lies in -4 .. 15.
    char puffer[64];
    auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, zahl, std::chars_format::scientific);
    std::string_view roh(puffer, static_cast<std::size_t>(ergebnis.ptr - puffer));
    bool negativ = roh.front() == '-';
    if (negativ) roh.remove_prefix(1);
    std::size_t e = roh.find('e');
    int exponent = std::atoi(std::string(roh.substr(e + 1)).c_str());
    std::string ziffern;
    for (char c : roh.substr(0, e))
        if (c != '.') ziffern.push_back(c);

    std::string ergebnis_text = negativ ? "-" : "";
    if (exponent < -4 || exponent >= 16) {
        ergebnis_text += ziffern.substr(0, 1);
        if (ziffern.size() > 1) ergebnis_text += "." + ziffern.substr(1);
        ergebnis_text += exponent < 0 ? "e-" : "e+";
        int betrag = std::abs(exponent);
        if (betrag < 10) ergebnis_text += "0";
        ergebnis_text += std::to_string(betrag);
        return ergebnis_text;
    }
    if (exponent < 0) {
        ergebnis_text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + ziffern;
        return ergebnis_text;
    }
    auto vor_punkt = static_cast<std::size_t>(exponent) + 1;
    if (ziffern.size() <= vor_punkt)
        return ergebnis_text + ziffern + std::string(vor_punkt - ziffern.size(), '0') + ".0";
    return ergebnis_text + ziffern.substr(0, vor_punkt) + "." + ziffern.substr(vor_punkt);
}
