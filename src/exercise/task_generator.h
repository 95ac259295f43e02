#pragma once

#include "figure/ttriangle.h"
#include "task_selection.h"

#include <memory>
#include <optional>

namespace strahlen {

// What a generated task looked like on the way, for the trace tool and tests.
struct GeneratorTrace {
    std::int32_t type = -1;
    std::optional<TTriangle> built; // after the unknowns were chosen, before the turn
    std::int32_t angle = 0;
};

// Makes one exercise: draws a task type from the selection, a base triangle and
// one or two ratios, builds the figure, chooses its unknowns and turns it by a
// random angle. Every draw comes from random, in a fixed order, so the sequence
// of results decides the task completely. The caller owns the figure.
std::unique_ptr<TTriangle> generateTask(const TaskSelection& selection, RandomSource& random,
                                        DrawingSurface* canvas, GeneratorTrace* trace = nullptr);

} // namespace strahlen
