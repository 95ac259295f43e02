#pragma once

// The converse tasks as kinds of the kind table: "parallel" and
// "streckfaktor". They stand on the line figure, not the figure model, so
// their rules build no TTriangle (build gives nullptr); their Task
// (makeConverseTask) draws, judges and solves through converse_task.h.

#include "exercise/kinds/converse_task.h"
#include "exercise/task/task.h"
#include "exercise/task/task_kinds.h"

#include <optional>

namespace strahlen {

extern const KindRules kParallelRules;
extern const KindRules kStreckfaktorRules;

// The task of a recipe of those kinds, for the table.
std::unique_ptr<Task> makeConverseTask(const TaskRecipe& recipe, std::unique_ptr<TTriangle> built);

// Which converse task a type number holds; none for every other type.
std::optional<ConverseKind> converseKindOf(std::int32_t type);

// The task of a recipe of those kinds. The recipe's variant holds the
// converse recipe's variant times 360 plus its angle, since a kind's task
// number keeps the variant and the four values only.
ConverseRecipe converseRecipeOf(const TaskRecipe& recipe);
ConverseTask converseTaskOf(const TaskRecipe& recipe);

// Another group's task of the same kind: drawn again, with the same answer
// to "parallel?" and, for streckfaktor, the same length sought.
TaskRecipe converseVariantOf(const TaskRecipe& recipe, RandomSource& random);

} // namespace strahlen
