#pragma once

#include "fraction.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace strahlen {

// A pupil's answer as read, before anything is judged: its value, and the
// significant digits written (trailing zeros of a whole number not counted;
// a fraction counts as exact).
struct ReadAnswer {
    bool ok = false;
    Fraction value;
    int digits = 0;
    std::string reason; // German, when the text cannot be read
};

// Reads integers, decimals with a comma or a point, fractions such as 65/3,
// surrounding spaces and a trailing "cm".
ReadAnswer readAnswer(std::string_view text);

enum class Verdict { Richtig, ZuUngenau, Falsch, NichtLesbar };
const char* verdictWord(Verdict v); // "richtig", "zu ungenau", "falsch", "nicht lesbar"

// What an unknown's answer is judged against: its exact length, and the range
// that a correct computation from the rounded shown numbers can give.
struct Expected {
    Fraction exact;
    Extended lo = 0, hi = 0;
};

struct Check {
    Verdict verdict = Verdict::NichtLesbar;
    std::string reason; // for "nicht lesbar"
};

// Right: the answer agrees with the exact length to three significant digits
// (either neighbour of an exact half), or lies within the range from the
// shown numbers, widened by half a unit of its own third digit (also when
// fewer digits are written). Too coarse: not right, fewer than three
// significant digits written, and the value of the exact length rounded to
// two digits (coarseValues). Wrong otherwise.
Check checkAnswer(std::string_view text, const Expected& expected);
// The same verdict on an answer already read: checkAnswer is readAnswer, then
// this.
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
