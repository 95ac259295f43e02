#pragma once

#include "reals.h"

#include <string>

namespace strahlen {

// A length as the figure shows it: three significant digits, the fourth deciding
// with halves going up (112.5 -> "113"), trailing zeros dropped, fixed form for
// decimal exponents -3..3 and scientific form ("1E3", "2,5E-5") otherwise, no
// thousands separator. printf's %g is not this: it sends 112.5 to 112.
std::string numberText(long double v, const std::string& separator);
// The soft type converts to long double exactly wherever long double has 64
// significand bits or more.
inline std::string numberText(const SoftExtended& v, const std::string& separator) {
    return numberText(v.toLongDouble(), separator);
}

// The first count (>= 1) significant digits of a finite v > 0, the last
// rounded from the exact value, an exact half to the even neighbour: v is about
// 0.digits * 10^exponent. What glibc's printf("%.*Le", count - 1) writes, in our
// own integer arithmetic, so that it is the same in every build.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};
SignificantDigits significantDigits(long double v, int count);

} // namespace strahlen

namespace strahlen {

// The value that numberText(v) writes, as a number: v to three significant
// digits by the same rule (21.666... -> 21.7, 112.5 -> 113). exponent receives e
// with 10^(e-1) <= result < 10^e, so half a unit of the third digit is
// 0.5 * 10^(e-3). Fast for the usual cases; exact halves go through the text.
Extended shownNumber(const Extended& v, int* exponent = nullptr);

} // namespace strahlen
