#include "exercise/answers/answer_check.h"

#include "figure/number_text.h"
#include "platform/utf8.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace strahlen {

namespace {

constexpr int kMaxDigits = 18; // what an int64 holds

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A whole number or a decimal with one comma or point.
struct Decimal {
    bool ok = false;
    std::int64_t mantissa = 0;
    int decimals = 0;
    int digits = 0; // significant
    std::string reason;
};

Decimal readDecimal(std::string_view s) {
    Decimal d;
    bool separator = false;
    int written = 0;
    std::string significant; // the digits from the first non-zero one on
    for (char c : s) {
        if (c == ',' || c == '.') {
            if (separator) {
                d.reason = "mehr als ein Komma oder Punkt";
                return d;
            }
            separator = true;
            continue;
        }
        if (!isDigit(c)) {
            // '-' or the first byte of the minus sign "−"
            d.reason =
                c == '-' || s.substr(0, 3) == "−" ? "eine Länge ist nicht negativ" : "keine Zahl";
            return d;
        }
        if (++written > kMaxDigits) {
            d.reason = "zu viele Ziffern";
            return d;
        }
        if (!significant.empty() || c != '0')
            significant += c;
        d.mantissa = d.mantissa * 10 + (c - '0');
        if (separator)
            ++d.decimals;
    }
    if (written == 0) {
        d.reason = "keine Zahl";
        return d;
    }
    // Trailing zeros of a whole number say nothing about its precision.
    std::size_t n = significant.size();
    if (d.decimals == 0)
        while (n > 1 && significant[n - 1] == '0')
            --n;
    d.digits = static_cast<int>(n);
    d.ok = true;
    return d;
}

std::int64_t power10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// r rounded to n significant digits, halves up, as digits * 10^(e - n); half
// tells whether r lay exactly halfway.
struct Rounded {
    Int128 digits = 0;
    int e = 0;
    bool half = false;
    friend bool operator==(const Rounded& a, const Rounded& b) {
        return a.digits == b.digits && a.e == b.e;
    }
};

Rounded roundTo(const Fraction& r, int n) {
    Rounded out;
    if (r.num == 0)
        return out;
    // e with 10^(e-1) <= r < 10^e.
    Int128 num = r.num, den = r.den;
    int e = 0;
    while (num >= den) {
        den *= 10;
        ++e;
    }
    while (num * 10 < den) {
        num *= 10;
        --e;
    }
    // Now 1/10 <= num/den < 1; scale by 10^n.
    for (int i = 0; i < n; ++i)
        num *= 10;
    Int128 q = num / den;
    const Int128 rest = num % den;
    out.half = rest * 2 == den;
    if (rest * 2 >= den)
        ++q;
    if (q == static_cast<Int128>(power10(n))) {
        q /= 10;
        ++e;
    }
    out.digits = q;
    out.e = e;
    return out;
}

// The lower neighbour of a half that went up to n digits; from 10^k it is
// 99.9 * 10^(k-2) (n = 3), not 90 * 10^(k-2).
Rounded down(Rounded r, int n) {
    if (r.digits == power10(n - 1)) {
        r.digits = power10(n) - 1;
        --r.e;
    } else {
        --r.digits;
    }
    return r;
}

// Whether v agrees with exact at n digits; either neighbour of a half counts.
bool agrees(const Fraction& v, const Fraction& exact, int n) {
    const Rounded e = roundTo(exact, n);
    const Rounded a = roundTo(v, n);
    return a == e || (e.half && a == down(e, n));
}

Fraction valueOf(const Rounded& r, int n) {
    const int k = r.e - n; // the value is digits * 10^k
    const std::int64_t digits = static_cast<std::int64_t>(r.digits);
    return k >= 0 ? Fraction::of(digits * power10(k), 1) : Fraction::of(digits, power10(-k));
}

} // namespace

std::vector<Fraction> coarseValues(const Fraction& exact) {
    if (exact.num <= 0)
        return {};
    const Rounded r = roundTo(exact, 2);
    if (!r.half)
        return {valueOf(r, 2)};
    return {valueOf(down(r, 2), 2), valueOf(r, 2)};
}

ReadAnswer readAnswer(std::string_view text) {
    ReadAnswer a;
    std::string_view s = trim(text);
    if (s.size() >= 2) {
        const std::string_view tail = s.substr(s.size() - 2);
        if (tail == "cm" || tail == "CM" || tail == "Cm")
            s = trim(s.substr(0, s.size() - 2));
    }
    if (s.empty()) {
        a.reason = "keine Zahl";
        return a;
    }
    // A number with another unit behind it: say that the unit is the matter.
    std::size_t letters = s.size();
    while (letters > 0 && ((s[letters - 1] >= 'a' && s[letters - 1] <= 'z') ||
                           (s[letters - 1] >= 'A' && s[letters - 1] <= 'Z')))
        --letters;
    const std::string_view unit = s.substr(letters);
    const bool otherUnit = unit == "mm" || unit == "dm" || unit == "m" || unit == "km";
    if (otherUnit && letters > 0 && readAnswer(s.substr(0, letters)).ok) {
        a.reason = "Längen in cm, ohne andere Einheit";
        return a;
    }
    const std::size_t slash = s.find('/');
    if (slash == std::string_view::npos) {
        const Decimal d = readDecimal(s);
        if (!d.ok) {
            a.reason = d.reason;
            return a;
        }
        a.value = Fraction::of(d.mantissa, power10(d.decimals));
        a.digits = d.digits;
        a.ok = true;
        return a;
    }
    const Decimal n = readDecimal(trim(s.substr(0, slash)));
    const Decimal d = readDecimal(trim(s.substr(slash + 1)));
    if (!n.ok || !d.ok || n.decimals > 0 || d.decimals > 0) {
        // Too many digits or a sign say more than the form of a fraction.
        const std::string& why = !n.ok ? n.reason : d.reason;
        const bool telling =
            (!n.ok || !d.ok) && why != "keine Zahl" && why != "mehr als ein Komma oder Punkt";
        a.reason = telling ? why : "ein Bruch aus zwei ganzen Zahlen, etwa 65/3";
        return a;
    }
    if (d.mantissa == 0) {
        a.reason = "Division durch null";
        return a;
    }
    a.value = Fraction::of(n.mantissa, d.mantissa);
    a.digits = kMaxDigits + 1; // a fraction is exact
    a.ok = true;
    return a;
}

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A unit as a pupil writes it out: "Meter", "zentimeter".
LengthUnit unitOfWord(std::string_view word) {
    static constexpr std::pair<std::string_view, LengthUnit> words[] = {
        {"millimeter", LengthUnit::Mm}, {"zentimeter", LengthUnit::Cm},
        {"dezimeter", LengthUnit::Dm},  {"meter", LengthUnit::M},
        {"kilometer", LengthUnit::Km},
    };
    std::string lower(word);
    if (!lower.empty() && lower[0] >= 'A' && lower[0] <= 'Z')
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    for (const auto& [name, unit] : words)
        if (lower == name)
            return unit;
    return LengthUnit::None;
}

} // namespace

ReadAnswer readAnswerWithUnit(std::string_view text) {
    std::string_view s = trim(text);
    // A sentence's full stop after the unit: "14 m."
    if (s.size() > 1 && s.back() == '.' && isLetter(s[s.size() - 2]))
        s = trim(s.substr(0, s.size() - 1));
    // An area or a volume, "14 m²", "14 m^3": a unit, but no length's.
    std::string_view power;
    for (const std::string_view p : {"²", "³", "^2", "^3"})
        if (s.size() > p.size() && s.ends_with(p))
            power = p;
    s.remove_suffix(power.size());
    std::size_t letters = s.size();
    while (letters > 0 && isLetter(s[letters - 1]))
        --letters;
    const std::string_view name = s.substr(letters);
    const LengthUnit unit =
        unitOfName(name) != LengthUnit::None ? unitOfName(name) : unitOfWord(name);
    if (!power.empty() || (!name.empty() && unit == LengthUnit::None)) {
        ReadAnswer a;
        std::string written(name);
        written.append(power);
        if (letters == 0) {
            a.reason = "keine Zahl";
        } else if (!power.empty() && unit != LengthUnit::None) {
            a.reason = "„";
            a.reason.append(written).append("“ ist keine Längeneinheit (mm, cm, dm, m oder km)");
        } else {
            a.reason = "unbekannte Einheit „";
            a.reason.append(written).append("“ (mm, cm, dm, m oder km)");
        }
        return a;
    }
    // The number before the unit, read as every answer is.
    ReadAnswer a = readAnswer(s.substr(0, letters));
    a.unit = unit;
    return a;
}

std::vector<std::pair<char, std::string>> parseAnswerList(std::string_view text,
                                                          std::string_view separator) {
    std::vector<std::pair<char, std::string>> out;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view piece = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (piece.empty())
            continue; // "a=36; " ends in an empty piece, as the solution line does
        const std::size_t eq = piece.find('=');
        const std::string_view letter =
            trim(piece.substr(0, eq == std::string_view::npos ? 0 : eq));
        if (eq == std::string_view::npos || letter.size() != 1 || letter[0] < 'a' ||
            letter[0] > 'z')
            throw std::invalid_argument("„" + shortened(piece) +
                                        "“ ist keine Antwort der Form Buchstabe=Zahl");
        for (const auto& [c, answer] : out)
            if (c == letter[0])
                throw std::invalid_argument(std::string("Antwort für ") + c + " doppelt");
        const std::string_view written = trim(piece.substr(eq + 1));
        const bool other = !separator.empty() && separator != "," && separator != ".";
        std::string answer;
        for (std::size_t at = 0; at < written.size();) {
            if (other && written.substr(at, separator.size()) == separator) {
                answer += '.';
                at += separator.size();
            } else {
                answer += written[at++];
            }
        }
        out.emplace_back(letter[0], std::move(answer));
    }
    if (out.empty())
        throw std::invalid_argument("keine Antworten");
    return out;
}

const char* verdictWord(Verdict v) {
    switch (v) {
    case Verdict::Richtig:
        return "richtig";
    case Verdict::ZuUngenau:
        return "zu ungenau";
    case Verdict::Falsch:
        return "falsch";
    case Verdict::NichtLesbar:
        return "nicht lesbar";
    }
    return "";
}

namespace {

Check judgeNumber(const ReadAnswer& a, const Expected& expected);

// v * 10^k, or nothing where that leaves 64 bits.
std::optional<Fraction> shifted(const Fraction& v, int k) {
    Int128 num = v.num, den = v.den;
    for (; k > 0; --k)
        num *= 10;
    for (; k < 0; ++k)
        den *= 10;
    constexpr Int128 most = std::numeric_limits<std::int64_t>::max();
    if (num > most || den > most)
        return std::nullopt;
    return Fraction::of(static_cast<std::int64_t>(num), static_cast<std::int64_t>(den));
}

// The answer's number taken in unit, judged as a plain number.
std::optional<Check> judgeIn(const ReadAnswer& a, LengthUnit unit, const Expected& expected) {
    const std::optional<Fraction> v =
        shifted(a.value, unitExponent(unit) - unitExponent(expected.unit));
    if (!v)
        return std::nullopt;
    ReadAnswer plain = a;
    plain.value = *v;
    return judgeNumber(plain, expected);
}

// A value as a pupil writes it, in full: "1200", "1,2", "0,012"; a value
// without an end after six decimals as the figure writes numbers.
std::string inFull(const Fraction& v) {
    Int128 scale = 1;
    for (int k = 0; k <= 6; ++k, scale *= 10) {
        const Int128 n = static_cast<Int128>(v.num) * scale;
        if (n % v.den != 0)
            continue;
        const std::string digits = std::to_string(static_cast<std::int64_t>(n / v.den));
        if (k == 0)
            return digits;
        // Built by appending: GCC 12 at -O3 warns falsely on insert here.
        const std::size_t places = static_cast<std::size_t>(k);
        std::string full;
        if (digits.size() <= places)
            full.append(places + 1 - digits.size(), '0');
        full.append(digits);
        std::string text(full, 0, full.size() - places);
        text.push_back(',');
        text.append(full, full.size() - places, places);
        return text;
    }
    return numberText(v.value(), ",");
}

Check judgeWithUnit(const ReadAnswer& a, const Expected& expected) {
    const std::string asked(unitName(expected.asked));
    const LengthUnit written = a.unit == LengthUnit::None ? expected.asked : a.unit;
    const std::optional<Check> c = judgeIn(a, written, expected);
    if (!c)
        return {Verdict::NichtLesbar, "zu viele Ziffern"};
    Check out = *c;
    if (a.unit == LengthUnit::None) {
        out.reason = "Einheit ergänzt: " + asked;
    } else if (out.verdict == Verdict::Falsch && a.unit != expected.asked) {
        const std::optional<Check> inAsked = judgeIn(a, expected.asked, expected);
        const std::optional<Fraction> there =
            shifted(a.value, unitExponent(a.unit) - unitExponent(expected.asked));
        const std::string unit(unitName(a.unit));
        if (inAsked && inAsked->verdict == Verdict::Richtig)
            out.reason = "die Zahl stimmt in " + asked + ", nicht in " + unit;
        else if (there)
            out.reason = inFull(a.value) + " " + unit + " sind " + inFull(*there) + " " + asked;
    }
    return out;
}

} // namespace

Check judgeAnswer(const ReadAnswer& a, const Expected& expected) {
    if (!a.ok)
        return {Verdict::NichtLesbar, a.reason};
    if (expected.unit != LengthUnit::None)
        return judgeWithUnit(a, expected);
    return judgeNumber(a, expected);
}

namespace {

Check judgeNumber(const ReadAnswer& a, const Expected& expected) {
    const Fraction& v = a.value;
    if (v == expected.exact || agrees(v, expected.exact, 3))
        return {Verdict::Richtig, {}};
    if (v.num > 0) {
        // Within what the shown numbers allow, give or take the answer's own
        // third digit. Also for fewer digits written: "8,4" is 8,40 with its
        // trailing zero dropped, as the program writes its own numbers.
        const Extended value = v.value();
        const Rounded r = roundTo(v, 3);
        // The ends belong to the range; a hair of slack keeps an answer that
        // lies exactly on one from falling out through the arithmetic.
        // (1 + 1e-12 as the x87 unit holds it, written bit for bit.)
        const Extended half =
            Extended(0.5) * powerOfTen(r.e - 3) * Extended(0x8.0000000008cbcccp-3L);
        if (value >= expected.lo - half && value <= expected.hi + half)
            return {Verdict::Richtig, {}};
    }
    // Rounded too early: the working was right, the answer has too few digits.
    // Any other coarse number ("20" for 18, "100" for 145) is not a rounding
    // of the length, and closer ones ("19") are wrong too.
    if (a.digits < 3)
        for (const Fraction& c : coarseValues(expected.exact))
            if (v == c)
                return {Verdict::ZuUngenau, {}};
    return {Verdict::Falsch, {}};
}

} // namespace

Check checkAnswer(std::string_view text, const Expected& expected) {
    return judgeAnswer(
        expected.unit != LengthUnit::None ? readAnswerWithUnit(text) : readAnswer(text), expected);
}

} // namespace strahlen
