/*
 * Checks three number formatters against fixed tables and checks the one-decimal formatter against
 * the C library's printf on 200000 generated values. An integer gets an explicit sign, and zero
 * counts as positive. The one-decimal form rounds the exact binary value of the double. The short
 * form gives the shortest text that reads back to the same value, appends ".0" to integral values
 * and switches to exponent notation outside a middle range.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>

#include "core/zahlformat.h"

namespace {
// Shared by the tables of two tests, which both expect "inf" and "-inf".
constexpr double unendlich = std::numeric_limits<double>::infinity();
}

TEST(Zahlformat, GanzzahlMitVorzeichen) {
    const std::vector<std::pair<std::int64_t, const char*>> faelle{
        {0, "+0"}, {2, "+2"}, {-1, "-1"}, {INT64_MIN, "-9223372036854775808"}};
    for (const auto& [zahl, text] : faelle) EXPECT_EQ(zahl_mit_vorzeichen(zahl), text);
}

TEST(Zahlformat, EineNachkommastelleRundetDenBinaerwert) {
    // Binary ties go to the even digit: 0.25 gives 0.2 and 0.75 gives 0.8. Non-ties follow the
    // stored value, so 0.35 (stored just below) gives 0.3, while 0.45 and 0.05 (stored just above)
    // round up. A negative result that rounds to zero keeps its "-", but a negated NaN prints as
    // plain "nan".
    const std::vector<std::pair<double, const char*>> faelle{
        {1.0, "1.0"},   {0.5, "0.5"},   {2.0, "2.0"},    {0.25, "0.2"},   {2.25, "2.2"},
        {0.75, "0.8"},  {2.5, "2.5"},   {0.35, "0.3"},   {0.45, "0.5"},   {1.45, "1.4"},
        {0.05, "0.1"},  {0.15, "0.1"},  {1e-05, "0.0"},  {-0.25, "-0.2"}, {-0.04, "-0.0"},
        {0.96, "1.0"},  {123456789.25, "123456789.2"},   {unendlich, "inf"},
        {-unendlich, "-inf"},           {std::nan(""), "nan"},           {-std::nan(""), "nan"},
    };
    for (const auto& [zahl, text] : faelle) EXPECT_EQ(zahl_eine_nachkommastelle(zahl), text) << zahl;
}

// The C library's "%.1f" in the "C" locale rounds the exact binary value; the
// formatter must agree with it on any finite value.
TEST(Zahlformat, EineNachkommastelleWiePrintf) {
    // Switches only this thread to the "C" locale, so snprintf writes '.' as the decimal point
    // whatever locale the process has set.
    locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    locale_t alt = uselocale(c_locale);
    // A fixed seed keeps the same 200000 inputs on every run.
    std::mt19937_64 zufall(7);
    for (int i = 0; i < 200000; ++i) {
        double zahl;
        // Even iterations give multiples of 0.125 in the range -125000 to +125000.
        if (i % 2 == 0) {
            // Quarters and eighths: the exact ties.
            zahl = static_cast<double>(static_cast<std::int64_t>(zufall() % 2000001) - 1000000) / 8.0;
        } else {
            // Odd iterations reinterpret 64 random bits as a double, reaching subnormals and every
            // exponent. NaN, infinities and magnitudes above 1e20 are skipped, and skipped
            // iterations still count toward the 200000.
            std::uint64_t bits = zufall();
            std::memcpy(&zahl, &bits, sizeof zahl);
            if (!std::isfinite(zahl) || std::fabs(zahl) > 1e20) continue;
        }
        // Below 1e20 the text needs at most 21 integer digits plus sign, point, one decimal and
        // the terminator, far under 512 bytes.
        char erwartet[512];
        std::snprintf(erwartet, sizeof erwartet, "%.1f", zahl);
        // ASSERT stops at the first mismatch instead of flooding the log with up to 200000
        // failures.
        ASSERT_EQ(zahl_eine_nachkommastelle(zahl), erwartet);
    }
    // Restores the thread's previous locale before freeing the "C" locale object, which must no
    // longer be in use when it is freed.
    uselocale(alt);
    freelocale(c_locale);
}

// Values from 0.0001 up to 9999999999999998.0 stay decimal, with ".0" on integral ones. Smaller
// values such as 1e-05, and values from 1e16 up, use an exponent. Negative zero keeps its sign,
// and the extreme doubles print the shortest digits that read back.
TEST(Zahlformat, KurzformWieEinGespeicherterFaktor) {
    const std::vector<std::pair<double, const char*>> faelle{
        {1.0, "1.0"},
        {2.0, "2.0"},
        {0.5, "0.5"},
        {1.25, "1.25"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {1e-05, "1e-05"},
        {1.5e-07, "1.5e-07"},
        {100000.0, "100000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {1e100, "1e+100"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-2.5, "-2.5"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {unendlich, "inf"},
        {-unendlich, "-inf"},
        {std::nan(""), "nan"},
    };
    // On a failure the expected text is printed, which identifies the case.
    for (const auto& [zahl, text] : faelle) EXPECT_EQ(zahl_kurzform(zahl), text) << text;
}
