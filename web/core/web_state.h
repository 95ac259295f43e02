#pragma once

// What the page's other calls into the core share with the task's: the
// current task, the drawing calls handed out, the page's text metric.

#include "exercise/task/task.h"
#include "exercise/task/task_generator.h"
#include "platform/recording_surface.h"

#include <optional>
#include <span>
#include <string>

namespace strahlen::web {

// The task being shown and practised, if any.
std::optional<TaskRecipe> currentRecipe();
const Task* currentTask();
// Makes recipe's task the current one, as a task number does.
void openRecipe(const TaskRecipe& recipe);
// Recorded calls in CSS pixels, handed out through ops() and texts() in
// device pixels; returns the number of integers in ops().
int handOut(std::span<const SurfaceOp> calls, double ratio);
// The decimal separator that the page set.
const std::string& separator();
// Texts measured by the page, in its font.
const TextMetric& pageMetric();

} // namespace strahlen::web
