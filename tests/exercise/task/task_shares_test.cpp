#include "exercise/sheet/sheet_layout.h"
#include "exercise/solve/needs_theorem.h"
#include "exercise/task/levels.h"
#include "exercise/task/task.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "exercise/task/task_shares.h"
#include "exercise/task/task_variant.h"
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace strahlen {
namespace {

// Every type and kind that stands on the figure model, by type number.
std::vector<std::int32_t> figureTypes() {
    std::vector<std::int32_t> types{0, 1, 2, 3, 4};
    for (const TaskKind& k : taskKinds())
        if (onFigureModel(k))
            types.push_back(k.type);
    return types;
}

TaskTypes typesOf(const std::vector<std::int32_t>& list) {
    TaskTypes t;
    for (const std::int32_t type : list)
        t.typen[++t.anzahl] = type;
    return t;
}

// The reported sheets, then 200 of random choices: in every group each chosen
// type or kind stands count / k times, rounded down or up.
TEST(Shares, EveryChosenTypeAndKindStandsItsShareInEveryGroup) {
    const auto check = [](const SheetChoices& c) {
        ProgramRandom random(c.seed);
        const auto groups = sheetTasks(c, random);
        ASSERT_EQ(groups.size(), static_cast<std::size_t>(c.groups));
        const int k = c.selection.types.anzahl;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            std::map<std::int32_t, int> seen;
            for (const TaskRecipe& r : groups[g])
                ++seen[r.type];
            for (int i = 1; i <= k; ++i) {
                const int n = seen[c.selection.types.typen[i]];
                EXPECT_TRUE(n == c.count / k || n == (c.count + k - 1) / k)
                    << "seed " << c.seed << ", group " << g << ", type "
                    << c.selection.types.typen[i] << ": " << n << " of " << c.count;
            }
            EXPECT_EQ(
                std::count_if(seen.begin(), seen.end(), [](const auto& e) { return e.second > 0; }),
                std::min(k, c.count));
        }
    };
    const struct {
        std::uint64_t seed;
        int count, groups;
        std::vector<std::int32_t> types;
    } reported[] = {
        {99, 6, 1, {5, 6, 7, 8, 9, 10}},
        {4711, 8, 2, {2, 3, 4, 5, 6, 9, 10}},
        {31, 8, 1, {11, 12}},
    };
    for (const auto& r : reported) {
        SheetChoices c;
        c.seed = r.seed;
        c.count = r.count;
        c.groups = r.groups;
        c.selection.types = typesOf(r.types);
        check(c);
    }
    std::vector<std::int32_t> all{0, 1, 2, 3, 4};
    for (const TaskKind& k : taskKinds())
        all.push_back(k.type);
    ProgramRandom choices(2027);
    for (int sheet = 0; sheet < 200; ++sheet) {
        SheetChoices c;
        c.seed = static_cast<std::uint64_t>(choices.draw(1'000'000));
        c.count = 1 + choices.draw(30);
        c.groups = 1 + choices.draw(2);
        std::vector<std::int32_t> chosen;
        for (const std::int32_t t : all)
            if (choices.draw(3) == 0)
                chosen.push_back(t);
        if (chosen.empty())
            chosen.push_back(all[static_cast<std::size_t>(choices.draw(13))]);
        c.selection.types = typesOf(chosen);
        check(c);
    }
}

// Group A's order is the seed's: the same choices give it again, another seed
// another order.
TEST(Shares, TheOrderIsTheSeeds) {
    const TaskTypes types = typesOf({0, 1, 2, 3});
    ProgramRandom a(5), b(5), c(6);
    const auto first = sharedTypes(types, 12, a);
    EXPECT_EQ(sharedTypes(types, 12, b), first);
    EXPECT_NE(sharedTypes(types, 12, c), first);
}

// A chosen type that the level lacks is refused, naming it and the levels
// that offer it; none is left out.
TEST(Shares, ATypeTheLevelLacksIsRefusedByName) {
    const struct {
        std::vector<std::int32_t> types;
        bool bothSides;
        int stufe;
        const char* message; // empty: offered
    } cases[] = {
        {{0, 11},
         true,
         2,
         "Stufe 2 bietet „Sind g und h parallel?“ nicht an; es gibt sie in Stufe 3"},
        {{0, 9}, true, 2, ""}, // its easy question
        {{0, 1, 2}, true, 1, ""},
        {{0, 3},
         true,
         1,
         "Stufe 1 bietet „2 Strahlen, 3 Parallelen“ nicht an; es gibt sie in "
         "Stufe 3"},
        {{0, 1},
         false,
         1,
         "Stufe 1 bietet „2. Strahlensatz“ nicht an; es gibt sie in den Stufen 2 und 3 (mit "
         "Parallelen auf beiden Seiten auch in Stufe 1)"},
        {{0, 1, 2, 3, 4, 5, 11}, true, 3, ""},
    };
    for (const auto& c : cases) {
        const TaskSelection selection{typesOf(c.types), c.bothSides};
        if (*c.message == '\0') {
            EXPECT_NO_THROW(checkEveryTypeOffered(selection, c.stufe));
            continue;
        }
        try {
            checkEveryTypeOffered(selection, c.stufe);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The reported tasks read a length off a ratio of 1.
TEST(NeedsTheorem, TheReportedTasksDoNot) {
    // "d : 43,3 = 24 : 80", then "c : 24 = 80 : 24" and "a : 24 = 120 : 24".
    ProgramRandom random(2);
    const TaskSelection s{typesOf({3}), true};
    const auto figure = generateTask(s, random);
    EXPECT_FALSE(needsTheorem(Solution(*figure)));
    EXPECT_FALSE(needsTheorem(*figure));
    // Solved in four true steps.
    ProgramRandom other(323);
    GeneratorTrace made;
    generateTaskAt(s, kStufen, other, &made);
    EXPECT_TRUE(needsTheorem(Solution(*buildTask(made.recipe))));
}

// Two equal shown pieces on one ray give every other ray's pieces between the
// same points in a ratio of 1: with ZA = AA' = 11, ZB is read off as BB' = 14
// ("a : 14 = 11 : 11"), however the solver writes its step.
TEST(NeedsTheorem, EqualPiecesOnOneRayReadTheOtherRayOff) {
    const auto figure = buildTask(parseTaskNumber("X239-HRAY-GFZ"));
    ASSERT_TRUE(figure);
    EXPECT_FALSE(needsTheorem(Solution(*figure)));
    EXPECT_FALSE(needsTheorem(*figure));
}

// Over 5,000 tasks of every type and kind on the figure model, on sheets and
// in practice (a level's stream): no proportion with a ratio of 1, no unknown
// as long as a shown length; the quick test of a figure agrees with the full.
TEST(NeedsTheorem, NoTaskOnASheetOrInPracticeReadsALengthOff) {
    const auto trivialStep = [](const Solution& sol) {
        for (const Step& st : sol.steps())
            if (st.kind == StepKind::Proportion &&
                (sol.exactFraction(st.uses[1]) == sol.exactFraction(st.uses[2]) ||
                 sol.exactFraction(st.uses[0]) == sol.exactFraction(st.uses[2])))
                return true;
        return false;
    };
    int trivialInStream = 0;
    ProgramRandom plain(77);
    const TaskSelection every{typesOf({0, 1, 2, 3, 4}), true};
    for (int n = 0; n < 5000; ++n) {
        const auto figure = generateTask(every, plain);
        const Solution sol(*figure);
        trivialInStream += trivialStep(sol);
        EXPECT_EQ(needsTheorem(*figure), needsTheorem(sol)) << n;
    }
    EXPECT_GT(trivialInStream, 500) << "the stream has them: the filter has work";

    for (const std::int32_t type : figureTypes()) {
        SheetChoices c;
        c.seed = 3000 + static_cast<std::uint64_t>(type);
        c.count = 120;
        c.groups = 2;
        c.selection.types = typesOf({type});
        for (int sheet = 0; sheet < 3; ++sheet, ++c.seed) {
            ProgramRandom random(c.seed);
            for (const auto& group : sheetTasks(c, random))
                for (const TaskRecipe& r : group) {
                    const Solution sol(*buildTask(r));
                    EXPECT_FALSE(trivialStep(sol)) << taskNumber(r);
                    EXPECT_TRUE(needsTheorem(sol)) << taskNumber(r);
                    // The far part of a figure with parallels on both sides
                    // is at least a fifth of the near part.
                    if (!isKind(r.type)) {
                        EXPECT_TRUE(roomBeyondCentre(sol.figure())) << taskNumber(r);
                        EXPECT_TRUE(r.p > 0 || -5 * r.p >= r.q) << taskNumber(r);
                    }
                }
        }
        ProgramRandom practice(type);
        for (int n = 0; n < 200; ++n) {
            GeneratorTrace made;
            generateTaskAt(onlyType(every, type), kStufen, practice, &made);
            EXPECT_TRUE(needsTheorem(Solution(*buildTask(made.recipe)))) << taskNumber(made.recipe);
        }
    }
}

// A group's exercise n works as group A's: the same rules in the same order,
// as many rounded steps and decimal labels, and it needs its theorem.
TEST(Groups, EachVariantWorksAsGroupAsExercise) {
    const struct {
        std::uint64_t seed;
        int count, groups;
        std::vector<std::int32_t> types;
    } sheets[] = {
        {555, 60, 2, {0, 1, 2, 3, 4}},
        {2026, 6, 3, {2, 3}},
        {4711, 8, 2, {2, 3, 4, 5, 6, 9, 10}},
    };
    for (const auto& sh : sheets) {
        SheetChoices c;
        c.seed = sh.seed;
        c.count = sh.count;
        c.groups = sh.groups;
        c.selection.types = typesOf(sh.types);
        ProgramRandom random(c.seed);
        const auto groups = sheetTasks(c, random);
        for (std::size_t n = 0; n < groups[0].size(); ++n) {
            const Solution a(*buildTask(groups[0][n]));
            for (std::size_t g = 1; g < groups.size(); ++g) {
                const Solution b(*buildTask(groups[g][n]));
                const std::string where = "seed " + std::to_string(sh.seed) + ", group " +
                                          std::to_string(g) + ", Aufgabe " + std::to_string(n + 1);
                ASSERT_EQ(b.steps().size(), a.steps().size()) << where;
                for (std::size_t i = 0; i < a.steps().size(); ++i) {
                    EXPECT_EQ(b.steps()[i].rule, a.steps()[i].rule) << where;
                    EXPECT_EQ(b.steps()[i].kind, a.steps()[i].kind) << where;
                }
                EXPECT_EQ(lookOf(b), lookOf(a)) << where;
                EXPECT_TRUE(needsTheorem(b)) << where;
            }
        }
    }
}

// Neighbours must not be able to copy: no exercise reads the same in two
// groups, on the reported sheet (whose pinhole camera group B got as group
// A's) and on 200 sheets of random choices with 2 to 4 groups.
TEST(Groups, NoExerciseReadsTheSameInTwoGroups) {
    const auto check = [](const SheetChoices& c) {
        ProgramRandom random(c.seed);
        const auto groups = sheetTasks(c, random);
        for (std::size_t n = 0; n < groups[0].size(); ++n)
            for (std::size_t g = 0; g < groups.size(); ++g)
                for (std::size_t h = g + 1; h < groups.size(); ++h)
                    EXPECT_NE(makeTask(groups[g][n])->inWords(","),
                              makeTask(groups[h][n])->inWords(","))
                        << "seed " << c.seed << ", groups " << g << " and " << h << ", Aufgabe "
                        << n + 1 << ": " << taskNumber(groups[g][n]);
    };
    SheetChoices reported;
    reported.seed = 4711;
    reported.count = 8;
    reported.groups = 2;
    reported.selection.types = typesOf({2, 3, 4, 5, 6, 9, 10});
    check(reported);

    std::vector<std::int32_t> all{0, 1, 2, 3, 4};
    for (const TaskKind& k : taskKinds())
        all.push_back(k.type);
    ProgramRandom choices(2029);
    for (int sheet = 0; sheet < 200; ++sheet) {
        SheetChoices c;
        c.seed = static_cast<std::uint64_t>(choices.draw(1'000'000));
        c.count = 1 + choices.draw(12);
        c.groups = 2 + choices.draw(3);
        c.selection.bothSides = choices.draw(4) != 0;
        std::vector<std::int32_t> chosen;
        for (const std::int32_t t : all)
            if (choices.draw(3) == 0)
                chosen.push_back(t);
        if (chosen.empty())
            chosen.push_back(all[static_cast<std::size_t>(choices.draw(13))]);
        c.selection.types = typesOf(chosen);
        check(c);
    }
}

// Points: a step a point and one for a word problem's answer sentence; the
// key in half points, rounded up.
TEST(Points, AStepAPointAndTheKeyInHalfPoints) {
    EXPECT_EQ(gradeHalfPoints({87, 73, 59, 45, 18}, 23), (std::array<int, 5>{41, 34, 28, 21, 9}));
    EXPECT_EQ(gradeHalfPoints({87, 73, 59, 45, 18}, 100),
              (std::array<int, 5>{174, 146, 118, 90, 36}));
    EXPECT_EQ(gradeHalfPoints({50, 40, 30, 20, 10}, 10), (std::array<int, 5>{10, 8, 6, 4, 2}));
    EXPECT_EQ(parseGradeKey("90,80,65,50,25"), (std::array<int, 5>{90, 80, 65, 50, 25}));
    for (const char* bad : {"", "87,73,59,45", "87,73,59,45,18,5", "87,73,73,45,18",
                            "100,73,59,45,18", "87,73,59,45,0", "87;73;59;45;18", "a,b,c,d,e"})
        EXPECT_THROW(parseGradeKey(bad), std::invalid_argument) << bad;
    EXPECT_EQ(gradeKeyText({87, 73, 59, 45, 18}), "87,73,59,45,18");

    ProgramRandom random(4711);
    SheetChoices c;
    c.seed = 4711;
    c.count = 14;
    c.selection.types = typesOf(figureTypes());
    const auto groups = sheetExercises(c, random);
    for (const SheetExercise& ex : groups[0]) {
        const bool word = isKind(ex.recipe.type);
        EXPECT_EQ(ex.points(),
                  static_cast<int>(ex.task->solution().steps().size()) + (word ? 1 : 0))
            << ex.number;
        EXPECT_EQ(ex.pointsLine().find("Antwortsatz: 1 P.") != std::string::npos, word);
        EXPECT_NE(ex.pointsLine().find("zusammen " + std::to_string(ex.points()) + " P."),
                  std::string::npos);
    }
}

// Six to a page would leave no four lines to work on: the sheet takes four.
TEST(Points, EveryExerciseKeepsFourLinesToWorkOn) {
    for (const bool points : {false, true})
        for (const int perPage : {2, 4, 6}) {
            SheetChoices c;
            c.perPage = perPage;
            c.points = points;
            EXPECT_EQ(effectivePerPage(c), perPage == 6 ? 4 : perPage);
        }
}

} // namespace
} // namespace strahlen
