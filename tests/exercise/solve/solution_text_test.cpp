#include "exercise/draw/presentation.h"
#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "figure/number_text.h"
#include "platform/recording_surface.h"
#include "support/draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <vector>

namespace strahlen {
namespace {

using testing::Script;
using Head = StepLine::Head;
using Body = StepLine::Body;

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
    TTriangle t(60, nullptr);
    t.addbeam(72, 80);
    t.addfactor(-0.5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            t.lbl[r][c] = 'M';
    t.lbl[1][1] = 'a'; // ray 1 beyond the centre
    const Solution sol(t);
    EXPECT_EQ(pointName(sol, 1, 0), "A*");
    EXPECT_EQ(pointName(sol, 2, 1), "Z");
    EXPECT_EQ(pointName(sol, 2, 2), "B");
    EXPECT_EQ(segmentName(sol, Segment::rayPiece(2, 0, 1)), "ZB*");
    EXPECT_EQ(segmentName(sol, Segment::parallelPiece(0, 1)), "A*B*");
    EXPECT_EQ(segmentName(sol, Segment::rayPiece(1, 0, 1)), "a");
    ASSERT_TRUE(sol.complete());
    EXPECT_EQ(stepLine(sol, 0, {}, ","), "a : 60 = 36 : 72 ⇒ a = 30");
}

// Where the rounded shown numbers lead a digit away from the exact length,
// the step says both.
TEST(SolutionText, WorkedValueThatDiffersFromTheExactOneIsSaidSo) {
    ProgramRandom random(11);
    int seen = 0;
    for (int n = 0; n < 3000 && seen == 0; ++n) {
        const auto fig = generateTask(only(kZweiStrahlenDreiPar, true), random);
        const Solution sol(*fig);
        for (std::size_t i = 0; i < sol.steps().size(); ++i) {
            const Step& st = sol.steps()[i];
            const char letter = sol.letterOf(st.finds);
            if (letter == 0)
                continue;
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
    EXPECT_GT(seen, 0);
}

// Every line must be true with the numbers it writes: a pupil checks it with
// those numbers, not with the ones behind them. Read from the text alone.
TEST(SolutionText, EveryLineIsTrueWithTheNumbersItWrites) {
    const auto number = [](std::string s) {
        std::replace(s.begin(), s.end(), ',', '.');
        return std::stold(s);
    };
    // Byte-wise patterns: "−", "⇒" and "≈" are several bytes each.
    const std::regex sum(R"(^(\S+) = ([\d,]+) (\+|−) ([\d,]+) (?:=|≈) ([\d,]+)(;.*)?$)");
    const std::regex proportion(
        R"(^(\S+) : ([\d,]+) = ([\d,]+) : ([\d,]+) ⇒ \S+ (?:=|≈) ([\d,]+)(;.*)?$)");
    const std::regex growth(
        R"(^(\S+) : \(\S+ \+ ([\d,]+)\) = ([\d,]+) : ([\d,]+) ⇒ \S+ (?:=|≈) ([\d,]+)(;.*)?$)");
    for (bool bothSides : {false, true}) {
        ProgramRandom random(bothSides ? 11 : 77);
        for (int n = 0; n < 400; ++n) {
            const auto fig = generateTask(only(kZweiStrahlenDreiPar, bothSides), random);
            const Solution sol(*fig);
            for (std::size_t i = 0; i < sol.steps().size(); ++i) {
                const Step& st = sol.steps()[i];
                const std::string line = stepLine(sol, i, {}, ",");
                std::smatch m;
                long double computed = 0;
                if (std::regex_match(line, m, sum)) {
                    computed =
                        m[3] == "+" ? number(m[2]) + number(m[4]) : number(m[2]) - number(m[4]);
                } else if (std::regex_match(line, m, proportion)) {
                    computed = number(m[2]) * number(m[3]) / number(m[4]);
                } else if (std::regex_match(line, m, growth)) {
                    computed = number(m[3]) * number(m[2]) / (number(m[4]) - number(m[3]));
                } else {
                    ADD_FAILURE() << "unexpected form: " << line;
                    continue;
                }
                EXPECT_EQ(numberText(computed, ","), m[5].str()) << line;
                // "≈" exactly where the written numbers lead away from the length.
                const bool note = line.find("mit den genauen Längen") != std::string::npos;
                const char letter = sol.letterOf(st.finds);
                if (letter != 0) {
                    EXPECT_EQ(note, numberText(computed, ",") !=
                                        numberText(sol.exactLength(st.finds), ","))
                        << line;
                }
            }
        }
    }
}

// Each kind of step as a textbook writes it: the relation in point names, the
// numbers put in, and the rearranging down to the result.
TEST(SolutionText, TextbookFormOfEachKindOfStep) {
    const struct {
        const char* task;
        std::size_t step;
        const char* separator;
        TextbookStep form;
    } cases[] = {
        {"X0VW-XED6-XZ8", 1, ",", {"ZA' = ZA + AA'", "ZA' = 45 + 30", {"ZA' = 75"}}},
        {"X001-57SP-KY1", 1, ",", {"AA' = ZA' - ZA", "b = 96 - 16", {"b = 80"}}},
        {"X0VW-XED6-XZ8",
         0,
         ",",
         {"AA' : A'A'' = BB' : B'B''", "a : 15 = 52 : 26", {"a = 15 · 52 : 26", "a = 30"}}},
        {"X076-KF1B-CAN",
         0,
         ",",
         {"ZB' : ZB'' = A'B' : A''B''",
          "ZB' : (ZB' + 29,3) = 74,7 : 112",
          {"112 · ZB' = 74,7 · (ZB' + 29,3)", "112 · ZB' = 74,7 · ZB' + 2188,71",
           "37,3 · ZB' = 2188,71", "ZB' = 58,7"}}},
        {"X076-KF1B-CAN",
         0,
         "'",
         {"ZB' : ZB'' = A'B' : A''B''",
          "ZB' : (ZB' + 29'3) = 74'7 : 112",
          {"112 · ZB' = 74'7 · (ZB' + 29'3)", "112 · ZB' = 74'7 · ZB' + 2188'71",
           "37'3 · ZB' = 2188'71", "ZB' = 58'7"}}},
    };
    for (const auto& c : cases) {
        const Solution sol(*buildTask(parseTaskNumber(c.task)));
        ASSERT_LT(c.step, sol.steps().size()) << c.task;
        const TextbookStep t = textbookStep(sol, c.step, c.separator);
        EXPECT_EQ(t.ansatz, c.form.ansatz) << c.task;
        EXPECT_EQ(t.einsetzen, c.form.einsetzen) << c.task;
        EXPECT_EQ(t.umformen, c.form.umformen) << c.task;
        // The last line is the step's result as the result line writes it.
        EXPECT_EQ(t.umformen.back(),
                  stepLine(sol, c.step, {Head::None, Body::Result}, c.separator));
    }
}

// Among equally short ways, the pieces from Z, as textbooks pair them: this
// task took ZA* : AA' = ZB* : BB' first, in as many steps.
TEST(SolutionText, StandardPairingsFirstAmongEquallyShortWays) {
    const Solution sol(*buildTask(parseTaskNumber("X1KM-MYXV-Q14")));
    std::vector<std::string> ansatz;
    for (std::size_t i = 0; i < sol.steps().size(); ++i)
        ansatz.push_back(textbookStep(sol, i, ",").ansatz);
    EXPECT_EQ(ansatz, (std::vector<std::string>{"ZA : ZA' = AB : A'B'", "ZB : ZB' = AB : A'B'",
                                                "ZA* : ZA = ZB* : ZB", "A*B* : AB = ZA* : ZA"}));
}

// The rearranging of x : (x + s) = p : q, read from its lines alone: the
// cross-multiplication, the bracket multiplied out exactly, x collected, and
// the result that the step's own line gives.
TEST(SolutionText, RearrangingOfPartOfWholeStepsComputesLineByLine) {
    const auto number = [](std::string s) {
        std::replace(s.begin(), s.end(), ',', '.');
        return std::stold(s);
    };
    const std::string n = R"(([\d,]+))", x = R"((\S+))";
    const std::regex einsetzen("^" + x + R"( : \(\1 \+ )" + n + R"(\) = )" + n + " : " + n + "$");
    const std::regex cross("^" + n + " · " + x + " = " + n + R"( · \()" + x + R"( \+ )" + n +
                           R"(\)$)");
    const std::regex expanded("^" + n + " · " + x + " = " + n + " · " + x + R"( \+ )" + n + "$");
    const std::regex collected("^" + n + " · " + x + " = " + n + "$");
    // Products and differences exactly, to the digit: compare in hundred-thousandths.
    const auto same = [](long double a, long double b) {
        return std::llround(a * 100000) == std::llround(b * 100000);
    };
    int seen = 0;
    for (bool bothSides : {false, true}) {
        ProgramRandom random(bothSides ? 5 : 23);
        for (int k = 0; k < 300; ++k) {
            const auto fig = generateTask(only(kZweiStrahlenDreiPar, bothSides), random);
            const Solution sol(*fig);
            for (std::size_t i = 0; i < sol.steps().size(); ++i) {
                if (sol.steps()[i].kind != StepKind::PartOfWhole)
                    continue;
                ++seen;
                const TextbookStep t = textbookStep(sol, i, ",");
                ASSERT_EQ(t.umformen.size(), 4u) << t.einsetzen;
                std::smatch e, c, p, l;
                ASSERT_TRUE(std::regex_match(t.einsetzen, e, einsetzen)) << t.einsetzen;
                ASSERT_TRUE(std::regex_match(t.umformen[0], c, cross)) << t.umformen[0];
                ASSERT_TRUE(std::regex_match(t.umformen[1], p, expanded)) << t.umformen[1];
                ASSERT_TRUE(std::regex_match(t.umformen[2], l, collected)) << t.umformen[2];
                const std::string name = e[1];
                const long double s = number(e[2]), pp = number(e[3]), q = number(e[4]);
                // q · x = p · (x + s)
                EXPECT_EQ(number(c[1]), q);
                EXPECT_EQ(c[2], name);
                EXPECT_EQ(number(c[3]), pp);
                EXPECT_EQ(c[4], name);
                EXPECT_EQ(number(c[5]), s);
                // q · x = p · x + p s
                EXPECT_EQ(number(p[1]), q);
                EXPECT_EQ(number(p[3]), pp);
                EXPECT_EQ(p[2], name);
                EXPECT_EQ(p[4], name);
                EXPECT_TRUE(same(number(p[5]), pp * s)) << t.umformen[1];
                // (q - p) · x = p s
                EXPECT_TRUE(same(number(l[1]), q - pp)) << t.umformen[2];
                EXPECT_EQ(l[2], name);
                EXPECT_EQ(l[3], p[5]);
                // x = p s / (q - p), as the step's line writes it.
                const std::string result = t.umformen[3];
                EXPECT_EQ(result.rfind(name + " ", 0), 0u) << result;
                EXPECT_NE(result.find(numberText(number(l[3]) / number(l[1]), ",")),
                          std::string::npos)
                    << result;
                EXPECT_EQ(result, stepLine(sol, i, {Head::None, Body::Result}, ","));
            }
        }
    }
    EXPECT_GT(seen, 20);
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
                presentTask(std::make_unique<TTriangle>(*figure), WindowSizes{},
                            {nowhere, separator}, pass);
                ASSERT_EQ(solutionLine(sol, separator), pass);
            }
}

// The same for the word problems, whose lines carry the unit asked for
// ("a=8 m; "), so a sheet's solution page reads as the window does.
TEST(SolutionText, WordProblemSolutionLineIsThePasssLine) {
    ProgramRandom random(32);
    const FixedTextMetric metric;
    const std::regex withUnit("([a-d]=[0-9.,]+ (m|cm|mm); )+");
    for (const TaskKind& kind : taskKinds()) {
        if (!onFigureModel(kind))
            continue;
        for (const char* separator : {",", "."})
            for (int n = 0; n < 50; ++n) {
                TaskRecipe recipe;
                recipe.type = kind.type;
                const auto figure = generateKindTask(recipe, random);
                const Solution sol(*figure);
                RecordingSurface nowhere(metric);
                std::string pass;
                presentTask(std::make_unique<TTriangle>(*figure), WindowSizes{},
                            {nowhere, separator}, pass);
                ASSERT_EQ(solutionLine(sol, separator), pass) << kind.name;
                EXPECT_TRUE(std::regex_match(pass, withUnit)) << pass;
            }
    }
}

} // namespace
} // namespace strahlen
