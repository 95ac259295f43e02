/*
 * Checks how a typed length is judged: right, too coarse, wrong or unreadable. The table sets the
 * exact length and the range by hand, so each rule is tried apart from the solver. The later tests
 * take both from a solved figure instead, first over many generated tasks and then at the ends of
 * the range of one fixed task. Between them, the parser for lists of lettered answers is tested
 * along with the messages for unreadable input.
 */
#include "exercise/answers/answer_check.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_number.h"
#include "figure/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace strahlen {
namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores. A row with lo above hi has no range, and its verdict rests
// on the exact length alone.
struct CheckCase {
    const char* name;
    const char* answer;
    Fraction exact;
    long double lo, hi; // the range from the shown numbers
    Verdict verdict;
};

// GoogleTest finds this by its name and signature and prints the typed answer in its messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << "'" << c.answer << "'";
}

class AnswerCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AnswerCheck, JudgesTheAnswer) {
    const CheckCase& c = GetParam();
    const Check result = checkAnswer(c.answer, {c.exact, c.lo, c.hi});
    // Comparing the words instead of the enum values makes a failure readable.
    EXPECT_EQ(verdictWord(result.verdict), std::string(verdictWord(c.verdict)))
        << "'" << c.answer << "' for " << c.exact.num << "/" << c.exact.den << " " << result.reason;
    // A reason must be there exactly when the answer is unreadable; a wrong or too coarse one
    // comes without.
    EXPECT_EQ(result.reason.empty(), c.verdict != Verdict::NichtLesbar);
}

// The digits in these names are not read alike: k4725 is 47,25 and k1667 is 50/3, about 16,67, but
// k653 is the fraction 65/3, about 21,67.
const Fraction k36{36, 1}, k4725{189, 4}, k653{65, 3}, k45{45, 1}, k1667{50, 3}, k18{18, 1},
    k145{145, 1}, k162{162, 1};

// The written digits count as well as the value. For 47,25, a half, both 47,2 and 47,3 are right;
// 47, its rounding to two digits, is too coarse, and 50, its rounding to one, is wrong. For 18,4
// the answer 18 is too coarse, but 18,0 claims a third digit and is wrong. The range can overrule
// this: 18 is right for 18,04, as the range begins at 17,95, and 8,4 is right for 25/3, though
// that rounds to 8,3.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerCheck,
    ::testing::Values(
        CheckCase{"Integer", "36", k36, 35.9L, 36.1L, Verdict::Richtig},
        CheckCase{"SpacesAndCm", "  36 cm ", k36, 35.9L, 36.1L, Verdict::Richtig},
        CheckCase{"CmWithoutSpace", "36cm", k36, 35.9L, 36.1L, Verdict::Richtig},
        CheckCase{"Comma", "21,7", k653, 21.6L, 21.7L, Verdict::Richtig},
        CheckCase{"Point", "21.7", k653, 21.6L, 21.7L, Verdict::Richtig},
        CheckCase{"MoreDigits", "21,6667", k653, 21.6L, 21.7L, Verdict::Richtig},
        CheckCase{"Fraction", "65/3", k653, 21.6L, 21.7L, Verdict::Richtig},
        CheckCase{"WrongFraction", "64/3", k653, 21.6L, 21.7L, Verdict::Falsch},
        CheckCase{"HalfDown", "47,2", k4725, 47.24L, 47.26L, Verdict::Richtig},
        CheckCase{"HalfUp", "47,3", k4725, 47.24L, 47.26L, Verdict::Richtig},
        CheckCase{"HalfTooCoarse", "47", k4725, 47.24L, 47.26L, Verdict::ZuUngenau},
        CheckCase{"OneDigitNotTheRounding", "50", k4725, 47.24L, 47.26L, Verdict::Falsch},
        CheckCase{"ThreeDigitsWrong", "47,0", k4725, 47.24L, 47.26L, Verdict::Falsch},
        CheckCase{"WholeExact", "45", k45, 44.9L, 45.1L, Verdict::Richtig},
        CheckCase{"WholeWithDecimal", "45,0", k45, 44.9L, 45.1L, Verdict::Richtig},
        CheckCase{"FromRoundedData", "16,6", k1667, 16.58L, 16.75L, Verdict::Richtig},
        CheckCase{"OutsideRoundedData", "16,4", k1667, 16.58L, 16.75L, Verdict::Falsch},
        CheckCase{"RoundedDataTrailingZeroDropped", "8,4", Fraction{25, 3}, 8.30L, 8.42L,
                  Verdict::Richtig},
        CheckCase{"CoarseButWrong", "48", k4725, 47.24L, 47.26L, Verdict::Falsch},
        // Too coarse only where the answer is the length rounded to two digits.
        CheckCase{"RoundedToTwo", "18", Fraction{92, 5}, 18.35L, 18.45L, Verdict::ZuUngenau},
        CheckCase{"RoundedToTwoWithZero", "160", k162, 161.5L, 162.5L, Verdict::ZuUngenau},
        CheckCase{"RoundedToTwoThreeWritten", "18,0", Fraction{92, 5}, 18.35L, 18.45L,
                  Verdict::Falsch},
        CheckCase{"RoundedToOne", "20", k18, 17.9L, 18.1L, Verdict::Falsch},
        CheckCase{"CloserButWrong", "19", k18, 17.9L, 18.1L, Verdict::Falsch},
        CheckCase{"RoundedToOneAtAHalf", "30", Fraction{25, 1}, 24.9L, 25.1L, Verdict::Falsch},
        CheckCase{"RoundedToOneHundred", "100", k145, 144.5L, 145.5L, Verdict::Falsch},
        CheckCase{"HalfAtTwoDown", "140", k145, 144.5L, 145.5L, Verdict::ZuUngenau},
        CheckCase{"HalfAtTwoUp", "150", k145, 144.5L, 145.5L, Verdict::ZuUngenau},
        CheckCase{"RoundedToOneUp", "200", k162, 161.5L, 162.5L, Verdict::Falsch},
        CheckCase{"RoundedToOneDown", "60", Fraction{63, 1}, 62.9L, 63.1L, Verdict::Falsch},
        CheckCase{"ThreeDigitsNearTheRounding", "159", k162, 161.5L, 162.5L, Verdict::Falsch},
        CheckCase{"TwoDigitsOfAnotherDecade", "16", k162, 161.5L, 162.5L, Verdict::Falsch},
        CheckCase{"HalfwayAtTwoBothNeighbours", "19", Fraction{39, 2}, 19.4L, 19.6L,
                  Verdict::ZuUngenau},
        CheckCase{"HalfwayAtTwoUpper", "20", Fraction{39, 2}, 19.4L, 19.6L, Verdict::ZuUngenau},
        CheckCase{"FourDigitsNearTheRounding", "20,28", Fraction{39, 2}, 19.4L, 19.6L,
                  Verdict::Falsch},
        // Coarse, but within the shown numbers' range: right, not too coarse.
        CheckCase{"CoarseButInTheRange", "18", Fraction{451, 25}, 17.95L, 18.1L, Verdict::Richtig},
        // A half just below a power of ten: the lower neighbour is 99,9 and 9,9,
        // not 90 and 9 (no range, the agreement alone).
        CheckCase{"HalfBelowAPowerOfTenDown", "99,9", Fraction{1999, 20}, 1.0L, 0.0L,
                  Verdict::Richtig},
        CheckCase{"HalfBelowAPowerOfTenUp", "100,0", Fraction{1999, 20}, 1.0L, 0.0L,
                  Verdict::Richtig},
        CheckCase{"HalfBelowTenAtTwoDown", "9,9", Fraction{199, 20}, 1.0L, 0.0L,
                  Verdict::ZuUngenau},
        CheckCase{"HalfBelowTenAtTwoUp", "10", Fraction{199, 20}, 1.0L, 0.0L, Verdict::ZuUngenau},
        CheckCase{"HalfBelowTenNotNine", "9", Fraction{199, 20}, 1.0L, 0.0L, Verdict::Falsch},
        CheckCase{"FractionIsNeverTooCoarse", "18/1", Fraction{92, 5}, 18.35L, 18.45L,
                  Verdict::Falsch},
        CheckCase{"Junk", "abc", k36, 35.9L, 36.1L, Verdict::NichtLesbar},
        CheckCase{"OtherUnit", "36 mm", k36, 35.9L, 36.1L, Verdict::NichtLesbar},
        CheckCase{"Empty", "  ", k36, 35.9L, 36.1L, Verdict::NichtLesbar},
        CheckCase{"TwoCommas", "3,6,1", k36, 35.9L, 36.1L, Verdict::NichtLesbar},
        CheckCase{"Negative", "-36", k36, 35.9L, 36.1L, Verdict::NichtLesbar},
        CheckCase{"MinusSign", "−36", k36, 35.9L, 36.1L, Verdict::NichtLesbar},
        CheckCase{"DivisionByZero", "36/0", k36, 35.9L, 36.1L, Verdict::NichtLesbar},
        CheckCase{"TooManyDigits", "36,00000000000000000001", k36, 35.9L, 36.1L,
                  Verdict::NichtLesbar}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(AnswerList, ReadsTheSolutionLinesForm) {
    // The list keeps the order written, not the alphabet's, and the semicolon after the last
    // answer adds no empty entry.
    const auto list = parseAnswerList("b=45; a=20; ");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (std::pair<char, std::string>{'b', "45"}));
    EXPECT_EQ(list[1], (std::pair<char, std::string>{'a', "20"}));
    EXPECT_EQ(parseAnswerList("a = 12,5 cm").at(0).second, "12,5 cm");
    // The messages are compared word for word, so rewording one means changing it here too.
    EXPECT_EQ(readAnswer("42 mm").reason, "Längen in cm, ohne andere Einheit");
    EXPECT_EQ(readAnswer("abc").reason, "keine Zahl");
    EXPECT_EQ(readAnswer("−42").reason, "eine Länge ist nicht negativ");
    EXPECT_EQ(readAnswer("42.5.1").reason, "mehr als ein Komma oder Punkt");
    // In turn: nothing at all, a letter without a value, a value without a letter, two letters
    // before the sign, a letter given twice, and a missing letter.
    for (const char* bad : {"", "a", "36", "ab=3", "a=1; a=2", "=5"})
        EXPECT_THROW(parseAnswerList(bad), std::invalid_argument) << bad;
}

// A pupil's result to three significant digits, trailing zeros kept: "40,0".
std::string threeDigits(const Extended& v) {
    int e = 0;
    const Extended shown = shownNumber(v, &e);
    char buf[32];
    // With e digits before the point, 3 - e decimals leave three significant ones: 40 has e = 2
    // and is printed as 40.0. From e = 3 on there are no decimals, as a negative precision would
    // be ignored and six printed. The point may stay, since the checking reads it like a comma.
    std::snprintf(buf, sizeof buf, "%.*Lf", e >= 3 ? 0 : 3 - e, asLongDouble(shown));
    return buf;
}

// The solution line that the figure writes is right for every unknown, and so
// is what a pupil gets from the shown numbers along the worked steps.
TEST(AnswerCheck, SolutionLineAndWorkedValuesPassOnGeneratedTasks) {
    // The fixed seed gives the same tasks on each run, so a failure can be repeated.
    ProgramRandom random(5);
    // The values are listed one by one, so a further task type would start as false here and stay
    // out of this test until it is added.
    std::array<bool, kTaskTypeCount> all{true, true, true, true, true};
    const TaskSelection selection{auswahl(all), true};
    for (int n = 0; n < 2000; ++n) {
        const auto fig = generateTask(selection, random);
        const Solution sol(*fig);
        for (const auto& u : sol.unknowns()) {
            const Expected e = sol.expected(u.letter);
            EXPECT_EQ(checkAnswer(numberText(u.exact, ","), e).verdict, Verdict::Richtig)
                << numberText(u.exact, ",") << " exact " << e.exact.num << "/" << e.exact.den;
            // As the worked steps write it, trailing zeros dropped: "8,4".
            EXPECT_EQ(checkAnswer(numberText(u.worked, ","), e).verdict, Verdict::Richtig)
                << numberText(u.worked, ",");
            // Zeros are kept this time, because 18 and 18,0 can earn different verdicts.
            EXPECT_EQ(checkAnswer(threeDigits(u.worked), e).verdict, Verdict::Richtig)
                << u.letter << " worked " << static_cast<double>(u.worked);
        }
    }
}

// The ends of the range of right answers, on the worked example (b = 45 from
// 15, 54 and 18, a = 20): the shown numbers' roundings allow this much, and
// no more.
TEST(AnswerCheck, TheRangeEndsWhereTheShownNumbersEnd) {
    // The task number fixes the whole figure, so no random source is needed and the limits below
    // can be written as constants.
    const auto figure = buildTask(parseTaskNumber("0010-P2TV-AB"));
    const Solution solution(*figure);
    // Each pair of neighbours, a tenth apart, straddles one end of a range. If 15, 54 and 18 may
    // each be off by 0,05, then 15 * 54 / 18 runs from about 44,68 to 45,32: 44,7 and 45,3 lie
    // inside, 44,6 and 45,4 outside. For a only the lower end is tried.
    const struct {
        char letter;
        const char* answer;
        Verdict verdict;
    } cases[] = {
        {'b', "44,6", Verdict::Falsch},  {'b', "44,7", Verdict::Richtig},
        {'b', "45,3", Verdict::Richtig}, {'b', "45,4", Verdict::Falsch},
        {'a', "19,8", Verdict::Falsch},  {'a', "19,9", Verdict::Richtig},
    };
    // The range comes from the solver here, so a change in how it widens the shown numbers fails
    // this test even where the table still passes.
    for (const auto& c : cases)
        EXPECT_EQ(checkAnswer(c.answer, solution.expected(c.letter)).verdict, c.verdict)
            << c.letter << " = " << c.answer;
}

} // namespace
} // namespace strahlen
