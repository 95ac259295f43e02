#pragma once

#include "exercise/solve/solver.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_generator.h"

#include <span>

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
// And for a kind of task, whose every try is a whole draw of its own.
inline constexpr int kKindVariantDraws = 200;

// Another task for a second group of a test: the same type, the unknowns in
// the same cells and the parallel on the same side of the centre, with other
// lengths, ratios and angle drawn from random, and the same look as recipe's.
// It never reads as recipe nor as a task in taken (the other groups' of the
// same exercise), whatever the turn. A draw counts where its numbers differ
// from recipe's and the shown lengths fix every unknown; it is a candidate
// where its steps use the same rules in the same order, it fits the level
// stufe (levels.h) and a class gets it (keptForClass), and the first
// candidate that looks like recipe is taken. After draws such draws without
// one, the first candidate closest by lookDistance; a kind of task, whose
// first kKindVariantDraws tries hold none, tries on to draws. Where no draw
// works alike, the first new one that a class gets at the level, then the
// first new one at all. Throws std::runtime_error where every draw is a task
// the class has.
TaskRecipe variantOf(const TaskRecipe& recipe, RandomSource& random, int draws = kVariantDraws,
                     int stufe = kStufen, std::span<const TaskRecipe> taken = {});

} // namespace strahlen
