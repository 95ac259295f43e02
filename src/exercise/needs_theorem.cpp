#include "needs_theorem.h"

#include <algorithm>
#include <vector>

namespace strahlen {

namespace {

// Every piece of every ray and every parallel, labelled or not.
std::vector<Extended> pieceLengths(const TTriangle& fig) {
    std::vector<Extended> lengths;
    for (int k = 1; k <= fig.nbeam; ++k)
        for (int i = 0; i <= fig.nfactor; ++i)
            for (int j = i + 1; j <= fig.nfactor; ++j)
                lengths.push_back(segmentLength(fig, Segment::rayPiece(k, i, j)));
    for (int j = 0; j <= fig.nfactor; ++j)
        if (fig.factor[j] != 0)
            for (int m = 1; m < fig.nbeam; ++m)
                lengths.push_back(segmentLength(fig, Segment::parallelPiece(j, m)));
    return lengths;
}

bool anyTwoEqual(std::vector<Extended> lengths) {
    std::sort(lengths.begin(), lengths.end());
    for (std::size_t i = 1; i < lengths.size(); ++i)
        // The lengths are whole or simple fractions of the figure's units:
        // far apart unless equal.
        if (lengths[i] - lengths[i - 1] <= lengths[i] * Extended(1e-9L))
            return true;
    return false;
}

} // namespace

bool needsTheorem(const Solution& solution) {
    const auto same = [&](const Segment& a, const Segment& b) {
        return solution.exactFraction(a) == solution.exactFraction(b);
    };
    for (const Step& step : solution.steps())
        // finds : uses[0] = uses[1] : uses[2]: a ratio of 1 on the right, or
        // the same length under both, gives the unknown unworked.
        if (step.kind == StepKind::Proportion &&
            (same(step.uses[1], step.uses[2]) || same(step.uses[0], step.uses[2])))
            return false;
    std::vector<Segment> shown;
    forEachSegment(solution.figure(), [&](const FigureSegment& s) {
        if (solution.shown(s.segment))
            shown.push_back(s.segment);
    });
    for (const Solution::Unknown& u : solution.unknowns())
        for (const Segment& s : shown)
            if (same(u.segment, s))
                return false;
    return true;
}

bool needsTheorem(const TTriangle& figure) {
    if (!anyTwoEqual(pieceLengths(figure)))
        return true;
    return needsTheorem(Solution(figure));
}

} // namespace strahlen
