#include "exercise/kinds/word_problems.h"

#include "exercise/answers/fraction.h"
#include "figure/number_text.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace strahlen {

namespace {

// The six labelled places of a figure of two rays and two parallels: the
// pieces of each ray from the centre to the inner parallel and from there on
// (with the inner parallel beyond the centre, from the centre to the outer
// one), and the two parallels.
enum Place : int { Ray1Inner, Ray1Outer, Ray2Inner, Ray2Outer, ParInner, ParOuter };

struct Quantity {
    Place place;
    const char* name;
    LengthUnit unit;
    Fraction value; // in the unit of reckoning
    bool sought = false;
};

// A word problem's figure: its lengths at the outer parallel (whole numbers
// in the unit of reckoning), the inner parallel's factor, the shape it is
// drawn in and what it gives and asks.
struct Setup {
    bool beyond = false; // the inner parallel lies beyond the centre
    Fraction f;          // the inner parallel's factor, its size
    std::int64_t ray1 = 0, ray2 = 0, par = 0;
    LengthUnit calc = LengthUnit::M;
    // The drawn triangle at the outer parallel, to any scale; the figure is
    // turned so that the context stands upright (see turnFor).
    Extended shape1 = 1, shape2 = 1, shapePar = 1;
    enum class Upright : std::uint8_t { Ray1Left, Ray1Down, RaysUp } upright = Upright::Ray1Left;
    double drawn = 0.35; // where the inner parallel is drawn, its size
    std::vector<Quantity> quantities;
};

Fraction times(const Fraction& a, const Fraction& b) {
    return Fraction::of(a.num * b.num, a.den * b.den);
}
Fraction minus(const Fraction& a, const Fraction& b) {
    return Fraction::of(a.num * b.den - b.num * a.den, a.den * b.den);
}
Fraction whole(std::int64_t n) {
    return Fraction::of(n, 1);
}
// n hundredths, n thousandths: a length given in cm or mm, in metres.
Fraction hundredths(std::int64_t n) {
    return Fraction::of(n, 100);
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

// Whether a length writes exactly as the figure writes it: below 1000 and
// with at most three significant digits.
bool threeDigits(const Fraction& v) {
    if (v.num <= 0 || v.num >= 1000 * v.den)
        return false;
    Int128 scale = 1;
    for (int k = 0; k <= 6; ++k, scale *= 10)
        if (static_cast<Int128>(v.num) * scale % v.den == 0)
            return static_cast<Int128>(v.num) * scale / v.den < 1000;
    return false;
}

Extended hypotenuse(Extended a, Extended b) {
    return squareRoot(a * a + b * b);
}

Extended clamped(Extended v, Extended lo, Extended hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

double clampedFactor(const Fraction& f, double lo, double hi) {
    const double v = static_cast<double>(f.value());
    return v < lo ? lo : (v > hi ? hi : v);
}

struct Cell {
    int row, col;
};
Cell cellOf(Place p) {
    switch (p) {
    case Ray1Inner:
        return {1, 1};
    case Ray1Outer:
        return {2, 1};
    case Ray2Inner:
        return {1, 2};
    case Ray2Outer:
        return {2, 2};
    case ParInner:
        return {1, 3};
    case ParOuter:
        break;
    }
    return {2, 3};
}

Segment segmentOf(Place p, bool beyond) {
    switch (p) {
    case Ray1Inner:
        return Segment::rayPiece(1, 0, 1);
    case Ray1Outer:
        return Segment::rayPiece(1, 1, 2);
    case Ray2Inner:
        return Segment::rayPiece(2, 0, 1);
    case Ray2Outer:
        return Segment::rayPiece(2, 1, 2);
    case ParInner:
        return Segment::parallelPiece(beyond ? 0 : 1, 1);
    case ParOuter:
        break;
    }
    return Segment::parallelPiece(2, 1);
}

// The turn that stands the drawn figure upright. addbeam leaves ray 2 along
// the x axis and ray 1 at angle degrees above it; turn(d) turns by -d.
std::int32_t turnFor(Setup::Upright upright, std::int32_t degrees) {
    std::int32_t d = 0;
    switch (upright) {
    case Setup::Upright::Ray1Left: // ray 1 to the left, ray 2 above it
        d = 180 - degrees;
        break;
    case Setup::Upright::Ray1Down: // ray 1 downwards, ray 2 to its left
        d = -degrees - 90;
        break;
    case Setup::Upright::RaysUp: // both rays upwards, symmetric
        d = 90 - degrees / 2;
        break;
    }
    return ((d % 360) + 360) % 360;
}

std::unique_ptr<TTriangle> figureOf(const Setup& s, bool turned) {
    const Extended scale = Extended(1000) / s.shape1;
    const std::int32_t d1 = 1000;
    const std::int32_t d2 = roundHalfEven(s.shape2 * scale);
    const std::int32_t dp = roundHalfEven(s.shapePar * scale);
    auto fig = TTriangle::create(d1, nullptr);
    fig->addbeam(d2, dp);
    const double f = static_cast<double>(s.f.value());
    fig->addfactor(s.beyond ? -f : f);
    // The story's lengths; the points keep the drawn shape.
    fig->beam[1] = static_cast<std::int32_t>(s.ray1);
    fig->beam[2] = static_cast<std::int32_t>(s.ray2);
    fig->dist[1] = static_cast<std::int32_t>(s.par);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            fig->lbl[r][c] = ' ';
    for (const Quantity& q : s.quantities) {
        const Cell c = cellOf(q.place);
        fig->lbl[c.row][c.col] = q.sought ? 'a' : 'M';
        fig->unit[c.row][c.col] = q.sought ? s.calc : q.unit; // asked in the unit reckoned in
    }
    fig->calcUnit = s.calc;
    fig->schematic = true;
    for (int j = 0; j <= fig->nfactor; ++j)
        fig->drawnAt[j] = fig->factor[j];
    fig->drawnAt[s.beyond ? 0 : 1] = s.beyond ? -s.drawn : s.drawn;
    if (turned)
        fig->turn(turnFor(s.upright, roundHalfEven(newRayDegrees(newRayEnd(d1, d2, dp)))));
    return fig;
}

std::string number(const Fraction& v, LengthUnit calc, LengthUnit in, const std::string& sep) {
    return numberText(v.value() * powerOfTen(unitExponent(calc) - unitExponent(in)), sep)
        .append(" ")
        .append(unitName(in));
}

// The story's pieces: "{0}" stands for the quantity 0's length with its unit,
// in the order of the setup's quantities.
std::string fill(const char* text, const Setup& s, const std::string& sep) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
            const Quantity& q = s.quantities[static_cast<std::size_t>(p[1] - '0')];
            out += number(q.value, s.calc, q.unit, sep);
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

TaskStory storyFrom(const Setup& s, const char* text, const std::string& sep) {
    TaskStory t;
    t.ask = std::string("Gib a in ") + std::string(unitName(s.calc)) + " an.";
    t.story = fill(text, s, sep) + " " + t.ask;
    for (const Quantity& q : s.quantities) {
        const Segment seg = segmentOf(q.place, s.beyond);
        if (q.sought) {
            t.sought.push_back({'a', q.name, s.calc, seg});
        } else {
            const Extended v =
                q.value.value() * powerOfTen(unitExponent(s.calc) - unitExponent(q.unit));
            t.given.push_back({q.name, static_cast<double>(shownNumber(v)), q.unit, seg});
        }
    }
    return t;
}

bool everyGivenWrites(const Setup& s) {
    for (const Quantity& q : s.quantities)
        if (!threeDigits(q.value))
            return false;
    return true;
}

// --- Baum: a stick set up so that the tips of its shadow and the tree's
// coincide. Ray 1 the ground from the shadows' tip, ray 2 the sun's ray; the
// stick the inner parallel, the tree the outer. In metres.

struct BaumNumbers {
    std::int64_t H, t, G; // tree (m), stick (dm), tree's shadow (m)
};

// The shadows a tree of H and a stick of t dm allow: whole metres from 0.6 H
// to 2 H at which the stick's shadow is whole decimetres.
struct Multiples {
    std::int64_t first = 0, step = 1, count = 0;
};
Multiples multiplesIn(std::int64_t step, std::int64_t lo, std::int64_t hi) {
    Multiples m;
    m.step = step;
    m.first = ceilDiv(lo, step) * step;
    m.count = m.first > hi ? 0 : (hi - m.first) / step + 1;
    return m;
}

// A shadow as long as the tree is left out: under a sun at 45° the tree is as
// high as its shadow is long, and the task needs no theorem.
Multiples baumShadows(std::int64_t H, std::int64_t t) {
    Multiples m = multiplesIn(H / std::gcd(H, t), ceilDiv(3 * H, 5), 2 * H);
    --m.count; // H itself is always one of them
    return m;
}
std::int64_t baumShadow(const Multiples& m, std::int64_t H, std::int64_t i) {
    const std::int64_t G = m.first + i * m.step;
    return G >= H ? G + m.step : G;
}

std::optional<Setup> baumSetup(const TaskRecipe& r) {
    const std::int64_t H = 8 + r.values[0], t = 10 + r.values[1];
    const Multiples m = baumShadows(H, t);
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 28 || r.values[1] < 0 ||
        r.values[1] >= 11 || r.values[2] < 0 || r.values[2] >= m.count || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t G = baumShadow(m, H, r.values[2]);
    Setup s;
    s.f = Fraction::of(t, 10 * H);
    s.ray1 = G;
    s.par = H;
    s.ray2 = roundHalfEven(hypotenuse(G, H));
    s.shape1 = G;
    s.shapePar = H;
    s.shape2 = hypotenuse(G, H);
    s.drawn = clampedFactor(s.f, 0.3, 0.6);
    const Fraction stick = Fraction::of(t, 10), shadow = times(s.f, whole(G));
    const Fraction apart = minus(whole(G), shadow);
    s.quantities = {{ParInner, "Stab", LengthUnit::M, stick},
                    {Ray1Inner, "Schatten des Stabs", LengthUnit::M, shadow},
                    {Ray1Outer, "Abstand zwischen Stab und Baum", LengthUnit::M, apart},
                    {ParOuter, "Höhe des Baums", LengthUnit::M, whole(H)}};
    s.quantities[r.variant == 0 ? 3 : 2].sought = true;
    if (!everyGivenWrites(s))
        return std::nullopt;
    return s;
}

void baumDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(2);
    r.values[0] = random.draw(28);
    r.values[1] = random.draw(11);
    const Multiples m = baumShadows(8 + r.values[0], 10 + r.values[1]);
    r.values[2] = random.draw(static_cast<std::int32_t>(m.count));
}

const char* const kBaumTexts[] = {
    "Lena will wissen, wie hoch ein Baum ist. Sie stellt einen {0} langen Stab senkrecht so "
    "auf, dass die Spitze seines Schattens genau auf die Spitze des Baumschattens fällt. Der "
    "Schatten des Stabs ist {1} lang, und der Stab steht {2} vom Baum entfernt. Wie hoch ist der "
    "Baum (a)?",
    "Ein {3} hoher Baum wirft einen Schatten. Lena stellt einen {0} langen Stab senkrecht so "
    "auf, dass die Spitze seines Schattens genau auf die Spitze des Baumschattens fällt. Der "
    "Schatten des Stabs ist {1} lang. Wie weit steht der Stab vom Baum entfernt (a)?"};

// --- Laterne: a person in the light of a street lamp. Ray 1 the ground from
// the shadow's tip, ray 2 the light's ray over the head; the person the
// inner parallel, the lamp the outer. In metres.

// The whole distances G from the shadow's tip to the lamp (L m high) that
// give a person of h cm a shadow of whole centimetres, at least 0,5 m, and
// a distance to the lamp from 1 m to under 10 m.
std::vector<std::int64_t> laterneDistances(std::int64_t L, std::int64_t h) {
    std::vector<std::int64_t> out;
    for (std::int64_t G = 2; G <= 20; ++G) {
        // G = L puts the light at 45°: the shadow as long as the person is
        // tall, and the task needs no theorem.
        if ((h * G) % L != 0 || G == L)
            continue;
        const Fraction shadow = Fraction::of(h * G, 100 * L);
        const Fraction apart = minus(whole(G), shadow);
        if (shadow.num * 2 >= shadow.den && apart.num >= apart.den && apart.num < 10 * apart.den)
            out.push_back(G);
    }
    return out;
}

std::optional<Setup> laterneSetup(const TaskRecipe& r) {
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 5 || r.values[1] < 0 ||
        r.values[1] >= 10 || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t L = 4 + r.values[0], h = 150 + 5 * r.values[1];
    const std::vector<std::int64_t> distances = laterneDistances(L, h);
    if (r.values[2] < 0 || r.values[2] >= static_cast<std::int32_t>(distances.size()))
        return std::nullopt;
    const std::int64_t G = distances[static_cast<std::size_t>(r.values[2])];
    Setup s;
    s.f = Fraction::of(h, 100 * L);
    s.ray1 = G;
    s.par = L;
    s.ray2 = roundHalfEven(hypotenuse(G, L));
    s.shape1 = G;
    s.shapePar = L;
    s.shape2 = hypotenuse(G, L);
    s.drawn = clampedFactor(s.f, 0.3, 0.6);
    const Fraction shadow = times(s.f, whole(G));
    s.quantities = {{ParInner, "Größe von Max", LengthUnit::M, hundredths(h)},
                    {Ray1Inner, "Länge des Schattens", LengthUnit::M, shadow},
                    {Ray1Outer, "Abstand zur Laterne", LengthUnit::M, minus(whole(G), shadow)},
                    {ParOuter, "Höhe der Lampe", LengthUnit::M, whole(L)}};
    s.quantities[r.variant == 0 ? 3 : 1].sought = true;
    if (!everyGivenWrites(s))
        return std::nullopt;
    return s;
}

void laterneDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(2);
    std::vector<std::int64_t> distances;
    do {
        r.values[0] = random.draw(5);
        r.values[1] = random.draw(10);
        distances = laterneDistances(4 + r.values[0], 150 + 5 * r.values[1]);
    } while (distances.empty());
    r.values[2] = random.draw(static_cast<std::int32_t>(distances.size()));
}

const char* const kLaterneTexts[] = {
    "Max ist {0} groß. Abends steht er {2} von einer Straßenlaterne entfernt, und sein Schatten "
    "ist {1} lang. Wie hoch hängt die Lampe der Laterne (a)?",
    "Max ist {0} groß und steht abends {2} von einer Straßenlaterne entfernt, deren Lampe {3} "
    "hoch hängt. Wie lang ist sein Schatten (a)?"};

// --- Förster: a forester's triangle held at the eye, its long side aimed at
// the tree's top. Ray 1 the eye's level, ray 2 the aim; the triangle's upright
// leg the inner parallel, the tree above the eye's level the outer. In metres.

// The triangles' legs in cm: along the eye's level, upright.
constexpr std::int64_t kLegs[8][2] = {{30, 30}, {40, 40}, {50, 50}, {40, 20},
                                      {60, 30}, {40, 30}, {60, 40}, {30, 20}};

Multiples foersterDistances(std::int32_t legs) {
    const std::int64_t a = kLegs[legs][0], b = kLegs[legs][1];
    return multiplesIn(a / std::gcd(a, b), 12, 60);
}

std::optional<Setup> foersterSetup(const TaskRecipe& r) {
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 8 || r.values[3] != 0 ||
        r.values[2] != 0)
        return std::nullopt;
    const Multiples m = foersterDistances(r.values[0]);
    if (r.values[1] < 0 || r.values[1] >= m.count)
        return std::nullopt;
    const std::int64_t a = kLegs[r.values[0]][0], b = kLegs[r.values[0]][1];
    const std::int64_t G = m.first + r.values[1] * m.step; // eye to tree
    const std::int64_t H = G * b / a;
    Setup s;
    s.f = Fraction::of(a, 100 * G);
    s.ray1 = G;
    s.par = H;
    s.ray2 = roundHalfEven(hypotenuse(G, H));
    s.shape1 = G;
    s.shapePar = H;
    s.shape2 = hypotenuse(G, H);
    s.drawn = 0.3;
    s.quantities = {{Ray1Inner, "waagrechte Kathete", LengthUnit::Cm, hundredths(a)},
                    {ParInner, "senkrechte Kathete", LengthUnit::Cm, hundredths(b)},
                    {Ray1Outer, "Abstand zwischen Dreieck und Baum", LengthUnit::M,
                     minus(whole(G), hundredths(a))},
                    {ParOuter, "Höhe des Baums über der Augenhöhe", LengthUnit::M, whole(H)}};
    s.quantities[r.variant == 0 ? 3 : 2].sought = true;
    if (!everyGivenWrites(s))
        return std::nullopt;
    return s;
}

void foersterDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(2);
    r.values[0] = random.draw(8);
    r.values[1] = random.draw(static_cast<std::int32_t>(foersterDistances(r.values[0]).count));
}

const char* const kFoersterTexts[] = {
    "Eine Försterin hält ein Försterdreieck so vor ihr Auge, dass die {0} lange Kathete "
    "waagrecht liegt und die {1} lange senkrecht steht. Über die lange Seite sieht sie genau die "
    "Spitze einer Fichte. Vom Dreieck bis zum Stamm sind es {2}. Wie hoch ragt die Fichte über "
    "die Augenhöhe der Försterin hinaus (a)?",
    "Eine Fichte ragt {3} über die Augenhöhe einer Försterin hinaus. Die Försterin hält ein "
    "Försterdreieck so vor ihr Auge, dass die {0} lange Kathete waagrecht liegt und die {1} "
    "lange senkrecht steht. Wie weit vom Stamm entfernt muss das Dreieck sein, damit sie über die "
    "lange Seite genau die Spitze sieht (a)?"};

// --- Fluss: a river's width from stakes. Across (variants 0 and 2): Z on the
// bank, ray 1 the bank from A (opposite the tree T) through Z to C, ray 2 the
// line from T through Z to D; AT the width, CD upright to the bank beyond Z.
// Along (variant 1): Z is the tree, ray 1 from T through A on the bank to B,
// ray 2 through C and D, AC and BD along the bank. In metres.

struct FlussAcross {
    std::int64_t q, p, m, n; // the factor p/q, ZA = q m, the width q n
};

std::optional<FlussAcross> flussAcross(const TaskRecipe& r) {
    FlussAcross a;
    if (r.values[0] < 0 || r.values[0] >= 6)
        return std::nullopt;
    a.q = 3 + r.values[0];
    if (r.values[1] < 0 || r.values[1] >= a.q / 2)
        return std::nullopt;
    a.p = 1 + r.values[1];
    const std::int64_t mLo = ceilDiv(20, a.q), mHi = 90 / a.q;
    const std::int64_t nLo = ceilDiv(15, a.q), nHi = 200 / a.q;
    if (r.values[2] < 0 || r.values[2] > mHi - mLo || r.values[3] < 0 || r.values[3] > nHi - nLo)
        return std::nullopt;
    a.m = mLo + r.values[2];
    a.n = nLo + r.values[3];
    return a;
}

// Along: AB, BD - AC and AC; the width AB * AC / (BD - AC), whole, 15 to 200.
std::optional<std::int64_t> flussAlongWidth(const TaskRecipe& r) {
    if (r.values[0] < 0 || r.values[0] >= 21 || r.values[1] < 0 || r.values[1] >= 19 ||
        r.values[2] < 0 || r.values[2] >= 51 || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t ab = 5 + r.values[0], gap = 2 + r.values[1], ac = 10 + r.values[2];
    if ((ab * ac) % gap != 0 || ab * ac / gap < 15 || ab * ac / gap > 200)
        return std::nullopt;
    return ab * ac / gap;
}

std::optional<Setup> flussSetup(const TaskRecipe& r) {
    if (r.variant < 0 || r.variant > 2)
        return std::nullopt;
    Setup s;
    if (r.variant == 1) {
        const std::optional<std::int64_t> w = flussAlongWidth(r);
        if (!w)
            return std::nullopt;
        const std::int64_t ab = 5 + r.values[0], ac = 10 + r.values[2], bd = ac + 2 + r.values[1];
        s.f = Fraction::of(*w, *w + ab);
        s.ray1 = *w + ab;
        s.par = bd;
        s.shape1 = s.ray1;
        s.shapePar = clamped(bd, Extended(0.4) * s.ray1, Extended(1.0) * s.ray1);
        s.shape2 = hypotenuse(s.shape1, s.shapePar);
        s.ray2 = roundHalfEven(hypotenuse(s.ray1, bd));
        s.upright = Setup::Upright::Ray1Down;
        s.drawn = clampedFactor(s.f, 0.35, 0.7);
        s.quantities = {{Ray1Inner, "Breite des Flusses", LengthUnit::M, whole(*w), true},
                        {Ray1Outer, "Abstand der Pflöcke A und A'", LengthUnit::M, whole(ab)},
                        {ParInner, "Abstand der Pflöcke A und B", LengthUnit::M, whole(ac)},
                        {ParOuter, "Abstand der Pflöcke A' und B'", LengthUnit::M, whole(bd)}};
    } else {
        const std::optional<FlussAcross> a = flussAcross(r);
        if (!a)
            return std::nullopt;
        s.beyond = true;
        s.f = Fraction::of(a->p, a->q);
        s.ray1 = a->q * a->m;
        s.par = a->q * a->n;
        s.shape1 = s.ray1;
        s.shapePar = clamped(s.par, Extended(0.6) * s.ray1, Extended(1.6) * s.ray1);
        s.shape2 = hypotenuse(s.shape1, s.shapePar);
        s.ray2 = roundHalfEven(hypotenuse(s.ray1, s.par));
        s.drawn = clampedFactor(s.f, 0.35, 0.6);
        s.quantities = {
            {Ray1Outer, "Abstand der Pflöcke A und Z", LengthUnit::M, whole(s.ray1)},
            {Ray1Inner, "Abstand der Pflöcke Z und A*", LengthUnit::M, whole(a->p * a->m)},
            {ParInner, "Abstand der Pflöcke A* und B*", LengthUnit::M, whole(a->p * a->n)},
            {ParOuter, "Breite des Flusses", LengthUnit::M, whole(s.par)}};
        s.quantities[r.variant == 0 ? 3 : 2].sought = true;
    }
    if (!everyGivenWrites(s))
        return std::nullopt;
    return s;
}

void flussDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(3);
    if (r.variant == 1) {
        do {
            r.values[0] = random.draw(21);
            r.values[1] = random.draw(19);
            r.values[2] = random.draw(51);
        } while (!flussAlongWidth(r));
        return;
    }
    r.values[0] = random.draw(6);
    const std::int32_t q = 3 + r.values[0];
    r.values[1] = random.draw(q / 2);
    r.values[2] = random.draw(static_cast<std::int32_t>(90 / q - ceilDiv(20, q) + 1));
    r.values[3] = random.draw(static_cast<std::int32_t>(200 / q - ceilDiv(15, q) + 1));
}

// The points by the figure's names, as the steps and hints write them.
const char* const kFlussTexts[] = {
    "Genau gegenüber einem Baum B am anderen Ufer schlägt Jonas am Ufer den Pflock A ein. Er "
    "geht {0} am Ufer entlang bis zum Pflock Z und in derselben Richtung noch {1} weiter bis "
    "A*. Von A* aus geht er senkrecht vom Ufer weg, bis er bei B* den Pflock Z und den Baum "
    "auf einer Linie sieht; A*B* ist {2} lang. Wie breit ist der Fluss (a)?",
    "Ein Baum Z steht genau am anderen Ufer eines Flusses. Jonas schlägt am diesseitigen Ufer "
    "den Pflock A genau gegenüber ein und {1} dahinter, in derselben Richtung vom Ufer weg, den "
    "Pflock A'. Dann setzt er die Pflöcke B und B' so, dass AB und A'B' parallel zum Ufer "
    "liegen und B und B' mit dem Baum auf einer Linie: AB ist {2} lang, A'B' {3}. Wie breit "
    "ist der Fluss (a)?",
    "Laut Karte ist ein Fluss {3} breit. Jonas will das prüfen. Genau gegenüber einem Baum B "
    "am anderen Ufer schlägt er am Ufer den Pflock A ein, geht {0} am Ufer entlang bis zum "
    "Pflock Z und in derselben Richtung noch {1} weiter bis A*. Wie weit muss er von A* aus "
    "senkrecht vom Ufer weggehen, bis er Z und den Baum auf einer Linie sieht, wenn die Karte "
    "stimmt (a)?"};

// --- Daumen: the thumb jump. Z the thumb, ray 1 the line from one eye over
// the thumb to the far thing, ray 2 from the other eye; the eyes the inner
// parallel beyond the thumb, the jump the outer one. In metres.

struct DaumenNumbers {
    std::int64_t eyes, arm, stepD, stepJ, mLo, mHi; // eyes in mm, arm in cm
};

DaumenNumbers daumenNumbers(std::int32_t eyes, std::int32_t arm) {
    DaumenNumbers d;
    d.eyes = 60 + eyes;
    d.arm = 55 + arm;
    const std::int64_t g = std::gcd(10 * d.arm, d.eyes);
    d.stepD = 10 * d.arm / g; // distance in m, jump stepJ m for every stepD m
    d.stepJ = d.eyes / g;
    d.mLo = std::max<std::int64_t>(ceilDiv(20, d.stepD), ceilDiv(2, d.stepJ));
    d.mHi = 999 / d.stepD;
    return d;
}

std::optional<Setup> daumenSetup(const TaskRecipe& r) {
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 11 || r.values[1] < 0 ||
        r.values[1] >= 21 || r.values[3] != 0)
        return std::nullopt;
    const DaumenNumbers d = daumenNumbers(r.values[0], r.values[1]);
    if (r.values[2] < 0 || r.values[2] > d.mHi - d.mLo)
        return std::nullopt;
    const std::int64_t m = d.mLo + r.values[2];
    const std::int64_t D = m * d.stepD, J = m * d.stepJ;
    Setup s;
    s.beyond = true;
    s.f = Fraction::of(d.arm, 100 * D);
    s.ray1 = D;
    s.ray2 = D;
    s.par = J;
    s.shape1 = 1;
    s.shape2 = 1;
    s.shapePar = Extended(0.36);
    s.upright = Setup::Upright::RaysUp;
    s.drawn = 0.45;
    s.quantities = {
        {Ray1Inner, "Abstand zwischen Auge und Daumen", LengthUnit::Cm, hundredths(d.arm)},
        {ParInner, "Augenabstand", LengthUnit::Cm, Fraction::of(d.eyes, 1000)},
        {ParOuter, "Länge der Scheune", LengthUnit::M, whole(J)},
        {Ray1Outer, "Entfernung der Scheune vom Daumen", LengthUnit::M, whole(D)}};
    s.quantities[r.variant == 0 ? 3 : 2].sought = true;
    if (!everyGivenWrites(s))
        return std::nullopt;
    return s;
}

void daumenDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(2);
    DaumenNumbers d;
    do {
        r.values[0] = random.draw(11);
        r.values[1] = random.draw(21);
        d = daumenNumbers(r.values[0], r.values[1]);
    } while (d.mLo > d.mHi);
    r.values[2] = random.draw(static_cast<std::int32_t>(d.mHi - d.mLo + 1));
}

const char* const kDaumenTexts[] = {
    "Daumensprung: Mia hält den Daumen am ausgestreckten Arm vor sich und schaut abwechselnd "
    "mit dem linken und dem rechten Auge. Der Daumen springt dabei genau über eine {2} lange "
    "Scheune in der Ferne. Vom Auge bis zum Daumen sind es {0}, und ihre Augen sind {1} "
    "voneinander entfernt. Wie weit ist die Scheune vom Daumen entfernt (a)?",
    "Daumensprung: Eine Scheune ist laut Karte {3} von Mias Daumen entfernt. Mia hält den Daumen "
    "am ausgestreckten Arm vor sich und schaut abwechselnd mit dem linken und dem rechten Auge; "
    "der Daumen springt dabei genau über die ganze Scheune. Vom Auge bis zum Daumen sind es {0}, "
    "und ihre Augen sind {1} voneinander entfernt. Wie lang ist die Scheune (a)?"};

// --- Lochkamera: the pinhole camera. Z the hole, ray 1 the axis from the
// thing's foot through the hole to the back wall, ray 2 from its top to the
// image's; the image the inner parallel beyond the hole, the thing the outer
// one. In centimetres.

struct CameraNumbers {
    std::int64_t G, g, b; // height, distance, depth, in cm
};

CameraNumbers cameraNumbers(const TaskRecipe& r) {
    return {10 * (15 + r.values[0]), 50 * (4 + r.values[1]), 10 + r.values[2]};
}

// A thing at least twice as far from the hole as it is high, and an image
// from 0,5 cm to 15 cm that writes exactly.
bool cameraImageWrites(const CameraNumbers& c) {
    const Fraction image = Fraction::of(c.b * c.G, c.g);
    return 2 * c.G <= c.g && threeDigits(image) && image.num * 2 >= image.den &&
           image.num <= 15 * image.den;
}

std::optional<Setup> lochkameraSetup(const TaskRecipe& r) {
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 81 || r.values[1] < 0 ||
        r.values[1] >= 16 || r.values[2] < 0 || r.values[2] >= 31 || r.values[3] != 0)
        return std::nullopt;
    const CameraNumbers c = cameraNumbers(r);
    if (!cameraImageWrites(c))
        return std::nullopt;
    Setup s;
    s.beyond = true;
    s.calc = LengthUnit::Cm;
    s.f = Fraction::of(c.b, c.g);
    s.ray1 = c.g;
    s.par = c.G;
    s.ray2 = roundHalfEven(hypotenuse(c.g, c.G));
    s.shape1 = c.g;
    s.shapePar = clamped(c.G, Extended(0.3) * c.g, Extended(1.2) * c.g);
    s.shape2 = hypotenuse(s.shape1, s.shapePar);
    s.drawn = clampedFactor(s.f, 0.3, 0.5);
    const bool person = c.G <= 200;
    s.quantities = {
        {ParOuter, person ? "Größe der Person" : "Höhe des Baums", LengthUnit::M, whole(c.G)},
        {Ray1Outer, "Abstand zum Loch", LengthUnit::M, whole(c.g)},
        {Ray1Inner, "Tiefe der Kamera", LengthUnit::Cm, whole(c.b)},
        {ParInner, "Höhe des Bildes", LengthUnit::Cm, Fraction::of(c.b * c.G, c.g)}};
    s.quantities[r.variant == 0 ? 3 : 0].sought = true;
    if (!everyGivenWrites(s))
        return std::nullopt;
    return s;
}

void lochkameraDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(2);
    do {
        r.values[0] = random.draw(81);
        r.values[1] = random.draw(16);
        r.values[2] = random.draw(31);
    } while (!cameraImageWrites(cameraNumbers(r)));
}

const char* const kLochkameraTexts[][2] = {
    {"Eine Lochkamera ist ein Kasten mit einem kleinen Loch vorn; auf seiner Rückwand entsteht "
     "ein umgedrehtes Bild. Die Kamera ist {2} tief. Eine {0} große Person steht {1} vor dem "
     "Loch. Wie hoch ist ihr Bild auf der Rückwand (a)?",
     "Mit einer {2} tiefen Lochkamera fotografiert Ben eine Person, die {1} vor dem Loch steht. "
     "Ihr umgedrehtes Bild auf der Rückwand ist {3} hoch. Wie groß ist die Person (a)?"},
    {"Eine Lochkamera ist ein Kasten mit einem kleinen Loch vorn; auf seiner Rückwand entsteht "
     "ein umgedrehtes Bild. Die Kamera ist {2} tief. Ein {0} hoher Baum steht {1} vor dem Loch. "
     "Wie hoch ist sein Bild auf der Rückwand (a)?",
     "Mit einer {2} tiefen Lochkamera fotografiert Ben einen Baum, der {1} vor dem Loch steht. "
     "Sein umgedrehtes Bild auf der Rückwand ist {3} hoch. Wie hoch ist der Baum (a)?"}};

const char* baumText(const TaskRecipe& r) {
    return kBaumTexts[r.variant];
}
const char* laterneText(const TaskRecipe& r) {
    return kLaterneTexts[r.variant];
}
const char* foersterText(const TaskRecipe& r) {
    return kFoersterTexts[r.variant];
}
const char* flussText(const TaskRecipe& r) {
    return kFlussTexts[r.variant];
}
const char* daumenText(const TaskRecipe& r) {
    return kDaumenTexts[r.variant];
}
const char* lochkameraText(const TaskRecipe& r) {
    return kLochkameraTexts[cameraNumbers(r).G <= 200 ? 0 : 1][r.variant];
}

// The rules of one context from its setup and its texts, with its draws and
// its sketch.
template <std::optional<Setup> (*SetupOf)(const TaskRecipe&),
          const char* (*TextOf)(const TaskRecipe&)>
struct Context {
    static Setup checked(const TaskRecipe& r) {
        std::optional<Setup> s = SetupOf(r);
        if (!s)
            throw std::invalid_argument("Sachaufgabe mit unmöglichen Zahlen");
        return *s;
    }
    static std::unique_ptr<TTriangle> build(const TaskRecipe& r, bool turned) {
        return figureOf(checked(r), turned);
    }
    static bool valid(const TaskRecipe& r) { return SetupOf(r).has_value(); }
    static TaskStory tell(const TaskRecipe& r, const std::string& sep) {
        return storyFrom(checked(r), TextOf(r), sep);
    }
    static constexpr KindRules rules(void (*draw)(TaskRecipe&, RandomSource&),
                                     void (*sketch)(const TTriangle&, DrawingSurface&),
                                     std::array<std::int32_t, 5> radices) {
        return {draw, build, tell, valid, sketch, radices};
    }
};

} // namespace

const KindRules kBaumRules =
    Context<baumSetup, baumText>::rules(baumDraw, sketchBaum, {2, 28, 11, 50, 0});
const KindRules kFlussRules =
    Context<flussSetup, flussText>::rules(flussDraw, sketchFluss, {3, 21, 19, 51, 62});
const KindRules kFoersterRules =
    Context<foersterSetup, foersterText>::rules(foersterDraw, sketchFoerster, {2, 8, 49, 0, 0});
const KindRules kDaumenRules =
    Context<daumenSetup, daumenText>::rules(daumenDraw, sketchDaumen, {2, 11, 21, 125, 0});
const KindRules kLochkameraRules = Context<lochkameraSetup, lochkameraText>::rules(
    lochkameraDraw, sketchLochkamera, {2, 81, 16, 31, 0});
const KindRules kLaterneRules =
    Context<laterneSetup, laterneText>::rules(laterneDraw, sketchLaterne, {2, 5, 10, 19, 0});

} // namespace strahlen
