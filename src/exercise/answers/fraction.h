#pragma once

#include "figure/reals.h"

#include <cstdint>
#include <numeric>

namespace strahlen {

__extension__ typedef __int128 Int128;

// An exact non-negative rational, for lengths and answers that must be compared
// without rounding: the generated lengths are integers times small fractions.
struct Fraction {
    std::int64_t num = 0;
    std::int64_t den = 1;

    static Fraction of(std::int64_t n, std::int64_t d) {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const std::int64_t g = std::gcd(n < 0 ? -n : n, d);
        return g > 1 ? Fraction{n / g, d / g} : Fraction{n, d};
    }
    Extended value() const { return Extended(num) / Extended(den); }
    friend bool operator==(const Fraction& a, const Fraction& b) {
        return static_cast<Int128>(a.num) * b.den == static_cast<Int128>(b.num) * a.den;
    }
};

// The small fraction that a stored factor holds, found by trying denominators
// up to 64 (the generator's factors have q <= 6), then along the continued
// fraction up to a million (a word problem's stick of 1,5 m against a tree of
// 21 m is 1/14, an arm of 0,65 m against 155 m is 13/3100).
inline Fraction fractionOf(double f) {
    for (std::int64_t d = 1; d <= 64; ++d) {
        const Extended scaled = Extended(f) * Extended(d);
        const std::int64_t n = truncatedToInt64(scaled < Extended(0) ? scaled - Extended(0.5)
                                                                     : scaled + Extended(0.5));
        if (static_cast<double>(Extended(n) / Extended(d)) == f)
            return Fraction::of(n, d);
    }
    // Convergents h/k of |f|; the first that reads back as f is the fraction.
    const bool negative = f < 0;
    Extended x = negative ? -Extended(f) : Extended(f);
    std::int64_t h0 = 1, h1 = 0, k0 = 0, k1 = 1;
    for (int i = 0; i < 40; ++i) {
        const std::int64_t a = truncatedToInt64(x);
        const std::int64_t h = a * h0 + h1, k = a * k0 + k1;
        if (k > 1'000'000)
            break;
        h1 = h0;
        h0 = h;
        k1 = k0;
        k0 = k;
        if (static_cast<double>(Extended(negative ? -h : h) / Extended(k)) == f)
            return Fraction::of(negative ? -h : h, k);
        const Extended rest = x - Extended(a);
        if (rest == Extended(0))
            break;
        x = Extended(1) / rest;
    }
    return Fraction::of(static_cast<std::int64_t>(f * (1LL << 40)), 1LL << 40);
}

} // namespace strahlen
