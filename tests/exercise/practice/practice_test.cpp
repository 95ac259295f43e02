/*
 * Drives a PracticeTask the way a learner would and checks its outcome, the verdict on each field,
 * the hint ladder and the German texts made from its solution. Tasks come from the generator fed
 * with scripted or seeded draws, or from a parsed task number, so their figures stay the same from
 * run to run. The Outcomes cases replay lists of action strings through run() and also check the
 * Statistics object handed to the task; the other tests call the task directly. Each test builds
 * its own tasks, because answers, hints shown and the outcome pile up inside a task.
 */
#include "exercise/draw/practice_drawing.h"
#include "exercise/practice/practice.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "exercise/task/task_words.h"
#include "platform/random_source.h"

#include "support/draws.h"
#include "support/tally.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace strahlen {

namespace {

// Ticks a single task type, so that a generator given this selection has no other to draw. The
// type is the index into the flags and must lie from 0 to kTaskTypeCount - 1.
TaskSelection only(std::int32_t type) {
    std::array<bool, kTaskTypeCount> checked{};
    checked[static_cast<std::size_t>(type)] = true;
    return {auswahl(checked), true};
}

// The generated task itself is dropped; what counts is the recipe that generateTask leaves in the
// trace. The random source is taken by reference, so repeated calls go on in the same stream and
// can give different recipes.
TaskRecipe recipeOf(RandomSource& random, std::int32_t type) {
    GeneratorTrace trace;
    generateTask(only(type), random, &trace);
    return trace.recipe;
}

// "2 Strahlen, 2 Parallelen": a = 20 on the far parallel, b = 45 on ray 1.
// Steps: ZB' = 18 + 54; b : 15 = 54 : 18; a : 80 = 18 : 72.
TaskRecipe workedExample() {
    // The draws are replayed in a fixed order, so the recipe also hangs on the order in which the
    // generator asks for them. If that order changes, the script has to follow, or the numbers,
    // ladders and texts expected below no longer fit.
    ScriptedRandom script(testing::resultsOf(testing::kWorkedExample));
    return recipeOf(script, kZweiStrahlenZweiPar);
}

// "2 Strahlen, 3 Parallelen" from seed 2, whose b is 65/3.
TaskRecipe withAThird() {
    // The seed fixes the whole task: further down, 120, 21,7, 80 and 13 are expected to be right
    // for a, b, c and d.
    ProgramRandom random(2);
    return recipeOf(random, kZweiStrahlenDreiPar);
}

// Runs actions on a task: "a=20" types into a field, "check", "hint",
// "solution", "leave".
void run(PracticeTask& task, const std::vector<std::string>& actions) {
    // A string that matches none of the action words falls through to the last branch, which takes
    // its first character as the field and everything from the third on as the text: "a=20 cm"
    // puts "20 cm" into a. A mistyped action word would therefore go in as an answer instead of
    // failing.
    for (const std::string& a : actions) {
        if (a == "check")
            task.check();
        else if (a == "hint")
            task.nextHint();
        else if (a == "solution")
            task.showSolution();
        else if (a == "leave")
            task.leave();
        else if (a.rfind("ansatz ", 0) == 0) { // "ansatz b=b : 15 = 54 : 18"
            // "ansatz " is seven characters long, so the field's letter is at 7, the equals sign
            // at 8 and the text starts at 9. Later equals signs belong to the text: "ansatz b=ZB'
            // = ZB + BB'" gives b the text "ZB' = ZB + BB'".
            task.setAnsatz(a[7], a.substr(9));
            task.checkAnsatz(a[7]);
        } else
            task.setAnswer(a[0], a.substr(2));
    }
}

// The actions run in order on a fresh worked example, and the outcome is the one expected after
// the last of them. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct OutcomeCase {
    const char* name;
    std::vector<std::string> actions;
    Outcome outcome;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OutcomeCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class Outcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, SettleOnceAndAreCountedForTheTaskType) {
    // Declared before the task, which is given its address, so that it is destroyed after the
    // task.
    Statistics stats;
    PracticeTask task(workedExample(), &stats);
    run(task, GetParam().actions);
    EXPECT_EQ(task.outcome(), GetParam().outcome);
    // Open cases skip this, because the same actions would settle them: an answer followed by
    // "leave" already gives GivenUp. For settled ones the tally compared below is taken after
    // these extra actions, so a second count would show there.
    if (task.outcome() != Outcome::Open) { // whatever follows changes nothing
        run(task, {"a=1", "check", "hint", "solution", "leave"});
        EXPECT_EQ(task.outcome(), GetParam().outcome);
    }

    // At most one of the three counts becomes 1. For Open all stay zero, so the comparison also
    // proves that an unsettled task is not counted.
    Tally expected;
    if (GetParam().outcome == Outcome::FirstTry)
        expected.firstTry = 1;
    else if (GetParam().outcome == Outcome::WithHints)
        expected.withHints = 1;
    else if (GetParam().outcome == Outcome::GivenUp)
        expected.givenUp = 1;
    EXPECT_EQ(stats.session(kZweiStrahlenZweiPar), expected);
    // The statistics began empty, so the total over all types must equal the one type's tally; a
    // count booked under a second type as well would show here.
    EXPECT_EQ(stats.overallTotal(), expected);
    EXPECT_EQ(stats.session(kErsterStrahlensatz), Tally{});
}

// The worked example has three steps of four rungs, twelve in all: the twelfth hint gives the task
// up, while eleven leave it open. In "StillOpen" a is right and b is empty, which is neither a
// wrong try nor a finished task.
INSTANTIATE_TEST_SUITE_P(
    Practice, Outcomes,
    ::testing::Values(
        OutcomeCase{"RightAtOnce", {"a=20", "b=45", "check"}, Outcome::FirstTry},
        OutcomeCase{"EmptyCheckIsNoTry",
                    {"check", "a= ", "check", "a=20", "b=45", "check"},
                    Outcome::FirstTry},
        OutcomeCase{"RightPartsFirst", {"b=45", "check", "a=20 cm", "check"}, Outcome::FirstTry},
        OutcomeCase{
            "WrongPartFirst", {"b=44", "check", "b=45", "a=20", "check"}, Outcome::WithHints},
        OutcomeCase{
            "WrongThenRight", {"a=20", "b=54", "check", "b=45", "check"}, Outcome::WithHints},
        OutcomeCase{
            "JunkThenRight", {"a=20", "b=4S", "check", "b=45", "check"}, Outcome::WithHints},
        OutcomeCase{"HintThenRight", {"hint", "a=20", "b=45", "check"}, Outcome::WithHints},
        OutcomeCase{"RightButNeverChecked", {"a=20", "b=45", "leave"}, Outcome::GivenUp},
        OutcomeCase{"SolutionBeforeRight", {"a=20", "solution", "b=45", "check"}, Outcome::GivenUp},
        OutcomeCase{"SolutionAfterRight", {"a=20", "b=45", "check", "solution"}, Outcome::FirstTry},
        OutcomeCase{"LastRungShown",
                    {"hint", "hint", "hint", "hint", "hint", "hint", "hint", "hint", "hint", "hint",
                     "hint", "hint"},
                    Outcome::GivenUp},
        OutcomeCase{"ElevenRungsAreNotAll",
                    {"hint", "hint", "hint", "hint", "hint", "hint", "hint", "hint", "hint", "hint",
                     "hint"},
                    Outcome::Open},
        // Left: given up once it was begun, by any of the ways to begin it;
        // only looked at, it counts nothing.
        OutcomeCase{"LeftUntouched", {"leave"}, Outcome::Open},
        OutcomeCase{"LeftAfterAnAnswer", {"b=7", "leave"}, Outcome::GivenUp},
        OutcomeCase{"LeftAfterAnEmptyCheck", {"check", "leave"}, Outcome::GivenUp},
        OutcomeCase{"LeftAfterAHint", {"hint", "leave"}, Outcome::GivenUp},
        OutcomeCase{"StillOpen", {"a=20", "check"}, Outcome::Open},
        // Checking an Ansatz is not a try; only a wrong one keeps the task from
        // the first try, even when corrected.
        OutcomeCase{"RightAnsatzThenRight",
                    {"ansatz b=b : 15 = 54 : 18", "a=20", "b=45", "check"},
                    Outcome::FirstTry},
        OutcomeCase{"AnsatzOfNoHelpThenRight",
                    {"ansatz b=ZB' = ZB + BB'", "a=20", "b=45", "check"},
                    Outcome::FirstTry},
        OutcomeCase{"UnreadableAnsatzThenRight",
                    {"ansatz b=b 15 54 18", "a=20", "b=45", "check"},
                    Outcome::FirstTry},
        OutcomeCase{"WrongAnsatzThenRight",
                    {"ansatz b=b : 15 = 18 : 54", "a=20", "b=45", "check"},
                    Outcome::WithHints},
        OutcomeCase{
            "WrongAnsatzCorrectedThenRight",
            {"ansatz b=b : 15 = 18 : 54", "ansatz b=b : 15 = 54 : 18", "a=20", "b=45", "check"},
            Outcome::WithHints},
        OutcomeCase{"SolutionAfterARightAnsatz",
                    {"ansatz b=b : 15 = 54 : 18", "solution"},
                    Outcome::GivenUp},
        OutcomeCase{"LeftAfterAnAnsatz", {"ansatz a=a : 80 = 18 : 72", "leave"}, Outcome::GivenUp},
        // "zu ungenau" is not yet right: the task stays open.
        OutcomeCase{"CoarseIsNotRight", {"a=20", "b=50", "check"}, Outcome::Open}),
    [](const auto& info) { return std::string(info.param.name); });

// A word problem's field is asked in the story's unit ("a = ____ cm" for a
// pinhole camera); a figure task's fields are plain numbers.
TEST(Practice, FieldsCarryTheUnitTheStoryAsksFor) {
    // One random source serves all kinds, so the tasks drawn for a kind depend on the kinds before
    // it in the list.
    ProgramRandom random(7);
    for (const TaskKind& kind : taskKinds()) {
        // Kinds that do not use the figure model are passed over, so their fields are not compared
        // here.
        if (!onFigureModel(kind))
            continue;
        for (int n = 0; n < 10; ++n) {
            // The type must be set before the call: generateKindTask gets nothing else that tells
            // it which kind to draw.
            TaskRecipe recipe;
            recipe.type = kind.type;
            generateKindTask(recipe, random);
            const TaskStory story = storyOf(recipe, ",");
            const PracticeTask task(recipe);
            // With equal sizes, finding a field for each sought letter below also shows that the
            // task has no field the story does not ask for.
            ASSERT_EQ(task.fields().size(), story.sought.size()) << kind.name;
            for (const SoughtLength& s : story.sought) {
                // Asserted, not merely expected, because the pointer is dereferenced in the next
                // checks.
                const AnswerField* f = task.field(s.letter);
                ASSERT_NE(f, nullptr) << kind.name;
                EXPECT_EQ(f->unit, s.unit) << kind.name;
                // The comparison above would also hold if story and field both had no unit.
                EXPECT_NE(f->unit, LengthUnit::None) << kind.name;
            }
        }
    }
    const PracticeTask figureTask(withAThird());
    for (const AnswerField& f : figureTask.fields())
        EXPECT_EQ(f.unit, LengthUnit::None);
}

TEST(Practice, EachFieldShowsItsVerdictAndAWrongAnswerCanBeCorrected) {
    PracticeTask task(withAThird());
    ASSERT_EQ(task.fields().size(), 4u);
    // The fields stand in the order of their letters, not in the order in which the solution finds
    // them, which for this task is d, b, c, a.
    std::string letters;
    for (const AnswerField& f : task.fields())
        letters += f.letter;
    EXPECT_EQ(letters, "abcd");

    // b is 65/3 = 21,666...: 21,7 is rounded to one decimal and the fraction is exact, so both are
    // right. 22 is the value rounded to a whole number, hence too coarse, while 21 is not even
    // that and is wrong.
    const struct {
        const char* text;
        const char* verdict;
    } rows[] = {
        {"21,7", "richtig"},
        {"65/3", "richtig"},
        {"22", "zu ungenau"},
        {"21", "falsch"},
        {"einundzwanzig", "nicht lesbar: keine Zahl"},
    };
    for (const auto& row : rows) {
        task.setAnswer('b', row.text);
        // One filled field is enough for check() to return true; a, c and d are still empty here.
        EXPECT_TRUE(task.check()) << row.text;
        ASSERT_TRUE(task.field('b')->check) << row.text;
        EXPECT_EQ(verdictText(*task.field('b')->check), row.verdict) << row.text;
        EXPECT_FALSE(task.field('a')->check); // empty: no verdict
    }
    // A changed text loses its verdict until the next "Prüfen".
    task.setAnswer('b', "21,7");
    task.check();
    EXPECT_TRUE(task.field('b')->right());
    task.setAnswer('b', "21,6");
    EXPECT_FALSE(task.field('b')->check);
    EXPECT_FALSE(task.allRight());

    task.setAnswer('a', "120");
    task.setAnswer('b', "21,7");
    task.setAnswer('c', "80");
    task.setAnswer('d', "13");
    task.check();
    EXPECT_TRUE(task.allRight());
    EXPECT_EQ(task.outcome(), Outcome::WithHints); // wrong verdicts came first
    // With every field right no step is needed any more, so the ladder has nothing left to show,
    // although no hint was ever taken.
    EXPECT_FALSE(task.hintAvailable());
    EXPECT_FALSE(task.nextHint());
}

// The rungs as (step, rung) pairs until the ladder ends.
std::string ladder(PracticeTask& task) {
    // Steps count from 0 and rungs from 1; "!" marks the hint flagged as last, and a blank follows
    // each pair. This uses the ladder up, so the task is given up afterwards unless it was settled
    // before.
    std::ostringstream out;
    while (const auto h = task.nextHint())
        out << h->step << "." << h->rung << (h->last ? "!" : "") << " ";
    return out.str();
}

// The Ansatz of each field is judged with the unknowns answered right as
// found, and its verdict goes once the text changes.
TEST(Practice, AnsatzIsJudgedWithTheRightAnswersAsFound) {
    PracticeTask task(workedExample());
    task.setAnsatz('a', "a : A'B' = ZB : ZB'");
    EXPECT_EQ(task.checkAnsatz('a')->verdict, AnsatzVerdict::Richtig);
    // b counts as known only once it is answered right.
    task.setAnsatz('a', "a : 80 = 15 : (15 + b)");
    // Setting a new text has dropped the verdict of the previous one.
    EXPECT_FALSE(task.field('a')->ansatzCheck.has_value());
    EXPECT_EQ(ansatzVerdictText(*task.checkAnsatz('a')),
              "stimmt, hilft aber nicht: mit b, das noch nicht bekannt ist");
    task.setAnswer('b', "45");
    task.check();
    // The same text is judged anew: with b = 45 the bracket is 60, and a : 80 = 15 : 60 gives a =
    // 20.
    EXPECT_EQ(task.checkAnsatz('a')->verdict, AnsatzVerdict::Richtig);
    task.setAnsatz('a', "a : 80 = 15 : 61");
    EXPECT_EQ(ansatzVerdictText(*task.checkAnsatz('a')),
              "falsch: keine Strecke der Figur ist 61 lang, und keine Rechnung mit ihren Längen "
              "ergibt hier 61");
    // Both 18 and 54 are lengths of the figure, but they are the wrong pair: ZB' = 72 belongs
    // where 54 stands, and this equation would give a = 24.
    task.setAnsatz('a', "a : 80 = 18 : 54");
    EXPECT_EQ(task.checkAnsatz('a')->verdict, AnsatzVerdict::Falsch);
    task.setAnsatz('a', " ");
    EXPECT_FALSE(task.checkAnsatz('a').has_value());
    // Only b has been answered right, and a wrong Ansatz does not settle the task.
    EXPECT_EQ(task.outcome(), Outcome::Open);
}

TEST(Practice, HintLadderGoesFourRungsPerStepAndSkipsWhatIsAnsweredRight) {
    {
        PracticeTask task(workedExample());
        EXPECT_EQ(ladder(task), "0.1 0.2 0.3 0.4 1.1 1.2 1.3 1.4 2.1 2.2 2.3 2.4! ");
    }
    {
        // b is right: its step goes; ZB' is still needed for a.
        PracticeTask task(workedExample());
        // The step numbers are places in the full solution, so leaving out step 1 makes the ladder
        // jump from 0 to 2 without renumbering.
        run(task, {"b=45", "check"});
        EXPECT_EQ(ladder(task), "0.1 0.2 0.3 0.4 2.1 2.2 2.3 2.4! ");
    }
    {
        // a is right: its step goes, and with it ZB', which only a needed.
        PracticeTask task(workedExample());
        run(task, {"a=20", "check"});
        EXPECT_EQ(task.neededSteps(), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(ladder(task), "1.1 1.2 1.3 1.4! ");
        // The right answer for a does not save the outcome: b was still open when the last rung
        // was shown.
        EXPECT_EQ(task.outcome(), Outcome::GivenUp);
    }
    {
        // Answered right in the middle of a step: the ladder moves on.
        PracticeTask task(workedExample());
        // Five hints reach 1.1. Once b is right the rest of step 1 is dropped, so the next hint is
        // 2.1 and not 1.2.
        run(task, {"hint", "hint", "hint", "hint", "hint", "b=45", "check"});
        EXPECT_EQ(ladder(task), "2.1 2.2 2.3 2.4! ");
    }
    {
        // A wrong answer does not count as answered.
        PracticeTask task(workedExample());
        run(task, {"a=21", "check"});
        EXPECT_EQ(task.neededSteps(), (std::vector<bool>{true, true, true}));
    }
}

TEST(Practice, HintLinesGrowWithTheRung) {
    PracticeTask task(workedExample());
    const Solution& sol = task.solution();
    // Each rung repeats the lines of the rungs below it and adds its own, here one line per rung:
    // where to look, the rule, the numbers, the result.
    const std::vector<std::vector<std::string>> expected{
        {"Schritt 1: Die markierten Strecken ZB und BB' führen zu ZB'."},
        {"Schritt 1: Die markierten Strecken ZB und BB' führen zu ZB'.", "Summe: ZB' = ZB + BB'"},
        {"Schritt 1: Die markierten Strecken ZB und BB' führen zu ZB'.", "Summe: ZB' = ZB + BB'",
         "ZB' = 18 + 54"},
        {"Schritt 1: Die markierten Strecken ZB und BB' führen zu ZB'.", "Summe: ZB' = ZB + BB'",
         "ZB' = 18 + 54", "ZB' = 72"},
    };
    for (const auto& lines : expected)
        EXPECT_EQ(hintLines(sol, *task.nextHint(), ","), lines);
    // These three skip rungs 1 to 3 of the second step, so the next call gives its fourth rung.
    task.nextHint();
    task.nextHint();
    task.nextHint();
    // The Ansatz in point names comes before the equation with the numbers.
    EXPECT_EQ(
        hintLines(sol, *task.nextHint(), ","),
        (std::vector<std::string>{"Schritt 2: Die markierten Strecken ZA, BB' und ZB führen zu b.",
                                  "1. Strahlensatz: AA' : ZA = BB' : ZB", "b : 15 = 54 : 18",
                                  "b = 15 · 54 : 18", "b = 45"}));
    // hint() gives the hint shown last without moving on. Its step counts from 0, so 1 here is the
    // "Schritt 2" of the text.
    EXPECT_EQ(task.hint()->step, 1u);

    // The lengths a step starts from are marked as used and the one it finds as sought: ZB and BB'
    // against ZB' in this first step.
    const Step& first = sol.steps()[0];
    const PracticeView view = hintView(first);
    EXPECT_EQ(view.used, (std::vector<Segment>{first.uses[0], first.uses[1]}));
    EXPECT_EQ(view.sought, (std::vector<Segment>{first.finds}));
}

// The pinhole camera reckons in cm and asks in m: the hint's result says cm.
TEST(Practice, TheHintsResultCarriesTheUnitReckonedIn) {
    PracticeTask task(parseTaskNumber("Y000-03QF-Z0H"));
    std::vector<std::string> lines;
    // The lines are overwritten each time, so after the loop only those of the first step's fourth
    // rung remain, which end with the result.
    for (int rung = 0; rung < 4; ++rung)
        lines = hintLines(task.solution(), *task.nextHint(), ",");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "a = 170 cm");
}

TEST(Practice, WorkedSolutionAndTaskInWords) {
    PracticeTask task(workedExample());
    // Each step becomes one line, its rule and equations joined by arrows. The steps build on each
    // other: ZB' = 72 from the first goes into the third, where 80 · 18 : 72 = 20.
    EXPECT_EQ(workedSolution(task.solution(), ","),
              (std::vector<std::string>{
                  "Schritt 1 (Summe): ZB' = ZB + BB' ⇒ ZB' = 18 + 54 ⇒ ZB' = 72",
                  "Schritt 2 (1. Strahlensatz): AA' : ZA = BB' : ZB ⇒ b : 15 = 54 : 18 ⇒ b = 15 · "
                  "54 : 18 ⇒ b = 45",
                  "Schritt 3 (2. Strahlensatz): AB : A'B' = ZB : ZB' ⇒ a : 80 = 18 : 72 ⇒ a = 80 · "
                  "18 : 72 ⇒ a = 20"}));
    // The unknowns are listed in the order the steps find them, so b comes before a.
    EXPECT_EQ(taskInWords(task.solution(), ","),
              "Zwei Strahlen, zwei Parallelen. Gegeben: ZA = 15, ZB = 18, BB' = 54, A'B' = 80; "
              "gesucht: b, a.");

    PracticeTask third(withAThird());
    EXPECT_EQ(taskInWords(third.solution(), ","),
              "Zwei Strahlen, drei Parallelen, eine davon jenseits des Zentrums. Gegeben: "
              "ZA* = 24, ZA = 80, AA' = 40, ZB = 43,3, A*B* = 24; gesucht: d, b, c, a.");
}

// Draws until a recipe has p at or below zero, the case with a parallel beyond the centre, checks
// that one and returns. The FAIL at the end is reached only if 200 draws bring none, so the test
// cannot pass without having checked a text.
TEST(Practice, TaskInWordsNamesTheFarSideAndThirdRay) {
    ProgramRandom random(4);
    for (int i = 0; i < 200; ++i) {
        const TaskRecipe recipe = recipeOf(random, kDreiStrahlenZweiPar);
        if (recipe.p > 0)
            continue;
        PracticeTask task(recipe);
        const std::string words = taskInWords(task.solution(), ",");
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(words.rfind("Drei Strahlen, zwei Parallelen, eine davon jenseits des "
                              "Zentrums. Gegeben: ",
                              0),
                  0u)
            << words;
        EXPECT_NE(words.find("*"), std::string::npos) << words; // a point beyond Z
        EXPECT_NE(words.find("; gesucht: "), std::string::npos) << words;
        return;
    }
    FAIL() << "no task beyond the centre drawn";
}

} // namespace
} // namespace strahlen
