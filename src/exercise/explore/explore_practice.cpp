// "Diese Figur üben": the figure to drag rounded into the nearest task of
// the generator's kind: its type and cells, its ratios and lengths, its turn
// and its unknowns.
#include "exercise/explore/explore.h"
#include "exercise/explore/explore_angles.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_number.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace strahlen {

namespace {

using explore_angles::degreesOf;
using explore_angles::normalised;

std::int32_t whole(double v) {
    return static_cast<std::int32_t>(std::max(1.0, std::nearbyint(v)));
}

// The third side of a triangle with sides a and b, nearest to c.
std::int32_t thirdSide(std::int32_t a, std::int32_t b, std::int32_t c) {
    return std::clamp(c, std::abs(a - b) + 1, std::max(std::abs(a - b) + 1, a + b - 1));
}

// The type of task the figure is, and the cells of its unknowns: the
// source's where it is of that type, else placed later.
TaskRecipe shapeOf(const LineFigure& f, const std::optional<TaskRecipe>& source_) {
    const int rays = static_cast<int>(f.rays.size());
    const int lines = static_cast<int>(f.lines.size());
    TaskRecipe r;
    if (rays == 3)
        r.type = kDreiStrahlenZweiPar;
    else if (lines == 3)
        r.type = kZweiStrahlenDreiPar;
    else
        r.type =
            source_ && source_->type <= kZweiStrahlenZweiPar ? source_->type : kZweiStrahlenZweiPar;
    if (source_ && source_->type == r.type)
        r.cells = source_->cells;
    else
        for (std::int32_t t = 0; t < placementOf(r.type).count; ++t)
            r.cells[static_cast<std::size_t>(t)] = {1, 1}; // placed below
    return r;
}

// The ratios and lengths nearest the figure's whose outermost line is outer,
// by the ratios' error, then the lengths' rounding, then whether a task
// number holds them, then the source's own ratios; none where the figure's
// ratios lie where the generator has none.
std::optional<TaskRecipe> nearestNumbers(const LineFigure& f, int outer, const TaskRecipe& shape,
                                         const std::optional<TaskRecipe>& source_) {
    const int rays = static_cast<int>(f.rays.size());
    const int lines = static_cast<int>(f.lines.size());
    // The outermost line goes through the rays' ends; the others are a
    // factor of it, p/q and (three lines) p2/q2, the one beyond Z first.
    const double ZA = *f.cut(outer, 0), ZB = *f.cut(outer, 1), AB = *f.piece(outer, 0, 1);
    std::vector<double> factors;
    for (int j = 0; j < lines; ++j)
        if (j != outer)
            factors.push_back((*f.cut(j, 0) / ZA + *f.cut(j, 1) / ZB) / 2);
    std::vector<std::vector<double>> orders{factors};
    if (factors.size() == 2 && factors[0] > 0)
        orders.push_back({factors[1], factors[0]});
    else if (factors.size() == 2 && factors[1] < 0)
        return std::nullopt; // the generator's second ratio lies on the rays' side
    const auto nearest = [](double factor, std::int32_t q) {
        const auto a = std::clamp<std::int32_t>(
            static_cast<std::int32_t>(std::nearbyint(std::fabs(factor) * q)), 1, q - 1);
        return factor < 0 ? -a : a;
    };
    std::optional<TaskRecipe> best;
    std::tuple<long long, long long, int, int> bestKey{};
    for (const auto& order : orders)
        for (std::int32_t q = 2; q <= 6; ++q)
            for (std::int32_t q2 = 2; q2 <= (order.size() == 2 ? 6 : 2); ++q2) {
                TaskRecipe s = shape;
                s.q = q;
                s.p = nearest(order[0], q);
                double error = std::fabs(static_cast<double>(s.p) / q - order[0]);
                if (order.size() == 2) {
                    s.q2 = q2;
                    s.p2 = nearest(order[1], q2);
                    // Two lines rounded onto one would be a single line.
                    if (static_cast<long long>(s.p2) * q == static_cast<long long>(s.p) * q2)
                        continue;
                    error += std::fabs(static_cast<double>(s.p2) / q2 - order[1]);
                }
                s.L1 = whole(ZA / q);
                s.L2 = whole(ZB / q);
                s.D1 = thirdSide(s.L1, s.L2, whole(AB / q));
                double lengthError =
                    std::fabs(s.L1 * q - ZA) + std::fabs(s.L2 * q - ZB) + std::fabs(s.D1 * q - AB);
                if (rays == 3) {
                    const double ZC = *f.cut(outer, 2), BC = *f.piece(outer, 1, 2);
                    s.L3 = whole(ZC / q);
                    s.D2 = thirdSide(s.L2, s.L3, whole(BC / q));
                    lengthError += std::fabs(s.L3 * q - ZC) + std::fabs(s.D2 * q - BC);
                }
                // Ratios as near as the model can tell are equally near.
                const std::tuple<long long, long long, int, int> key{
                    std::llround(error * 1e7), std::llround(lengthError * 1e6),
                    s.L1 >= 10 && s.L1 < 30 && s.L2 >= 10 && s.L2 < 30 && s.D1 >= 10 && s.D1 < 30
                        ? 0
                        : 1,
                    (source_ && source_->q == q && source_->p == s.p ? 0 : 1) +
                        (source_ && order.size() == 2 && source_->q2 == q2 && source_->p2 == s.p2
                             ? 0
                             : 1)};
                if (!best || key < bestKey) {
                    best = s;
                    bestKey = key;
                }
            }
    return best;
}

// The turn whose built figure's first ray lies nearest to the figure's.
std::int32_t nearestTurnOf(const LineFigure& f, const TaskRecipe& r) {
    const double first = f.rays[0].angle;
    const auto firstRay = [&](std::int32_t angle) {
        TaskRecipe s = r;
        s.angle = angle;
        const auto t = buildTask(s);
        return degreesOf({t->pt[1].x - t->pt[0].x * 1.0, t->pt[1].y - t->pt[0].y * 1.0});
    };
    // A turn by a degree turns the screen's angles back by one.
    const auto rounded = static_cast<std::int32_t>(std::nearbyint(firstRay(0) - first));
    double nearestTurn = 1e9;
    std::int32_t best = r.angle;
    for (std::int32_t a = rounded - 1; a <= rounded + 1; ++a) {
        const std::int32_t angle = ((a % 360) + 360) % 360;
        if (const double e = std::fabs(normalised(firstRay(angle) - first)); e < nearestTurn) {
            nearestTurn = e;
            best = angle;
        }
    }
    return best;
}

} // namespace

std::optional<TaskRecipe> Explorer::practice() const {
    if (!moved_ && source_)
        return source_; // the task it came from, as it was
    const LineFigure& f = figure_;
    const int rays = static_cast<int>(f.rays.size());
    const int lines = static_cast<int>(f.lines.size());
    if (!allParallel() || (rays == 3 && lines == 3))
        return std::nullopt;
    const std::optional<TaskRecipe> numbers =
        nearestNumbers(f, looseLine(), shapeOf(f, source_), source_);
    if (!numbers)
        return std::nullopt;
    TaskRecipe r = *numbers;
    r.angle = nearestTurnOf(f, r);
    // The source's unknowns where they still fix every length; otherwise a
    // placement drawn from a stream seeded by the figure, the same each time.
    if (source_ && source_->type == r.type && allDetermined(*buildTask(r, false)))
        return r;
    ProgramRandom random(static_cast<std::uint64_t>(r.L1) * 1000003u +
                         static_cast<std::uint64_t>(r.L2) * 10007u +
                         static_cast<std::uint64_t>(r.D1) * 101u +
                         static_cast<std::uint64_t>(r.q * 13 + r.p + 7 + r.angle));
    auto figure = buildTask(r, false);
    placeUnknowns(r, *figure, random);
    return r;
}

} // namespace strahlen
