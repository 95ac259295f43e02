#include "exercise/answers/answer_check.h"
#include "exercise/answers/quiz_answers.h"
#include "exercise/draw/presentation.h"
#include "exercise/draw/sheet_figure.h"
#include "exercise/kinds/converse_kinds.h"
#include "exercise/kinds/story_ranges.h"
#include "exercise/kinds/word_problems.h"
#include "exercise/sheet/moodle_xml.h"
#include "exercise/sheet/sheet_layout.h"
#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/levels.h"
#include "exercise/task/task.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "exercise/task/task_variant.h"
#include "figure/number_text.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace strahlen {
namespace {

TaskRecipe recipe(const char* kind, std::int32_t variant, std::array<std::int32_t, 4> values) {
    TaskRecipe r;
    r.type = kindNamed(kind)->type;
    r.variant = variant;
    r.values = values;
    return r;
}

std::string lastLine(const Solution& sol) {
    const auto lines = stepLines(sol, {StepLine::Head::None, StepLine::Body::Worked}, ",");
    return lines.empty() ? "" : lines.back();
}

// Each context's mapping against a hand-worked example: the story's numbers,
// what it gives, the exact answer and the step that finds it.
TEST(WordProblems, EachContextMapsItsQuantitiesOntoTheFigure) {
    const struct {
        TaskRecipe r;
        std::vector<std::string> inStory;
        std::vector<std::pair<std::string, double>> given; // unit, value
        Fraction answer;
        const char* unit;
        const char* step;
    } cases[] = {
        // H = 20 m, stick 15 dm: shadows in steps of 4 m from 12 m, 20 m left out
        // (the tree as high as its shadow is long), the fourth is 28 m, the
        // stick's 28 * 15/200 = 2,1 m, the rest 25,9 m.
        {recipe("baum", 0, {12, 5, 3, 0}),
         {"1,5 m langen Stab", "ist 2,1 m lang", "25,9 m vom Baum", "Gib a in m an."},
         {{"m", 1.5}, {"m", 2.1}, {"m", 25.9}},
         Fraction::of(20, 1),
         "m",
         "a : 1,5 = 28 : 2,1 ⇒ a = 20"},
        {recipe("baum", 1, {12, 5, 3, 0}),
         {"20 m hoher Baum"},
         {{"m", 1.5}, {"m", 2.1}, {"m", 20}},
         Fraction::of(259, 10),
         "m",
         "a = 28 − 2,1 = 25,9"},
        // L = 6 m, Max 1,80 m: shadow 0,3 G, G = 5 m the fourth of 2..14.
        {recipe("laterne", 0, {2, 6, 3, 0}),
         {"1,8 m groß", "3,5 m von einer", "1,5 m lang"},
         {{"m", 1.8}, {"m", 1.5}, {"m", 3.5}},
         Fraction::of(6, 1),
         "m",
         "a : 1,8 = 5 : 1,5 ⇒ a = 6"},
        {recipe("laterne", 1, {2, 6, 3, 0}),
         {"6 m hoch"},
         {{"m", 1.8}, {"m", 3.5}, {"m", 6}},
         Fraction::of(3, 2),
         "m",
         "a : (a + 3,5) = 1,8 : 6 ⇒ a = 1,5"},
        // Legs 40 cm and 20 cm, eye to tree 20 m: 10 m above the eye.
        {recipe("foerster", 0, {3, 4, 0, 0}),
         {"40 cm lange Kathete", "20 cm lange", "19,6 m"},
         {{"cm", 40}, {"cm", 20}, {"m", 19.6}},
         Fraction::of(10, 1),
         "m",
         "a : 0,2 = 20 : 0,4 ⇒ a = 10"},
        {recipe("foerster", 1, {3, 4, 0, 0}),
         {"10 m über"},
         {{"cm", 40}, {"cm", 20}, {"m", 10}},
         Fraction::of(196, 10),
         "m",
         "a = 20 − 0,4 = 19,6"},
        // Across: factor 1/4, ZA = 32 m, ZA* = 8 m, A*B* = 15 m: 60 m wide.
        {recipe("fluss", 0, {1, 0, 3, 11}),
         {"32 m am Ufer", "8 m weiter", "15 m lang"},
         {{"m", 32}, {"m", 8}, {"m", 15}},
         Fraction::of(60, 1),
         "m",
         "a : 15 = 32 : 8 ⇒ a = 60"},
        {recipe("fluss", 2, {1, 0, 3, 11}),
         {"Fluss 60 m breit"},
         {{"m", 32}, {"m", 8}, {"m", 60}},
         Fraction::of(15, 1),
         "m",
         "a : 60 = 8 : 32 ⇒ a = 15"},
        // Along: AA' = 10 m, AB = 30 m, A'B' = 40 m: a : (a + 10) = 30 : 40.
        {recipe("fluss", 1, {5, 8, 20, 0}),
         {"10 m dahinter", "AB ist 30 m lang, A'B' 40 m"},
         {{"m", 10}, {"m", 30}, {"m", 40}},
         Fraction::of(30, 1),
         "m",
         "a : (a + 10) = 30 : 40 ⇒ a = 30"},
        // Eyes 65 mm, arm 65 cm: 10 m away for every metre of jump; 300 m, 30 m.
        {recipe("daumen", 0, {5, 10, 28, 0}),
         {"30 m lange Scheune", "65 cm", "6,5 cm"},
         {{"cm", 65}, {"cm", 6.5}, {"m", 30}},
         Fraction::of(300, 1),
         "m",
         "a : 0,65 = 30 : 0,065 ⇒ a = 300"},
        {recipe("daumen", 1, {5, 10, 28, 0}),
         {"300 m von Mias Daumen"},
         {{"cm", 65}, {"cm", 6.5}, {"m", 300}},
         Fraction::of(30, 1),
         "m",
         "a : 0,065 = 300 : 0,65 ⇒ a = 30"},
        // A tower of 36 m, a rod of 1,8 m, the eye 50 m from the tower's middle:
        // 2,5 m behind the rod, which stands 47,5 m from the tower.
        {recipe("kirchturm", 0, {16, 3, 34, 0}),
         {"1,8 m lange Messlatte", "2,5 m vom Fuß der Latte",
          "bis zur Mitte des Turms sind es 47,5 m"},
         {{"m", 1.8}, {"m", 2.5}, {"m", 47.5}},
         Fraction::of(36, 1),
         "m",
         "a : 1,8 = 50 : 2,5 ⇒ a = 36"},
        {recipe("kirchturm", 1, {16, 3, 34, 0}),
         {"laut Ortschronik 36 m hoch", "vom Fuß der Latte bis zur Mitte des Turms (a)?"},
         {{"m", 1.8}, {"m", 2.5}, {"m", 36}},
         Fraction::of(475, 10),
         "m",
         "a = 50 − 2,5 = 47,5"},
        // A person of 1,80 m, 5 m before a 20 cm deep camera: an image of 7,2 cm.
        {recipe("lochkamera", 0, {3, 6, 10, 0}),
         {"20 cm tief", "1,8 m große Person", "5 m vor dem Loch", "Gib a in cm an."},
         {{"m", 1.8}, {"m", 5}, {"cm", 20}},
         Fraction::of(72, 10),
         "cm",
         "a : 180 = 20 : 500 ⇒ a = 7,2"},
        // The person asked in m, reckoned in cm as the image is.
        {recipe("lochkamera", 1, {3, 6, 10, 0}),
         {"7,2 cm hoch", "Gib a in m an."},
         {{"m", 5}, {"cm", 20}, {"cm", 7.2}},
         Fraction::of(180, 1),
         "m",
         "a : 7,2 = 500 : 20 ⇒ a = 180"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(taskNumber(c.r));
        const TaskStory story = storyOf(c.r, ",");
        for (const std::string& piece : c.inStory)
            EXPECT_NE(story.story.find(piece), std::string::npos) << piece << "\n" << story.story;
        ASSERT_EQ(story.given.size(), c.given.size());
        for (std::size_t i = 0; i < c.given.size(); ++i) {
            EXPECT_EQ(unitName(story.given[i].unit), c.given[i].first);
            EXPECT_DOUBLE_EQ(story.given[i].value, c.given[i].second);
        }
        ASSERT_EQ(story.sought.size(), 1u);
        EXPECT_EQ(unitName(story.sought[0].unit), c.unit);

        const auto fig = buildTask(c.r);
        const Solution sol(*fig);
        ASSERT_TRUE(sol.complete());
        ASSERT_EQ(sol.unknowns().size(), 1u);
        EXPECT_EQ(sol.unknowns()[0].segment, story.sought[0].segment);
        const Expected e = sol.expected('a');
        EXPECT_EQ(e.exact, c.answer) << e.exact.num << "/" << e.exact.den;
        EXPECT_EQ(unitName(e.asked), c.unit);
        EXPECT_EQ(lastLine(sol), c.step);
        // Every given lies on its segment: the figure's length is the story's.
        for (const GivenLength& g : story.given) {
            EXPECT_TRUE(sol.shown(g.segment));
            const Extended inCalc = sol.exactLength(g.segment);
            const Extended inUnit =
                inCalc * powerOfTen(unitExponent(fig->calcUnit) - unitExponent(g.unit));
            EXPECT_EQ(numberText(inUnit, ","), numberText(Extended(g.value), ","));
        }
    }
}

// Every kind, over many draws: realistic numbers, a story that holds every
// given, steps that reach the answer, and a number that opens the same task.
TEST(WordProblems, GeneratedTasksOfEveryKindAreRealisticAndSolvable) {
    // The contexts' table of true-to-life ranges, in the unit each row names.
    struct Range {
        std::string name;
        double lo, hi;
        LengthUnit unit;
    };
    std::map<std::string, std::vector<Range>> ranges;
    for (const StoryRange& r : storyRanges())
        ranges[r.kind].push_back(
            {r.quantity, r.lo, r.hi, std::string(r.unit) == "cm" ? LengthUnit::Cm : LengthUnit::M});
    const auto inUnit = [](double v, LengthUnit from, LengthUnit to) {
        return v * static_cast<double>(powerOfTen(unitExponent(from) - unitExponent(to)));
    };
    ProgramRandom random(11);
    for (const TaskKind& kind : taskKinds()) {
        if (!ranges.count(kind.name))
            continue; // a kind of another family, tested with it
        SCOPED_TRACE(kind.name);
        TaskSelection selection;
        selection.types.typen[1] = kind.type;
        selection.types.anzahl = 1;
        std::set<std::int32_t> variants;
        std::set<std::string> seen; // the ranges' quantities that came up
        for (int n = 0; n < 1000; ++n) {
            GeneratorTrace trace;
            const auto fig = generateTask(selection, random, &trace);
            const TaskRecipe& r = trace.recipe;
            variants.insert(r.variant);
            const std::string number = taskNumber(r);
            ASSERT_EQ(number[0], 'Z');
            ASSERT_EQ(parseTaskNumber(number), r) << number;

            const TaskStory story = storyOf(r, ",");
            const Solution sol(*fig);
            ASSERT_TRUE(sol.complete()) << number;
            ASSERT_FALSE(sol.steps().empty());
            for (const GivenLength& g : story.given) {
                const std::string written =
                    numberText(Extended(g.value), ",") + " " + std::string(unitName(g.unit));
                EXPECT_NE(story.story.find(written), std::string::npos)
                    << number << ": " << written << "\n"
                    << story.story;
            }
            const Expected e = sol.expected('a');
            const LengthUnit asked = story.sought[0].unit;
            // A sun or lamp at 45° makes the small triangle's legs equal, and
            // the task then needs no theorem: the draws leave it out.
            static const std::map<std::string, std::pair<std::string, std::string>> legs = {
                {"baum", {"Stab", "Schatten des Stabs"}},
                {"laterne", {"Größe von Max", "Länge des Schattens"}},
                {"kirchturm", {"Messlatte", "Abstand zwischen Auge und Messlatte"}}};
            if (const auto l = legs.find(kind.name); l != legs.end()) {
                const auto valueOf = [&](const std::string& name) {
                    for (const GivenLength& g : story.given)
                        if (g.name == name)
                            return g.value;
                    return static_cast<double>(e.exact.value());
                };
                EXPECT_NE(valueOf(l->second.first), valueOf(l->second.second)) << number;
            }
            for (const Range& range : ranges.at(kind.name)) {
                double v = -1;
                for (const GivenLength& g : story.given)
                    if (g.name == range.name)
                        v = inUnit(g.value, g.unit, range.unit);
                if (story.sought[0].name == range.name)
                    v = inUnit(static_cast<double>(e.exact.value()), sol.figure().calcUnit,
                               range.unit);
                if (v >= 0) {
                    seen.insert(range.name);
                    EXPECT_GE(v, range.lo) << number << " " << range.name;
                    EXPECT_LE(v, range.hi) << number << " " << range.name;
                }
            }
            // The answer as the last step writes it, in the unit asked, is
            // right.
            const std::string answer =
                numberText(
                    sol.unknowns()[0].worked *
                        powerOfTen(unitExponent(sol.figure().calcUnit) - unitExponent(asked)),
                    ",") +
                " " + std::string(unitName(asked));
            EXPECT_EQ(checkAnswer(answer, e).verdict, Verdict::Richtig) << number << " " << answer;
            // The pinhole camera's person, tree or house is asked in m.
            if (std::string(kind.name) == "lochkamera" &&
                story.sought[0].name != "Höhe des Bildes") {
                EXPECT_EQ(asked, LengthUnit::M) << number;
            }
        }
        EXPECT_GE(variants.size(), 2u);
        // Every subject and question of the table comes up: people, trees and
        // houses before the pinhole camera, a tree's own shadow.
        for (const Range& range : ranges.at(kind.name))
            EXPECT_EQ(seen.count(range.name), 1u) << range.name;
    }
}

// Numbers printed before today's edition keep opening their tasks: the same
// story, figure, steps and answer as strahlen-trace --task gave for them.
TEST(WordProblems, OldNumbersOpenTheirOldTasks) {
    const struct {
        const char* number;
        const char* story;
        const char* steps; // each step's rule and value
        const char* solution;
        std::vector<std::int32_t> lengths; // the figure's beam[1..2], dist[1]
    } cases[] = {
        {"Y000-03PF-2PK",
         "Eine Lochkamera ist ein Kasten mit einem kleinen Loch vorn; auf seiner Rückwand entsteht "
         "ein umgedrehtes Bild. Die Kamera ist 20 cm tief. Ein 3 m hoher Baum steht 8 m vor dem "
         "Loch. Wie hoch ist sein Bild auf der Rückwand (a)? Gib a in cm an.",
         "2. Strahlensatz 7.5",
         "a=7,5 cm; ",
         {800, 854, 300}},
        {"Y000-03QP-A6N",
         "Mit einer 20 cm tiefen Lochkamera fotografiert Ben einen Baum, der 8 m vor dem Loch "
         "steht. Sein umgedrehtes Bild auf der Rückwand ist 7,5 cm hoch. Wie hoch ist der Baum "
         "(a)? Gib a in m an.",
         "2. Strahlensatz 300",
         "a=3 m; ",
         {800, 854, 300}},
        {"Y000-000N-RX1",
         "Ein 20 m hoher Baum wirft einen Schatten. Lena stellt einen 1,6 m langen Stab senkrecht "
         "so auf, dass die Spitze seines Schattens genau auf die Spitze des Baumschattens fällt. "
         "Der Schatten des Stabs ist 2 m lang. Wie weit steht der Stab vom Baum entfernt (a)? Gib "
         "a in m an.",
         "2. Strahlensatz 25 | Differenz 23",
         "a=23 m; ",
         {25, 32, 20}},
        {"Y000-0001-ND4",
         "Lena will wissen, wie hoch ein Baum ist. Sie stellt einen 1,1 m langen Stab senkrecht so "
         "auf, dass die Spitze seines Schattens genau auf die Spitze des Baumschattens fällt. Der "
         "Schatten des Stabs ist 1,7 m lang, und der Stab steht 15,3 m vom Baum entfernt. Wie hoch "
         "ist der Baum (a)? Gib a in m an.",
         "Summe 17 | 2. Strahlensatz 11",
         "a=11 m; ",
         {17, 20, 11}},
        {"Y000-0238-HJJ",
         "Ein Baum Z steht genau am anderen Ufer eines Flusses. Jonas schlägt am diesseitigen Ufer "
         "den Pflock A genau gegenüber ein und 20 m dahinter, in derselben Richtung vom Ufer weg, "
         "den Pflock A'. Dann setzt er die Pflöcke B und B' so, dass AB und A'B' parallel zum Ufer "
         "liegen und B und B' mit dem Baum auf einer Linie: AB ist 28 m lang, A'B' 33 m. Wie breit "
         "ist der Fluss (a)? Gib a in m an.",
         "2. Strahlensatz 112",
         "a=112 m; ",
         {132, 136, 33}},
        {"Y000-00AD-68P",
         "Genau gegenüber einem Baum B am anderen Ufer schlägt Jonas am Ufer den Pflock A ein. Er "
         "geht 88 m am Ufer entlang bis zum Pflock Z und in derselben Richtung noch 44 m weiter "
         "bis A*. Von A* aus geht er senkrecht vom Ufer weg, bis er bei B* den Pflock Z und den "
         "Baum auf einer Linie sieht; A*B* ist 88 m lang. Wie breit ist der Fluss (a)? Gib a in m "
         "an.",
         "2. Strahlensatz 176",
         "a=176 m; ",
         {88, 197, 176}},
        {"Y000-02HP-TX6",
         "Laut Karte ist ein Fluss 100 m breit. Jonas will das prüfen. Genau gegenüber einem Baum "
         "B am anderen Ufer schlägt er am Ufer den Pflock A ein, geht 35 m am Ufer entlang bis zum "
         "Pflock Z und in derselben Richtung noch 14 m weiter bis A*. Wie weit muss er von A* aus "
         "senkrecht vom Ufer weggehen, bis er Z und den Baum auf einer Linie sieht, wenn die Karte "
         "stimmt (a)? Gib a in m an.",
         "2. Strahlensatz 40",
         "a=40 m; ",
         {35, 106, 100}},
        {"Y000-03ME-JR8",
         "Eine Försterin hält ein Försterdreieck so vor ihr Auge, dass die 60 cm lange Kathete "
         "waagrecht liegt und die 40 cm lange senkrecht steht. Über die lange Seite sieht sie "
         "genau die Spitze einer Fichte. Von der senkrechten Kathete bis zum Stamm sind es 59,4 m. "
         "Wie hoch ragt die Fichte über die Augenhöhe der Försterin hinaus (a)? Gib a in m an.",
         "Summe 60 | 2. Strahlensatz 40",
         "a=40 m; ",
         {60, 72, 40}},
        {"Y000-03ME-NFZ",
         "Eine Fichte ragt 17 m über die Augenhöhe einer Försterin hinaus. Die Försterin hält ein "
         "Försterdreieck mit den beiden 30 cm langen Katheten so vor ihr Auge, dass eine waagrecht "
         "liegt und die andere senkrecht steht. Wie weit muss die senkrechte Kathete vom Stamm "
         "entfernt sein, damit sie über die lange Seite genau die Spitze sieht (a)? Gib a in m an.",
         "2. Strahlensatz 17 | Differenz 16.7",
         "a=16,7 m; ",
         {17, 24, 17}},
        {"Y000-03NB-GBY",
         "Daumensprung: Eine Scheune ist laut Karte 418 m von Mias Daumen entfernt. Mia hält den "
         "Daumen am ausgestreckten Arm vor sich und schaut abwechselnd mit dem linken und dem "
         "rechten Auge; der Daumen springt dabei genau über die ganze Scheune. Vom Auge bis zum "
         "Daumen sind es 57 cm, und ihre Augen sind 6 cm voneinander entfernt. Wie lang ist die "
         "Scheune (a)? Gib a in m an.",
         "2. Strahlensatz 44",
         "a=44 m; ",
         {418, 418, 44}},
        {"Y000-03MZ-1DX",
         "Daumensprung: Mia hält den Daumen am ausgestreckten Arm vor sich und schaut abwechselnd "
         "mit dem linken und dem rechten Auge. Der Daumen springt dabei genau über eine 55 m lange "
         "Scheune in der Ferne. Vom Auge bis zum Daumen sind es 60 cm, und ihre Augen sind 6,6 cm "
         "voneinander entfernt. Wie weit ist die Scheune vom Daumen entfernt (a)? Gib a in m an.",
         "2. Strahlensatz 500",
         "a=500 m; ",
         {500, 500, 55}},
        {"Y000-03P9-86E",
         "Eine Lochkamera ist ein Kasten mit einem kleinen Loch vorn; auf seiner Rückwand entsteht "
         "ein umgedrehtes Bild. Die Kamera ist 35 cm tief. Eine 1,8 m große Person steht 7,5 m vor "
         "dem Loch. Wie hoch ist ihr Bild auf der Rückwand (a)? Gib a in cm an.",
         "2. Strahlensatz 8.4",
         "a=8,4 cm; ",
         {750, 771, 180}},
        {"Y000-03QF-114",
         "Mit einer 30 cm tiefen Lochkamera fotografiert Ben eine Person, die 7,5 m vor dem Loch "
         "steht. Ihr umgedrehtes Bild auf der Rückwand ist 6 cm hoch. Wie groß ist die Person (a)? "
         "Gib a in m an.",
         "2. Strahlensatz 150",
         "a=1,5 m; ",
         {750, 765, 150}},
        {"Y000-03RP-SR1",
         "Max ist 1,9 m groß. Abends steht er 3,05 m von einer Straßenlaterne entfernt, und sein "
         "Schatten ist 0,95 m lang. Wie hoch hängt die Lampe der Laterne (a)? Gib a in m an.",
         "Summe 4 | 2. Strahlensatz 8",
         "a=8 m; ",
         {4, 9, 8}},
        {"Y000-03RQ-9S1",
         "Max ist 1,75 m groß und steht abends 8,5 m von einer Straßenlaterne entfernt, deren "
         "Lampe 6 m hoch hängt. Wie lang ist sein Schatten (a)? Gib a in m an.",
         "2. Strahlensatz 3.5",
         "a=3,5 m; ",
         {12, 13, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const TaskRecipe r = parseTaskNumber(c.number);
        EXPECT_EQ(r.edition, 0);
        EXPECT_EQ(taskNumber(r), c.number);
        EXPECT_EQ(storyOf(r, ",").story, c.story);
        const auto fig = buildTask(r, false);
        EXPECT_EQ((std::vector<std::int32_t>{fig->beam[1], fig->beam[2], fig->dist[1]}), c.lengths);
        const Solution sol(*fig);
        std::string steps;
        for (const Step& st : sol.steps())
            steps += std::string(steps.empty() ? "" : " | ") + ruleName(st.rule) + " " +
                     numberText(st.value, ".");
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(makeTask(r)->solutionLine(","), c.solution);
    }
}

// Today's draws write Z numbers, which open the same task; a Z number of the
// first edition's recipe is another task, and a Y number of an easy question
// does not exist.
TEST(WordProblems, TodaysNumbersBeginWithZ) {
    ProgramRandom random(3);
    for (const TaskKind& kind : taskKinds()) {
        if (!onFigureModel(kind))
            continue;
        TaskRecipe r;
        r.type = kind.type;
        kind.rules->draw(r, random);
        const std::string number = taskNumber(r);
        EXPECT_EQ(number[0], 'Z') << kind.name;
        EXPECT_EQ(parseTaskNumber(number), r) << number;
        EXPECT_EQ(parseTaskNumber(number).edition, kKindEdition);
    }
    TaskRecipe easy = parseTaskNumber("Z000-0016-Q2E"); // Baum, the tree's own shadow
    ASSERT_TRUE(kindOfType(easy.type)->rules->easy(easy));
    easy.edition = 0;
    EXPECT_FALSE(kindOfType(easy.type)->rules->valid(easy));
    EXPECT_THROW(taskNumber(easy), std::invalid_argument);
}

// The easy questions, the only word problems of Stufe 1 and 2: whole numbers,
// every length in one unit, one proportion from given lengths, and two points
// (the step and the answer sentence). Stufe 3 has them beside the others.
TEST(WordProblems, EasyQuestionsAreWholeInOneUnitAndOneStep) {
    for (const TaskKind& kind : taskKinds()) {
        if (!onFigureModel(kind))
            continue;
        SCOPED_TRACE(kind.name);
        ASSERT_NE(kind.rules->easy, nullptr);
        TaskSelection selection;
        selection.types.typen[1] = kind.type;
        selection.types.anzahl = 1;
        for (int stufe = 1; stufe <= kStufen; ++stufe) {
            ProgramRandom random(20 + stufe);
            int easy = 0;
            for (int n = 0; n < 200; ++n) {
                GeneratorTrace trace;
                const auto fig = generateTaskAt(selection, stufe, random, &trace);
                const TaskRecipe& r = trace.recipe;
                if (!kind.rules->easy(r)) {
                    ASSERT_EQ(stufe, kStufen) << taskNumber(r);
                    continue;
                }
                ++easy;
                const std::string number = taskNumber(r);
                const Solution sol(*fig);
                ASSERT_EQ(sol.steps().size(), 1u) << number;
                EXPECT_EQ(sol.steps()[0].kind, StepKind::Proportion) << number;
                EXPECT_EQ(fittingStufe(sol), 1) << number;
                EXPECT_EQ(stufeOf(r, sol), 1) << number;
                const TaskStory story = storyOf(r, ",");
                ASSERT_EQ(story.sought.size(), 1u);
                for (const GivenLength& g : story.given) {
                    EXPECT_EQ(g.unit, story.sought[0].unit) << number << " " << g.name;
                    EXPECT_EQ(g.value, static_cast<double>(static_cast<std::int64_t>(g.value)))
                        << number << " " << g.name;
                }
                const Fraction answer = sol.exactFraction(sol.unknowns()[0].segment);
                EXPECT_EQ(answer.den, 1) << number;
                EXPECT_EQ(story.story.find("Umrechnen"), std::string::npos);
                EXPECT_EQ(SheetExercise(r).points(), 2) << number;
            }
            if (stufe < kStufen)
                EXPECT_EQ(easy, 200);
            else
                EXPECT_GT(easy, 0);
        }
    }
}

Expected twelveMetres() {
    Expected e;
    e.exact = Fraction::of(12, 1);
    e.lo = 12;
    e.hi = 12;
    e.unit = LengthUnit::M;
    e.asked = LengthUnit::M;
    return e;
}

TEST(WordProblems, AnswersCarryUnits) {
    const struct {
        const char* answer;
        Verdict verdict;
        const char* reason;
    } cases[] = {
        {"12 m", Verdict::Richtig, ""},
        {"12,0m", Verdict::Richtig, ""},
        {"1200 cm", Verdict::Richtig, ""},
        {"0,012 km", Verdict::Richtig, ""},
        {"120 dm", Verdict::Richtig, ""},
        {"12", Verdict::Richtig, "Einheit ergänzt: m"},
        {"13", Verdict::Falsch, "Einheit ergänzt: m"},
        {"12 cm", Verdict::Falsch, "die Zahl stimmt in m, nicht in cm"},
        {"1200 mm", Verdict::Falsch, "1200 mm sind 1,2 m"},
        {"12 m.", Verdict::Richtig, ""},
        {"12 Meter", Verdict::Richtig, ""},
        {"1200 Zentimeter.", Verdict::Richtig, ""},
        {"12000 millimeter", Verdict::Richtig, ""},
        {"12 Zentimeter", Verdict::Falsch, "die Zahl stimmt in m, nicht in cm"},
        {"12 m²", Verdict::NichtLesbar, "„m²“ ist keine Längeneinheit (mm, cm, dm, m oder km)"},
        {"12 m^2", Verdict::NichtLesbar, "„m^2“ ist keine Längeneinheit (mm, cm, dm, m oder km)"},
        {"12 kg", Verdict::NichtLesbar, "unbekannte Einheit „kg“ (mm, cm, dm, m oder km)"},
        {"12 Meterr", Verdict::NichtLesbar, "unbekannte Einheit „Meterr“ (mm, cm, dm, m oder km)"},
        {"m", Verdict::NichtLesbar, "keine Zahl"},
        {"-12 m", Verdict::NichtLesbar, "eine Länge ist nicht negativ"},
        {"999999999999999999 km", Verdict::NichtLesbar, "zu viele Ziffern"},
    };
    for (const auto& c : cases) {
        const Check got = checkAnswer(c.answer, twelveMetres());
        EXPECT_EQ(got.verdict, c.verdict) << c.answer;
        EXPECT_EQ(got.reason, c.reason) << c.answer;
    }
    // A figure task's plain numbers read as before: a trailing cm only.
    Expected plain = twelveMetres();
    plain.unit = plain.asked = LengthUnit::None;
    EXPECT_EQ(checkAnswer("12 cm", plain).verdict, Verdict::Richtig);
    EXPECT_EQ(checkAnswer("12 m", plain).reason, "Längen in cm, ohne andere Einheit");
    EXPECT_EQ(checkAnswer("12", plain).reason, "");
}

// The sketch is drawn through the surface between the figure's lines and its
// labels, and the labels write the givens with their units.
TEST(WordProblems, TheSketchLiesBetweenTheFigureAndItsLabels) {
    for (const TaskKind& kind : taskKinds()) {
        if (!onFigureModel(kind))
            continue; // drawn on the line figure, with no sketch
        SCOPED_TRACE(kind.name);
        TaskSelection selection;
        selection.types.typen[1] = kind.type;
        selection.types.anzahl = 1;
        ProgramRandom random(3);
        GeneratorTrace trace;
        const auto fig = generateTask(selection, random, &trace);
        const FixedTextMetric metric;
        RecordingSurface surface(metric);
        std::string loesung;
        const Scene scene =
            recordTask(*fig, {{560, 348}, {}, {}}, {surface, ",", kind.rules->sketch}, loesung);
        int coloured = 0;
        for (const SurfaceOp& op : figureCalls(scene))
            coloured += op.pen.colour != Pen{}.colour;
        EXPECT_GT(coloured, 0);
        for (const SurfaceOp& op : labelCalls(scene))
            EXPECT_EQ(op.kind, SurfaceOp::Kind::Text);
        const TaskStory story = storyOf(trace.recipe, ",");
        for (const GivenLength& g : story.given) {
            const std::string written =
                numberText(Extended(g.value), ",") + " " + std::string(unitName(g.unit));
            bool found = false;
            for (const SceneLabel& l : scene.labels)
                found |= l.segment == g.segment && l.text == written;
            EXPECT_TRUE(found) << written;
        }
        std::string unitThenNext(1, ' ');
        unitThenNext.append(unitName(story.sought[0].unit)).append("; ");
        EXPECT_NE(loesung.find(unitThenNext), std::string::npos) << loesung;
    }
}

// On a sheet and in the quiz a word problem keeps its story and its unit; a
// group's variant asks the same of other numbers.
// The pinhole camera's image runs from A* to B*: each name stands by its own
// end, not beside the image's middle, where it would read as the image's own
// label.
TEST(WordProblems, TheImagesEndsAreNamedAtTheirEnds) {
    const TaskKind& camera = *kindNamed("lochkamera");
    TaskSelection selection;
    selection.types.typen[1] = camera.type;
    selection.types.anzahl = 1;
    // Fonts of other sizes than the fixed metric's, as a picture's may be.
    struct Metric final : TextMetric {
        int w, h;
        Metric(int cw, int ch) : w(cw), h(ch) {}
        int width(const std::string& t) const override { return w * static_cast<int>(t.size()); }
        int height(const std::string&) const override { return h; }
    };
    ProgramRandom random(5);
    for (int n = 0; n < 300; ++n) {
        GeneratorTrace trace;
        const auto fig = generateTask(selection, random, &trace);
        const Metric metric(6 + n % 4, 13 + n % 5);
        RecordingSurface surface(metric);
        const SheetFigure drawn =
            drawPicture(Solution(*fig), {surface, ",", camera.rules->sketchFor(trace.recipe)});
        std::map<std::string, PlacedText> names;
        for (const PlacedText& t : drawn.texts)
            if (t.kind == PlacedText::Kind::PointName)
                names[t.text] = t;
        ASSERT_EQ(names.count("A*") + names.count("B*"), 2u);
        const TPoint a = names["A*"].from, b = names["B*"].from;
        // Along the image, from its middle: the box keeps to one side of it.
        const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        for (const char* name : {"A*", "B*"}) {
            const PixelRect& box = names[name].box;
            double lo = 1e9, hi = -1e9;
            for (const int x : {box.x, box.x + box.w})
                for (const int y : {box.y, box.y + box.h}) {
                    lo = std::min(lo, (x - mx) * ux + (y - my) * uy);
                    hi = std::max(hi, (x - mx) * ux + (y - my) * uy);
                }
            EXPECT_TRUE(lo > 0 || hi < 0) << taskNumber(trace.recipe) << " " << name;
        }
    }
}

// A ray given as a whole (the tree's own shadow, ZA') is labelled beside its
// ray, on the side away from the other one, beyond a dimension line from Z to
// A' and clear of the ray's other labels; and the solver takes it as known,
// so that one proportion finds the tree.
TEST(WordProblems, AWholeRaysLabelStandsBesideItsRay) {
    const TaskRecipe r = parseTaskNumber("Z000-0016-Q2E"); // 12 m shadow, 2 m stick, 1 m shadow
    const auto fig = buildTask(r);
    EXPECT_EQ(fig->wholeRay[1], 'M');
    EXPECT_EQ(codeOf(*fig, Segment::rayPiece(1, 0, 2)), 'M');
    EXPECT_EQ(codeOf(*fig, Segment::rayPiece(2, 0, 2)), 0);
    const Solution sol(*fig);
    EXPECT_TRUE(sol.shown(Segment::rayPiece(1, 0, 2)));
    EXPECT_EQ(lastLine(sol), "a : 2 = 12 : 1 ⇒ a = 24");
    const FixedTextMetric metric;
    RecordingSurface surface(metric);
    std::string loesung;
    const Scene scene = recordTask(*fig, {{560, 348}, {}, {}}, {surface, ",", sketchBaum}, loesung);
    const SceneLabel* whole = nullptr;
    for (const SceneLabel& l : scene.labels)
        if (l.segment == Segment::rayPiece(1, 0, 2))
            whole = &l;
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->text, "12 m");
    // Every corner on the far side of ray 1 from B'.
    const TPoint z = scene.figure.pt[0], end = scene.figure.pt[1], top = scene.figure.pt[2];
    const auto side = [&](double x, double y) {
        return (end.x - z.x) * (y - z.y) - (end.y - z.y) * (x - z.x);
    };
    const double other = side(top.x, top.y);
    const PixelRect& b = whole->box;
    for (const int x : {b.x, b.x + b.w})
        for (const int y : {b.y, b.y + b.h})
            EXPECT_LT(side(x, y) * other, 0) << x << "," << y;
    // A dimension line from Z to A' beside the ray, between it and the label.
    const TPoint shadowEnd = scene.figure.rayPoint(1, scene.figure.placeOf(2));
    bool dimension = false;
    for (const SurfaceOp& op : figureCalls(scene)) {
        if (op.kind != SurfaceOp::Kind::Polyline || op.points.size() != 2)
            continue;
        const TPoint p = op.points[0], q = op.points[1];
        const double off = side(p.x, p.y);
        dimension |= std::abs((q.x - p.x) - (shadowEnd.x - z.x)) <= 1 &&
                     std::abs((q.y - p.y) - (shadowEnd.y - z.y)) <= 1 && off * other < 0 &&
                     std::abs(off) < std::abs(side(b.x + b.w / 2.0, b.y + b.h / 2.0));
    }
    EXPECT_TRUE(dimension);
    for (const SceneLabel& l : scene.labels) {
        if (&l == whole)
            continue;
        EXPECT_FALSE(l.box.x < b.x + b.w && b.x < l.box.x + l.box.w && l.box.y < b.y + b.h &&
                     b.y < l.box.y + l.box.h)
            << l.text;
    }
}

TEST(WordProblems, QuizAsksForTheNumberInTheStatedUnitAndGroupsKeepTheQuestion) {
    std::vector<SheetExercise> exercises;
    exercises.emplace_back(recipe("baum", 0, {12, 5, 4, 0}));
    exercises.emplace_back(recipe("lochkamera", 0, {3, 6, 10, 0}));
    const auto questions =
        quizQuestions(exercises, ",", [](std::size_t, const SheetExercise&) { return ""; });
    ASSERT_EQ(questions.size(), 2u);
    const struct {
        const char* opens;
        const char* asks;
        const char* unit;
    } want[] = {{"Lena will wissen", "Gib a in m als Dezimalzahl ohne Einheit ein", "m"},
                {"Eine Lochkamera", "Gib a in cm als Dezimalzahl ohne Einheit ein", "cm"}};
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const QuizQuestion& q = questions[i];
        EXPECT_EQ(q.instruction.rfind(want[i].opens, 0), 0u) << q.instruction;
        EXPECT_NE(q.instruction.find(want[i].asks), std::string::npos) << q.instruction;
        EXPECT_EQ(q.instruction.find("Gib a in m an."), std::string::npos);
        ASSERT_EQ(q.blanks.size(), 1u);
        EXPECT_EQ(q.blanks[0].unit, want[i].unit);
    }
    ProgramRandom random(5);
    for (const TaskRecipe& r :
         {recipe("baum", 1, {12, 5, 3, 0}), recipe("fluss", 1, {5, 8, 20, 0})}) {
        const TaskRecipe v = variantOf(r, random);
        EXPECT_EQ(v.type, r.type);
        EXPECT_EQ(v.variant, r.variant);
        EXPECT_NE(v.values, r.values);
        EXPECT_TRUE(kindOfType(v.type)->rules->valid(v));
    }
}

// The Försterdreieck with equal legs names them once, and its distance is
// the upright leg's from the trunk, as the answer reckons it.
TEST(WordProblems, StoriesSayWhatTheyMeanOnce) {
    for (const std::int32_t variant : {0, 1}) {
        const std::string equal = storyOf(recipe("foerster", variant, {1, 4, 0, 0}), ",").story;
        EXPECT_NE(equal.find("mit den beiden 40 cm langen Katheten"), std::string::npos) << equal;
        EXPECT_EQ(equal.find("40 cm lange Kathete"), std::string::npos) << equal;
        const std::string unequal = storyOf(recipe("foerster", variant, {3, 4, 0, 0}), ",").story;
        EXPECT_NE(unequal.find("die 40 cm lange Kathete waagrecht liegt und die 20 cm lange"),
                  std::string::npos)
            << unequal;
        for (const std::string& story : {equal, unequal})
            EXPECT_NE(story.find(variant == 0 ? "Von der senkrechten Kathete bis zum Stamm"
                                              : "muss die senkrechte Kathete vom Stamm"),
                      std::string::npos)
                << story;
    }
    // Asked from the upright leg, the distance is the one the sought length
    // is: 20 m from the eye less the 40 cm leg.
    const Solution sol(*buildTask(recipe("foerster", 1, {3, 4, 0, 0})));
    EXPECT_EQ(sol.expected('a').exact, Fraction::of(196, 10));
}

// The church tower's sightings: from as far as the tower is high the rod
// stands as far off as it is long, which needs no theorem, and no one ratio
// of the eye's distance to the rod comes up in a class again and again (a
// draw of the tower first gives twice the rod in half the tasks).
TEST(WordProblems, ChurchTowerSightingsNeedTheTheoremAndVary) {
    const KindRules& rules = *kindNamed("kirchturm")->rules;
    EXPECT_TRUE(rules.valid(recipe("kirchturm", 0, {16, 3, 34, 0})));
    // 36 m high, seen from 36 m; and a rod of 3 m, 9 m from the eye: beyond 8 m.
    EXPECT_FALSE(rules.valid(recipe("kirchturm", 0, {16, 3, 20, 0})));
    EXPECT_FALSE(rules.valid(recipe("kirchturm", 0, {0, 15, 44, 0})));
    ProgramRandom random(29);
    std::map<std::string, int> ratios;
    const int draws = 1000;
    for (int n = 0; n < draws; ++n) {
        TaskRecipe r;
        r.type = kindNamed("kirchturm")->type;
        rules.draw(r, random);
        ASSERT_TRUE(rules.valid(r));
        const TaskStory story = storyOf(r, ",");
        ASSERT_GE(story.given.size(), 2u);
        ++ratios[numberText(Extended(story.given[1].value / story.given[0].value), ",")];
    }
    EXPECT_GT(ratios.size(), 50u);
    for (const auto& [ratio, count] : ratios)
        EXPECT_LT(count, draws / 5) << "eye to rod " << ratio << " times the rod";
}

// A length asked in another unit than the figure reckons in: the quiz's
// blank takes the number in the unit asked, 1,8 for a person of 180 cm asked
// in m.
TEST(WordProblems, TheQuizTakesTheNumberInTheUnitAsked) {
    const Solution sol(*buildTask(recipe("lochkamera", 1, {3, 6, 10, 0})));
    const Expected e = sol.expected('a');
    ASSERT_EQ(e.asked, LengthUnit::M);
    ASSERT_EQ(e.unit, LengthUnit::Cm);
    const std::vector<QuizAnswer> answers = quizAnswers(e);
    ASSERT_FALSE(answers.empty());
    EXPECT_NEAR(static_cast<double>(answers.front().value), 1.8, 1e-12);
    for (const QuizAnswer& a : answers)
        EXPECT_LT(static_cast<double>(a.value), 3) << "a number in cm";
}

} // namespace
} // namespace strahlen
