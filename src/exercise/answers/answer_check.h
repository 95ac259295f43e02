#pragma once

#include "exercise/answers/fraction.h"
#include "figure/length_unit.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace strahlen {

// The precision that answers are judged at, in every front end's words:
// significant digits, since "Stellen" reads as decimal places. The examples
// are German texts and keep their commas.
inline constexpr const char* kPrecisionWords = "auf drei geltende Ziffern genau";
inline constexpr const char* kPrecisionExamples = "21,7 · 8,67 · 162";

// A pupil's answer as read, before anything is judged: its value, and the
// significant digits written (trailing zeros of a whole number not counted;
// a fraction counts as exact).
struct ReadAnswer {
    bool ok = false;
    Fraction value;
    int digits = 0;
    std::string reason;                 // German, when the text cannot be read
    LengthUnit unit = LengthUnit::None; // as written, for answers with units
};

// Reads integers, decimals with a comma or a point, fractions such as 65/3,
// surrounding spaces and a trailing "cm".
ReadAnswer readAnswer(std::string_view text);
// The same for an answer that may carry a unit ("12 m", "12,0m", "1200 cm"):
// mm, cm, dm, m or km after the number; unit stays None where none is written.
ReadAnswer readAnswerWithUnit(std::string_view text);

enum class Verdict { Richtig, ZuUngenau, Falsch, NichtLesbar };
const char* verdictWord(Verdict v); // "richtig", "zu ungenau", "falsch", "nicht lesbar"

// What an unknown's answer is judged against: its exact length, and the range
// that a correct computation from the rounded shown numbers can give.
struct Expected {
    Fraction exact;
    Extended lo = 0, hi = 0;
    // A length with a unit (a word problem): the unit that exact and the range
    // are in, and the one that the question asks in, which an answer without
    // a unit is read in. None for the figure tasks' plain numbers.
    LengthUnit unit = LengthUnit::None;
    LengthUnit asked = LengthUnit::None;
};

struct Check {
    Verdict verdict = Verdict::NichtLesbar;
    // Why "nicht lesbar"; for a length with a unit also the unit's matter:
    // "Einheit ergänzt: m" where none was written, and why a "falsch" with
    // another unit is wrong.
    std::string reason;
};

// Right: the answer agrees with the exact length to three significant digits
// (either neighbour of an exact half), or lies within the range from the
// shown numbers, widened by half a unit of its own third digit (also when
// fewer digits are written). Too coarse: not right, fewer than three
// significant digits written, and the value of the exact length rounded to
// two digits (coarseValues). Wrong otherwise.
Check checkAnswer(std::string_view text, const Expected& expected);
// The same verdict on an answer already read: checkAnswer is readAnswer (for
// a length with a unit readAnswerWithUnit), then this. A length with a unit
// judges the answer's value in the unit written, or in the asked one where
// none is written; a "falsch" in another unit says what that unit makes of
// it ("1200 mm sind 1,2 m"), or that only the unit is wrong.
Check judgeAnswer(const ReadAnswer& answer, const Expected& expected);

// The exact length rounded to two significant digits: one value, or both
// neighbours where it lies exactly halfway (14,5 gives 14 and 15). An answer
// with fewer than three digits and one of these values is "zu ungenau" unless
// it is right.
std::vector<Fraction> coarseValues(const Fraction& exact);

// A list of answers in the solution line's form, "a=36; b=12,5": letter=answer
// pieces separated by ";". Raises std::invalid_argument (German) for another
// form or a letter given twice; the answers themselves are not read here,
// except that a decimal separator other than "," and "." (the one the numbers
// are shown with, "·" say) becomes "." in them, for readAnswer.
std::vector<std::pair<char, std::string>> parseAnswerList(std::string_view text,
                                                          std::string_view separator = ",");

} // namespace strahlen
