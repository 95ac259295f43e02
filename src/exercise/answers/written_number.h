#pragma once

// Numbers as the class writes them: exact decimals and fractions, and three
// significant digits with halves going up, decided from the exact value and
// not from a binary approximation of it.

#include "exercise/answers/fraction.h"

#include <string>

namespace strahlen {

// mantissa · 10^exponent, exactly.
struct Decimal {
    long long mantissa = 0;
    int exponent = 0;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// An exact rational with room for products of a few decimals.
struct Ratio {
    Int128 num = 0, den = 1;
};
Ratio ratioOf(const Decimal& d);
Ratio ratioOf(const Fraction& f);
Ratio operator+(const Ratio& a, const Ratio& b);
Ratio operator-(const Ratio& a, const Ratio& b);
Ratio operator*(const Ratio& a, const Ratio& b);
Ratio operator/(const Ratio& a, const Ratio& b); // b != 0
bool operator==(const Ratio& a, const Ratio& b);

// A value of at most three significant digits (a shown number), exactly.
Decimal decimalOf(const Extended& shown);
// v > 0 to three significant digits, an exact half going up; 0 stays 0.
Decimal threeDigits(const Ratio& v);
// The decimal written out, its trailing zeros dropped: "43,8", "1456", "-0,5".
std::string decimalText(const Decimal& d, const std::string& separator);
Extended valueOf(const Decimal& d);

// A length written as numberText writes it, three digits and halves up,
// but decided from the exact fraction.
std::string writtenNumber(const Ratio& exact, const std::string& separator);

} // namespace strahlen
