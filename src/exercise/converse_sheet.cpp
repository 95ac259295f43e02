/*
 * Words the instruction for a converse task and builds the quiz blanks that grade it. Both branch
 * on the same kind: Parallel is a yes or no choice, otherwise k and the remaining unknowns are
 * numbers. The precision named in the quiz wording has to match the tolerances set in the blanks.
 */
#include "converse_sheet.h"

#include "practice.h"

namespace strahlen {

namespace {

// v rounded to the given decimals, halves up.
Fraction roundedTo(const Fraction& v, int places) {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const Int128 n = static_cast<Int128>(v.num) * scale;
    // Adding half the divisor rounds halves up for v >= 0: 11/8 to two places is (2200 + 8) / 16 =
    // 138, so 1,38.
    const Int128 q = (2 * n + v.den) / (2 * static_cast<Int128>(v.den));
    return Fraction::of(static_cast<std::int64_t>(q), scale);
}

} // namespace

std::string converseInstruction(const ConverseTask& t, bool quiz) {
    if (t.recipe.kind == ConverseKind::Parallel)
        return converseQuestion(t) + " Vergleiche die Verhältnisse ZA : ZA' und ZB : ZB'." +
               (quiz ? " Wähle ja oder nein." : " Antworte mit ja oder nein.");
    return converseQuestion(t) +
           (quiz ? " Gib k als Dezimalzahl auf zwei Nachkommastellen und a " +
                       std::string(kPrecisionWords) + " ein."
                 : " Gib k als Bruch oder Dezimalzahl an, a " + std::string(kPrecisionWords) + ".");
}

std::vector<QuizQuestion::Blank> converseQuizBlanks(const ConverseTask& t) {
    std::vector<QuizQuestion::Blank> blanks;
    for (const ConverseUnknown& u : t.unknowns) {
        QuizQuestion::Blank b;
        b.letter = u.letter;
        if (t.recipe.kind == ConverseKind::Parallel) {
            b.choices = {"ja", "nein"};
            // An index into choices, so it depends on "ja" standing first.
            b.right = u.exact.num != 0 ? 0 : 1;
        } else if (u.letter == 'k') {
            const Fraction twoPlaces = roundedTo(u.exact, 2);
            // Half a unit of the second place either way, unless that is k.
            const Extended tolerance =
                twoPlaces == u.exact ? Extended(0) : Extended(5) / Extended(1000);
            b.answers.push_back({100, twoPlaces.value(), tolerance, Verdict::Richtig});
            // Comes second because the first matching answer counts: for k = 3/2 both values are
            // 1,5 and full marks win, while for 4/3 the answer 1,3 earns half.
            b.answers.push_back({50, roundedTo(u.exact, 1).value(), 0, Verdict::ZuUngenau});
        } else {
            const Extended v = u.exact.value();
            // The range is the exact length alone, with no spread from rounded shown numbers.
            b.answers = quizAnswers({u.exact, v, v});
        }
        blanks.push_back(std::move(b));
    }
    return blanks;
}

} // namespace strahlen
