/*
 * Checks the written steps of a solution in three ways: against fixed texts, against arithmetic
 * redone from the printed numbers, and against the line that presenting a task produces. Each test
 * takes a figure from a scripted source, a seeded one or its own construction, builds a Solution
 * on it and turns that into text. Seeds are fixed, so a failing task comes up again on the next
 * run.
 */
#include "exercise/presentation.h"
#include "exercise/solution_text.h"
#include "exercise/solver.h"
#include "exercise/task_generator.h"
#include "figure/number_text.h"
#include "platform/recording_surface.h"
#include "support/draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <vector>

namespace strahlen {
namespace {

using testing::Script;
using Head = StepLine::Head;
using Body = StepLine::Body;

// The type number doubles as the index into the checked array, so it has to lie in 0 to
// kTaskTypeCount - 1.
TaskSelection only(std::int32_t type, bool bothSides) {
    std::array<bool, kTaskTypeCount> checked{};
    checked[static_cast<std::size_t>(type)] = true;
    return {auswahl(checked), bothSides};
}

// Type 2, sides 15, 18, 20, ratio 1/4: "a" on the parallel at 1/4 and "b" on
// ray 1 from 1/4 to 1.
TEST(SolutionText, WorkedExampleReadsAsAPupilWritesIt) {
    Script script(testing::kWorkedExample);
    const auto fig = generateTask(only(kZweiStrahlenZweiPar, true), script.random());
    // The steps build on each other: the sum 18 + 54 = 72 supplies the last term of the third
    // step, where a = 80 · 18 : 72 = 20.
    const Solution sol(*fig);
    // Three steps either way; the sum comes first.
    EXPECT_EQ(stepLines(sol, {Head::Rule, Body::Worked}, ","),
              (std::vector<std::string>{"Summe: ZB' = 18 + 54 = 72",
                                        "1. Strahlensatz: b : 15 = 54 : 18 ⇒ b = 45",
                                        "2. Strahlensatz: a : 80 = 18 : 72 ⇒ a = 20"}));
    EXPECT_EQ(segmentName(sol, Segment::rayPiece(1, 0, 1)), "ZA");
    EXPECT_EQ(segmentName(sol, Segment::parallelPiece(2, 1)), "A'B'");

    // Every form of a line, for a proportion and for the sum that runs on.
    const struct {
        // Counted from 0, while the text counts from 1: step 1 is written as "Schritt 2".
        std::size_t step;
        StepLine form;
        const char* line;
    } forms[] = {
        {1, {Head::None, Body::Worked}, "b : 15 = 54 : 18 ⇒ b = 45"},
        {1,
         {Head::NumberAndRule, Body::Worked},
         "Schritt 2 (1. Strahlensatz): b : 15 = 54 : 18 ⇒ b = 45"},
        {1, {Head::Rule, Body::Equation}, "1. Strahlensatz: b : 15 = 54 : 18"},
        {1, {Head::None, Body::Result}, "b = 45"},
        {1,
         {Head::Number, Body::Segments},
         "Schritt 2: Die markierten Strecken ZA, BB' und ZB führen zu b."},
        {2, {Head::None, Body::Equation}, "a : 80 = 18 : 72"},
        {0, {Head::NumberAndRule, Body::Worked}, "Schritt 1 (Summe): ZB' = 18 + 54 = 72"},
        {0, {Head::None, Body::Result}, "ZB' = 72"},
        {0,
         {Head::Number, Body::Segments},
         "Schritt 1: Die markierten Strecken ZB und BB' führen zu ZB'."},
    };
    for (const auto& f : forms)
        EXPECT_EQ(stepLine(sol, f.step, f.form, ","), f.line);
}

TEST(SolutionText, PointNamesPrimeOutwardsAndStarBeyondTheCentre) {
    // The factor -0.5 puts a parallel beyond the centre at half the lengths 60, 72 and 80.
    // Positions along a ray then run 0 for that parallel, 1 for Z and 2 for the outer one.
    TTriangle t(60, nullptr);
    t.addbeam(72, 80);
    t.addfactor(-0.5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            t.lbl[r][c] = 'M';
    // The labels count from 1, the Segment indices from 0, so this is the piece rayPiece(1, 0, 1).
    // Its letter replaces the name made from its end points, which the pieces marked 'M' keep.
    t.lbl[1][1] = 'a'; // ray 1 beyond the centre
    const Solution sol(t);
    EXPECT_EQ(pointName(sol, 1, 0), "A*");
    EXPECT_EQ(pointName(sol, 2, 1), "Z");
    EXPECT_EQ(pointName(sol, 2, 2), "B");
    EXPECT_EQ(segmentName(sol, Segment::rayPiece(2, 0, 1)), "ZB*");
    EXPECT_EQ(segmentName(sol, Segment::parallelPiece(0, 1)), "A*B*");
    EXPECT_EQ(segmentName(sol, Segment::rayPiece(1, 0, 1)), "a");
    ASSERT_TRUE(sol.complete());
    // Half of 72 is 36, so a = 60 · 36 : 72 = 30.
    EXPECT_EQ(stepLine(sol, 0, {}, ","), "a : 60 = 36 : 72 ⇒ a = 30");
}

// Where the rounded shown numbers lead a digit away from the exact length,
// the step says both.
TEST(SolutionText, WorkedValueThatDiffersFromTheExactOneIsSaidSo) {
    ProgramRandom random(11);
    int seen = 0;
    // The search ends after the first task with a differing step; the remaining steps of that task
    // are still checked.
    for (int n = 0; n < 3000 && seen == 0; ++n) {
        const auto fig = generateTask(only(kZweiStrahlenDreiPar, true), random);
        const Solution sol(*fig);
        for (std::size_t i = 0; i < sol.steps().size(); ++i) {
            const Step& st = sol.steps()[i];
            const char letter = sol.letterOf(st.finds);
            // A piece without a letter, such as the sum ZB' above, is passed over, because the
            // expected text is built from the letter.
            if (letter == 0)
                continue;
            // Both values are compared as printed, so a difference too small to show does not
            // count.
            const std::string worked = numberText(st.value, ",");
            const std::string exact = numberText(sol.exactLength(st.finds), ",");
            const std::string text = stepLine(sol, i, {}, ",");
            if (worked == exact) {
                EXPECT_EQ(text.find("genauen"), std::string::npos) << text;
            } else {
                ++seen;
                EXPECT_NE(text.find(std::string(1, letter) + " ≈ " + worked +
                                    "; mit den genauen Längen " + exact),
                          std::string::npos)
                    << text;
            }
        }
    }
    // Without this the test would pass even if no task had produced the note.
    EXPECT_GT(seen, 0);
}

// Every line must be true with the numbers it writes: a pupil checks it with
// those numbers, not with the ones behind them. Read from the text alone.
TEST(SolutionText, EveryLineIsTrueWithTheNumbersItWrites) {
    // The comma must become a point first: in the C locale stold stops at a comma and would read
    // "12,5" as 12.
    const auto number = [](std::string s) {
        std::replace(s.begin(), s.end(), ',', '.');
        return std::stold(s);
    };
    // Byte-wise patterns: "−", "⇒" and "≈" are several bytes each.
    const std::regex sum(R"(^(\S+) = ([\d,]+) (\+|−) ([\d,]+) (?:=|≈) ([\d,]+)(;.*)?$)");
    const std::regex proportion(
        R"(^(\S+) : ([\d,]+) = ([\d,]+) : ([\d,]+) ⇒ \S+ (?:=|≈) ([\d,]+)(;.*)?$)");
    // Here the unknown x stands on both sides, x : (x + b) = c : d. Groups 2 to 4 hold b, c and d,
    // and group 5 the printed result.
    const std::regex growth(
        R"(^(\S+) : \(\S+ \+ ([\d,]+)\) = ([\d,]+) : ([\d,]+) ⇒ \S+ (?:=|≈) ([\d,]+)(;.*)?$)");
    for (bool bothSides : {false, true}) {
        ProgramRandom random(bothSides ? 11 : 77);
        for (int n = 0; n < 400; ++n) {
            const auto fig = generateTask(only(kZweiStrahlenDreiPar, bothSides), random);
            const Solution sol(*fig);
            for (std::size_t i = 0; i < sol.steps().size(); ++i) {
                const Step& st = sol.steps()[i];
                // The default form has no head, which the patterns rely on, since they are
                // anchored at the start of the line.
                const std::string line = stepLine(sol, i, {}, ",");
                std::smatch m;
                long double computed = 0;
                if (std::regex_match(line, m, sum)) {
                    computed =
                        m[3] == "+" ? number(m[2]) + number(m[4]) : number(m[2]) - number(m[4]);
                } else if (std::regex_match(line, m, proportion)) {
                    computed = number(m[2]) * number(m[3]) / number(m[4]);
                } else if (std::regex_match(line, m, growth)) {
                    // Solved for x this is c · b : (d - c). With b = 30, c = 20 and d = 50 it
                    // gives 20 · 30 : 30 = 20, and indeed 20 : (20 + 30) = 20 : 50.
                    computed = number(m[3]) * number(m[2]) / (number(m[4]) - number(m[3]));
                } else {
                    ADD_FAILURE() << "unexpected form: " << line;
                    // An unmatched line leaves no groups to read, so it is reported and skipped.
                    continue;
                }
                // The recomputed value goes through the same rounding as the printed one, so the
                // texts can be compared exactly.
                EXPECT_EQ(numberText(computed, ","), m[5].str()) << line;
                // "≈" exactly where the written numbers lead away from the length.
                const bool note = line.find("mit den genauen Längen") != std::string::npos;
                const char letter = sol.letterOf(st.finds);
                if (letter != 0) {
                    // The note must appear when the two texts differ and be absent when they
                    // agree, so a needless note fails too.
                    EXPECT_EQ(note, numberText(computed, ",") !=
                                        numberText(sol.exactLength(st.finds), ","))
                        << line;
                }
            }
        }
    }
}

// The solution line from the solution is the window's: what the pass writes
// while it labels the figure, for every type, both sides and both separators.
TEST(SolutionText, SolutionLineIsThePasssLine) {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    ProgramRandom random(31);
    const FixedTextMetric metric;
    for (const bool bothSides : {true, false})
        for (const char* separator : {",", "."})
            for (int n = 0; n < 1000; ++n) {
                const auto figure = generateTask({auswahl(all), bothSides}, random);
                const Solution sol(*figure);
                RecordingSurface nowhere(metric);
                std::string pass;
                // The pass works on a copy of the figure and returns its line through the last
                // argument. What it draws on the surface is not looked at.
                presentTask(std::make_unique<TTriangle>(*figure), WindowSizes{},
                            {nowhere, separator}, pass);
                ASSERT_EQ(solutionLine(sol, separator), pass);
            }
}

} // namespace
} // namespace strahlen
