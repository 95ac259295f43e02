#pragma once

#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"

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

// The instruction that stands once on a sheet, in the singular when every
// exercise has a single unknown: "… Gib die Ergebnisse auf drei geltende
// Ziffern genau an (z. B. 21,7 · 8,67 · 162)." For a quiz question (single:
// the question has one unknown) it asks for decimal numbers without a unit.
// Where word problems stand (units) the results are asked with their unit;
// where a question "Sind g und h parallel?" does (parallel), with the ratios'
// reason. A sheet of figure tasks reads as it always has.
std::string instructionText(bool single, bool quiz, bool units = false, bool parallel = false);

} // namespace strahlen
