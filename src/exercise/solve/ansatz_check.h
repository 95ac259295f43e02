#pragma once

// The pupil's Ansatz for one unknown, read and then judged on the figure's
// exact lengths: a proportion "ZB : ZB' = ZA : ZA'" ("a/24 = 15/10") or a sum
// or difference "ZB' = ZB + BB'", in point names, letters and numbers.

#include "exercise/answers/fraction.h"
#include "exercise/solve/solver.h"

#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

// One length of an Ansatz as written: two point names ("ZB'", "A'B'"), a
// letter a..d, or a number that stands for a shown length of that value.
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
};

// A sum of atoms with signs, such as "d + 56" or "ZB' - ZB".
struct AnsatzTerm {
    std::vector<std::pair<int, int>> parts; // sign (+1 or -1), atom index
};

// The Ansatz as read: left = right, each side one term or a ratio of two.
struct ReadAnsatz {
    bool ok = false;
    std::string reason; // German, when it cannot be read
    std::vector<AnsatzAtom> atoms;
    bool ratio = false;    // both sides are ratios
    AnsatzTerm side[2][2]; // [side][numerator, denominator]; the denominator unused without ratio
};

// Reads point names (Z, A..D with ' or ′ outwards, * beyond Z), letters a..d,
// numbers with a comma or a point, ":" or "/" for a ratio, "+", "-" and
// brackets, exactly one "=".
ReadAnsatz readAnsatz(std::string_view text);

enum class AnsatzVerdict { Richtig, HilftNicht, Falsch, NichtLesbar };
// "richtig", "stimmt, hilft aber nicht", "falsch", "nicht lesbar".
const char* ansatzVerdictWord(AnsatzVerdict v);

struct AnsatzCheck {
    AnsatzVerdict verdict = AnsatzVerdict::NichtLesbar;
    std::string reason; // German; never empty for "nicht lesbar"
};

// Judges an Ansatz for the unknown `letter`, with the unknowns in `found`
// already known. Right: true for this figure, holding the unknown (or a length
// along its ray through it, as in x : (x + s)) and otherwise lengths that are
// shown, found or follow from those without another unknown not yet found, and
// solvable for it; or a true sum along a ray giving a length from which the
// unknown then follows. A number stands for a known length of that value;
// where several show it, the relation is true if it holds for one of them.
AnsatzCheck checkAnsatz(const Solution& sol, char letter, std::string_view text,
                        std::string_view found = {});
AnsatzCheck judgeAnsatz(const Solution& sol, char letter, const ReadAnsatz& ansatz,
                        std::string_view found = {});

} // namespace strahlen
