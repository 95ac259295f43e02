/*
 * Keeps a figure of rays from a centre Z, cut by lines, that a user can pull about by pointer or
 * keyboard while its ratios are recomputed. An Explorer starts from ofTask or newFigure, and
 * setArea then fixes the mapping between units and pixels. drag and key build a changed copy of
 * the figure and hand it to apply, which takes it over only if accept finds it within the limits.
 * handles, pointName and ratios derive their results from the current figure on every call, so
 * nothing has to be kept in step with it.
 */
#include "exercise/explore/explore.h"
#include "exercise/explore/explore_angles.h"
#include "exercise/explore/explore_points.h"

#include "exercise/draw/presentation.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>

namespace strahlen {

namespace {

using explore_angles::degreesOf;
using explore_angles::kDegree;
using explore_angles::normalised;
using explore_points::along;

// How close two rays, a ray and a line, or two lines may come.
constexpr double kMinAngle = 5;   // degrees between neighbouring rays
constexpr double kMaxSpan = 175;  // degrees from the first ray to the last
constexpr double kMinCut = 1;     // units from Z to a line, on every ray
constexpr double kMinGap = 0.5;   // units between two lines on a ray
constexpr double kFarthest = 1e4; // units: farther, a line runs almost along a ray
constexpr double kEdge = 8;       // pixels between a point and the area's edge
constexpr double kGrip = 24;      // pixels from a line's last point to its handle

// Twice the signed area of the triangle that a and b span; zero when they are parallel, which the
// turning of a line in key relies on.
double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

// Ray k's end set to `end`: its angle and length follow, and where the ray
// carries the lines' defining points (rays 0 and 1), they stay at the same
// fraction of its length, so that lines parallel before stay parallel.
void setRayEnd(LineFigure& f, int k, Vec end) {
    // A ray of length zero has no angle, so an end placed on the centre leaves the ray as it is.
    const Vec v = end - f.centre;
    const double length = norm(v);
    if (length <= 0)
        return;
    auto& ray = f.rays[static_cast<std::size_t>(k)];
    // With ray 0 pulled from length 120 to 150 the stretch is 1.25, and a cut0 of 80 becomes 100:
    // two thirds of the ray before and after.
    const double stretch = length / ray.length;
    ray.angle = degreesOf(v);
    ray.length = length;
    // Lines are defined by their cuts on rays 0 and 1 alone; on a further ray the crossing follows
    // from those two.
    if (k > 1)
        return;
    for (auto& l : f.lines)
        (k == 0 ? l.cut0 : l.cut1) *= stretch;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts)
        s += p;
    return s;
}

} // namespace

std::string ratioText(double value, const std::string& separator) {
    // Rounded once as a whole number of hundredths, so that a carry reaches the integer part:
    // 1.999 becomes 200 and reads 2.00. A value of 1.05 becomes 105, whose remainder 5 needs the
    // leading zero.
    const auto hundredths = static_cast<long long>(std::nearbyint(value * 100));
    const long long frac = hundredths % 100;
    return std::to_string(hundredths / 100) + separator + (frac < 10 ? "0" : "") +
           std::to_string(frac);
}

bool hasTaskNumber(const TaskRecipe& recipe) {
    try {
        // A recipe has a number only if reading that number back gives the same recipe. An
        // exception on the way, from writing or from parsing, counts as no number.
        return parseTaskNumber(taskNumber(recipe)) == recipe;
    } catch (const std::exception&) {
        return false;
    }
}

std::string shownTaskNumber(const TaskRecipe& recipe) {
    return hasTaskNumber(recipe) ? taskNumber(recipe) : "ohne Nummer";
}

Explorer Explorer::ofTask(const TaskRecipe& recipe) {
    const auto task = buildTask(recipe);
    Explorer e;
    e.source_ = recipe;
    LineFigure& f = e.figure_;
    // The task's points are in tenths of a unit around the centre.
    for (std::int32_t k = 1; k <= task->nbeam; ++k)
        f.rays.push_back(
            {degreesOf({task->pt[k].x - task->pt[0].x * 1.0, task->pt[k].y - task->pt[0].y * 1.0}),
             static_cast<double>(task->beam[k])});
    for (std::int32_t j = 0; j <= task->nfactor; ++j)
        if (task->factor[j] != 0) {
            // A factor of 0 would be the centre itself and makes no line. The same factor on both
            // rays makes the lines parallel, and a negative one puts the line beyond Z.
            f.lines.push_back({task->beam[1] * task->factor[j], task->beam[2] * task->factor[j]});
            e.factorIndex_.push_back(j);
        }
    // The side of Z on which each line lies is fixed here for good: accept turns down a change
    // that would carry a line across the centre.
    for (const auto& l : f.lines)
        e.sides_.push_back(l.cut0 < 0 ? -1 : 1);
    if (task->nbeam == 3) {
        // The task's lines bend at the middle ray, the theorem's run straight
        // on: the third ray goes through the point as far beyond B' on the
        // straight line as the task's C' lies from B'.
        const Vec a = *f.point(static_cast<int>(f.lines.size()) - 1, 0);
        // The last line must already be in the figure, as both points are taken from it. Only rays
        // 0 and 1 are needed, so ray 2 can be replaced afterwards.
        const Vec b = *f.point(static_cast<int>(f.lines.size()) - 1, 1);
        const Vec c = b + unit(b - a) * task->dist[2];
        f.rays[2] = {degreesOf(c - f.centre), norm(c - f.centre)};
    }
    return e;
}

Explorer Explorer::newFigure() {
    Explorer e;
    // In the tasks' units, so that a step of one unit is as fine as there.
    e.figure_.rays = {{-10, 120}, {35, 90}};
    // Cuts of 80 and 60 on rays of 120 and 90 are both two thirds, so this line is parallel to the
    // outer one, which runs through the ray ends.
    e.figure_.lines = {{80, 60}, {120, 90}};
    e.sides_ = {1, 1};
    return e;
}

void Explorer::setArea(int width, int height) {
    width_ = width;
    height_ = height;
    const LineFigure& f = figure_;
    double x0 = f.centre.x, x1 = x0, y0 = f.centre.y, y1 = y0;
    const auto take = [&](Vec p) {
        // The box grows from the centre over ray ends and crossings, since a line may cut a ray
        // beyond its end or on the other side of Z.
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    };
    for (int k = 0; k < static_cast<int>(f.rays.size()); ++k) {
        take(f.rayEnd(k));
        for (int j = 0; j < static_cast<int>(f.lines.size()); ++j)
            if (const auto p = f.point(j, k))
                take(*p);
    }
    // Room to drag outwards: the figure takes two thirds of the area.
    const double margin = 40;
    // A figure of 200 by 100 units in an area of 680 by 480 gives sx = 600 / 200 = 3 and sy = 400
    // / 100 = 4; the smaller, times two thirds, makes the scale 2. The lower bounds avoid a
    // division by zero and keep the scale positive when the area is smaller than its margins,
    // which toUnits needs to divide by it.
    const double sx = (width - 2 * margin) / std::max(x1 - x0, 1e-9);
    const double sy = (height - 2 * margin) / std::max(y1 - y0, 1e-9);
    scale_ = std::max(std::min(sx, sy) * 2 / 3, 1e-3);
    // Puts the middle of the figure's box on the middle of the area.
    origin_ = Vec{width / 2.0, height / 2.0} - Vec{(x0 + x1) / 2, (y0 + y1) / 2} * scale_;
}

Vec Explorer::toPixels(Vec units) const {
    return origin_ + units * scale_;
}

Vec Explorer::toUnits(Vec pixels) const {
    return (pixels - origin_) * (1 / scale_);
}

int Explorer::looseLine() const {
    return static_cast<int>(figure_.lines.size()) - 1;
}

std::string Explorer::pointName(int line, int ray) const {
    std::string name(1, static_cast<char>('A' + ray));
    if (sides_[static_cast<std::size_t>(line)] < 0)
        return name + "*";
    // Only earlier lines on the positive side add a prime: with sides -1, 1, 1 the points on the
    // first ray are A*, A and A'.
    for (int j = 0; j < line; ++j)
        if (sides_[static_cast<std::size_t>(j)] > 0)
            name += "'";
    return name;
}

// The position in this list is the handle number that drag and key expect. With two rays and two
// lines, 0 is the centre, 1 and 2 the ray ends, 3 and 4 the lines, and 5 the loose line's point.
// That one comes last, so the other numbers stay the same when the line is loosened or tied.
std::vector<ExploreHandle> Explorer::handles() const {
    const LineFigure& f = figure_;
    const int rays = static_cast<int>(f.rays.size());
    std::vector<ExploreHandle> out;
    out.push_back({ExploreHandle::Kind::Centre, 0, "Z verschieben", toPixels(f.centre)});
    const int outer = looseLine();
    for (int k = 0; k < rays; ++k)
        out.push_back({ExploreHandle::Kind::RayEnd, k,
                       "Strahl durch " + pointName(outer, k) + " verschieben",
                       toPixels(f.rayEnd(k))});
    for (int j = 0; j < static_cast<int>(f.lines.size()); ++j) {
        std::vector<std::string> names;
        for (int k = 0; k < rays; ++k)
            names.push_back(pointName(j, k));
        // Reading the points without a check needs each line to meet each ray, which accept
        // demands of every change.
        const Vec first = toPixels(*f.point(j, 0)), last = toPixels(*f.point(j, rays - 1));
        const bool turning = loose_ && j == outer;
        // The distance is added in pixels, so the handle stays equally far from the last point at
        // every scale.
        out.push_back({ExploreHandle::Kind::Line, j,
                       (turning ? "Gerade " : "Parallele ") + joined(names) + " verschieben",
                       last + unit(last - first) * kGrip});
    }
    if (loose_)
        out.push_back({ExploreHandle::Kind::LinePoint, outer,
                       "Punkt " + pointName(outer, 1) + " verschieben",
                       toPixels(*f.point(outer, 1))});
    return out;
}

bool Explorer::accept(const LineFigure& f) const {
    const int rays = static_cast<int>(f.rays.size());
    double span = 0;
    for (int k = 0; k < rays; ++k) {
        // Written as a negation so that a length that is not a number is turned down too.
        if (!(f.rays[static_cast<std::size_t>(k)].length >= 1))
            return false;
        if (k > 0) {
            const double d = normalised(f.rays[static_cast<std::size_t>(k)].angle -
                                        f.rays[static_cast<std::size_t>(k - 1)].angle);
            if (d < kMinAngle || d > 180 - kMinAngle)
                return false;
            span += d;
        }
    }
    // Needed besides the check of neighbours: three rays 90 degrees apart pass that one, yet span
    // 180.
    if (span > kMaxSpan)
        return false;
    const auto inside = [&](Vec units) {
        // Before setArea has given a size there is no edge to keep to, so every position counts as
        // inside.
        if (width_ <= 0 || height_ <= 0)
            return true;
        const Vec p = toPixels(units);
        return p.x >= kEdge && p.y >= kEdge && p.x <= width_ - kEdge && p.y <= height_ - kEdge;
    };
    if (!inside(f.centre))
        return false;
    for (int k = 0; k < rays; ++k) {
        if (!inside(f.rayEnd(k)))
            return false;
        // Along each ray the cuts have to rise in the order of the lines, by at least kMinGap:
        // after 80, a cut of 80.3 fails and 80.5 passes. The 1e-9 lets a value exactly on a limit
        // through despite rounding.
        double before = -kFarthest;
        for (int j = 0; j < static_cast<int>(f.lines.size()); ++j) {
            const auto d = f.cut(j, k);
            // The missing cut is tested first, as the conditions after it read its value.
            if (!d || *d * sides_[static_cast<std::size_t>(j)] < kMinCut - 1e-9 ||
                std::fabs(*d) > kFarthest || *d < before + kMinGap - 1e-9 ||
                !inside(*f.point(j, k)))
                return false;
            before = *d;
        }
    }
    return true;
}

// All or nothing: a refused change leaves both the figure and moved_ untouched.
bool Explorer::apply(const LineFigure& f) {
    if (!accept(f))
        return false;
    figure_ = f;
    moved_ = true;
    return true;
}

LineFigure Explorer::moved(const ExploreHandle& h, Vec to) const {
    LineFigure f = figure_;
    switch (h.kind) {
    case ExploreHandle::Kind::Centre: {
        // The ends are noted before the centre moves because they are computed from it. Setting
        // them again keeps them in place, while angles, lengths and cuts adapt to the new centre.
        std::vector<Vec> ends;
        for (int k = 0; k < static_cast<int>(f.rays.size()); ++k)
            ends.push_back(f.rayEnd(k));
        f.centre = to;
        for (int k = 0; k < static_cast<int>(f.rays.size()); ++k)
            setRayEnd(f, k, ends[static_cast<std::size_t>(k)]);
        break;
    }
    case ExploreHandle::Kind::RayEnd:
        setRayEnd(f, h.index, to);
        break;
    case ExploreHandle::Kind::Line:
        // Only the part of the movement along the first ray counts; the line takes its new cut
        // there and keeps its direction.
        f.lines[static_cast<std::size_t>(h.index)] =
            parallelThrough(figure_, h.index, dot(to - f.centre, f.direction(0)));
        break;
    case ExploreHandle::Kind::LinePoint:
        // The pointer is projected onto the second ray, so the point slides along it while cut0
        // holds the line on the first.
        f.lines[static_cast<std::size_t>(h.index)].cut1 = dot(to - f.centre, f.direction(1));
        break;
    }
    return f;
}

bool Explorer::drag(int h, Vec at) {
    const auto all = handles();
    if (h < 0 || h >= static_cast<int>(all.size()))
        return false;
    const ExploreHandle& handle = all[static_cast<std::size_t>(h)];
    // A line's handle sits beyond its last point: the drag moves the line by
    // as much as the pointer moves, not to the pointer.
    Vec to = toUnits(at);
    // The handles are computed afresh on each call, so the difference is measured from where the
    // line is now. Added to the line's point on the first ray, it gives moved a target to project.
    if (handle.kind == ExploreHandle::Kind::Line)
        to = *figure_.point(handle.index, 0) + toUnits(at) - toUnits(handle.at);
    return apply(moved(handle, to));
}

bool Explorer::key(int h, ExploreKey key, bool shift) {
    const auto all = handles();
    if (h < 0 || h >= static_cast<int>(all.size()))
        return false;
    const ExploreHandle& handle = all[static_cast<std::size_t>(h)];
    // One step is a unit of length or, where something turns, a degree; shift makes it ten.
    const double step = shift ? 10 : 1;
    const bool sideways = key == ExploreKey::Left || key == ExploreKey::Right;
    // Up is negative because y grows downwards on the screen. Lengths and cuts therefore subtract
    // the sign, so that Up takes them outwards.
    const double sign = key == ExploreKey::Left || key == ExploreKey::Up ? -1 : 1;
    const LineFigure& f = figure_;
    switch (handle.kind) {
    case ExploreHandle::Kind::Centre:
        return apply(
            moved(handle, f.centre + (sideways ? Vec{sign * step, 0} : Vec{0, sign * step})));
    case ExploreHandle::Kind::RayEnd: {
        const auto& ray = f.rays[static_cast<std::size_t>(handle.index)];
        LineFigure g = f;
        if (sideways) { // Right turns clockwise on the screen
            // The cuts stay as they are, and with them their ratios, so turning a ray keeps
            // parallel lines parallel.
            g.rays[static_cast<std::size_t>(handle.index)].angle += sign * step;
            return apply(g);
        }
        setRayEnd(g, handle.index, along(f, handle.index, ray.length - sign * step));
        return apply(g);
    }
    case ExploreHandle::Kind::Line: {
        const auto& l = f.lines[static_cast<std::size_t>(handle.index)];
        const int side = sides_[static_cast<std::size_t>(handle.index)];
        if (!sideways) {
            LineFigure g = f;
            // The side makes Up lead away from Z for either kind of line: a cut of 80 goes to 81,
            // one of -40 to -41.
            g.lines[static_cast<std::size_t>(handle.index)] =
                parallelThrough(f, handle.index, l.cut0 - sign * step * side);
            return apply(g);
        }
        if (!loose_ || handle.index != looseLine())
            return false;
        // Turned about its point on the first ray, to where it meets the second.
        const Vec p = *f.point(handle.index, 0);
        const Vec v = rotated(*f.point(handle.index, 1) - p, sign * step * kDegree);
        const Vec u = f.direction(1);
        const double den = cross(u, v);
        // The turned line runs along the second ray's direction and would not meet it at a usable
        // place. The limit grows with v, so the line's length does not matter.
        if (std::fabs(den) <= 1e-12 * norm(v))
            return false;
        LineFigure g = f;
        // Solves centre + t * u = p + s * v for t by crossing both sides with v. With p 80 units
        // out on the first ray, the second ray at right angles and the line at 45 degrees between
        // them, t is 80 / 1 = 80.
        g.lines[static_cast<std::size_t>(handle.index)].cut1 = cross(p - f.centre, v) / den;
        return apply(g);
    }
    case ExploreHandle::Kind::LinePoint: {
        if (sideways)
            return false;
        const auto& l = f.lines[static_cast<std::size_t>(handle.index)];
        const int side = sides_[static_cast<std::size_t>(handle.index)];
        LineFigure g = f;
        g.lines[static_cast<std::size_t>(handle.index)].cut1 = l.cut1 - sign * step * side;
        return apply(g);
    }
    }
    return false;
}

void Explorer::setLoose(bool loose) {
    // Setting the same state again must not touch the figure.
    if (loose == loose_)
        return;
    loose_ = loose;
    if (loose)
        return;
    // Tied again: parallel to the line next to it, through its own point on
    // the first ray.
    const int j = looseLine();
    // The direction comes from the neighbour, so the figure needs at least two lines; cut0 is kept
    // and cut1 follows from it.
    figure_.lines[static_cast<std::size_t>(j)] =
        parallelThrough(figure_, j - 1, figure_.lines[static_cast<std::size_t>(j)].cut0);
}

bool Explorer::allParallel() const {
    // Comparing with the first line is enough, since lines parallel to it are parallel to one
    // another. A single line counts as parallel.
    for (int j = 1; j < static_cast<int>(figure_.lines.size()); ++j)
        if (!figure_.parallel(0, j))
            return false;
    return true;
}

std::vector<RatioGroup> Explorer::ratios(const std::string& separator) const {
    const LineFigure& f = figure_;
    const int rays = static_cast<int>(f.rays.size());
    const int lines = static_cast<int>(f.lines.size());
    // The reference is the first line on the positive side, the one named without primes; every
    // other line is compared with it.
    int ref = 0;
    while (ref < lines && sides_[static_cast<std::size_t>(ref)] < 0)
        ++ref;
    const auto lineName = [&](int j) {
        std::string s;
        for (int k = 0; k < rays; ++k)
            s += pointName(j, k);
        return s;
    };
    std::vector<RatioGroup> out;
    for (int j = 0; j < lines; ++j) {
        if (j == ref)
            continue;
        RatioGroup g;
        g.parallel = f.parallel(ref, j);
        const auto add = [&](const std::string& a, const std::string& b, double value) {
            RatioRow row{a + " : " + b + " = " + ratioText(value, separator), value, true};
            // For parallel lines the rows stay equal whatever rounding does to their values.
            // Otherwise each row is compared with the first, by the unrounded values, so two rows
            // can show the same text and still be marked different.
            if (!g.rows.empty() && !g.parallel) {
                const double first = g.rows.front().value;
                row.equal = std::fabs(value - first) <= 1e-9 * std::max(value, first);
            }
            g.rows.push_back(std::move(row));
        };
        // A cut beyond Z is negative, and a ratio of lengths needs its size: -40 against 80 gives
        // 0.50. The new figure's cuts of 120 and 90 against 80 and 60 both give 1.50.
        for (int k = 0; k < rays; ++k)
            add(std::string(1, 'Z').append(pointName(j, k)),
                std::string(1, 'Z').append(pointName(ref, k)),
                std::fabs(*f.cut(j, k) / *f.cut(ref, k)));
        // The pieces between neighbouring rays follow the ray ratios, so three rays make 3 + 2 = 5
        // rows per group.
        for (int k = 0; k + 1 < rays; ++k)
            add(pointName(j, k) + pointName(j, k + 1), pointName(ref, k) + pointName(ref, k + 1),
                *f.piece(j, k, k + 1) / *f.piece(ref, k, k + 1));
        g.verdict = g.parallel ? lineName(ref) + " und " + lineName(j) +
                                     " sind parallel: Die Verhältnisse sind gleich."
                               : lineName(ref) + " und " + lineName(j) +
                                     " sind nicht parallel: Die Verhältnisse sind verschieden.";
        out.push_back(std::move(g));
    }
    return out;
}

} // namespace strahlen
