#include "exercise/solve/solver.h"

#include "exercise/solve/solver_plan.h"
#include "figure/number_text.h"

#include <algorithm>
#include <bit>

// The answer ranges: what a correct computation from the shown, rounded
// numbers can give for each unknown.

namespace strahlen {

using planning::Instance;
using planning::kMaxQuantities;
using planning::Layout;
using planning::Mask;
using planning::Planner;

namespace {

struct Interval {
    Extended lo = 1, hi = 0;
    bool empty() const { return lo > hi; }
    void join(const Interval& o) {
        if (empty())
            *this = o;
        else if (!o.empty())
            *this = {std::min(lo, o.lo), std::max(hi, o.hi)};
    }
};

// Calls leaf with every plan of the fewest steps that reaches the planner's
// goal, each order of independent steps once.
template <typename Leaf>
void everyShortestPlan(const Layout& L, Planner& planner, Mask known, int left,
                       std::vector<const Instance*>& chosen, Mask before, int& budget,
                       Leaf&& leaf) {
    if (budget <= 0)
        return;
    if (left == 0) {
        --budget;
        leaf(chosen);
        return;
    }
    for (const Instance& in : L.instances) {
        const Mask bit = Mask{1} << in.target;
        if ((known & bit) || (in.needs & ~known))
            continue;
        // A step that was open before the previous one comes after it only
        // in one order.
        if (!chosen.empty() && (in.needs & ~before) == 0 && in.target < chosen.back()->target)
            continue;
        if (planner.stepsFrom(known | bit) != left - 1)
            continue;
        chosen.push_back(&in);
        everyShortestPlan(L, planner, known | bit, left - 1, chosen, known, budget, leaf);
        chosen.pop_back();
    }
}

} // namespace

Solution::Range Solution::range(char letter) const {
    if (ranges_.empty())
        ranges_ = computeRanges();
    const auto i = static_cast<std::size_t>(letter - 'a');
    return i < ranges_.size() ? ranges_[i] : Range{};
}

std::vector<Solution::Range> Solution::computeRanges() const {
    const planning::Arrangement a = planning::arrangementOf(fig_);
    const planning::Layout& L = *a.layout;
    const Mask reachable = planning::closure(L, a.known);

    Interval shownRange[kMaxQuantities];
    Extended shownAt[kMaxQuantities];
    for (Mask m = a.known; m != 0; m &= m - 1) {
        const int q = std::countr_zero(m);
        int e = 0;
        const Extended v = shownNumber(exactLength(L.segments[static_cast<std::size_t>(q)]), &e);
        const Extended half = Extended(0.5) * powerOfTen(e - 3);
        shownRange[q] = {v - half, v + half};
        shownAt[q] = v;
    }
    // The routes a pupil takes: every shortest way to all unknowns, and every
    // shortest way to each one alone. Longer detours only widen the range.
    // Each route's range is its value over the box of the shown numbers'
    // roundings, taken at the box's corners: a number that a route uses twice
    // then counts once, where plain interval arithmetic would count it twice.
    Interval hull[kMaxQuantities];
    const auto evaluate = [&](const std::vector<const Instance*>& plan) {
        Mask used = 0;
        for (const Instance* in : plan)
            used |= in->needs;
        used &= a.known;
        int ids[kMaxQuantities];
        int n = 0;
        for (Mask m = used; m != 0; m &= m - 1)
            ids[n++] = std::countr_zero(m);
        Extended v[kMaxQuantities];
        // A pupil may go on with each result in full or as written, three
        // digits: both count. The shown numbers themselves count too, since a
        // route that uses a number twice need not take its extremes at corners.
        const std::uint32_t corners = 1u << n;
        for (const bool written : {false, true})
            for (std::uint32_t corner = 0; corner <= corners; ++corner) {
                for (int i = 0; i < n; ++i) {
                    const Interval& r = shownRange[ids[i]];
                    v[ids[i]] = corner == corners   ? shownAt[ids[i]]
                                : (corner >> i & 1) ? r.hi
                                                    : r.lo;
                }
                for (const Instance* in : plan) {
                    const int t = in->target;
                    v[t] = planning::apply(*in, v);
                    if (a.unknown >> t & 1)
                        hull[t].join({v[t], v[t]});
                    if (written)
                        v[t] = shownNumber(v[t]);
                }
            }
    };
    std::vector<Mask> goals{a.unknown & reachable};
    for (Mask m = a.unknown & reachable; m != 0; m &= m - 1)
        goals.push_back(m & -m);
    for (const Mask goal : goals) {
        Planner planner(L, goal);
        std::vector<const Instance*> chosen;
        int budget = 20000;
        everyShortestPlan(L, planner, a.known, planner.stepsFrom(a.known), chosen, a.known, budget,
                          evaluate);
    }
    std::vector<Range> out(4);
    for (std::size_t q = 0; q < L.segments.size(); ++q)
        if ((a.unknown >> q & 1) && !hull[q].empty())
            out[static_cast<std::size_t>(a.letter[q] - 'a')] = {hull[q].lo, hull[q].hi};
    return out;
}

Fraction Solution::exactFraction(const Segment& s) const {
    if (s.kind == Segment::Kind::Ray) {
        const Fraction a = fractionOf(fig_.factor[s.from]), b = fractionOf(fig_.factor[s.to]);
        const std::int64_t n = b.num * a.den - a.num * b.den;
        return Fraction::of((n < 0 ? -n : n) * fig_.beam[s.ray], a.den * b.den);
    }
    const Fraction f = fractionOf(fig_.factor[s.parallel]);
    return Fraction::of((f.num < 0 ? -f.num : f.num) * fig_.dist[s.gap], f.den);
}

Expected Solution::expected(char letter) const {
    Expected e;
    for (const Unknown& u : unknowns_)
        if (u.letter == letter) {
            e.exact = exactFraction(u.segment);
            e.asked = unitOf(fig_, u.segment);
            e.unit = e.asked == LengthUnit::None ? LengthUnit::None : fig_.calcUnit;
        }
    const Range r = range(letter);
    e.lo = r.lo;
    e.hi = r.hi;
    return e;
}

} // namespace strahlen
