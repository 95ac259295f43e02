#include "exercise/practice/practice_session.h"

#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace strahlen {

namespace {

// "2 Strahlen, 2 Parallelen": a = 20, b = 45.
TaskRecipe workedExample() {
    return parseTaskNumber("X001-0P2T-VAJ");
}

// Another task, of "1. Strahlensatz".
TaskRecipe another() {
    return parseTaskNumber("X000-7X1Y-NCP");
}

} // namespace

// Every way of leaving a task: to the next one, with none to follow, and from
// where it was set aside. Begun, it is given up; only looked at, it counts
// nothing.
TEST(PracticeSession, LeavingGivesUpATaskOnlyOnceItWasBegun) {
    const struct {
        const char* name;
        bool touch;
        bool aside;
        bool toAnother; // open another task, or leave with none to follow
    } cases[] = {
        {"next, looked at", false, false, true},       {"next, begun", true, false, true},
        {"none, looked at", false, false, false},      {"none, begun", true, false, false},
        {"aside, next, looked at", false, true, true}, {"aside, next, begun", true, true, true},
        {"aside, none, begun", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeSession session;
        session.open(workedExample());
        EXPECT_EQ(session.practised(), nullptr); // solved only when asked for
        ASSERT_NE(session.task(), nullptr);
        if (c.touch)
            session.task()->setAnswer('a', "7");
        if (c.aside) {
            session.setAside();
            EXPECT_EQ(session.task(), nullptr);
            EXPECT_EQ(session.statistics().sessionTotal(), Tally{});
        }
        if (c.toAnother)
            session.open(another());
        else
            session.leave();
        EXPECT_EQ(session.statistics().session(kZweiStrahlenZweiPar),
                  (Tally{0, 0, c.touch ? 1 : 0}));
        EXPECT_EQ(session.statistics().session(kErsterStrahlensatz), Tally{});
        EXPECT_EQ(session.practised(), nullptr);
        EXPECT_EQ(session.recipe().has_value(), c.toAnother);
    }
}

TEST(PracticeSession, ATaskSetAsideGoesOnWhereItStood) {
    PracticeSession session;
    session.open(workedExample());
    session.task()->setAnswer('a', "21");
    session.task()->check(); // falsch
    session.task()->nextHint();
    session.setAside();

    session.open(workedExample());
    PracticeTask* task = session.task();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->field('a')->text, "21");
    ASSERT_TRUE(task->field('a')->check.has_value());
    EXPECT_EQ(task->field('a')->check->verdict, Verdict::Falsch);
    ASSERT_TRUE(task->hint().has_value());
    // Its wrong try still counts: solved now, it is solved with help.
    task->setAnswer('a', "20");
    task->setAnswer('b', "45");
    task->check();
    EXPECT_EQ(session.statistics().sessionTotal(), (Tally{0, 1, 0}));
    session.open(another()); // settled already: nothing more
    EXPECT_EQ(session.statistics().sessionTotal(), (Tally{0, 1, 0}));
}

TEST(PracticeSession, OpeningTheSameTaskAgainStartsItAfresh) {
    PracticeSession session;
    session.open(workedExample());
    session.task()->setAnswer('a', "21");
    session.open(workedExample()); // the number typed in again: left, and new
    EXPECT_EQ(session.statistics().sessionTotal(), (Tally{0, 0, 1}));
    EXPECT_EQ(session.task()->field('a')->text, "");
    EXPECT_FALSE(session.task()->touched());
}

} // namespace strahlen

namespace strahlen {

// Leaving with none to follow says how the task settled, for the class's
// summary, and the statistics count the same.
TEST(PracticeSession, LeavingSaysHowTheTaskSettled) {
    const struct {
        const char* name;
        bool hint;
        const char* a; // the answers typed, nullptr for none
        const char* b;
        Outcome outcome;
    } cases[] = {
        {"looked at", false, nullptr, nullptr, Outcome::Open},
        {"right", false, "20", "45", Outcome::FirstTry},
        {"right after a hint", true, "20", "45", Outcome::WithHints},
        {"wrong", false, "21", "45", Outcome::GivenUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeSession session;
        session.open(workedExample());
        PracticeTask& task = *session.task();
        if (c.hint)
            task.nextHint();
        if (c.a != nullptr) {
            task.setAnswer('a', c.a);
            task.setAnswer('b', c.b);
            task.check();
        }
        EXPECT_EQ(session.leave(), c.outcome);
        const Tally counted{c.outcome == Outcome::FirstTry ? 1 : 0,
                            c.outcome == Outcome::WithHints ? 1 : 0,
                            c.outcome == Outcome::GivenUp ? 1 : 0};
        EXPECT_EQ(session.statistics().session(kZweiStrahlenZweiPar), counted);
    }
    PracticeSession none;
    EXPECT_EQ(none.leave(), Outcome::Open);
}

// Word problems and the converse count as the figure types do, each kind in
// its own group of the stored text, and in the totals.
TEST(PracticeSession, TheKindsOfTaskCountInTheirOwnGroups) {
    const struct {
        const char* number;
        const char* kind;
        char letter;
        const char* answer; // none: the solution is shown
        Outcome outcome;
    } cases[] = {
        {"Y000-0003-DDV", "baum", 'a', "14 m", Outcome::FirstTry},
        {"Y03Z-9NXM-ZY9", "streckfaktor", 'k', "0,5", Outcome::WithHints},
        {"Y000-TGZT-5S6", "parallel", 'a', nullptr, Outcome::GivenUp},
    };
    PracticeSession session;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const TaskRecipe recipe = parseTaskNumber(c.number);
        ASSERT_EQ(kindOfType(recipe.type), kindNamed(c.kind));
        session.open(recipe);
        PracticeTask* task = session.task();
        ASSERT_NE(task, nullptr);
        if (c.outcome == Outcome::WithHints) { // a wrong try first
            for (const AnswerField& field : task->fields())
                task->setAnswer(field.letter, "99");
            task->check();
        }
        if (c.answer == nullptr) {
            task->setAnswer(c.letter, "ja");
            task->showSolution();
        } else {
            for (const AnswerField& field : task->fields())
                task->setAnswer(field.letter, field.letter == c.letter ? c.answer : "13");
            task->check();
        }
        EXPECT_EQ(task->outcome(), c.outcome);
    }
    session.leave();
    const Statistics& stats = session.statistics();
    const auto type = [](const char* name) { return kindNamed(name)->type; };
    EXPECT_EQ(stats.session(type("baum")), (Tally{1, 0, 0}));
    EXPECT_EQ(stats.overall(type("streckfaktor")), (Tally{0, 1, 0}));
    EXPECT_EQ(stats.today(type("parallel")), (Tally{0, 0, 1}));
    EXPECT_EQ(stats.sessionTotal(), (Tally{1, 1, 1}));
    EXPECT_EQ(stats.overallTotal(), (Tally{1, 1, 1}));

    const std::string text = stats.save();
    std::string expected = "2;0=0,0,0;1=0,0,0;2=0,0,0;3=0,0,0;4=0,0,0";
    for (const auto& [name, counts] : {std::pair{"baum", "1,0,0"}, std::pair{"parallel", "0,0,1"},
                                       std::pair{"streckfaktor", "0,1,0"}})
        expected.append(";").append(std::to_string(type(name))).append("=").append(counts);
    EXPECT_EQ(text, expected);
    Statistics next;
    ASSERT_EQ(next.load(text), StoredText::Readable);
    EXPECT_EQ(next.overall(type("parallel")), (Tally{0, 0, 1}));
    EXPECT_EQ(next.overallTotal(), (Tally{1, 1, 1}));
    EXPECT_EQ(next.save(), text);
}

} // namespace strahlen
