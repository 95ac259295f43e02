#pragma once

#include "exercise/answers/answer_check.h"

#include <cstddef>
#include <string>
#include <vector>

namespace strahlen {

// One answer of a numerical quiz question: a number within value ± tolerance
// earns percent of the marks, and the verdict is its feedback.
struct QuizAnswer {
    int percent = 100;
    Extended value = 0, tolerance = 0;
    Verdict verdict = Verdict::Richtig;
};

// One blank of a quiz question: a number graded by its answers, or a
// multiple choice in place of a number where choices is not empty, in this
// order; the one at `right` earns the marks.
struct QuizBlank {
    char letter = 'a';
    std::vector<QuizAnswer> answers;
    std::vector<std::string> choices = {};
    std::size_t right = 0;
    std::string unit = {}; // written after the blank: "a = [ ] m"
};

// The answers that grade an unknown as the answer checking judges it, for a
// quiz that takes the first answer whose range holds the number typed. Every
// number with three significant digits near the length gets the marks of its
// verdict: full where it is right, none where it is wrong. The solution line's
// number comes first, as the quiz shows the first answer as the right one.
// Half marks go to the exact length rounded to two digits (both neighbours of
// an exact half), with no tolerance. A number with more digits is graded as
// its rounding to three digits. The quiz sees values, not the digits written:
// "18,0" earns what "18" earns.
std::vector<QuizAnswer> quizAnswers(const Expected& expected);

} // namespace strahlen
