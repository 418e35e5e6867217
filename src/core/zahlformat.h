#pragma once
// The number forms of the program's texts. All of them are independent of
// the user's locale: the decimal separator is always a point.
#include <cstdint>
#include <string>

// A whole number with its sign always written, a plus sign also for zero:
// "+2", "+0", "-1".
std::string zahl_mit_vorzeichen(std::int64_t zahl);

// Fixed-point form with exactly one digit after the point. Rounds the exact
// binary value of the number, an exact tie to the even digit: 0.25 gives
// "0.2", 0.35 (stored as 0.34999...) "0.3", 0.45 (stored as 0.45000...01)
// "0.5". Infinite values give "inf" / "-inf", not-a-number gives "nan".
std::string zahl_eine_nachkommastelle(double zahl);

// The shortest decimal text that reads back as the same number. Whole numbers
// keep one decimal place ("1.0", "2.0"); numbers below 0.0001 or from 1e16 up
// use exponent notation with at least two exponent digits ("1e-05", "1e+16",
// "1.5e-07"); "inf", "-inf", "nan" for the special values.
std::string zahl_kurzform(double zahl);
