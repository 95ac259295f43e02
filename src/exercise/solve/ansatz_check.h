#pragma once

// The pupil's Ansatz for one unknown, read as pupils write it and then judged
// by the relation it states: "ZB : ZB' = ZA : ZA'" ("a/24 = 15/10", "1 : 6"
// for 15 : 90), a sum or difference "ZB' = ZB + BB'", products and the solved
// form ("90 · a = 15 · (a + 95)", "b = 20 · 90 : 15"), numbers with units
// ("1,8 m") and in point names, letters and numbers.

#include "exercise/answers/fraction.h"
#include "exercise/solve/solver.h"

#include "figure/length_unit.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

// One length of an Ansatz as written: two point names ("ZB'", "A'B'"), a
// letter a..d (or x for the sought one), or a number, perhaps with its unit.
struct AnsatzAtom {
    enum class Kind { Points, Letter, Number };
    Kind kind = Kind::Number;
    std::string text; // as written, primes as ASCII '
    // Points: each point's letter ('Z' or 'A'..'D'), primes and stars.
    struct Point {
        char letter = 'Z';
        int primes = 0, stars = 0;
    };
    Point p, q;
    char letter = 0;
    Fraction number;
    LengthUnit unit = LengthUnit::None; // written after the number
};

// One node of an expression: an atom, or an operation on one or two nodes.
struct AnsatzNode {
    enum class Op { Atom, Add, Sub, Mul, Div, Neg };
    Op op = Op::Atom;
    int a = -1, b = -1; // operand nodes
    int atom = -1;      // for Atom
};

// What reading cost, bounded by the reader's limits below.
struct AnsatzWork {
    std::size_t tokens = 0;
    int depth = 0;            // deepest bracket
    std::size_t readings = 0; // readings of the numbers judged
};

// The limits that bound the work on any input.
inline constexpr std::size_t kAnsatzMaxTokens = 120;
inline constexpr int kAnsatzMaxDepth = 12;
inline constexpr int kAnsatzMaxDigits = 15;
inline constexpr std::size_t kAnsatzMaxReadings = 64;

// The Ansatz as read: left = right, each an expression.
struct ReadAnsatz {
    bool ok = false;
    std::string reason; // German, when it cannot be read; valid UTF-8
    std::vector<AnsatzAtom> atoms;
    std::vector<AnsatzNode> nodes;
    int side[2] = {-1, -1}; // the root node of each side
    AnsatzWork work;
};

// Reads point names (Z, A..D with ', ´, `, ’ or ′ outwards, ″ for two, * beyond
// Z), letters a..d and x, numbers with a comma or a point and perhaps a unit,
// ":" or "/" for a ratio or a quotient, "·", "*", "×" or nothing for a
// product, "+", "-", "−" and brackets, exactly one "=".
ReadAnsatz readAnsatz(std::string_view text);

enum class AnsatzVerdict { Richtig, HilftNicht, Falsch, NichtLesbar };
// "richtig", "stimmt, hilft aber nicht", "falsch", "nicht lesbar".
const char* ansatzVerdictWord(AnsatzVerdict v);

struct AnsatzCheck {
    AnsatzVerdict verdict = AnsatzVerdict::NichtLesbar;
    std::string reason; // German; never empty for "nicht lesbar"
    AnsatzWork work;
};

// Judges an Ansatz for the unknown `letter`, with the unknowns in `found`
// already known. Right: a relation that the theorems make hold in every figure
// of this shape (the same rays, parallels and segments, other lengths and
// factors), holding the unknown (or a length along its ray through it, as in
// x : (x + s)) and otherwise lengths that are shown, found or follow from
// those without another unknown not yet found, and solvable for it; or such a
// relation that finds a length on the way to the unknown (a step between). A
// number stands for a length that shows it, in the task's unit or in another
// one used throughout; numbers that stand for no length are the pupil's own
// arithmetic, judged by their values. A relation that holds only for this
// figure's numbers is "falsch", and the reason names the mistake. The text may
// go on with the pupil's working, lines after "⇒" or "=>" and a result at the
// end of the line ("b = 20 · 90 : 15 = 120"), each line checked as well.
AnsatzCheck checkAnsatz(const Solution& sol, char letter, std::string_view text,
                        std::string_view found = {});
AnsatzCheck judgeAnsatz(const Solution& sol, char letter, const ReadAnsatz& ansatz,
                        std::string_view found = {});

} // namespace strahlen
