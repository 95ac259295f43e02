#include "ttriangle.h"

#include "number_text.h"
#include "reals.h"
#include "segments.h"
#include "whole_degrees.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace strahlen {

TTriangle::TTriangle(std::int32_t length, DrawingSurface* canvas) : cv(canvas) {
    nbeam = 1;
    beam[1] = length;
    pt[1] = {10 * length, 0};
    nfactor = 1;
    factor[0] = 0;
    factor[1] = 1;
}

RayEnd newRayEnd(std::int32_t c, std::int32_t a, std::int32_t b) {
    // Law of cosines: x is the new end's projection onto the newest ray.
    const std::int32_t N = c * c + a * a - b * b;
    const double x = static_cast<double>(Extended(N) * 0.5 / c);
    const double y = static_cast<double>(squareRoot(Extended(a) * a - Extended(x) * x));
    return {x, y};
}

Extended newRayDegrees(RayEnd end) {
    // The arctangent is the platform's; it only decides the whole degrees that
    // addbeam turns by, and no angle that the generator can build lies near
    // enough to a half degree for its last bit to matter (a test checks this).
    double theta;
    if (end.x != 0)
        theta = static_cast<double>(arcTangent(Extended(end.y) / end.x));
    else
        theta = static_cast<double>(kPi / 2); // right angle: no division
    if (theta < 0)
        theta = static_cast<double>(Extended(theta) + kPi); // obtuse
    return Extended(theta) * kInvPi * 180;
}

void TTriangle::addbeamLengths(std::int32_t a, std::int32_t b) {
    const std::int32_t n = nbeam;
    dist[n] = b;
    nbeam = n + 1;
    beam[n + 1] = a;
}

void TTriangle::addbeam(std::int32_t a, std::int32_t b) {
    const std::int32_t c = beam[nbeam];
    addbeamLengths(a, b);
    const RayEnd end = newRayEnd(c, a, b);
    pt[nbeam] = {roundHalfEven(Extended(10) * end.x), roundHalfEven(Extended(10) * end.y)};
    turn(roundHalfEven(newRayDegrees(end)));
}

void TTriangle::addfactor(double f) {
    std::int32_t i = nfactor;
    while (i >= 0 && factor[i] > f) {
        factor[i + 1] = factor[i];
        --i;
    }
    factor[i + 1] = f;
    ++nfactor;
}

void TTriangle::turn(std::int32_t d) {
    const CosSin cs = cosSinOfDegrees(d);
    const double C = cs.C;
    const double S = cs.S;
    for (std::int32_t i = 0; i <= nbeam; ++i) {
        const Extended dx = pt[i].x - pos.x;
        const Extended dy = pt[i].y - pos.y;
        pt[i].x = roundHalfEven(Extended(C) * dx + Extended(S) * dy) + pos.x;
        pt[i].y = roundHalfEven(Extended(-S) * dx + Extended(C) * dy) + pos.y;
    }
}

void TTriangle::moveto(std::int32_t x, std::int32_t y) {
    for (std::int32_t i = 0; i <= nbeam; ++i) {
        pt[i].x += x - pos.x;
        pt[i].y += y - pos.y;
    }
    pos = {x, y};
}

void TTriangle::aufgabe(std::int32_t rows, std::int32_t cols, std::int32_t n,
                        RandomSource& random) {
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            lbl[r][c] = 'M';
    if (n <= 0)
        return;
    if (rows < 2 || rows > 5 || cols < 2 || cols > 5)
        throw std::invalid_argument("aufgabe: der Block " + std::to_string(rows) + " × " +
                                    std::to_string(cols) + " liegt außerhalb von 2..5 × 2..5");

    IndexedArray<std::int32_t, 1, 5> rowBudget;
    IndexedArray<std::int32_t, 1, 5> colBudget;
    for (int i = 1; i <= 5; ++i) {
        rowBudget[i] = cols;
        colBudget[i] = rows;
    }
    const auto acceptable = [&](int r, int c) {
        return lbl[r][c] == 'M' && rowBudget[r] > 1 && colBudget[c] > 1;
    };

    for (std::int32_t t = 1; t <= n; ++t) {
        // A dead end would otherwise draw for ever. The check draws nothing, so
        // it cannot change a request that can be completed.
        bool any = false;
        for (int r = 1; r <= rows && !any; ++r)
            for (int c = 1; c <= cols && !any; ++c)
                any = acceptable(r, c);
        if (!any)
            throw std::logic_error("aufgabe: kein Feld mehr frei für die Unbekannte " +
                                   std::to_string(t) + " von " + std::to_string(n));
        for (;;) {
            const std::int32_t c = random.draw(cols) + 1; // column before row
            const std::int32_t r = random.draw(rows) + 1;
            if (!acceptable(r, c))
                continue;
            --rowBudget[r];
            --colBudget[c];
            lbl[r][c] = static_cast<char>('a' + t - 1);
            break;
        }
    }
}

TPoint TTriangle::rayPoint(std::int32_t k, double f) const {
    const std::int32_t dx = pt[k].x - pt[0].x;
    const std::int32_t dy = pt[k].y - pt[0].y;
    return {roundHalfEven(Extended(f) * dx + pt[0].x), roundHalfEven(Extended(f) * dy + pt[0].y)};
}

PixelRect TTriangle::bounds() const {
    std::int32_t minX = pt[0].x, maxX = pt[0].x, minY = pt[0].y, maxY = pt[0].y;
    const auto take = [&](TPoint p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (std::int32_t k = 1; k <= nbeam; ++k) {
        take(pt[k]);
        if (factor[0] < 0)
            take(rayPoint(k, placeOf(0)));
    }
    if (schematic) {
        // Room for the sketch's things beyond the points: a crown, the sun.
        const std::int32_t room = std::max(maxX - minX, maxY - minY) / 8;
        minX -= room;
        minY -= room;
        maxX += room;
        maxY += room;
    }
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

std::int32_t TTriangle::zeroIndex() const {
    for (std::int32_t j = 0; j <= nfactor; ++j)
        if (factor[j] == 0)
            return j;
    throw std::invalid_argument("Figur ohne Zentrum");
}

void TTriangle::fitto(std::int32_t W, std::int32_t H) {
    const PixelRect b = bounds();
    const std::int32_t spanX = b.w - 1;
    const std::int32_t spanY = b.h - 1;
    // Only a degenerate figure has a flat box; the arithmetic would fault here.
    if (spanX == 0 || spanY == 0)
        throw std::domain_error("Division durch Null");
    const double sx = static_cast<double>(Extended(W) / spanX);
    const double sy = static_cast<double>(Extended(H) / spanY);
    const double s = sy < sx ? sy : sx;
    for (std::int32_t k = 0; k <= nbeam; ++k) {
        pt[k].x = roundHalfEven(Extended(s) * (pt[k].x - b.x)) + 20;
        pt[k].y = roundHalfEven(Extended(s) * (pt[k].y - b.y)) + 20;
    }
}

namespace {

// How far a whole ray's dimension line stands off its ray, at 100 %: clear of
// a ground's hatching.
constexpr std::int32_t kDimensionOffset = 10;

} // namespace

void TTriangle::show() {
    strahlen();
    parallelen();
    // A ray labelled as a whole gets its dimension line, with a tick at
    // either end.
    for (std::int32_t k = 1; k <= nbeam; ++k) {
        if (wholeRay[k] == 0)
            continue;
        const auto [A, B] = segmentEnds(*this, Segment::rayPiece(k, zeroIndex(), nfactor));
        // Plain names, which a lambda may capture (structured bindings not everywhere).
        const std::pair<double, double> n = outwards(k);
        const double nx = n.first, ny = n.second;
        const double off = cv->scaled(kDimensionOffset), tick = cv->scaled(3);
        const auto at = [&](TPoint p, double d) {
            return TPoint{static_cast<std::int32_t>(std::lround(p.x + nx * d)),
                          static_cast<std::int32_t>(std::lround(p.y + ny * d))};
        };
        const TPoint line[2] = {at(A, off), at(B, off)};
        cv->polyline(line);
        for (const TPoint& p : {A, B}) {
            const TPoint end[2] = {at(p, off - tick), at(p, off + tick)};
            cv->polyline(end);
        }
    }
}

std::pair<double, double> TTriangle::outwards(std::int32_t k) const {
    const double dx = pt[k].x - pt[0].x, dy = pt[k].y - pt[0].y;
    const double len = std::max(1.0, std::hypot(dx, dy));
    double nx = -dy / len, ny = dx / len;
    const TPoint other = pt[k == 1 ? 2 : k - 1];
    if (nx * (other.x - pt[0].x) + ny * (other.y - pt[0].y) > 0) {
        nx = -nx;
        ny = -ny;
    }
    return {nx, ny};
}

std::pair<TPoint, TPoint> TTriangle::rayLine(std::int32_t k) const {
    const TPoint c = pt[0];
    const std::int32_t dx = pt[k].x - c.x;
    const std::int32_t dy = pt[k].y - c.y;
    // Rays overshoot the outermost parallel by a fifth of their length.
    const TPoint end{roundHalfEven(dx * kOnePointTwo + c.x),
                     roundHalfEven(dy * kOnePointTwo + c.y)};
    TPoint start = c;
    if (factor[0] < 0) {
        const Extended g = placeOf(0) * kOnePointTwo;
        start = {roundHalfEven(g * dx + c.x), roundHalfEven(g * dy + c.y)};
    }
    return {end, start};
}

void TTriangle::strahlen() {
    for (std::int32_t k = 1; k <= nbeam; ++k) {
        const auto [end, start] = rayLine(k);
        const TPoint line[2] = {end, start};
        cv->polyline(line);
    }
}

void TTriangle::parallelen() {
    for (std::int32_t j = 0; j <= nfactor; ++j) {
        if (factor[j] == 0)
            continue; // the centre, not a parallel
        TPoint crossing[5];
        for (std::int32_t k = 1; k <= nbeam; ++k)
            crossing[k - 1] = rayPoint(k, placeOf(j));
        cv->polyline(std::span<const TPoint>(crossing, static_cast<std::size_t>(nbeam)));
        for (std::int32_t k = 1; k <= nbeam; ++k)
            punkt(crossing[k - 1]);
        punkt(pt[0]);
    }
}

void TTriangle::punkt(TPoint P) {
    const std::int32_t r = cv->scaled(2); // 2 at 100 %: a 5 by 5 marker
    cv->rectangle(P.x - r, P.y - r, P.x + r + 1, P.y + r + 1);
}

PixelRect TTriangle::beschrifte(TPoint A, TPoint B, const std::string& text) {
    const std::int32_t w = cv->textWidth(text);
    const std::int32_t h = cv->textHeight(text);
    // Integer division truncates toward zero, as the layout expects (-3 / 2 == -1).
    const PixelRect box{(A.x + B.x - w) / 2, (A.y + B.y - h) / 2, w, h};
    cv->textOut(box.x, box.y, text);
    return box;
}

std::string TTriangle::strahlabschnitt(std::int32_t k, std::int32_t j, char code,
                                       WrittenLabel* written) {
    const Segment s = Segment::rayPiece(k, j - 1, j);
    const auto [A, B] = labelEnds(*this, s);
    return label(A, B, segmentLength(*this, s), code, unit[j][k], written);
}

std::string TTriangle::parallelenabschnitt(std::int32_t j, std::int32_t k, char code,
                                           WrittenLabel* written) {
    if (factor[j] == 0)
        return {};
    const Segment s = Segment::parallelPiece(j, k);
    const auto [A, B] = labelEnds(*this, s);
    const std::int32_t zero = zeroIndex();
    return label(A, B, segmentLength(*this, s), code, unit[j < zero ? j + 1 : j][nbeam + k],
                 written);
}

std::string TTriangle::ganzerStrahl(std::int32_t k, WrittenLabel* written) {
    const Segment s = Segment::rayPiece(k, zeroIndex(), nfactor);
    const auto [A, B] = labelEnds(*this, s);
    const char code = wholeRay[k];
    const Extended length = segmentLength(*this, s);
    const std::string shown =
        code == 'M' ? lengthText(length, calcUnit, wholeUnit[k], separator) : std::string(1, code);
    // Beyond the dimension line, by half the box across the ray and a gap.
    const auto [nx, ny] = outwards(k);
    const double away =
        (std::abs(nx) * cv->textWidth(shown) + std::abs(ny) * cv->textHeight(shown)) / 2 +
        cv->scaled(kDimensionOffset + 3);
    const auto x = static_cast<std::int32_t>(std::lround(nx * away));
    const auto y = static_cast<std::int32_t>(std::lround(ny * away));
    return label({A.x + x, A.y + y}, {B.x + x, B.y + y}, length, code, wholeUnit[k], written);
}

std::string lengthText(Extended length, LengthUnit calc, LengthUnit in,
                       const std::string& separator) {
    if (in == LengthUnit::None)
        return numberText(length, separator);
    return numberText(length * powerOfTen(unitExponent(calc) - unitExponent(in)), separator)
        .append(" ")
        .append(unitName(in));
}

std::string TTriangle::label(TPoint A, TPoint B, Extended length, char code, LengthUnit in,
                             WrittenLabel* written) {
    std::string number = lengthText(length, calcUnit, in, separator);
    std::string piece;
    std::string shown;
    if (code >= 'a' && code <= 'd') {
        shown = std::string(1, code);
        piece = shown + "=" + number + "; ";
    } else if (code == 'M') {
        shown = number;
    } else {
        shown = std::string(1, code);
    }
    if (shown != " ") {
        const PixelRect box = beschrifte(A, B, shown);
        if (written != nullptr) {
            written->text = std::move(shown);
            written->box = box;
        }
    }
    return piece;
}

} // namespace strahlen
