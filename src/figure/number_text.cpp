#include "number_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace strahlen {

namespace {

// A natural number in base 10^9, the lowest limb first: enough to write a
// binary value's decimal digits exactly.
class DecimalNatural {
public:
    explicit DecimalNatural(std::uint64_t v) {
        for (; v != 0; v /= kBase)
            limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
    }
    // this = this * factor + add, for factor and add up to 2^32.
    void multiplyAdd(std::uint64_t factor, std::uint64_t add) {
        std::uint64_t carry = add;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t p = limb * factor + carry;
            limb = static_cast<std::uint32_t>(p % kBase);
            carry = p / kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
    }
    // this = this * base^count, in factors base^chunk up to 2^32.
    void multiplyByPower(std::uint64_t base, int chunk, int count) {
        std::uint64_t full = 1;
        for (int i = 0; i < chunk; ++i)
            full *= base;
        for (; count >= chunk; count -= chunk)
            multiplyAdd(full, 0);
        std::uint64_t rest = 1;
        for (; count > 0; --count)
            rest *= base;
        multiplyAdd(rest, 0);
    }
    // The digits, without leading zeros.
    std::string text() const {
        std::string s(9 * limbs_.size(), '0');
        std::size_t end = s.size();
        for (std::uint32_t limb : limbs_) {
            for (std::size_t i = end; limb != 0; limb /= 10)
                s[--i] = static_cast<char>('0' + limb % 10);
            end -= 9;
        }
        s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
        return s;
    }

private:
    static constexpr std::uint64_t kBase = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

} // namespace

SignificantDigits significantDigits(long double v, int count) {
    // v = n * 2^e2 with a natural n. Every step here is exact in any binary
    // long double format: the usual 64 bits at once, longer significands 32
    // bits at a time.
    int e2 = 0;
    long double m = std::frexp(v, &e2); // 0.5 <= m < 1
    const long double top = std::ldexp(m, 64);
    std::uint64_t low = 0;
    if (std::floor(top) == top) {
        low = static_cast<std::uint64_t>(top);
        m = 0;
        e2 -= 64;
        const int zeros = std::countr_zero(low);
        low >>= zeros; // fewer digits to make below
        e2 += zeros;
    }
    DecimalNatural n(low);
    while (m != 0) {
        m = std::ldexp(m, 32);
        const long double whole = std::floor(m);
        m -= whole;
        n.multiplyAdd(std::uint64_t{1} << 32, static_cast<std::uint64_t>(whole));
        e2 -= 32;
    }
    // n * 2^e2 = n * 5^-e2 * 10^e2 where e2 < 0.
    int e10 = 0;
    if (e2 >= 0) {
        n.multiplyByPower(2, 32, e2);
    } else {
        n.multiplyByPower(5, 13, -e2);
        e10 = e2;
    }
    std::string digits = n.text();
    SignificantDigits r;
    r.exponent = static_cast<int>(digits.size()) + e10;
    if (digits.size() <= static_cast<std::size_t>(count)) {
        digits.append(static_cast<std::size_t>(count) - digits.size(), '0');
        r.digits = std::move(digits);
        return r;
    }
    // Rounded to count digits, an exact half to the even neighbour.
    const auto keep = static_cast<std::size_t>(count);
    const char next = digits[keep];
    const bool beyond = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    digits.resize(keep);
    if (next > '5' || (next == '5' && (beyond || (digits.back() - '0') % 2 == 1))) {
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits.front() = '1';
            ++r.exponent;
        }
    }
    r.digits = std::move(digits);
    return r;
}

std::string numberText(long double v, const std::string& separator) {
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    if (v == 0)
        return "0";
    if (v < 0)
        return std::string("-").append(numberText(-v, separator));

    // First the 18 significant digits of the value, the last rounded to even
    // (what printf's "%.17Le" gives; the C library's own long double output is
    // not there everywhere: Emscripten links it only on request).
    const SignificantDigits first = significantDigits(v, 18);
    const std::string& digits = first.digits;
    int e = first.exponent; // v = 0.d1 d2 d3 ... * 10^e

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
