#include "exercise/solve/needs_theorem.h"
#include "exercise/task/levels.h"

#include "exercise/task/task_kinds.h"
#include "platform/random_source.h"

#include <gtest/gtest.h>

namespace strahlen {
namespace {

TaskSelection only(std::int32_t type, bool bothSides = true) {
    TaskSelection s;
    s.types.typen[1] = type;
    s.types.anzahl = 1;
    s.bothSides = bothSides;
    return s;
}

// The table of the types each level offers, measured again: a level offers a
// type exactly where one task in 50 of that type fits it, on both kinds of
// selection (parallels on both sides or on one).
TEST(Levels, TheTableOffersATypeWhereOneTaskInFiftyFits) {
    constexpr int kTasks = 3000;
    for (const bool bothSides : {true, false})
        for (std::int32_t type = 0; type < kTaskTypeCount; ++type) {
            ProgramRandom random(2024);
            int fits[kStufen + 1] = {};
            for (int i = 0; i < kTasks; ++i)
                ++fits[fittingStufe(Solution(*generateTask(only(type, bothSides), random)))];
            int cumulative = 0;
            for (int stufe = 1; stufe <= kStufen; ++stufe) {
                cumulative += fits[stufe];
                const double meanDrawn = cumulative ? double(kTasks) / cumulative : 1e9;
                EXPECT_EQ(stufeOffers(stufe, type, bothSides), meanDrawn <= 50)
                    << "Stufe " << stufe << ", type " << type << ", both sides " << bothSides
                    << ": " << meanDrawn << " tasks drawn for one that fits";
            }
        }
    EXPECT_FALSE(stufeOffers(0, 0));
    EXPECT_FALSE(stufeOffers(4, 0));
}

// Every kept task meets its level's rules, read from its steps and numbers:
// Stufe 1 one proportion per unknown from shown lengths, every number whole;
// Stufe 2 at most three steps and no x : (x + s), shown numbers whole.
TEST(Levels, EveryKeptTaskMeetsItsLevelsRules) {
    for (const bool bothSides : {true, false})
        for (int stufe = 1; stufe <= kStufen; ++stufe) {
            TaskSelection all;
            all.types = auswahl({true, true, true, true, true});
            all.bothSides = bothSides;
            ProgramRandom random(77);
            int offeredTypesSeen[kTaskTypeCount] = {};
            for (int i = 0; i < 300; ++i) {
                GeneratorTrace gen;
                std::int64_t drawn = 0;
                const auto fig = generateTaskAt(all, stufe, random, &gen, {}, &drawn);
                ASSERT_GE(drawn, 1);
                ASSERT_TRUE(stufeOffers(stufe, gen.recipe.type, bothSides));
                ++offeredTypesSeen[gen.recipe.type];
                const Solution sol(*fig);
                ASSERT_TRUE(sol.complete());
                EXPECT_LE(stufeOf(sol, gen.recipe.type, bothSides), stufe);
                if (stufe == kStufen)
                    continue;
                EXPECT_EQ(sol.decimalLabels(), 0);
                EXPECT_LE(sol.steps().size(), 3U);
                for (const Step& st : sol.steps())
                    EXPECT_NE(st.kind, StepKind::PartOfWhole);
                if (stufe != 1)
                    continue;
                ASSERT_EQ(sol.steps().size(), sol.unknowns().size());
                for (const Step& st : sol.steps()) {
                    EXPECT_EQ(st.kind, StepKind::Proportion);
                    EXPECT_NE(sol.letterOf(st.finds), 0);
                    for (int u = 0; u < st.nuses; ++u)
                        EXPECT_TRUE(sol.shown(st.uses[u]));
                }
                for (const auto& u : sol.unknowns()) {
                    EXPECT_EQ(u.worked, floorOf(u.worked));
                    EXPECT_NEAR(static_cast<double>(u.worked), static_cast<double>(u.exact), 1e-9);
                }
            }
            for (std::int32_t type = 0; type < kTaskTypeCount; ++type)
                EXPECT_EQ(offeredTypesSeen[type] > 0, stufeOffers(stufe, type, bothSides))
                    << "Stufe " << stufe << ", type " << type << ", both sides " << bothSides;
        }
}

// A level draws whole tasks again: its tasks are, in order, exactly those of
// the unfiltered stream that fit it, and a selection it offers nothing of is
// refused.
TEST(Levels, ALevelKeepsTheFittingSubsequenceOfTheStream) {
    TaskSelection all;
    all.types = auswahl({true, true, true, true, true});
    for (int stufe = 1; stufe <= kStufen; ++stufe) {
        ProgramRandom plain(5), filtered(5);
        for (int kept = 0; kept < 40; ++kept) {
            GeneratorTrace want, got;
            for (;;) {
                const auto fig = generateTask(all, plain, &want);
                const Solution solution(*fig);
                if (stufeOf(solution, want.recipe.type) <= stufe && needsTheorem(solution) &&
                    roomBeyondCentre(*fig))
                    break;
            }
            generateTaskAt(all, stufe, filtered, &got);
            ASSERT_EQ(got.recipe, want.recipe) << "Stufe " << stufe << ", task " << kept;
        }
    }
    ProgramRandom random(1);
    EXPECT_THROW(generateTaskAt(only(kZweiStrahlenDreiPar), 1, random), std::invalid_argument);
    EXPECT_THROW(generateTaskAt(only(kZweiterStrahlensatz, false), 1, random),
                 std::invalid_argument);
    EXPECT_THROW(generateTaskAt(only(0), 0, random), std::invalid_argument);
}

// A remembered choice that offers no task is made to offer one: first
// without "Nur Sachaufgaben", then at a higher level, each said in one line.
TEST(Levels, AChoiceWithoutATaskIsWidenedThenRaised) {
    const std::int32_t tree = taskKinds().front().type;
    // A kind without an easy question: Stufe 3 alone.
    const std::int32_t converse = kindNamed("parallel")->type;
    const auto selection = [](std::vector<std::int32_t> types, bool bothSides = true) {
        TaskSelection s;
        for (std::int32_t t : types)
            s.types.typen[++s.types.anzahl] = t;
        s.bothSides = bothSides;
        return s;
    };
    const auto typesOf = [](const TaskSelection& s) {
        return std::vector<std::int32_t>(&s.types.typen[1], &s.types.typen[1] + s.types.anzahl);
    };
    struct Case {
        const char* name;
        TaskSelection chosen;
        std::optional<TaskSelection> wider;
        int stufe;
        std::vector<std::int32_t> types;
        int gotStufe;
        std::string change;
    };
    const std::vector<Case> cases = {
        {"offered as it is", selection({1}), std::nullopt, 1, {1}, 1, ""},
        {"offered, with kinds beside", selection({tree}), selection({1, tree}), 3, {tree}, 3, ""},
        {"a word problem's easy question at Stufe 1",
         selection({tree}),
         std::nullopt,
         1,
         {tree},
         1,
         ""},
        {"kinds alone at Stufe 1: without Nur",
         selection({converse}),
         selection({1, converse}),
         1,
         {1, converse},
         1,
         "Stufe 1 hat keine Sachaufgaben: Aufgaben ohne „Nur Sachaufgaben“"},
        {"kinds alone, no wider choice (the page)",
         selection({converse}),
         std::nullopt,
         1,
         {converse},
         3,
         "Stufe 1 hat keine Sachaufgaben: Aufgaben der Stufe 3"},
        {"neither offered below 3: raised, Nur kept",
         selection({converse}),
         selection({3, 4, converse}),
         1,
         {converse},
         3,
         "Stufe 1 hat keine Sachaufgaben: Aufgaben der Stufe 3"},
        {"a type Stufe 2 lacks",
         selection({kZweiStrahlenDreiPar}),
         std::nullopt,
         2,
         {kZweiStrahlenDreiPar},
         3,
         "Stufe 2 bietet keinen der gewählten Aufgabentypen: Aufgaben der Stufe 3"},
        {"one side only: Stufe 2",
         selection({1}, false),
         std::nullopt,
         1,
         {1},
         2,
         "Stufe 1 bietet keinen der gewählten Aufgabentypen: Aufgaben der Stufe 2"},
    };
    for (const Case& c : cases) {
        const OfferingChoice got = offeringChoice(c.chosen, c.stufe, c.wider);
        EXPECT_EQ(typesOf(got.selection), c.types) << c.name;
        EXPECT_EQ(got.stufe, c.gotStufe) << c.name;
        EXPECT_EQ(got.change, c.change) << c.name;
        ProgramRandom random(7);
        EXPECT_NO_THROW(generateTaskAt(got.selection, got.stufe, random)) << c.name;
    }
}

// The levels' names say what each asks and where word problems begin.
TEST(Levels, TheNamesSayWhatEachLevelAsks) {
    EXPECT_EQ(stufeText(1, true), "Stufe 1 (ganze Zahlen, ein Schritt, ab hier leichte "
                                  "Sachaufgaben): 1. Strahlensatz, 2. Strahlensatz, 2 Strahlen, "
                                  "2 Parallelen");
    EXPECT_EQ(stufeText(2, false), "Stufe 2 (bis zu drei Schritte): 1. Strahlensatz, "
                                   "2. Strahlensatz, 2 Strahlen, 2 Parallelen");
    EXPECT_EQ(stufeText(3, true), "Stufe 3 (alles, ab hier alle Sachaufgaben): alle Aufgabentypen");
}

} // namespace
} // namespace strahlen
