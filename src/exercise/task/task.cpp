/*
 * Turns a recipe into its task and passes numbering and display on to the code that does them.
 */
#include "exercise/task/task.h"

#include "exercise/task/task_number.h"

namespace strahlen {

std::string Task::number() const {
    return taskNumber(recipe_);
}

std::unique_ptr<Task> makeTask(const TaskRecipe& recipe, std::unique_ptr<TTriangle> built) {
    // Only one branch runs, so built is handed over once.
    if (const TaskKind* kind = kindOfType(recipe.type))
        return kind->make(recipe, std::move(built));
    return makeFigureTask(recipe, std::move(built));
}

std::string present(const Task& task, const ShowRequest& request, const DrawingTarget& target) {
    return task.show(request, target);
}

} // namespace strahlen
