#pragma once

#include "solver.h"
#include "task_generator.h"

#include <string>

namespace strahlen {

// A task in words, for readers who cannot see the figure (a screen reader, a
// quiz picture's alternative text): the figure, the shown lengths by their
// point names and the unknowns, both in segment order. "Zwei Strahlen, drei
// Parallelen. Gegeben: ZA = 75, AA' = 30, …; gesucht: a, c, d, b."
std::string taskInWords(const Solution& solution, const std::string& separator);
// The same for the task of recipe: a word problem's story, which gives every
// length, else the figure's words.
std::string taskInWords(const TaskRecipe& recipe, const Solution& solution,
                        const std::string& separator);

} // namespace strahlen
