/*
 * Turns a word problem's Setup into the figure that is drawn and the story that is read. A context
 * fills the Setup, partly through rightTriangle and multiplesIn, and passes it through
 * ifEveryGivenWrites, which rejects numbers that don't write exactly. From an accepted one,
 * figureOf builds the triangle and storyFrom the text. Both walk the same quantities, so a place
 * must mean the same in cellOf and segmentOf.
 */
#include "exercise/kinds/word_context.h"

#include "figure/number_text.h"

namespace strahlen::wordproblem {

bool threeDigits(const Fraction& v) {
    if (v.num <= 0 || v.num >= 1000 * v.den)
        return false;
    // The first power of ten that makes the value whole decides: 5/4 gives 125 and passes, 61/8
    // gives 7625 and fails, 1/3 never becomes whole. The product is widened because the numerator
    // grows up to a millionfold.
    Int128 scale = 1;
    for (int k = 0; k <= 6; ++k, scale *= 10)
        if (static_cast<Int128>(v.num) * scale % v.den == 0)
            return static_cast<Int128>(v.num) * scale / v.den < 1000;
    return false;
}

// Row 1 holds the inner pieces and row 2 the outer ones; columns 1 and 2 are the rays, column 3
// the parallels.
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
    case Ray1Whole: // not a cell of the grid (TTriangle::wholeRay)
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
        // Beyond the centre the inner parallel comes first and the centre second, so its index
        // drops from 1 to 0. The ray pieces keep their indices, and the outer parallel stays at 2.
        return Segment::parallelPiece(beyond ? 0 : 1, 1);
    case Ray1Whole:
        return Segment::rayPiece(1, 0, 2);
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
    // The remainder of a negative number is negative in C++, so a full turn is added: Ray1Down at
    // 60 degrees gives -150, stored as 210.
    return ((d % 360) + 360) % 360;
}

std::unique_ptr<TTriangle> figureOf(const Setup& s, bool turned) {
    // Ray 1 is always drawn 1000 long and the other sides follow in proportion: a 6, 8, 10
    // triangle becomes 1000, 1333 and 1667.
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
        // A whole ray has no cell; cellOf would put its label on the outer parallel.
        if (q.place == Ray1Whole) {
            fig->wholeRay[1] = q.sought ? 'a' : 'M';
            fig->wholeUnit[1] = q.unit;
            continue;
        }
        const Cell c = cellOf(q.place);
        fig->lbl[c.row][c.col] = q.sought ? 'a' : 'M';
        fig->unit[c.row][c.col] = q.unit; // the sought asked in its own unit
    }
    fig->calcUnit = s.calc;
    fig->schematic = true;
    for (int j = 0; j <= fig->nfactor; ++j)
        fig->drawnAt[j] = fig->factor[j];
    // Only the inner parallel moves to its drawn place; its true factor stays in factor for the
    // reckoning.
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
            // The index is not checked, so a text may name only quantities its setup has, and
            // naming the sought one would print the answer.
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
    LengthUnit asked = s.calc;
    for (const Quantity& q : s.quantities)
        if (q.sought)
            asked = q.unit;
    t.ask = std::string("Gib a in ") + std::string(unitName(asked)) + " an.";
    // The request must stay at the very end: FigureTask::quiz cuts ask.size() characters off the
    // story to replace it.
    t.story = fill(text, s, sep) + " " + t.ask;
    for (const Quantity& q : s.quantities) {
        const Segment seg = segmentOf(q.place, s.beyond);
        if (q.sought) {
            t.sought.push_back({'a', q.name, q.unit, seg});
        } else {
            const Extended v =
                q.value.value() * powerOfTen(unitExponent(s.calc) - unitExponent(q.unit));
            t.given.push_back({q.name, static_cast<double>(shownNumber(v)), q.unit, seg});
        }
    }
    return t;
}

std::optional<Setup> ifEveryGivenWrites(Setup s) {
    // In the unit the steps reckon in and in the one the story writes it in.
    for (const Quantity& q : s.quantities) {
        // The sought length is held to this too, and zero or negative lengths fail here.
        if (!threeDigits(q.value))
            return std::nullopt;
        const std::int32_t shift = unitExponent(s.calc) - unitExponent(q.unit);
        // Shifted as a fraction, so no rounding can hide a digit: 12.5 m passes in metres but
        // fails as 1250 cm.
        Fraction written = q.value;
        for (std::int32_t k = 0; k < shift; ++k)
            written = times(written, whole(10));
        for (std::int32_t k = 0; k > shift; --k)
            written = Fraction::of(written.num, written.den * 10);
        if (!threeDigits(written))
            return std::nullopt;
    }
    return s;
}

void rightTriangle(Setup& s, std::int64_t ground, std::int64_t height) {
    s.ray1 = ground;
    s.par = height;
    // Only the stored length is rounded; shape2 keeps the exact hypotenuse, so the drawn angle
    // stays right.
    s.ray2 = roundHalfEven(hypotenuse(ground, height));
    s.shape1 = ground;
    s.shapePar = height;
    s.shape2 = hypotenuse(ground, height);
}

Multiples multiplesIn(std::int64_t step, std::int64_t lo, std::int64_t hi) {
    Multiples m;
    m.step = step;
    // For step 4 from 5 to 16 the first is 8 and the count 3 (8, 12, 16); up to 7 the count is 0.
    // The step must be positive.
    m.first = ceilDiv(lo, step) * step;
    m.count = m.first > hi ? 0 : (hi - m.first) / step + 1;
    return m;
}

} // namespace strahlen::wordproblem
