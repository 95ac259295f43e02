#include "exercise/answers/quiz_answers.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"
#include "figure/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace strahlen {
namespace {

// Moodle's model of a numerical blank: its answers are tried in order, and the
// first with value - tolerance <= x <= value + tolerance gives its grade; none
// gives 0. It reads both the answers and what is typed as doubles.
int moodleGrade(const std::vector<QuizAnswer>& answers, double x) {
    for (const QuizAnswer& a : answers) {
        const double value = static_cast<double>(a.value);
        const double tolerance = static_cast<double>(a.tolerance);
        if (value - tolerance <= x && x <= value + tolerance)
            return a.percent;
    }
    return 0;
}

int percentOf(Verdict v) {
    return v == Verdict::Richtig ? 100 : v == Verdict::ZuUngenau ? 50 : 0;
}

// m * 10^(e-3) with 100 <= m <= 999 written out with a comma, all three
// digits kept ("18,0", "160", "0,0450"), and with trailing zeros of the
// decimals dropped ("18", "160", "0,045").
std::string written(long long m, int e, bool trimmed) {
    std::string digits = std::to_string(m);
    std::string s;
    if (e >= 3)
        s = digits + std::string(static_cast<std::size_t>(e - 3), '0');
    else if (e > 0)
        s = digits.substr(0, static_cast<std::size_t>(e)) + "," +
            digits.substr(static_cast<std::size_t>(e));
    else
        s = "0," + std::string(static_cast<std::size_t>(-e), '0') + digits;
    if (trimmed && s.find(',') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == ',')
            s.pop_back();
    }
    return s;
}

double valueOf(const std::string& text) {
    std::string point = text;
    std::replace(point.begin(), point.end(), ',', '.');
    return std::strtod(point.c_str(), nullptr);
}

// Every number with three significant digits from `below` steps under the
// length and the range from the shown numbers to `above` steps over them,
// across powers of ten: each is graded by Moodle's model as the checking
// judges it. A quiz sees values, not digits: where a number can also be
// written with fewer digits ("18" for "18,0"), it earns the better verdict of
// the two writings. Returns how many numbers earned half marks.
int compareOnTheGrid(const Expected& e, int below, int above, const std::string& what) {
    const auto answers = quizAnswers(e);
    long double lo = asLongDouble(e.exact.value()), hi = lo;
    if (e.lo <= e.hi) {
        lo = std::min(lo, asLongDouble(e.lo));
        hi = std::max(hi, asLongDouble(e.hi));
    }
    int e0 = static_cast<int>(std::floor(std::log10(lo))) + 1;
    long long m = std::llround(lo * std::pow(10.0L, 3 - e0));
    const auto step = [&](int dir) {
        m += dir;
        if (m == 1000) {
            m = 100;
            ++e0;
        } else if (m == 99) {
            m = 999;
            --e0;
        }
    };
    for (int i = 0; i < below; ++i)
        step(-1);
    int halves = 0, past = 0;
    while (past <= above) {
        const std::string full = written(m, e0, false), shortest = written(m, e0, true);
        const Verdict v = checkAnswer(full, e).verdict;
        const Verdict vs = checkAnswer(shortest, e).verdict;
        EXPECT_EQ(v == Verdict::Richtig, vs == Verdict::Richtig) << full << " and " << shortest;
        const int expected = std::max(percentOf(v), percentOf(vs));
        EXPECT_EQ(moodleGrade(answers, valueOf(full)), expected)
            << full << " (" << verdictWord(v) << "; " << shortest << ": " << verdictWord(vs)
            << ") for " << what << ", range " << static_cast<double>(e.lo) << " to "
            << static_cast<double>(e.hi);
        halves += expected == 50;
        if (valueOf(full) > hi)
            ++past;
        step(1);
    }
    return halves;
}

// Small fixtures, each compared on the grid around it, with the grades that
// show the fault: for 162 only 160 earns half marks, nothing from 155 to 159;
// for 19,5 both 19 and 20, and 20,28 nothing. Near powers of ten the third
// digit's unit changes by ten: a half just below 100 (whose rounding to two
// digits, 100, is right), ranges that reach up to 100 and over it, and 9,95,
// whose two-digit neighbours are 9,9 and 10.
TEST(QuizAnswers, FixturesGradeAsTheCheckingJudges) {
    const struct {
        const char* name;
        Expected expected;
        int halves; // numbers on the grid with half marks
        std::vector<std::pair<double, int>> grades;
    } cases[] = {
        {"162",
         {Fraction::of(162, 1), 161.5L, 162.5L},
         1,
         {{155, 0},
          {156, 0},
          {157, 0},
          {158, 0},
          {159, 0},
          {165, 0},
          {200, 0},
          {160, 50},
          {162, 100}}},
        {"19,5",
         {Fraction::of(39, 2), 19.45L, 19.55L},
         2,
         {{20.28, 0}, {19, 50}, {20, 50}, {19.5, 100}}},
        {"99,95, no range",
         {Fraction::of(1999, 20), 1, 0},
         0,
         {{99.9, 100}, {100, 100}, {99.8, 0}, {101, 0}}},
        {"99,7", {Fraction::of(997, 10), 99.5L, 99.98L}, 0, {{100, 100}, {99.4, 0}}},
        {"100,3", {Fraction::of(1003, 10), 99.93L, 100.6L}, 0, {}},
        {"9,95", {Fraction::of(199, 20), 9.93L, 10.02L}, 1, {{9.9, 50}, {10, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Expected& e = c.expected;
        EXPECT_EQ(compareOnTheGrid(e, 30, 30, c.name), c.halves);
        const auto answers = quizAnswers(e);
        for (const auto& [x, percent] : c.grades)
            EXPECT_EQ(moodleGrade(answers, x), percent) << x;
        // The first answer is the solution line's number, which Moodle shows
        // as the right answer.
        EXPECT_EQ(numberText(answers.front().value, ","), numberText(e.exact.value(), ","));
    }
}

// Over many generated tasks: every number with three significant digits from
// well below the range of right answers to well above it, and so the two-digit
// values, earn in the quiz what the checking's verdict says.
TEST(QuizAnswers, EveryThreeDigitAnswerEarnsWhatTheCheckingSays) {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    ProgramRandom random(12);
    int unknowns = 0, halves = 0;
    for (const bool bothSides : {true, false}) {
        const TaskSelection selection{auswahl(all), bothSides};
        for (int n = 0; n < 600; ++n) {
            const auto figure = generateTask(selection, random);
            const Solution sol(*figure);
            for (const Solution::Unknown& u : sol.unknowns()) {
                const Expected e = sol.expected(u.letter);
                halves += compareOnTheGrid(
                    e, 25, 25, std::string(1, u.letter) + " of task " + std::to_string(n));
                ++unknowns;
            }
        }
    }
    EXPECT_GT(unknowns, 1000);
    // Many lengths are whole or lie in the range at two digits already; the
    // others give half marks, some of them at an exact half.
    EXPECT_GT(halves, 200);
}

} // namespace
} // namespace strahlen
