#pragma once

#include "answer_check.h"
#include "figure/ttriangle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace strahlen {

// A length of the figure: a piece of ray `ray` between factor[from] and
// factor[to] (from < to; the centre is the index whose factor is 0), or a piece
// of the parallel at factor[parallel] between rays gap and gap + 1.
struct Segment {
    enum class Kind : std::uint8_t { Ray, Parallel };
    Kind kind = Kind::Ray;
    std::int8_t ray = 0, from = 0, to = 0; // Ray
    std::int8_t parallel = 0, gap = 0;     // Parallel

    static Segment rayPiece(int k, int i, int j) {
        return {Kind::Ray,
                static_cast<std::int8_t>(k),
                static_cast<std::int8_t>(i),
                static_cast<std::int8_t>(j),
                0,
                0};
    }
    static Segment parallelPiece(int j, int m) {
        return {Kind::Parallel, 0, 0, 0, static_cast<std::int8_t>(j), static_cast<std::int8_t>(m)};
    }
    friend bool operator==(const Segment&, const Segment&) = default;
};

// The kinds of step a pupil writes down, simplest first: a sum or difference
// along one ray; a proportion x : b = c : d; the equation x : (x + s) = p : q.
enum class StepKind : std::uint8_t { Sum, Proportion, Growth };

// The rule a step names.
enum class Rule : std::uint8_t { Summe, Differenz, Strahlensatz1, Strahlensatz2 };
const char* ruleName(Rule rule); // "Summe", "Differenz", "1. Strahlensatz", "2. Strahlensatz"

// One step of a worked solution, as data; texts are rendered from it.
//   Summe:      finds = uses[0] + uses[1]
//   Differenz:  finds = uses[0] - uses[1]
//   Proportion: finds : uses[0] = uses[1] : uses[2]
//   Growth:     finds : (finds + uses[0]) = uses[1] : uses[2]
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

    // The name of a segment as the books write it: "ZA", "AA'", "A'B'", "ZA*";
    // an unknown goes by its letter.
    std::string name(const Segment& s) const;
    // The whole line of a step, its result included, numbers written with the
    // separator: "a : 24 = 15 : 10 ⇒ a = 36".
    std::string text(const Step& step, const std::string& separator) const;
    // The step's equation with the sought length left open, for a hint:
    // "a : 24 = 15 : 10".
    std::string equation(const Step& step, const std::string& separator) const;
    // The step's result alone: "a = 36", or "a ≈ 16,6; mit den genauen Längen
    // 16,7" where the shown numbers lead a digit away from the exact length.
    std::string result(const Step& step, const std::string& separator) const;
    // Whether result() writes the step with "≈": it finds an unknown, and the
    // shown numbers lead a digit away from the exact length.
    bool approximate(const Step& step) const;
    // How many of the shown lengths are written with a decimal separator.
    int decimalLabels() const { return decimalLabels_; }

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

    // Point names: "Z" for the centre, "A", "B", "C" on rays 1..3 at the
    // parallel nearest to Z, primes outwards, a star beyond the centre.
    std::string pointName(int ray, int factorIndex) const;

    const TTriangle& figure() const { return fig_; }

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
