#pragma once

// The solver's planning, shared by the solution (solver.cpp) and the answer
// ranges (answer_ranges.cpp): every length of an arrangement of rays and
// parallels as a quantity, every step between them, and the fewest steps from
// the shown lengths to the unknowns. Not for front ends: they read a Solution.

#include "exercise/solve/solver.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace strahlen::planning {

using Mask = std::uint64_t;
inline constexpr int kMaxQuantities = 64;

// One way to find a length from three (or two) others: a step without numbers.
struct Instance {
    StepKind kind;
    Rule rule;
    std::uint8_t target;
    std::uint8_t uses[3];
    std::uint8_t nuses;
    Mask needs;
    // How far a textbook would avoid the step: a proportion with a piece of a
    // ray between two parallels (ZA : AA' = ZB : BB') counts 1, where it takes
    // the pieces from Z when it can; the first theorem between two rays that
    // no parallel's piece joins (rays 1 and 3) counts kApart, since a reader
    // sees no line across them.
    int unusual;
};

// Above any number of pieces between parallels that a plan can hold.
inline constexpr int kApart = 64;

// Every length of a figure with a given number of rays and parallels and the
// centre at a given factor index, and every step between them. Shared by all
// tasks of that arrangement.
struct Layout {
    int nbeam = 0, nfactor = 0, zero = 0;
    // By quantity id, which is also segment order: ray pieces ray by ray, then
    // parallels.
    std::vector<Segment> segments;
    std::vector<Instance> instances; // sorted simplest first, then by segment order

    int rayId[4][6][6]{}; // [ray][from][to]
    int parId[6][3]{};    // [factor index][gap]

    int fromZ(int k, int i) const { return i > zero ? rayId[k][zero][i] : rayId[k][i][zero]; }
};

// Made once per arrangement of rays and parallels and kept for the run.
const Layout& layoutFor(int nbeam, int nfactor, int zero);

// Every length that the known ones lead to.
Mask closure(const Layout& L, Mask known);

// The fewest steps from a set of known lengths to one that holds the goal.
class Planner {
public:
    Planner(const Layout& L, Mask goal) : L_(L), goal_(goal) {}

    int stepsFrom(Mask known) {
        if ((known & goal_) == goal_)
            return 0;
        if (const auto it = memo_.find(known); it != memo_.end())
            return it->second;
        int best = kNever;
        Mask tried = 0;
        for (const Instance& in : L_.instances) {
            const Mask bit = Mask{1} << in.target;
            if ((known & bit) || (tried & bit) || (in.needs & ~known))
                continue;
            tried |= bit;
            const int rest = stepsFrom(known | bit);
            if (rest != kNever && rest + 1 < best)
                best = rest + 1;
        }
        memo_[known] = best;
        return best;
    }

    // Among the plans of stepsFrom(known) steps, the least unusual sum.
    int unusualFrom(Mask known);

    // The steps that stepsFrom counted, as few of them unusual as can be: at
    // each point the first instance, in the instances' order, that keeps both
    // counts optimal.
    std::vector<const Instance*> walk(Mask known);

    static constexpr int kNever = std::numeric_limits<int>::max() / 2;

private:
    const Layout& L_;
    Mask goal_;
    std::unordered_map<Mask, int> memo_;
    std::unordered_map<Mask, int> unusualMemo_;
};

// What the grid says of one task: where the centre is, which lengths are shown
// and which are unknown. Packs into one key for the plan cache.
struct Arrangement {
    const Layout* layout = nullptr;
    Mask known = 0;
    Mask unknown = 0;
    std::uint64_t key = 0; // each shown piece's state, a base-3 digit
    char letter[kMaxQuantities]{};
};

// The steps for one arrangement of known and unknown lengths: the fewest that
// reach every reachable unknown, simplest first.
struct Plan {
    std::vector<const Instance*> steps;
    Mask reachable = 0; // every length the shown ones lead to
    bool complete = false;
};

Arrangement arrangementOf(const TTriangle& t);
// Made once per arrangement and kept for the run.
const Plan& planFor(const Arrangement& a);

// The length that a step finds from the values v of its quantities.
inline Extended apply(const Instance& in, const Extended* v) {
    const Extended a = v[in.uses[0]], b = v[in.uses[1]];
    switch (in.kind) {
    case StepKind::Sum:
        return in.rule == Rule::Summe ? a + b : a - b;
    case StepKind::Proportion:
        return a * b / v[in.uses[2]];
    case StepKind::PartOfWhole: // x : (x + s) = p : q  =>  x = p s / (q - p)
        return b * a / (v[in.uses[2]] - b);
    }
    return 0;
}

} // namespace strahlen::planning
