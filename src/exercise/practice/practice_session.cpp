/*
 * Holds at most one current and one set-aside task, and calls leave() on a task before replacing
 * or dropping it, so that its outcome is counted.
 */
#include "exercise/practice/practice_session.h"

#include <utility>

namespace strahlen {

void PracticeSession::open(const TaskRecipe& recipe, int stufe) {
    if (task_)
        task_->leave();
    task_.reset();
    if (aside_ && aside_->recipe() == recipe)
        task_ = std::move(aside_);
    else if (aside_)
        aside_->leave();
    // A moved-from optional still holds a value, so it is emptied here. A resumed task keeps the
    // level it was built with.
    aside_.reset();
    recipe_ = recipe;
    stufe_ = stufe;
}

PracticeTask* PracticeSession::task() {
    if (!task_ && recipe_)
        task_.emplace(*recipe_, &stats_, stufe_);
    return task_ ? &*task_ : nullptr;
}

Outcome PracticeSession::leave() {
    for (std::optional<PracticeTask>* t : {&task_, &aside_})
        if (*t)
            (*t)->leave();
    const Outcome outcome = task_ ? task_->outcome() : Outcome::Open;
    task_.reset();
    aside_.reset();
    recipe_.reset();
    return outcome;
}

void PracticeSession::setAside() {
    if (task_) {
        if (aside_)
            aside_->leave();
        aside_ = std::move(task_);
    }
    task_.reset();
    recipe_.reset();
}

} // namespace strahlen
