#include "exercise/solve/needs_theorem.h"

#include "exercise/solve/solver_plan.h"

#include <bit>
#include <cmath>

namespace strahlen {

namespace {

// A segment's length in plain doubles: the test runs on every task drawn, and
// the figure's lengths, whole multiples of simple fractions of its units, lie
// far apart unless equal.
double lengthOf(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return std::fabs(fig.factor[s.to] - fig.factor[s.from]) * fig.beam[s.ray];
    return std::fabs(fig.factor[s.parallel]) * fig.dist[s.gap];
}

bool equalLengths(double a, double b) {
    return std::fabs(a - b) <= std::fmax(a, b) * 1e-9;
}

// The test on the plan the solver takes, without solving: the steps' segments
// and the lengths of the figure.
bool planNeedsTheorem(const TTriangle& fig, const planning::Arrangement& a) {
    using planning::Mask;
    const planning::Layout& L = *a.layout;
    const auto length = [&](int q) {
        return lengthOf(fig, L.segments[static_cast<std::size_t>(q)]);
    };
    // An unknown piece of a ray as long as the shown piece between the same
    // parallels on another ray is read off the symmetry, not worked out.
    for (Mask u = a.unknown; u != 0; u &= u - 1) {
        const Segment& s = L.segments[static_cast<std::size_t>(std::countr_zero(u))];
        if (s.kind != Segment::Kind::Ray)
            continue;
        for (Mask k = a.known; k != 0; k &= k - 1) {
            const Segment& t = L.segments[static_cast<std::size_t>(std::countr_zero(k))];
            if (t.kind == Segment::Kind::Ray && t.from == s.from && t.to == s.to &&
                equalLengths(lengthOf(fig, s), lengthOf(fig, t)))
                return false;
        }
    }
    // Two equal shown pieces of one ray make the pieces between the same
    // points on every other ray equal too: an unknown one beside a shown one
    // is read off ("a : 14 = 11 : 11").
    const auto shownOn = [&](int ray, int from, int to) -> const Segment* {
        for (Mask k = a.known; k != 0; k &= k - 1) {
            const Segment& t = L.segments[static_cast<std::size_t>(std::countr_zero(k))];
            if (t.kind == Segment::Kind::Ray && t.ray == ray && t.from == from && t.to == to)
                return &t;
        }
        return nullptr;
    };
    for (Mask u = a.unknown; u != 0; u &= u - 1) {
        const Segment& s = L.segments[static_cast<std::size_t>(std::countr_zero(u))];
        if (s.kind != Segment::Kind::Ray)
            continue;
        const double spanS = std::fabs(fig.factor[s.to] - fig.factor[s.from]);
        for (Mask k = a.known; k != 0; k &= k - 1) {
            const Segment& t = L.segments[static_cast<std::size_t>(std::countr_zero(k))];
            if (t.kind != Segment::Kind::Ray || t.ray != s.ray)
                continue;
            // Pieces between the same parallels are in proportion on every
            // ray: unless s and t span alike, no other ray's pair is equal.
            // Most tasks end here, and the test runs on every task drawn.
            const double spanT = std::fabs(fig.factor[t.to] - fig.factor[t.from]);
            if (std::fabs(spanS - spanT) > std::fmax(spanS, spanT) * 1e-6)
                continue;
            for (int ray = 1; ray <= fig.nbeam; ++ray) {
                if (ray == s.ray)
                    continue;
                const Segment* p = shownOn(ray, s.from, s.to);
                const Segment* q = shownOn(ray, t.from, t.to);
                if (p != nullptr && q != nullptr &&
                    equalLengths(lengthOf(fig, *p), lengthOf(fig, *q)))
                    return false;
            }
        }
    }
    // The plan's steps last: the tests above need no plan, and a task they
    // refuse is not planned for.
    const planning::Plan& plan = planning::planFor(a);
    for (const planning::Instance* in : plan.steps)
        // finds : uses[0] = uses[1] : uses[2]: a ratio of 1 on the right, or
        // the same length under both, gives the unknown unworked.
        if (in->kind == StepKind::Proportion) {
            const double below = length(in->uses[2]);
            if (equalLengths(length(in->uses[1]), below) ||
                equalLengths(length(in->uses[0]), below))
                return false;
        }
    return true;
}

} // namespace

bool needsTheorem(const Solution& solution) {
    return needsTheorem(solution.figure());
}

bool needsTheorem(const TTriangle& figure) {
    return planNeedsTheorem(figure, planning::arrangementOf(figure));
}

bool needsTheorem(const TTriangle& figure, const planning::Arrangement& arrangement) {
    return planNeedsTheorem(figure, arrangement);
}

bool roomBeyondCentre(const TTriangle& figure) {
    // The factors are ascending with one 0 and a 1: those below 0 lie beyond.
    for (int j = 0; j <= figure.nfactor; ++j)
        if (figure.factor[j] < 0 && -figure.factor[j] * 5 < 1 - 1e-12)
            return false;
    return true;
}

} // namespace strahlen
