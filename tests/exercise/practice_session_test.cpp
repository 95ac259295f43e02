#include "exercise/practice_session.h"

#include "exercise/task_number.h"

#include <gtest/gtest.h>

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

} // namespace strahlen
