#include "exercise/kinds/converse_task.h"

#include "figure/number_text.h"
#include "figure/whole_degrees.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace strahlen {

namespace {

// parallel: the ratio ZA : ZA' is m/20 for m in 5..16 (0,25 to 0,8), a
// decimal of at most two places, so that a parallel pair shows "=" twice;
// the outer lengths are whole multiples of the ratio's denominator.
constexpr std::int32_t kFirstTwentieth = 5, kTwentieths = 12;
constexpr std::int32_t kShortestOuter = 24, kLongestOuter = 120;
constexpr std::int32_t kNarrowest = 25, kOpenings = 41; // 25°..65°
constexpr std::int32_t kLargestChange = 40;
// The turn of h against g where they are not parallel, as tangents.
constexpr double kTanOneDegree = 0.017455064928217585;
constexpr double kTanThreeDegrees = 0.052407779283041196;

// streckfaktor: k, and the ranges of the original triangle ZAB.
constexpr std::array<std::array<std::int32_t, 2>, 14> kFactors = {{{3, 2},
                                                                   {2, 1},
                                                                   {5, 2},
                                                                   {3, 1},
                                                                   {4, 3},
                                                                   {5, 3},
                                                                   {5, 4},
                                                                   {7, 4},
                                                                   {1, 2},
                                                                   {2, 3},
                                                                   {3, 4},
                                                                   {2, 5},
                                                                   {3, 5},
                                                                   {4, 5}}};
constexpr std::int32_t kShortestSide = 10, kLongestSide = 60, kLongestImage = 150;
constexpr std::int32_t kWidestDilation = 75; // the angle at Z: 25°..75°

std::int64_t power10(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Whether h (through A', B') is turned against g (through A, B) by 1° to 3°,
// with the rays at 0° and at the angle of cs: basic double arithmetic on the
// table's cosine and sine, the same on every machine.
bool turnedSlightly(std::int64_t za, std::int64_t zaImage, std::int64_t zb, std::int64_t zbImage,
                    const CosSin& cs) {
    const double gx = static_cast<double>(zb) * cs.C - static_cast<double>(za);
    const double gy = static_cast<double>(zb) * cs.S;
    const double hx = static_cast<double>(zbImage) * cs.C - static_cast<double>(zaImage);
    const double hy = static_cast<double>(zbImage) * cs.S;
    const double dot = gx * hx + gy * hy;
    const double cross = std::fabs(gx * hy - gy * hx);
    return dot > 0 && cross >= kTanOneDegree * dot && cross <= kTanThreeDegrees * dot;
}

// The ratios ZA : ZA' and ZB : ZB' differ by 1/100 or more.
bool ratiosApart(std::int64_t za, std::int64_t zaImage, std::int64_t zb, std::int64_t zbImage) {
    const std::int64_t d = za * zbImage - zb * zaImage;
    return (d < 0 ? -d : d) * 100 >= zaImage * zbImage;
}

// A ray's two points stay apart: the inner one at most 0,85 of the outer.
bool apart(std::int64_t inner, std::int64_t outer) {
    return inner >= 6 && 20 * inner <= 17 * outer;
}

// The ranks that values[1] and values[2] of parallel count from: the outer
// lengths as multiples of den, ZB' at half to twice ZA', so that no figure
// has rays so different that its lines crowd one end.
struct Multiples {
    std::int32_t first, count;
};
Multiples outerOnRay0(std::int32_t den) {
    const std::int32_t first = (kShortestOuter + den - 1) / den;
    return {first, kLongestOuter / den - first + 1};
}
Multiples outerOnRay1(std::int32_t den, std::int32_t zaImage) {
    const Multiples m = outerOnRay0(den);
    const std::int32_t near = std::max(m.first, (zaImage / 2 + den - 1) / den);
    const std::int32_t far = std::min(m.first + m.count - 1, 2 * zaImage / den);
    return {near, far - near + 1};
}

// The changes of one of the four lengths by a whole number that turn h by
// 1° to 3° and keep the ratios a hundredth apart, in a fixed order.
std::vector<std::array<std::int32_t, 4>> slightChanges(const ConverseNumbers& n) {
    std::vector<std::array<std::int32_t, 4>> out;
    const CosSin cs = cosSinOfDegrees(n.opening);
    for (int which = 0; which < 4; ++which)
        for (std::int32_t d = -kLargestChange; d <= kLargestChange; ++d) {
            std::array<std::int32_t, 4> l = {n.za, n.zaImage, n.zb, n.zbImage};
            l[static_cast<std::size_t>(which)] += d;
            if (d != 0 && apart(l[0], l[1]) && apart(l[2], l[3]) &&
                ratiosApart(l[0], l[1], l[2], l[3]) && turnedSlightly(l[0], l[1], l[2], l[3], cs))
                out.push_back(l);
        }
    return out;
}

bool inRange(std::int32_t v, std::int32_t count) {
    return v >= 0 && v < count;
}

// The numbers of parallel before the change that variant names.
std::optional<ConverseNumbers> parallelNumbers(const std::array<std::int32_t, 4>& v) {
    if (!inRange(v[0], kTwentieths) || !inRange(v[3], kOpenings))
        return std::nullopt;
    const std::int32_t m = kFirstTwentieth + v[0];
    const std::int32_t den = 20 / std::gcd(m, 20), num = m / std::gcd(m, 20);
    const Multiples a = outerOnRay0(den);
    if (!inRange(v[1], a.count))
        return std::nullopt;
    ConverseNumbers n;
    n.zaImage = den * (a.first + v[1]);
    const Multiples b = outerOnRay1(den, n.zaImage);
    if (!inRange(v[2], b.count))
        return std::nullopt;
    n.zbImage = den * (b.first + v[2]);
    n.za = n.zaImage / den * num;
    n.zb = n.zbImage / den * num;
    n.opening = kNarrowest + v[3];
    return n;
}

ConverseRecipe drawParallel(RandomSource& random) {
    ConverseRecipe r;
    r.kind = ConverseKind::Parallel;
    for (;;) {
        r.values[0] = random.draw(kTwentieths);
        const std::int32_t m = kFirstTwentieth + r.values[0];
        const std::int32_t den = 20 / std::gcd(m, 20);
        r.values[1] = random.draw(outerOnRay0(den).count);
        const std::int32_t zaImage = den * (outerOnRay0(den).first + r.values[1]);
        r.values[2] = random.draw(outerOnRay1(den, zaImage).count);
        r.values[3] = random.draw(kOpenings);
        r.variant = 0;
        if (random.draw(2) == 0)
            break; // parallel
        const auto changes = slightChanges(*parallelNumbers(r.values));
        if (changes.empty())
            continue; // no such change: another figure
        r.variant = 1 + random.draw(static_cast<std::int32_t>(changes.size()));
        break;
    }
    r.angle = random.draw(360);
    return r;
}

// The angle at Z of the triangle ZAB lies in 25°..75°: by the law of
// cosines, ZA² + ZB² - AB² = 2 · ZA · ZB · cos Z.
bool openingFits(std::int64_t za, std::int64_t zb, std::int64_t ab) {
    const double n = static_cast<double>(za * za + zb * zb - ab * ab);
    const double twice = 2.0 * static_cast<double>(za * zb);
    return n <= twice * cosSinOfDegrees(kNarrowest).C &&
           n >= twice * cosSinOfDegrees(kWidestDilation).C;
}

// The ranks of streckfaktor's values: ZA a multiple of k's denominator, so
// that ZA' is whole, both in range; ZB at half to twice ZA; the sides AB that
// keep the angle at Z in range.
Multiples sidesOnRay0(std::int32_t kNum, std::int32_t kDen) {
    const std::int32_t lo = std::max(kShortestSide, (kShortestSide * kDen + kNum - 1) / kNum);
    const std::int32_t hi = std::min(kLongestSide, kLongestImage * kDen / kNum);
    const std::int32_t first = (lo + kDen - 1) / kDen;
    return {first, hi / kDen - first + 1};
}
Multiples sidesOnRay1(std::int32_t za) {
    const std::int32_t near = std::max(kShortestSide, (za + 1) / 2);
    return {near, std::min(kLongestSide, 2 * za) - near + 1};
}
std::vector<std::int32_t> thirdSides(std::int32_t za, std::int32_t zb) {
    std::vector<std::int32_t> sides;
    for (std::int32_t ab = 1; ab < za + zb; ++ab)
        if (openingFits(za, zb, ab))
            sides.push_back(ab);
    return sides;
}
constexpr std::int32_t kThirdSides = 64; // more than any ZA, ZB has

std::optional<ConverseNumbers> streckfaktorNumbers(const ConverseRecipe& r) {
    const auto& v = r.values;
    if (!inRange(r.variant, 2) || !inRange(v[0], static_cast<std::int32_t>(kFactors.size())))
        return std::nullopt;
    ConverseNumbers n;
    n.kNum = kFactors[static_cast<std::size_t>(v[0])][0];
    n.kDen = kFactors[static_cast<std::size_t>(v[0])][1];
    const Multiples a = sidesOnRay0(n.kNum, n.kDen);
    if (!inRange(v[1], a.count))
        return std::nullopt;
    n.za = n.kDen * (a.first + v[1]);
    n.zaImage = n.za / n.kDen * n.kNum;
    const Multiples b = sidesOnRay1(n.za);
    if (!inRange(v[2], b.count))
        return std::nullopt;
    n.zb = b.first + v[2];
    const std::vector<std::int32_t> sides = thirdSides(n.za, n.zb);
    if (!inRange(v[3], static_cast<std::int32_t>(sides.size())))
        return std::nullopt;
    n.ab = sides[static_cast<std::size_t>(v[3])];
    return n;
}

ConverseRecipe drawStreckfaktor(RandomSource& random) {
    ConverseRecipe r;
    r.kind = ConverseKind::Streckfaktor;
    r.values[0] = random.draw(static_cast<std::int32_t>(kFactors.size()));
    const auto& k = kFactors[static_cast<std::size_t>(r.values[0])];
    const Multiples a = sidesOnRay0(k[0], k[1]);
    r.values[1] = random.draw(a.count);
    const std::int32_t za = k[1] * (a.first + r.values[1]);
    r.values[2] = random.draw(sidesOnRay1(za).count);
    const std::int32_t zb = sidesOnRay1(za).first + r.values[2];
    r.values[3] = random.draw(static_cast<std::int32_t>(thirdSides(za, zb).size()));
    r.variant = random.draw(2);
    r.angle = random.draw(360);
    return r;
}

// A whole-number or decimal text of v rounded to `places` decimals (halves
// up), trailing zeros dropped, and whether it is v exactly.
struct Decimals {
    std::string text;
    bool exact = false;
};

Decimals decimals(const Fraction& v, int places, const std::string& separator) {
    const Int128 scaled = static_cast<Int128>(v.num) * power10(places);
    Int128 q = scaled / v.den;
    const Int128 rest = scaled % v.den;
    Decimals d;
    d.exact = rest == 0;
    if (rest * 2 >= v.den)
        ++q;
    std::string digits = std::to_string(static_cast<std::int64_t>(q));
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<std::size_t>(places + 1 - static_cast<int>(digits.size())),
                      '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(places));
    std::string part = digits.substr(whole.size());
    while (!part.empty() && part.back() == '0')
        part.pop_back();
    d.text = part.empty() ? whole : whole + separator + part;
    return d;
}

// A length as the figure writes numbers, and whether that is it exactly.
Decimals shown(const Fraction& v, const std::string& separator) {
    Decimals d;
    d.text = numberText(v.value(), separator);
    d.exact = readAnswer(numberText(v.value(), ".")).value == v;
    return d;
}

Fraction factorOf(const ConverseNumbers& n) {
    return Fraction::of(n.kNum, n.kDen);
}

// k as the solution line and the steps write it: a decimal of at most two
// places where it is one, else the fraction.
bool finiteFactor(const Fraction& k) {
    return decimals(k, 2, ".").exact;
}

std::string fractionText(const Fraction& f) {
    return std::to_string(f.num) + "/" + std::to_string(f.den);
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

Check verdict(Verdict v, std::string reason = {}) {
    return {v, std::move(reason)};
}

Check judgeYesNo(const ConverseUnknown& u, std::string_view answer) {
    std::string a = trimmed(answer);
    for (char& c : a)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (a != "ja" && a != "nein")
        return verdict(Verdict::NichtLesbar, "ja oder nein");
    return verdict((a == "ja") == (u.exact.num != 0) ? Verdict::Richtig : Verdict::Falsch);
}

// v rounded to n decimals: one value, or both neighbours of an exact half.
std::vector<Fraction> roundedTo(const Fraction& v, int n) {
    const Int128 scaled = static_cast<Int128>(v.num) * power10(n);
    const Int128 q = scaled / v.den, rest = scaled % v.den;
    const auto at = [&](Int128 digits) {
        return Fraction::of(static_cast<std::int64_t>(digits), power10(n));
    };
    if (rest * 2 == v.den)
        return {at(q), at(q + 1)};
    return {at(rest * 2 > v.den ? q + 1 : q)};
}

Check judgeFactor(const ConverseUnknown& u, std::string_view answer) {
    std::string a = trimmed(answer);
    for (char& c : a) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return verdict(Verdict::NichtLesbar, "k ist eine Zahl ohne Einheit");
        if (c == ':')
            c = '/';
    }
    const ReadAnswer read = readAnswer(a);
    if (!read.ok)
        return verdict(Verdict::NichtLesbar, read.reason);
    if (read.value == u.exact)
        return verdict(Verdict::Richtig);
    if (a.find('/') != std::string::npos)
        return verdict(Verdict::Falsch); // a fraction is exact or wrong
    const std::size_t separator = a.find_first_of(",.");
    const int written =
        separator == std::string::npos ? 0 : static_cast<int>(a.size() - separator - 1);
    const std::vector<Fraction> rounded = roundedTo(u.exact, written);
    bool fits = false;
    for (const Fraction& f : rounded)
        fits |= f == read.value;
    if (!fits)
        return verdict(Verdict::Falsch);
    // Rounded as asked: right with two decimals or more, where k has more.
    return verdict(written >= 2 && !finiteFactor(u.exact) ? Verdict::Richtig : Verdict::ZuUngenau);
}

std::string ratioStep(const std::string& inner, const std::string& outer, std::int32_t a,
                      std::int32_t b, const std::string& separator) {
    const Decimals d = decimals(Fraction::of(a, b), 2, separator);
    return inner + " : " + outer + " = " + std::to_string(a) + " : " + std::to_string(b) +
           (d.exact ? " = " : " ≈ ") + d.text;
}

} // namespace

std::array<std::int32_t, 5> converseRadices(ConverseKind kind) {
    if (kind == ConverseKind::Parallel)
        return {1 + 4 * 2 * kLargestChange, kTwentieths, outerOnRay0(2).count, outerOnRay0(2).count,
                kOpenings};
    return {2, static_cast<std::int32_t>(kFactors.size()), sidesOnRay0(1, 1).count,
            kLongestSide - kShortestSide + 1, kThirdSides};
}

std::optional<ConverseNumbers> converseNumbers(const ConverseRecipe& r) {
    if (!inRange(r.angle, 360))
        return std::nullopt;
    if (r.kind == ConverseKind::Streckfaktor)
        return streckfaktorNumbers(r);
    auto n = parallelNumbers(r.values);
    if (!n || r.variant == 0)
        return n;
    const auto changes = slightChanges(*n);
    if (!inRange(r.variant - 1, static_cast<std::int32_t>(changes.size())))
        return std::nullopt;
    const auto& l = changes[static_cast<std::size_t>(r.variant - 1)];
    n->za = l[0];
    n->zaImage = l[1];
    n->zb = l[2];
    n->zbImage = l[3];
    return n;
}

ConverseRecipe drawConverse(ConverseKind kind, RandomSource& random) {
    return kind == ConverseKind::Parallel ? drawParallel(random) : drawStreckfaktor(random);
}

bool parallelByNumbers(const ConverseNumbers& n) {
    return static_cast<std::int64_t>(n.za) * n.zbImage ==
           static_cast<std::int64_t>(n.zb) * n.zaImage;
}

ConverseTask buildConverse(const ConverseRecipe& recipe) {
    const auto numbers = converseNumbers(recipe);
    if (!numbers)
        throw std::invalid_argument("keine Aufgabe zu diesen Werten");
    ConverseTask t;
    t.recipe = recipe;
    t.numbers = *numbers;
    const ConverseNumbers& r = *numbers;
    const double angle = recipe.angle;
    LineFigure& f = t.figure;
    if (recipe.kind == ConverseKind::Parallel) {
        f.rays = {{angle, 1.2 * std::max(r.za, r.zaImage)},
                  {angle + r.opening, 1.2 * std::max(r.zb, r.zbImage)}};
        f.lines = {{static_cast<double>(r.za), static_cast<double>(r.zb)},
                   {static_cast<double>(r.zaImage), static_cast<double>(r.zbImage)}};
        t.pieces = {{"ZA", 0, -1, Fraction::of(r.za, 1)},
                    {"ZA'", 0, -1, Fraction::of(r.zaImage, 1)},
                    {"ZB", 1, -1, Fraction::of(r.zb, 1)},
                    {"ZB'", 1, -1, Fraction::of(r.zbImage, 1)}};
        t.unknowns = {{'a', "g ∥ h", Fraction::of(parallelByNumbers(r) ? 1 : 0, 1), -1}};
        return t;
    }
    const Fraction k = factorOf(r);
    const double scale = static_cast<double>(k.num) / static_cast<double>(k.den);
    const double cosZ = static_cast<double>(r.za * r.za + r.zb * r.zb - r.ab * r.ab) /
                        (2.0 * static_cast<double>(r.za) * static_cast<double>(r.zb));
    const double opening = std::acos(cosZ) * 180 / std::numbers::pi;
    const double outer = std::max(1.0, scale);
    f.rays = {{angle, 1.2 * outer * r.za}, {angle + opening, 1.2 * outer * r.zb}};
    f.lines = {{static_cast<double>(r.za), static_cast<double>(r.zb)},
               {scale * r.za, scale * r.zb}};
    t.pieces = {{"ZA", 0, -1, Fraction::of(r.za, 1)}, {"ZA'", 0, -1, Fraction::of(r.zaImage, 1)}};
    if (recipe.variant == 0) {
        t.pieces.push_back({"AB", -1, 0, Fraction::of(r.ab, 1)});
        t.pieces.push_back({"A'B'", -1, 1, Fraction::of(std::int64_t{r.ab} * k.num, k.den)});
    } else {
        t.pieces.push_back({"ZB", 1, -1, Fraction::of(r.zb, 1)});
        t.pieces.push_back({"ZB'", 1, -1, Fraction::of(std::int64_t{r.zb} * k.num, k.den)});
    }
    t.unknowns = {{'k', "k", k, -1}, {'a', t.pieces.back().name, t.pieces.back().value, 3}};
    return t;
}

std::string converseQuestion(const ConverseTask& t) {
    if (t.recipe.kind == ConverseKind::Parallel)
        return "Sind g und h parallel?";
    return "Die zentrische Streckung mit dem Zentrum Z bildet das Dreieck ZAB auf ZA'B' ab. "
           "Bestimme den Streckfaktor k und die Länge a.";
}

std::vector<std::string> converseSteps(const ConverseTask& t, const std::string& separator) {
    const ConverseNumbers& r = t.numbers;
    if (t.recipe.kind == ConverseKind::Parallel)
        return {ratioStep("ZA", "ZA'", r.za, r.zaImage, separator) + " und " +
                ratioStep("ZB", "ZB'", r.zb, r.zbImage, separator) +
                (parallelByNumbers(r) ? ", also parallel" : ", also nicht parallel")};
    const Fraction k = factorOf(r);
    const bool finite = finiteFactor(k);
    const std::string kText = finite ? decimals(k, 2, separator).text : fractionText(k);
    std::string first = "k = ZA' : ZA = " + std::to_string(t.pieces[1].value.num) + " : " +
                        std::to_string(r.za) + " = " + kText;
    if (!finite)
        first += " ≈ " + decimals(k, 2, separator).text;
    const ConversePiece& given = t.pieces[2];
    const ConversePiece& sought = t.pieces[3];
    const Decimals result = shown(sought.value, separator);
    const std::string second = sought.name + " = k · " + given.name + " = " + kText + " · " +
                               std::to_string(given.value.num) + (result.exact ? " = " : " ≈ ") +
                               result.text;
    return {first, second};
}

std::string converseSolutionLine(const ConverseTask& t, const std::string& separator) {
    if (t.recipe.kind == ConverseKind::Parallel)
        return std::string("a=") + (t.unknowns[0].exact.num != 0 ? "ja" : "nein") + "; ";
    const Fraction& k = t.unknowns[0].exact;
    return "k=" + (finiteFactor(k) ? decimals(k, 2, separator).text : fractionText(k)) +
           "; a=" + shown(t.unknowns[1].exact, separator).text + "; ";
}

Check judgeConverse(const ConverseTask& t, char letter, std::string_view answer) {
    for (const ConverseUnknown& u : t.unknowns) {
        if (u.letter != letter)
            continue;
        if (t.recipe.kind == ConverseKind::Parallel)
            return judgeYesNo(u, answer);
        if (letter == 'k')
            return judgeFactor(u, answer);
        const Extended v = u.exact.value();
        return checkAnswer(answer, {u.exact, v, v});
    }
    return verdict(Verdict::NichtLesbar, std::string("keine Unbekannte ") + letter);
}

} // namespace strahlen
