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
// fewer digits are written). Too coarse: fewer digits, but the exact length
// rounded to them. Wrong otherwise.
Check checkAnswer(std::string_view text, const Expected& expected);

// The values that agree with exact at digits significant digits, as the
// checking counts agreement: lo <= v < hi, either neighbour of an exact half
// included. For a quiz that judges numbers by a range.
struct AgreementBand {
    long double lo = 0, hi = 0;
};
AgreementBand agreementBand(const Fraction& exact, int digits);

// A list of answers in the solution line's form, "a=36; b=12,5": letter=answer
// pieces separated by ";". Raises std::invalid_argument (German) for another
// form or a letter given twice; the answers themselves are not read here,
// except that a decimal separator other than "," and "." (the one the numbers
// are shown with, "·" say) becomes "." in them, for readAnswer.
std::vector<std::pair<char, std::string>> parseAnswerList(std::string_view text,
                                                          std::string_view separator = ",");

} // namespace strahlen
