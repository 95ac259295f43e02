#pragma once

#include "exercise/answers/answer_check.h"
#include "figure/segments.h"
#include "figure/ttriangle.h"

#include <cstdint>
#include <vector>

namespace strahlen {

// The solver, in three parts: planning, the steps as data (this header, with
// solver_plan.h inside the solver); the texts, every name and every line of a
// step (solution_text.h); and the answer ranges, what a correct computation
// from the shown numbers can give (range and expected below,
// answer_ranges.cpp).

// The kinds of step a pupil writes down, simplest first: a sum or difference
// along one ray; a proportion x : b = c : d; the equation x : (x + s) = p : q.
enum class StepKind : std::uint8_t { Sum, Proportion, PartOfWhole };

// The rule a step names (ruleName gives its words).
enum class Rule : std::uint8_t { Summe, Differenz, Strahlensatz1, Strahlensatz2 };

// One step of a worked solution, as data; solution_text.h writes it.
//   Summe:       finds = uses[0] + uses[1]
//   Differenz:   finds = uses[0] - uses[1]
//   Proportion:  finds : uses[0] = uses[1] : uses[2]
//   PartOfWhole: finds : (finds + uses[0]) = uses[1] : uses[2]
struct Step {
    StepKind kind = StepKind::Sum;
    Rule rule = Rule::Summe;
    Segment finds;
    Segment uses[3];
    int nuses = 0;
    // From the shown numbers and the earlier steps' values, not rounded.
    Extended value = 0;
};

// The lengths of one task as a pupil sees them, and the way to every unknown.
class Solution {
public:
    // Solves the task that fig's grid describes (fitted or not: only factors,
    // lengths and labels are read).
    explicit Solution(const TTriangle& fig);

    // Whether every unknown a..d can be reached from the shown lengths. The
    // steps reach exactly the unknowns that the shown lengths determine.
    bool complete() const { return complete_; }
    const std::vector<Step>& steps() const { return steps_; }

    // The unknowns, in letter order.
    struct Unknown {
        char letter = 'a';
        Segment segment;
        Extended exact = 0;  // from the figure's own lengths
        Extended worked = 0; // what the steps give from the shown numbers
    };
    const std::vector<Unknown>& unknowns() const { return unknowns_; }

    // The letter of an unknown segment, or 0.
    char letterOf(const Segment& s) const;
    // The segment's length in the figure, and whether the figure shows it.
    Extended exactLength(const Segment& s) const;
    bool shown(const Segment& s) const;
    // The number that the figure writes on a shown segment, as a value.
    Extended shownValue(const Segment& s) const;

    // How many of the shown lengths are written with a decimal separator.
    int decimalLabels() const { return decimalLabels_; }

    const TTriangle& figure() const { return fig_; }

    // The answer ranges (answer_ranges.cpp).
    // The range that a correct computation from the shown numbers can give for
    // an unknown: each shown number anywhere within its rounding, hull over
    // every route to the unknown. Empty (lo > hi) when it cannot be reached.
    struct Range {
        Extended lo = 1, hi = 0;
    };
    Range range(char letter) const;
    // What an answer for the unknown is judged against: the exact length and
    // the range from the shown numbers.
    Expected expected(char letter) const;
    // The exact length of a segment as a fraction.
    Fraction exactFraction(const Segment& s) const;

private:
    std::vector<Range> computeRanges() const;

    TTriangle fig_;
    mutable std::vector<Range> ranges_; // per letter, made on the first question
    bool complete_ = false;
    int decimalLabels_ = 0;
    std::vector<Step> steps_;
    std::vector<Unknown> unknowns_;
};

// Whether every unknown of the figure's grid is determined by its shown
// lengths; cheap after the first call for each arrangement of the grid.
bool allDetermined(const TTriangle& fig);

} // namespace strahlen
