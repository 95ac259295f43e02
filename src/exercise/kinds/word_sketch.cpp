// The word problems' sketches: the context's things drawn schematically onto
// the fitted figure, in lines and a few shapes, through the figure's surface,
// so that the window, the sheets, the pictures and the page draw the same.

#include "exercise/kinds/word_problems.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace strahlen {

namespace {

constexpr std::uint32_t kGreen = 0xff2e7d32;
constexpr std::uint32_t kBrown = 0xff795548;
constexpr std::uint32_t kWater = 0xff64b5f6;
constexpr std::uint32_t kGrey = 0xff616161;
constexpr std::uint32_t kSun = 0xfff9a825;
constexpr std::uint32_t kBarn = 0xffb71c1c;
constexpr std::uint32_t kSlate = 0xff37474f;
constexpr std::uint32_t kRodWhite = 0xffbdbdbd;

struct P {
    double x = 0, y = 0;
};
P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
P operator*(P a, double k) {
    return {a.x * k, a.y * k};
}
double length(P a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
P unit(P a) {
    const double l = length(a);
    return l > 0 ? a * (1 / l) : P{0, 0};
}
P across(P a) { // a turned by a right angle
    return {-a.y, a.x};
}

// Halves up, in arithmetic that every platform does alike.
TPoint px(P p) {
    return {static_cast<std::int32_t>(std::floor(p.x + 0.5)),
            static_cast<std::int32_t>(std::floor(p.y + 0.5))};
}

class Sketch {
public:
    Sketch(const TTriangle& fig, DrawingSurface& s) : fig_(fig), s_(s) {}

    // The point of ray k at factor index j as drawn.
    P at(int k, int j) const {
        const TPoint t = fig_.rayPoint(k, fig_.placeOf(j));
        return {static_cast<double>(t.x), static_cast<double>(t.y)};
    }
    P centre() const {
        return {static_cast<double>(fig_.pt[0].x), static_cast<double>(fig_.pt[0].y)};
    }
    int inner() const { return fig_.factor[0] < 0 ? 0 : 1; }
    // The surface's pixels for n at its scale, and a text's width on it.
    double scaled(int n) const { return s_.scaled(n); }
    double textWidth(const std::string& text) const { return s_.textWidth(text); }
    double textHeight(const std::string& text) const { return s_.textHeight(text); }

    void line(std::uint32_t colour, int width, std::vector<P> points) {
        std::vector<TPoint> out;
        out.reserve(points.size());
        for (const P& p : points)
            out.push_back(px(p));
        const PenScope pen(s_, Pen{colour, width}, s_.scale());
        s_.polyline(out);
    }
    // A closed outline of sixteen corners.
    void circle(std::uint32_t colour, int width, P c, double r) {
        static constexpr double kCos[16] = {
            1,  0.92388,  0.70711,  0.38268,  0, -0.38268, -0.70711, -0.92388,
            -1, -0.92388, -0.70711, -0.38268, 0, 0.38268,  0.70711,  0.92388};
        std::vector<P> pts;
        for (int i = 0; i <= 16; ++i)
            pts.push_back(c + P{kCos[i % 16], kCos[(i + 12) % 16]} * r);
        line(colour, width, pts);
    }
    // Ground from a to b, hatched on the side of down.
    void ground(P a, P b, P down) {
        line(kBrown, 1, {a, b});
        const P u = unit(b - a);
        const double len = length(b - a);
        const P d = unit(down) * 6;
        // About thirty strokes, however long: each is a line to keep clear of.
        const double step = std::max(10.0, len / 30);
        for (double t = 4; t + 6 < len; t += step)
            line(kBrown, 1, {a + u * t, a + u * (t - 5) + d});
    }
    // A fir from its foot to its top: a trunk and one crown of two tiers, its
    // outline filled with strokes across, since the surfaces fill no shape.
    void fir(P foot, P top) {
        const P up = top - foot;
        const P side = across(unit(up)) * (0.2 * length(up));
        line(kBrown, 3, {foot, foot + up * 0.3});
        // The crown's half width at t of the height: the lower tier from 0,3
        // to where the upper one begins at 0,55, then the upper to the top.
        const auto half = [](double t) {
            return t < 0.55 ? 1 - (t - 0.3) / 0.5 : 0.7 * (1 - (t - 0.55) / 0.45);
        };
        const auto at = [&](double t, double w) { return foot + up * t + side * w; };
        line(kGreen, 2,
             {top, at(0.55, 0.7), at(0.55, half(0.549)), at(0.3, 1), at(0.3, -1),
              at(0.55, -half(0.549)), at(0.55, -0.7), top});
        // The strokes leave the trunk's line free around the middle, where the
        // tree's height is labelled.
        const int strokes = std::max(3, static_cast<int>(length(up) * 0.7 / 3));
        const double gap = 9 / std::max(1.0, length(side));
        for (int i = 1; i < strokes; ++i) {
            const double t = 0.3 + 0.7 * i / strokes;
            if (t > 0.4 && t < 0.62 && half(t) > gap) {
                line(kGreen, 1, {at(t, -half(t)), at(t, -gap)});
                line(kGreen, 1, {at(t, gap), at(t, half(t))});
            } else {
                line(kGreen, 1, {at(t, -half(t)), at(t, half(t))});
            }
        }
    }
    // A house whose wall stands on foot, its gable reaching top: the outline,
    // a door and a window.
    void house(P foot, P top) {
        const P up = top - foot;
        const P side = across(unit(up)) * (0.3 * length(up));
        line(kBarn, 2,
             {foot + side, foot + up * 0.6 + side, top, foot + up * 0.6 - side, foot - side,
              foot + side});
        line(kGrey, 1,
             {foot + side * 0.75, foot + side * 0.75 + up * 0.25, foot + side * 0.45 + up * 0.25,
              foot + side * 0.45});
        const P w = foot + up * 0.35 - side * 0.6;
        line(kGrey, 1, {w, w + side * 0.3, w + side * 0.3 + up * 0.12, w + up * 0.12, w});
    }
    // A person from the feet to the top of the head.
    void person(P feet, P top, std::uint32_t colour) {
        const P up = top - feet;
        const double h = length(up);
        const P side = across(unit(up)) * (0.16 * h);
        circle(colour, 2, feet + up * 0.9, 0.1 * h);
        line(colour, 2, {feet + up * 0.8, feet + up * 0.45});
        line(colour, 2, {feet + side, feet + up * 0.45, feet - side});
        line(colour, 2, {feet + up * 0.5 + side, feet + up * 0.7, feet + up * 0.5 - side});
    }
    // A stake: a short upright mark at p.
    void stake(P p, P up) { line(kBrown, 2, {p, p + unit(up) * 7}); }
    // Water between two banks: wavy lines along the bank from a, reaching
    // over width toward the other bank.
    void water(P a, P along, P toOther) {
        const P u = unit(along);
        const double len = length(along);
        const P n = unit(toOther) * 3;
        const double step = std::max(8.0, len / 30);
        for (double share : {0.3, 0.55, 0.8}) {
            std::vector<P> wave;
            int i = 0;
            for (double t = 0; t <= len; t += step)
                wave.push_back(a + toOther * share + u * t + n * (i++ % 2));
            line(kWater, 1, wave);
        }
    }

private:
    const TTriangle& fig_;
    DrawingSurface& s_;
};

// Ground along ray 1 from the centre past the outer parallel, and the things
// of baum and laterne that stand on it.
void groundAlongRay1(Sketch& k) {
    const P z = k.centre(), far = k.at(1, 2), top = k.at(2, 2);
    const P d = far - z;
    k.ground(z - d * 0.08, far + d * 0.15, far - top);
}

} // namespace

void sketchBaum(const TTriangle& fitted, DrawingSurface& surface) {
    Sketch k(fitted, surface);
    groundAlongRay1(k);
    k.fir(k.at(1, 2), k.at(2, 2));
    k.line(kBrown, 3, {k.at(1, 1), k.at(2, 1)}); // the stick
    const P z = k.centre(), top = k.at(2, 2);
    const P sun = z + (top - z) * 1.07;
    const double r = 0.035 * length(top - z);
    k.circle(kSun, 2, sun, r);
}

void sketchLaterne(const TTriangle& fitted, DrawingSurface& surface) {
    Sketch k(fitted, surface);
    groundAlongRay1(k);
    const P foot = k.at(1, 2), lamp = k.at(2, 2);
    k.line(kGrey, 3, {foot, lamp});
    const P side = across(unit(lamp - foot)) * 7, up = unit(lamp - foot) * 6;
    k.line(kGrey, 2,
           {lamp - side, lamp + side, lamp + side * 0.5 + up, lamp - side * 0.5 + up, lamp - side});
    k.circle(kSun, 1, lamp, 4);
    k.person(k.at(1, 1), k.at(2, 1), kGrey);
}

void sketchFoerster(const TTriangle& fitted, DrawingSurface& surface) {
    Sketch k(fitted, surface);
    const P eye = k.centre(), trunk = k.at(1, 2), top = k.at(2, 2);
    const P down = (trunk - top) * 0.3; // the eye's height above the ground, schematic
    const P along = trunk - eye;
    k.ground(eye + down - along * 0.1, trunk + down + along * 0.12, down);
    k.fir(trunk + down, top);
    const P back = unit(eye - trunk);
    k.person(eye + down + back * 6, eye + back * 6 - down * 0.1, kGrey);
    k.line(kGreen, 2, {eye, k.at(1, 1), k.at(2, 1), eye}); // the triangle
}

// A river whose near bank runs from a through c, the far one through the
// tree t, with stakes; before and after stretch the banks beyond a and c.
void river(Sketch& k, P a, P c, P t, double before, double after, double tree,
           std::initializer_list<P> stakes) {
    const P along = c - a;
    k.line(kGreen, 2, {a - along * before, c + along * after});
    k.line(kGreen, 2, {t - along * before, t + along * (1 + after)});
    k.water(a - along * (before - 0.05), along * (1 + before + after - 0.1), t - a);
    const P up = unit(t - a);
    k.fir(t, t + up * (tree * length(t - a)));
    for (const P& p : stakes)
        k.stake(p, up);
}

void sketchFluss(const TTriangle& fitted, DrawingSurface& surface) {
    Sketch k(fitted, surface);
    if (fitted.factor[0] < 0) { // across: the bank is ray 1, the tree on ray 2
        const P a = k.at(1, 2), c = k.at(1, 0);
        river(k, a, c, k.at(2, 2), 0.25, 0.2, 0.25, {a, k.centre(), c, k.at(2, 0)});
        return;
    }
    // along: the tree is the centre, the bank runs through A and B
    const P a = k.at(1, 1), b = k.at(2, 1);
    river(k, a, b, k.centre(), 0.3, 0.4, 0.35, {a, k.at(1, 2), b, k.at(2, 2)});
}

namespace {

// The face with its eyes, the arm and the thumb upright at Z.
void faceAndThumb(Sketch& k) {
    const P z = k.centre(), e1 = k.at(1, 0), e2 = k.at(2, 0);
    const P mid = (e1 + e2) * 0.5;
    const double eyes = length(e2 - e1);
    const P back = unit(mid - z);
    k.circle(kGrey, 2, mid + back * (0.15 * eyes), 0.7 * eyes);
    k.circle(kGrey, 1, e1, 3);
    k.circle(kGrey, 1, e2, 3);
    // The arm from below the face to the thumb, and the thumb upright at Z.
    const P shoulder = mid + back * (0.5 * eyes) + across(back) * (0.9 * eyes);
    k.line(kBrown, 2, {shoulder, z - back * 2});
    k.line(kBrown, 3, {z + back * 4, z - back * 6});
}

} // namespace

void sketchDaumen(const TTriangle& fitted, DrawingSurface& surface) {
    Sketch k(fitted, surface);
    faceAndThumb(k);
    // The barn: its front on the jump, its roof away from the viewer.
    const P z = k.centre(), p1 = k.at(1, 2), p2 = k.at(2, 2);
    const P away = unit((p1 + p2) * 0.5 - z) * (0.2 * length(p2 - p1));
    k.line(kBarn, 2, {p1, p1 + away, (p1 + p2) * 0.5 + away * 1.6, p2 + away, p2});
}

void sketchDaumenWand(const TTriangle& fitted, DrawingSurface& surface) {
    Sketch k(fitted, surface);
    faceAndThumb(k);
    // The classroom's wall just behind the jump, wider than it.
    const P z = k.centre(), p1 = k.at(1, 2), p2 = k.at(2, 2);
    const P along = (p2 - p1) * 0.4, away = unit((p1 + p2) * 0.5 - z) * 4;
    k.line(kGrey, 3, {p1 - along + away, p2 + along + away});
}

namespace {

// The camera and the ground before it; the thing's foot and top.
void cameraAndGround(Sketch& k, P& foot, P& top) {
    const P z = k.centre(), wall = k.at(1, 0), image = k.at(2, 0);
    foot = k.at(1, 2);
    top = k.at(2, 2);
    const P up = unit(top - foot);
    // Tall enough that the image's ends keep room for their names inside.
    const double h = 2 * length(image - wall);
    const P v = up * h, gap = up * 3;
    k.line(kGrey, 2, {z + gap, z + v, wall + v, wall - v, z - v, z - gap});
    k.line(kSun, 2, {wall, image});
    const P d = foot - z;
    k.ground(foot + d * 0.12, z + d * 0.05, up * -1);
}

} // namespace

void sketchLochkamera(const TTriangle& fitted, DrawingSurface& surface) {
    Sketch k(fitted, surface);
    P foot, top;
    cameraAndGround(k, foot, top);
    // Up to 2 m a person, above a tree; today's trees are reckoned in m.
    if (fitted.dist[1] * (fitted.calcUnit == LengthUnit::M ? 100 : 1) <= 200)
        k.person(foot, top, kGrey);
    else
        k.fir(foot, top);
}

void sketchKirchturm(const TTriangle& fitted, DrawingSurface& surface) {
    Sketch k(fitted, surface);
    const P z = k.centre(), rodFoot = k.at(1, 1), rodTop = k.at(2, 1);
    const P foot = k.at(1, 2), tip = k.at(2, 2);
    const P along = foot - z, up = tip - foot;
    const P back = unit(z - foot), lift = unit(up), side = across(lift);
    const double h = length(up);
    // The pupil lies behind the eye, where the figure leaves no more than its
    // margin: small, the ground reaching under the knees.
    const double r = std::clamp(0.04 * h, k.scaled(3), k.scaled(5)); // the head's radius
    k.ground(z + back * (6.5 * r), foot + along * 0.15, foot - tip);
    // The tower: a slender body, its walls clear of the height's label on the
    // middle of its axis where there is room, its roof above the label and
    // the arrow over it, and a tall spire up to the tip that is sighted.
    const double half =
        std::max(0.08 * h, std::min(0.5 * k.textWidth("88 m") + k.scaled(4), 0.14 * h));
    const double eaves = std::clamp(0.5 + 1.6 * k.textHeight("88 m") / h, 0.62, 0.75);
    const P roof = foot + up * eaves;
    k.line(kGrey, 2,
           {foot + side * half, roof + side * half, roof - side * half, foot - side * half});
    k.line(kSlate, 2, {roof + side * (half * 1.2), roof - side * (half * 1.2)});
    k.line(kSlate, 2, {roof + side * half, tip, roof - side * half});
    // The rod in red and white stripes, as measuring rods are painted.
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i)
        k.line(i % 2 == 0 ? kBarn : kRodWhite, 3,
               {rodFoot + (rodTop - rodFoot) * (static_cast<double>(i) / stripes),
                rodFoot + (rodTop - rodFoot) * (static_cast<double>(i + 1) / stripes)});
    // The pupil on the belly, the eye at the centre: the head propped up on
    // an elbow, the body along the ground and the lower legs kicked up.
    const auto at = [&](double b, double l) { return z + back * (b * r) + lift * (l * r); };
    k.circle(kGrey, 2, at(0.7, 0.7), r);
    k.line(kGrey, 2, {at(1.6, 0.9), at(4.2, 0.6), at(5.6, 0.5), at(4.6, 2.2)});
    k.line(kGrey, 2, {at(2, 0.8), at(1.5, 0)});
}

void sketchLochkameraHaus(const TTriangle& fitted, DrawingSurface& surface) {
    Sketch k(fitted, surface);
    P foot, top;
    cameraAndGround(k, foot, top);
    k.house(foot, top);
}

} // namespace strahlen
