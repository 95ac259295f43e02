#include "exercise/kinds/converse_drawing.h"
#include "exercise/kinds/converse_kinds.h"
#include "exercise/kinds/converse_sheet.h"
#include "exercise/kinds/converse_task.h"
#include "exercise/practice/practice.h"
#include "exercise/sheet/moodle_xml.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_number.h"
#include "support/draws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace strahlen {
namespace {

using testing::Draws;
using testing::Script;

// Ratio 8/20 = 2/5; ZA' = 5 · (5 + 7) = 60, ZB' = 5 · (6 + 4) = 50, so ZA = 24
// and ZB = 20; the rays 25 + 15 = 40° apart; turned by 30°.
const Draws kParallelExample{{12, 3}, {20, 7}, {19, 4}, {41, 15}, {2, 0}, {360, 30}};
// The same figure, not parallel: the second of the five changes that turn h
// by 1° to 3°, ZA' from 60 to 58.
const Draws kNotParallelExample{{12, 3}, {20, 7}, {19, 4}, {41, 15}, {2, 1}, {5, 1}, {360, 30}};
// k = 4/3 (the fifth factor); ZA = 3 · (4 + 6) = 30, ZB = 15 + 10 = 25, AB
// the fourth side that keeps the angle at Z in 25°..75°; A'B' sought.
const Draws kFactorExample{{14, 4}, {17, 6}, {46, 10}, {21, 3}, {2, 0}, {360, 0}};

ConverseTask scripted(ConverseKind kind, const Draws& draws) {
    Script script(draws);
    const ConverseTask t = buildConverse(drawConverse(kind, script.random()));
    EXPECT_EQ(script.taken(), draws); // the bounds asked, in their order
    EXPECT_EQ(script.remaining(), 0u);
    return t;
}

TEST(ConverseTask, WorkedExamplesDrawAndSolveAsWritten) {
    const ConverseTask yes = scripted(ConverseKind::Parallel, kParallelExample);
    EXPECT_EQ(yes.numbers.za, 24);
    EXPECT_EQ(yes.numbers.zb, 20);
    EXPECT_EQ(yes.numbers.opening, 40);
    EXPECT_EQ(converseQuestion(yes), "Sind g und h parallel?");
    EXPECT_EQ(converseSteps(yes, ","),
              std::vector<std::string>{
                  "ZA : ZA' = 24 : 60 = 0,4 und ZB : ZB' = 20 : 50 = 0,4, also parallel"});
    EXPECT_EQ(converseSolutionLine(yes, ","), "a=ja; ");

    const ConverseTask no = scripted(ConverseKind::Parallel, kNotParallelExample);
    EXPECT_EQ(converseSteps(no, ","),
              std::vector<std::string>{"ZA : ZA' = 24 : 58 ≈ 0,41 und ZB : ZB' = 20 : 50 = 0,4, "
                                       "also nicht parallel"});
    EXPECT_EQ(converseSolutionLine(no, "."), "a=nein; ");
    EXPECT_NEAR(std::fabs(no.figure.turn(0, 1)), 2.52, 0.01);

    const ConverseTask k = scripted(ConverseKind::Streckfaktor, kFactorExample);
    EXPECT_EQ(k.numbers.ab, 13 + 3);
    EXPECT_EQ(converseSteps(k, ","),
              (std::vector<std::string>{"k = ZA' : ZA = 40 : 30 = 4/3 ≈ 1,33",
                                        "A'B' = k · AB = 4/3 · 16 ≈ 21,3"}));
    EXPECT_EQ(converseSolutionLine(k, ","), "k=4/3; a=21,3; ");
}

// Over many draws: the figure is what the numbers say, and where it is not
// parallel the eye cannot tell (1° to 3°) while the shown ratios can.
TEST(ConverseTask, ParallelIsDecidedByTheNumbersAsTheFigureIs) {
    ProgramRandom random(20);
    int parallel = 0;
    for (int i = 0; i < 3000; ++i) {
        const ConverseTask t = buildConverse(drawConverse(ConverseKind::Parallel, random));
        const ConverseNumbers& r = t.numbers;
        ASSERT_LT(r.za, r.zaImage);
        ASSERT_LT(r.zb, r.zbImage);
        ASSERT_LE(std::max(r.zaImage, r.zbImage), 999); // three digits, shown exactly
        const bool yes = parallelByNumbers(r);
        parallel += yes;
        ASSERT_EQ(t.figure.parallel(0, 1), yes) << converseSteps(t, ",")[0];
        const double turn = std::fabs(t.figure.turn(0, 1));
        if (!yes) {
            ASSERT_GE(turn, 1 - 1e-9);
            ASSERT_LE(turn, 3 + 1e-9);
        }
        // The ratios as the step shows them: equal exactly where parallel,
        // else at least a hundredth apart.
        const std::string step = converseSteps(t, ".")[0];
        const auto ratio = [&](std::size_t from) {
            const std::size_t at =
                step.find_first_of("=≈", step.find(':', step.find(':', from) + 1));
            return std::strtod(step.c_str() + step.find(' ', at) + 1, nullptr);
        };
        const double r1 = ratio(0), r2 = ratio(step.find(" und "));
        if (yes)
            ASSERT_EQ(r1, r2) << step;
        else
            ASSERT_GE(std::fabs(r1 - r2), 0.01 - 1e-12) << step;
        ASSERT_EQ(step.ends_with(yes ? ", also parallel" : ", also nicht parallel"), true);
        ASSERT_EQ(judgeConverse(t, 'a', yes ? "ja" : "nein").verdict, Verdict::Richtig);
        ASSERT_EQ(judgeConverse(t, 'a', yes ? "nein" : "ja").verdict, Verdict::Falsch);
    }
    // Even odds, not all one answer.
    EXPECT_GT(parallel, 1300);
    EXPECT_LT(parallel, 1700);
}

TEST(ConverseTask, ScaleFactorTasksMapTheTriangleOntoItsImage) {
    ProgramRandom random(21);
    for (int i = 0; i < 2000; ++i) {
        const ConverseTask t = buildConverse(drawConverse(ConverseKind::Streckfaktor, random));
        const ConverseNumbers& r = t.numbers;
        ASSERT_TRUE(t.figure.parallel(0, 1));
        const Fraction k = Fraction::of(r.kNum, r.kDen);
        ASSERT_EQ(t.unknowns[0].exact, k);
        ASSERT_GT(r.za + r.zb, r.ab); // a triangle
        ASSERT_GT(r.ab + r.za, r.zb);
        ASSERT_GT(r.ab + r.zb, r.za);
        // Every length the figure writes is whole; only the sought one may
        // not be.
        for (std::size_t p = 0; p + 1 < t.pieces.size(); ++p)
            ASSERT_EQ(t.pieces[p].value.den, 1) << t.pieces[p].name;
        // The figure's own lengths agree with the numbers.
        const double k0 = static_cast<double>(k.num) / static_cast<double>(k.den);
        ASSERT_NEAR(*t.figure.piece(0, 0, 1), r.ab, 1e-9 * r.ab);
        ASSERT_NEAR(*t.figure.piece(1, 0, 1), k0 * r.ab, 1e-9 * r.ab);
        // The solution line's answers are right.
        const std::string line = converseSolutionLine(t, ",");
        const std::size_t a = line.find("a=");
        ASSERT_EQ(judgeConverse(t, 'k', line.substr(2, line.find(';') - 2)).verdict,
                  Verdict::Richtig)
            << line;
        ASSERT_EQ(judgeConverse(t, 'a', line.substr(a + 2, line.rfind(';') - a - 2)).verdict,
                  Verdict::Richtig)
            << line;
    }
}

// k by its rank in the list of factors.
constexpr std::int32_t kThreeHalves = 0, kFourThirds = 4, kFiveThirds = 5, kFiveQuarters = 6,
                       kTwoThirds = 9;

struct AnswerCase {
    const char* name;
    std::int32_t factor;
    const char* answer;
    Verdict verdict;
};

class FactorAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(FactorAnswer, IsJudged) {
    const ConverseTask t =
        buildConverse({ConverseKind::Streckfaktor, 0, {GetParam().factor, 0, 0, 0}, 0});
    EXPECT_EQ(judgeConverse(t, 'k', GetParam().answer).verdict, GetParam().verdict)
        << GetParam().answer;
}

INSTANTIATE_TEST_SUITE_P(
    ConverseTask, FactorAnswer,
    ::testing::Values(AnswerCase{"fraction", kThreeHalves, "3/2", Verdict::Richtig},
                      AnswerCase{"ratio", kThreeHalves, " 3 : 2 ", Verdict::Richtig},
                      AnswerCase{"unreduced", kThreeHalves, "6/4", Verdict::Richtig},
                      AnswerCase{"decimal", kThreeHalves, "1,5", Verdict::Richtig},
                      AnswerCase{"trailing_zero", kThreeHalves, "1.50", Verdict::Richtig},
                      AnswerCase{"whole_of_a_half", kThreeHalves, "2", Verdict::ZuUngenau},
                      AnswerCase{"wrong_decimal", kThreeHalves, "1,4", Verdict::Falsch},
                      AnswerCase{"wrong_fraction", kThreeHalves, "4/3", Verdict::Falsch},
                      AnswerCase{"exact_near", kThreeHalves, "1,51", Verdict::Falsch},
                      AnswerCase{"unit", kThreeHalves, "1,5 cm", Verdict::NichtLesbar},
                      AnswerCase{"no_number", kThreeHalves, "", Verdict::NichtLesbar},
                      AnswerCase{"thirds_two_places", kFourThirds, "1,33", Verdict::Richtig},
                      AnswerCase{"thirds_three_places", kFourThirds, "1,333", Verdict::Richtig},
                      AnswerCase{"thirds_one_place", kFourThirds, "1,3", Verdict::ZuUngenau},
                      AnswerCase{"thirds_cut_off", kTwoThirds, "0,66", Verdict::Falsch},
                      AnswerCase{"thirds_rounded", kTwoThirds, "0,67", Verdict::Richtig},
                      AnswerCase{"thirds_fraction", kFiveThirds, "5 : 3", Verdict::Richtig},
                      AnswerCase{"quarters_exact", kFiveQuarters, "1,25", Verdict::Richtig},
                      AnswerCase{"quarters_half_up", kFiveQuarters, "1,3", Verdict::ZuUngenau},
                      AnswerCase{"quarters_half_down", kFiveQuarters, "1,2", Verdict::ZuUngenau},
                      AnswerCase{"quarters_beside", kFiveQuarters, "1,26", Verdict::Falsch}),
    [](const auto& info) { return std::string(info.param.name); });

// Every drawn recipe lies below the radices that the task number holds it
// in, and opens again as the same task; a value out of range is no task.
TEST(ConverseTask, RecipesStayBelowTheirRadices) {
    ProgramRandom random(23);
    for (const ConverseKind kind : {ConverseKind::Parallel, ConverseKind::Streckfaktor}) {
        const auto radices = converseRadices(kind);
        for (int i = 0; i < 3000; ++i) {
            const ConverseRecipe r = drawConverse(kind, random);
            ASSERT_LT(r.variant, radices[0]);
            for (std::size_t v = 0; v < 4; ++v) {
                ASSERT_GE(r.values[v], 0);
                ASSERT_LT(r.values[v], radices[v + 1]) << v;
            }
            ASSERT_TRUE(converseNumbers(r).has_value());
        }
        ConverseRecipe beyond{kind, 0, {0, 0, 0, radices[4]}, 0};
        EXPECT_FALSE(converseNumbers(beyond).has_value());
        EXPECT_THROW(buildConverse(beyond), std::invalid_argument);
    }
    // A change that the figure does not have.
    EXPECT_FALSE(converseNumbers({ConverseKind::Parallel, 300, {3, 7, 4, 15}, 0}).has_value());
}

// As kinds of the kind table: their radices are the recipes' (the variant
// holding the angle as well), and every drawn task's number opens it again.
TEST(ConverseTask, KindsKeepTheirTasksInTheirNumbers) {
    for (const auto& [type, kind] :
         {std::pair{11, ConverseKind::Parallel}, std::pair{12, ConverseKind::Streckfaktor}}) {
        const TaskKind* k = kindOfType(type);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(converseKindOf(type), kind);
        auto radices = converseRadices(kind);
        radices[0] *= 360;
        EXPECT_EQ(k->rules->radices, radices);
        TaskSelection only;
        only.types.typen[1] = type;
        only.types.anzahl = 1;
        ProgramRandom random(24);
        for (int i = 0; i < 500; ++i) {
            GeneratorTrace made;
            EXPECT_EQ(generateTask(only, random, &made), nullptr); // no figure-model figure
            ASSERT_EQ(parseTaskNumber(taskNumber(made.recipe)), made.recipe);
            const ConverseRecipe c = converseRecipeOf(made.recipe);
            ASSERT_EQ(c.kind, kind);
            ASSERT_EQ(converseTaskOf(made.recipe).recipe, c);
        }
    }
    // A lower level skips them, as it skips every kind, without a figure.
    TaskSelection mixed{auswahl({true, false, false, false, false}, {11, 12}), true};
    ProgramRandom random(25);
    for (int i = 0; i < 50; ++i) {
        GeneratorTrace made;
        ASSERT_NE(generateTaskAt(mixed, 1, random, &made), nullptr);
        ASSERT_EQ(made.recipe.type, 0);
    }
    EXPECT_FALSE(converseKindOf(5).has_value());
    EXPECT_FALSE(converseKindOf(0).has_value());
}

// Practised: a field per unknown, judged as the converse task judges, no
// hints and no Ansatz, the worked solution its steps; the outcome counts.
TEST(ConverseTask, PractisedTasksAreJudgedByTheirOwnRules) {
    TaskRecipe notParallel;
    notParallel.type = 11;
    notParallel.variant = 2 * 360 + 30; // kNotParallelExample
    notParallel.values = {3, 7, 4, 15};
    Statistics stats;
    PracticeTask task(notParallel, &stats);
    ASSERT_FALSE(task.task().takesAnsatz());
    ASSERT_EQ(task.fields().size(), 1u);
    EXPECT_FALSE(task.hintAvailable());
    EXPECT_FALSE(task.nextHint().has_value());
    task.setAnsatz('a', "ZA : ZA' = ZB : ZB'");
    EXPECT_FALSE(task.checkAnsatz('a').has_value());
    task.setAnswer('a', "ja");
    EXPECT_TRUE(task.check());
    EXPECT_EQ(task.field('a')->check->verdict, Verdict::Falsch);
    task.setAnswer('a', " Nein");
    task.check();
    EXPECT_TRUE(task.allRight());
    EXPECT_EQ(task.outcome(), Outcome::WithHints);
    EXPECT_EQ(workedSolution(task, ","), converseSteps(converseTaskOf(notParallel), ","));

    TaskRecipe factor;
    factor.type = 12;
    factor.values = {4, 6, 10, 3}; // kFactorExample: k = 4/3, a = 64/3
    PracticeTask k(factor);
    ASSERT_EQ(k.fields().size(), 2u);
    k.setAnswer('k', "4:3");
    k.setAnswer('a', "21,3");
    k.check();
    EXPECT_TRUE(k.allRight());
    EXPECT_EQ(k.outcome(), Outcome::FirstTry);
}

TEST(ConverseTask, YesAndNoAreReadLeniently) {
    const ConverseTask yes = scripted(ConverseKind::Parallel, kParallelExample);
    const ConverseTask no = scripted(ConverseKind::Parallel, kNotParallelExample);
    const struct {
        const char* answer;
        Verdict onYes, onNo;
    } cases[] = {{"ja", Verdict::Richtig, Verdict::Falsch},
                 {"  JA ", Verdict::Richtig, Verdict::Falsch},
                 {"Nein", Verdict::Falsch, Verdict::Richtig},
                 {"nEIN\t", Verdict::Falsch, Verdict::Richtig},
                 {"j", Verdict::NichtLesbar, Verdict::NichtLesbar},
                 {"ja nein", Verdict::NichtLesbar, Verdict::NichtLesbar},
                 {"", Verdict::NichtLesbar, Verdict::NichtLesbar}};
    for (const auto& c : cases) {
        EXPECT_EQ(judgeConverse(yes, 'a', c.answer).verdict, c.onYes) << c.answer;
        EXPECT_EQ(judgeConverse(no, 'a', c.answer).verdict, c.onNo) << c.answer;
    }
    EXPECT_EQ(judgeConverse(yes, 'a', "vielleicht").reason, "ja oder nein");
}

TEST(ConverseTask, TheSoughtLengthIsJudgedAsEveryLength) {
    const ConverseTask k = scripted(ConverseKind::Streckfaktor, kFactorExample); // a = 64/3
    EXPECT_EQ(judgeConverse(k, 'a', "21,3").verdict, Verdict::Richtig);
    EXPECT_EQ(judgeConverse(k, 'a', "64/3").verdict, Verdict::Richtig);
    EXPECT_EQ(judgeConverse(k, 'a', "21").verdict, Verdict::ZuUngenau);
    EXPECT_EQ(judgeConverse(k, 'a', "22").verdict, Verdict::Falsch);
    EXPECT_EQ(judgeConverse(k, 'b', "1").verdict, Verdict::NichtLesbar);
}

// The quiz asks the parallel question as a multiple choice and k as a
// decimal: exact where k has at most two places, else to two places.
TEST(ConverseTask, QuizBlanksAskAsTheTaskDoes) {
    QuizQuestion q;
    q.instruction =
        converseInstruction(scripted(ConverseKind::Parallel, kNotParallelExample), true);
    q.blanks = converseQuizBlanks(scripted(ConverseKind::Parallel, kNotParallelExample));
    const std::string xml = moodleQuizXml("Blatt", {q});
    EXPECT_NE(xml.find("a = {1:MULTICHOICE:%0%ja#falsch~%100%nein#richtig}"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("Sind g und h parallel?"), std::string::npos);

    const auto thirds = converseQuizBlanks(scripted(ConverseKind::Streckfaktor, kFactorExample));
    ASSERT_EQ(thirds.size(), 2u);
    EXPECT_EQ(thirds[0].letter, 'k');
    EXPECT_EQ(quizNumber(thirds[0].answers[0].value), "1.33");
    EXPECT_EQ(quizNumber(thirds[0].answers[0].tolerance), "0.005");
    EXPECT_EQ(thirds[0].answers[1].verdict, Verdict::ZuUngenau);
    EXPECT_EQ(quizNumber(thirds[1].answers[0].value), "21.3"); // a = 64/3
    const auto halves = converseQuizBlanks(
        buildConverse({ConverseKind::Streckfaktor, 1, {kThreeHalves, 0, 0, 0}, 0}));
    EXPECT_EQ(quizNumber(halves[0].answers[0].value), "1.5");
    EXPECT_EQ(quizNumber(halves[0].answers[0].tolerance), "0");
}

// The drawing on a phone and in a large window at a projector's scale:
// every text inside, none over another, every given length written as the
// figure writes numbers and the unknown as its letter, and each point named
// once.
TEST(ConverseTask, DrawingsKeepTheirTextsApartAndInside) {
    FixedTextMetric metric;
    RecordingSurface measuring(metric);
    ProgramRandom random(22);
    const struct {
        PixelRect area;
        int scale;
    } places[] = {{{0, 0, 360, 300}, 100}, {{10, 20, 900, 600}, 150}};
    for (const auto& [area, scale] : places)
        for (int i = 0; i < 300; ++i) {
            measuring.setScale(scale);
            const ConverseKind kind = i % 2 ? ConverseKind::Streckfaktor : ConverseKind::Parallel;
            const ConverseTask t = buildConverse(drawConverse(kind, random));
            const ConverseScene s = drawConverseTask(t, area, measuring, ",");
            std::vector<std::string> names;
            for (std::size_t a = 0; a < s.texts.size(); ++a) {
                const PixelRect& b = s.texts[a].box;
                ASSERT_GE(b.x, area.x);
                ASSERT_GE(b.y, area.y);
                ASSERT_LE(b.x + b.w, area.x + area.w);
                ASSERT_LE(b.y + b.h, area.y + area.h);
                for (std::size_t c = 0; c < a; ++c)
                    ASSERT_FALSE(overlaps(b, s.texts[c].box))
                        << s.texts[a].text << " over " << s.texts[c].text << " in task " << i;
                if (s.texts[a].piece < 0)
                    names.push_back(s.texts[a].text);
            }
            const std::vector<std::string> expected =
                kind == ConverseKind::Parallel
                    ? std::vector<std::string>{"Z", "A", "A'", "B", "B'", "g", "h"}
                    : std::vector<std::string>{"Z", "A", "A'", "B", "B'"};
            ASSERT_EQ(names, expected);
            ASSERT_EQ(s.texts.size(), t.pieces.size() + names.size());
            for (std::size_t p = 0; p < t.pieces.size(); ++p) {
                const bool sought = kind == ConverseKind::Streckfaktor && p == 3;
                ASSERT_EQ(s.texts[p].text, sought ? "a" : std::to_string(t.pieces[p].value.num));
            }
        }
}

} // namespace
} // namespace strahlen
