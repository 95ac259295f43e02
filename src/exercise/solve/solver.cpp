/*
 * Turns a figure into a worked solution by running a ready plan on its numbers. The constructor
 * copies the figure, derives its arrangement, fetches the plan for it and applies the steps in
 * order, keeping the rounded values that later steps use apart from the unrounded results. The
 * plan holds only quantity numbers; the layout's segment list turns them back into segments.
 */
#include "exercise/solve/solver.h"

#include "exercise/solve/solver_plan.h"
#include "figure/number_text.h"

#include <bit>

namespace strahlen {

using planning::Mask;

Solution::Solution(const TTriangle& fig) : fig_(fig) {
    fig_.cv = nullptr;
    const planning::Arrangement a = planning::arrangementOf(fig_);
    const planning::Plan& plan = planning::planFor(a);
    const planning::Layout& L = *a.layout;
    complete_ = plan.complete;

    Extended v[planning::kMaxQuantities];
    Extended worked[planning::kMaxQuantities];
    // The lowest set bit gives the next quantity number and is then cleared: 0b1010 yields 1, then
    // 3.
    for (Mask m = a.known; m != 0; m &= m - 1) {
        const int q = std::countr_zero(m);
        v[q] = shownNumber(exactLength(L.segments[static_cast<std::size_t>(q)]));
        decimalLabels_ += floorOf(v[q]) != v[q]; // three digits: no length reaches 1E3
    }
    steps_.reserve(plan.steps.size());
    for (const planning::Instance* in : plan.steps) {
        Step s;
        s.kind = in->kind;
        s.rule = in->rule;
        s.finds = L.segments[in->target];
        s.nuses = in->nuses;
        for (int u = 0; u < in->nuses; ++u)
            s.uses[u] = L.segments[in->uses[u]];
        // Reads its uses from v, where a shown length or an earlier step has put them, so the
        // plan's order must be kept.
        s.value = planning::apply(*in, v);
        // Later steps go on with the result as the line writes it, three
        // digits, so that every line is true with the numbers it shows.
        worked[in->target] = s.value;
        v[in->target] = shownNumber(s.value);
        steps_.push_back(s);
    }
    const Mask reachable = plan.reachable;
    // Letters outside, bits inside: the unknowns come out in letter order wherever they lie in the
    // figure.
    for (char c = 'a'; c <= 'd'; ++c)
        for (Mask m = a.unknown; m != 0; m &= m - 1) {
            const int q = std::countr_zero(m);
            if (a.letter[q] != c)
                continue;
            Unknown u;
            u.letter = c;
            u.segment = L.segments[static_cast<std::size_t>(q)];
            u.exact = exactLength(u.segment);
            // Only a step's target has an entry in worked, so an unreachable unknown must not read
            // it.
            u.worked = (reachable >> q & 1) ? worked[q] : notANumber();
            unknowns_.push_back(u);
        }
}

char Solution::letterOf(const Segment& s) const {
    for (const Unknown& u : unknowns_)
        if (u.segment == s)
            return u.letter;
    return 0;
}

Extended Solution::exactLength(const Segment& s) const {
    return segmentLength(fig_, s);
}

bool Solution::shown(const Segment& s) const {
    return codeOf(fig_, s) == 'M';
}

Extended Solution::shownValue(const Segment& s) const {
    return shownNumber(exactLength(s));
}

bool allDetermined(const TTriangle& fig) {
    return planning::planFor(planning::arrangementOf(fig)).complete;
}

} // namespace strahlen
