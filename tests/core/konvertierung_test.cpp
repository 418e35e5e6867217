/*
 * Checks the conversions from JSON values and text into integers, decimals, dates and trimmed or
 * lower-cased text. Each case pairs an input with its expected result, or expects a Fehler.
 * Integer conversion accepts integers, booleans, doubles cut toward zero, and decimal text with
 * single underscores between digits, as long as the value fits into int64. Dates are read strictly
 * in day.month.year form and written with two-digit day and month.
 */
#include <gtest/gtest.h>

#include "core/fehler.h"
#include "core/konvertierung.h"

// Doubles are truncated toward zero (7.9 gives 7, -2.9 gives -2). Text may carry surrounding white
// space, a leading + and leading zeros, and the int64 bounds themselves still convert.
TEST(Ganzzahl, WandeltZulaessigeWerte) {
    struct Fall {
        Json wert;
        std::int64_t erwartet;
    };
    const std::vector<Fall> faelle{
        {7, 7},          {-3, -3},        {true, 1},
        {false, 0},      {7.9, 7},        {-2.9, -2},
        {"1_000", 1000}, {" -7 ", -7},    {"+12", 12},
        {"\t42\n", 42},  {"007", 7},      {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
    };
    // The JSON dump names the case that failed.
    for (const Fall& f : faelle) EXPECT_EQ(ganzzahl(f.wert), f.erwartet) << f.wert.dump();
}

// Rejected text covers blanks, fractions, letters, doubled or edge underscores, lone signs, inner
// spaces, hex, and the values one past each int64 bound. Rejected non-text covers null, array,
// object, infinity, NaN, 1e19 and 2^63 given as unsigned.
TEST(Ganzzahl, LehntAllesAndereAb) {
    const std::vector<Json> faelle{
        "", " ", "3.5", "abc", "1__000", "_1", "1_", "+", "-", "1 2", "0x10",
        "9223372036854775808", "-9223372036854775809", nullptr, Json::array(), Json::object(),
        std::numeric_limits<double>::infinity(), std::nan(""), 1e19, std::uint64_t{1} << 63,
    };
    for (const Json& f : faelle) EXPECT_THROW(ganzzahl(f), Fehler) << f.dump();
}

// A present key is converted, even from text; a missing key yields 0 instead of a Fehler.
TEST(Ganzzahl, FehlenderSchluesselIstNull) {
    Json v = {{"start", "4"}};
    EXPECT_EQ(ganzzahl_oder_null(v, "start"), 4);
    EXPECT_EQ(ganzzahl_oder_null(v, "dauer"), 0);
}

// A dot may stand at either end, exponents and surrounding space are allowed, and the words inf,
// Infinity and nan are read. An exponent too large overflows to infinity instead of failing.
TEST(Dezimalzahl, LiestUeblicheSchreibweisen) {
    EXPECT_DOUBLE_EQ(dezimalzahl(Json("0.5")), 0.5);
    EXPECT_DOUBLE_EQ(dezimalzahl(Json(" -2.5e1 ")), -25.0);
    EXPECT_DOUBLE_EQ(dezimalzahl(Json(".5")), 0.5);
    EXPECT_DOUBLE_EQ(dezimalzahl(Json("5.")), 5.0);
    EXPECT_DOUBLE_EQ(dezimalzahl(Json(2)), 2.0);
    EXPECT_TRUE(std::isinf(dezimalzahl(Json("inf"))));
    EXPECT_TRUE(std::isinf(dezimalzahl(Json("-Infinity"))));
    EXPECT_TRUE(std::isnan(dezimalzahl(Json("nan"))));
    EXPECT_TRUE(std::isinf(dezimalzahl(Json("1e999"))));
    // A decimal comma, an exponent without digits on one side, a lone dot, two dots and words that
    // only begin like inf are all rejected.
    for (const char* falsch : {"", "0,5", "abc", "1e", "e5", ".", "1.2.3", "infinite"})
        EXPECT_THROW(dezimalzahl(Json(falsch)), Fehler) << falsch;
    EXPECT_THROW(dezimalzahl(Json(nullptr)), Fehler);
}

// Day and month take one or two digits and the year exactly four, with no white space and only
// dots as separators. The date must exist: 29.02 only in leap years, no day or month 0, no year 0.
TEST(Datumstext, LiestStreng) {
    EXPECT_EQ(datum_lesen("1.1.2026"), QDate(2026, 1, 1));
    EXPECT_EQ(datum_lesen("14.12.2025"), QDate(2025, 12, 14));
    EXPECT_EQ(datum_lesen("29.02.2024"), QDate(2024, 2, 29));
    EXPECT_EQ(datum_lesen("01.01.0001"), QDate(1, 1, 1));
    for (const char* falsch : {"31.02.2025", "29.02.2025", "1.1.26", "01.01.20266", " 1.1.2026",
                               "1.1.2026 ", "001.1.2026", "1-1-2026", "00.01.2026", "01.13.2026",
                               "01.01.0000", "Ostern", ""})
        EXPECT_FALSE(datum_lesen(falsch)) << falsch;
}

// Day and month are padded to two digits; a day step past 31.12.9999 throws instead of yielding an
// invalid date, and negative steps count back.
TEST(Datumstext, SchreibtZweistelligUndZeitstempel) {
    EXPECT_EQ(datum_text(QDate(2026, 1, 5)), "05.01.2026");
    EXPECT_EQ(zeitstempel_text(QDateTime(QDate(2026, 6, 7), QTime(8, 3))), "07.06.2026 08:03");
    EXPECT_THROW(datum_plus_tage(QDate(9999, 12, 31), 1), Fehler);
    EXPECT_EQ(datum_plus_tage(QDate(2025, 12, 14), -3), QDate(2025, 12, 11));
}

// Trimming removes white space only: U+FEFF (no white space) stays wherever
// it stands, and trimming twice gives what trimming once gave.
TEST(Texte, TrimmenBehaeltJedesZeichenAusserLeerraum) {
    const std::pair<std::string, std::string> faelle[] = {
        {"\ufeff", "\ufeff"},
        {" \ufeff", "\ufeff"},
        {"\ufeffPL", "\ufeffPL"},
        {"P\ufeffL", "P\ufeffL"},
        {"PL\ufeff ", "PL\ufeff"},
        {"\ufeff\ufeffBob", "\ufeff\ufeffBob"},
        {"\t\ufeff\ufeff\n", "\ufeff\ufeff"},
        {"\ufeff01.01.2026", "\ufeff01.01.2026"},
        {" \t\r\n\v\fTeam \t", "Team"},
        {"\u00a0\u2003Team\u3000\u2028", "Team"},
        {"\u00a0\ufeff\u00a0", "\ufeff"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [eingabe, erwartet] : faelle) {
        EXPECT_EQ(trimmen(eingabe), erwartet) << eingabe;
        EXPECT_EQ(trimmen(trimmen(eingabe)), trimmen(eingabe)) << eingabe;
    }
    // A U+FEFF before the digits is no part of a number.
    EXPECT_THROW(ganzzahl_aus_text("\ufeff5"), Fehler);
    EXPECT_THROW(dezimalzahl_aus_text("\ufeff0.5"), Fehler);
    // The round trip through qs and utf8 keeps both U+FEFF characters.
    EXPECT_EQ(utf8(qs("\ufeff\ufeffBob")), "\ufeff\ufeffBob");
}

TEST(Texte, TrimmenUndKleinschreibung) {
    EXPECT_EQ(trimmen("  Team \t"), "Team");
    EXPECT_EQ(trimmen("\u00a0Team\u2003"), "Team");  // Unicode white space
    // Lower-casing also maps non-ASCII letters such as Ä and Ö; klein_getrimmt trims first and
    // then lower-cases.
    EXPECT_EQ(klein("ÄRGER Öl"), "ärger öl");
    EXPECT_EQ(klein_getrimmt(" ProjektEnde "), "projektende");
    // Code point order, not UTF-16 order: U+1F600 comes after U+FFFD.
    EXPECT_TRUE(text_kleiner("\uFFFD", "\U0001F600"));
}
