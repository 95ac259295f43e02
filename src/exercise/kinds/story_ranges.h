#pragma once

#include "exercise/task/task_generator.h"

#include <span>

namespace strahlen {

// What a story's lengths may be, so that it reads as a pupil knows the world:
// per context (the kind's name for --types) and quantity (its name in the
// story, given or sought), the least and the most, in the unit the story
// writes it in. Draws outside are drawn again; a quantity a context does not
// name here is free.
struct StoryRange {
    const char* kind;
    const char* quantity;
    double lo, hi;
    const char* unit; // as the story writes it
};

std::span<const StoryRange> storyRanges();

// Whether a word problem's lengths, given and sought, lie inside its
// context's ranges; and beyond the ranges, whether its numbers are not all
// alike in a way a class would notice (a tree's shadow always twice the
// stick's). True for every task that is no word problem.
bool trueToLife(const TaskRecipe& recipe);

} // namespace strahlen
