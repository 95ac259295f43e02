/*
 * Does exact arithmetic on Ratios and turns the results into three-digit decimals and text.
 * Arithmetic results pass through reduced, which leaves lowest terms and a positive denominator;
 * equality, sign tests and the digit search rely on that form. threeDigits rounds in integers
 * alone, and writtenNumber only converts its result to Extended afterwards, so a half is decided
 * before any binary approximation.
 */
#include "exercise/answers/written_number.h"

#include "figure/number_text.h"

#include <algorithm>
#include <cstdint>

namespace strahlen {

namespace {

Int128 magnitudeOf(Int128 v) {
    return v < 0 ? -v : v;
}

Int128 gcdOf(Int128 a, Int128 b) {
    a = magnitudeOf(a);
    b = magnitudeOf(b);
    while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
    }
    // 1 for two zeros, so that reduced never divides by zero; 0/d becomes 0/1.
    return a == 0 ? 1 : a;
}

Ratio reduced(Int128 n, Int128 d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const Int128 g = gcdOf(n, d);
    return {n / g, d / g};
}

Int128 tenTo(int k) {
    Int128 p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

} // namespace

Ratio ratioOf(const Decimal& d) {
    if (d.exponent >= 0)
        return {d.mantissa * tenTo(d.exponent), 1};
    return reduced(d.mantissa, tenTo(-d.exponent));
}
Ratio ratioOf(const Fraction& f) {
    return reduced(f.num, f.den);
}
Ratio operator+(const Ratio& a, const Ratio& b) {
    return reduced(a.num * b.den + b.num * a.den, a.den * b.den);
}
Ratio operator-(const Ratio& a, const Ratio& b) {
    return reduced(a.num * b.den - b.num * a.den, a.den * b.den);
}
Ratio operator*(const Ratio& a, const Ratio& b) {
    // Cancels crosswise before multiplying to keep the products small: 3/1000 · 1000/7 becomes 3/7
    // · 1/1.
    const Ratio x = reduced(a.num, b.den), y = reduced(b.num, a.den);
    return reduced(x.num * y.num, x.den * y.den);
}
Ratio operator/(const Ratio& a, const Ratio& b) {
    // reduced moves a negative divisor's sign from the new denominator to the numerator.
    return a * reduced(b.den, b.num);
}
bool operator==(const Ratio& a, const Ratio& b) {
    return a.num == b.num && a.den == b.den;
}

Decimal decimalOf(const Extended& shown) {
    if (shown == 0)
        return {};
    const SignificantDigits d = significantDigits(asLongDouble(magnitude(shown)), 3);
    const long long m = std::stoll(d.digits);
    return {shown < 0 ? -m : m, d.exponent - 3};
}

Decimal threeDigits(const Ratio& v) {
    if (v.num == 0)
        return {};
    const bool negative = v.num < 0;
    const Int128 n = magnitudeOf(v.num), d = v.den;
    // e with 10^(e-1) <= v < 10^e, then v · 10^(3-e) rounded half up.
    int e = 0;
    // 433/20 = 21,65 stops at e = 2, and scaled(1) gives (8660 + 20) / 40 = 217, so 217 · 10^-1.
    while (n >= d * tenTo(e))
        ++e;
    // For values below 1: 1/20 ends at e = -1. The bound limits the power of ten that n is
    // multiplied by.
    while (e > -30 && n * tenTo(1 - e) < d)
        --e;
    const auto scaled = [&](int k) { // floor(v · 10^k + 1/2)
        // Both sides carry a factor 2, so bottom / 2 is exact and a half is not lost.
        const Int128 top = k >= 0 ? 2 * n * tenTo(k) : 2 * n;
        const Int128 bottom = k >= 0 ? 2 * d : 2 * d * tenTo(-k);
        return (top + bottom / 2) / bottom;
    };
    Int128 q = scaled(3 - e);
    if (q >= 1000) { // 999.5 went up to 1000
        ++e;
        // Scaled again from the exact value, not from the rounded q: 1999/2 gives 1000, then 100
        // with e = 4.
        q = scaled(3 - e);
    }
    const long long m = static_cast<long long>(q);
    return {negative ? -m : m, e - 3};
}

std::string decimalText(const Decimal& d, const std::string& separator) {
    if (d.mantissa < 0)
        return std::string("-").append(decimalText({-d.mantissa, d.exponent}, separator));
    std::string digits = std::to_string(d.mantissa);
    if (d.exponent >= 0)
        return digits.append(static_cast<std::size_t>(d.exponent), '0');
    const auto point = static_cast<std::size_t>(-d.exponent);
    if (digits.size() <= point)
        digits.insert(0, point + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - point);
    std::string fraction = digits.substr(digits.size() - point);
    // Only zeros after the separator go; those of the whole part carry value.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? whole : whole + separator + fraction;
}

Extended valueOf(const Decimal& d) {
    return Extended(static_cast<std::int64_t>(d.mantissa)) * powerOfTen(d.exponent);
}

std::string writtenNumber(const Ratio& exact, const std::string& separator) {
    // numberText's form (fixed or scientific) for the three digits it gets;
    // its digits are those of the decimal, which it reads back unchanged.
    return numberText(valueOf(threeDigits(exact)), separator);
}

} // namespace strahlen
