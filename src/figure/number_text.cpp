#include "number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace strahlen {

std::string numberText(long double v, const std::string& separator) {
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    if (v == 0)
        return "0";
    if (v < 0)
        return std::string("-").append(numberText(-v, separator));

    // First the 18 significant digits of the value, the last rounded to even:
    // "d.ddddddddddddddddde+XX".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", v);
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 17);
    int e = std::atoi(buf + 20) + 1; // v = 0.d1 d2 d3 ... * 10^e

    // Then three of them, the fourth deciding, halves up.
    std::string kept = digits.substr(0, 3);
    if (digits[3] >= '5') {
        int i = 2;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept = "1";
            ++e;
        }
    }
    while (kept.size() > 1 && kept.back() == '0')
        kept.pop_back();

    std::string text;
    if (e >= -3 && e <= 3) {
        if (e >= 1) {
            const auto whole = static_cast<std::size_t>(e);
            if (kept.size() <= whole) {
                text = kept + std::string(whole - kept.size(), '0');
            } else {
                text = kept.substr(0, whole) + separator + kept.substr(whole);
            }
        } else {
            text = "0" + separator + std::string(static_cast<std::size_t>(-e), '0') + kept;
        }
    } else {
        text = kept.substr(0, 1);
        if (kept.size() > 1)
            text += separator + kept.substr(1);
        text += "E";
        if (e - 1 < 0)
            text += "-";
        text += std::to_string(std::abs(e - 1));
    }
    return text;
}

} // namespace strahlen

namespace strahlen {

namespace {
int decimalExponent(const Extended& v) {
    int e = 0;
    Extended p = 1; // 10^e
    while (v >= p) {
        p = p * 10;
        ++e;
    }
    while (v < p / 10) {
        p = p / 10;
        --e;
    }
    return e;
}

} // namespace

Extended shownNumber(const Extended& v, int* exponent) {
    if (!(v > 0) || isInfinite(v)) {
        if (exponent != nullptr)
            *exponent = 0;
        return v;
    }
    int e = decimalExponent(v);
    const Extended scale = powerOfTen(3 - e);
    const Extended scaled = v * scale; // 100 <= scaled < 1000
    Extended digits = floorOf(scaled);
    const Extended rest = scaled - digits;
    if (magnitude(rest - Extended(0.5)) < kOneMillionth && e >= -3 && e <= 3) { // fixed form
        // Near a half the text's 18-digit step decides: take the text itself.
        // Read back digit by digit: strtold would follow the C library's
        // locale, and under a German one stop at the ".".
        const std::string text = numberText(v, ".");
        Extended mantissa = 0, divisor = 1;
        bool fraction = false;
        for (char c : text) {
            if (c == '.') {
                fraction = true;
            } else {
                mantissa = mantissa * 10 + (c - '0');
                if (fraction)
                    divisor = divisor * 10;
            }
        }
        const Extended shown = mantissa / divisor;
        if (exponent != nullptr)
            *exponent = decimalExponent(shown);
        return shown;
    }
    if (rest > Extended(0.5))
        digits = digits + 1;
    if (digits >= Extended(1000)) {
        digits = 100;
        ++e;
    }
    if (exponent != nullptr)
        *exponent = e;
    return e >= 3 ? digits * powerOfTen(e - 3) : digits / powerOfTen(3 - e);
}

} // namespace strahlen
