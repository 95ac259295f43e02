#pragma once

#include "exercise/solve/solver.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_generator.h"

namespace strahlen {

// What a class sees of how hard a task's numbers are: how many shown lengths
// are written with a decimal separator, and how many steps end with "≈ …; mit
// den genauen Längen …".
struct TaskLook {
    int decimalLabels = 0;
    int approximateSteps = 0;
    friend bool operator==(const TaskLook&, const TaskLook&) = default;
};
TaskLook lookOf(const Solution& solution);

// How far apart two looks are: the differences of both counts, added.
int lookDistance(const TaskLook& a, const TaskLook& b);

// How many draws variantOf makes at most before it settles for the closest.
inline constexpr int kVariantDraws = 10000;

// Another task for a second group of a test: the same type, the unknowns in
// the same cells and the parallel on the same side of the centre, with other
// lengths, ratios and angle drawn from random, and the same look as recipe's.
// A draw counts where its numbers differ from recipe's and the shown lengths
// fix every unknown; the first that looks like recipe is taken. After draws
// such draws without one, the first of those closest by lookDistance. Only
// draws that fit the level stufe (levels.h) are taken; where none does, recipe
// itself, which the caller has seen fit.
TaskRecipe variantOf(const TaskRecipe& recipe, RandomSource& random, int draws = kVariantDraws,
                     int stufe = kStufen);

} // namespace strahlen
