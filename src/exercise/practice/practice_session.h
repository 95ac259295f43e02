#pragma once

// Practice over many tasks: the task being practised, one set aside, and the
// statistics that their outcomes go to. The window and the browser page both
// keep one, so that the same actions count the same in either.

#include "exercise/practice/practice.h"
#include "exercise/practice/practice_statistics.h"
#include "exercise/task/task_generator.h"

#include <optional>

namespace strahlen {

class PracticeSession {
public:
    PracticeSession() = default;
    // The tasks point at the statistics: a session stays where it is made.
    PracticeSession(const PracticeSession&) = delete;
    PracticeSession& operator=(const PracticeSession&) = delete;

    Statistics& statistics() { return stats_; }
    const Statistics& statistics() const { return stats_; }

    // A task comes to be practised ("Start", "weiter", a task number): the
    // one practised so far is left (see PracticeTask::leave). One set aside
    // goes on where it stood if it is the same task, and is left otherwise.
    // stufe: the level it is practised at, for the statistics.
    void open(const TaskRecipe& recipe, int stufe = kCountedStufen + 1);
    // The current task's practice, solved when first asked for, so that a
    // front end can show the figure first; none while no task is open.
    PracticeTask* task();
    // The same, only where it has been asked for already.
    const PracticeTask* practised() const { return task_ ? &*task_ : nullptr; }
    const std::optional<TaskRecipe>& recipe() const { return recipe_; }

    // The task is left with none to follow (another task in the window's
    // default mode): it, and one set aside, count as leaving says. Returns how
    // the current task settled (Open: it counted nothing), for a summary.
    Outcome leave();
    // Practice stops for a while (the window's practice mode switched off):
    // the task is set aside, counting nothing, until open() comes back to it
    // or to another task.
    void setAside();

private:
    Statistics stats_;
    std::optional<TaskRecipe> recipe_;
    int stufe_ = kCountedStufen + 1;
    std::optional<PracticeTask> task_;
    std::optional<PracticeTask> aside_;
};

} // namespace strahlen
