#pragma once

// A word problem's Lösungsweg as the class writes it: the givens that the
// story writes in another unit converted first ("Umrechnen: 5 m = 500 cm"),
// the steps, and an answer sentence last ("Die Höhe des Baums beträgt 20 m.").
// For any story: made from its units and its names of the sought lengths.

#include "exercise/solve/solver.h"
#include "exercise/task/task_kinds.h"

#include <string>
#include <vector>

namespace strahlen {

// "Die Höhe des Baums beträgt 20 m.", one sentence per sought length; empty
// for a task without a story.
std::string answerSentence(const TaskStory& story, const Solution& sol,
                           const std::string& separator);

// The steps' lines with a word problem's conversion before and its answer
// sentence after them; the lines unchanged for a task without a story.
std::vector<std::string> withStory(std::vector<std::string> steps, const TaskRecipe& recipe,
                                   const Solution& sol, const std::string& separator);

} // namespace strahlen
