#pragma once

#include "exercise/task/task_selection.h"
#include "figure/ttriangle.h"

#include <array>
#include <memory>
#include <optional>

namespace strahlen::planning {
struct Arrangement;
}

namespace strahlen {

// Everything that makes one task: its type, the generator's side factors and
// ratios, the cells that the unknowns a, b, ... were placed in (row, column of
// the grid before the type's own edit), and the angle of the turn.
struct TaskRecipe {
    struct Cell {
        std::int8_t row = 0, col = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    std::int32_t type = 0;
    std::int32_t L1 = 0, L2 = 0, D1 = 0;
    std::int32_t q = 2, p = 1;   // p < 0: the parallel lies beyond the centre
    std::int32_t L3 = 0, D2 = 0; // type 4
    std::int32_t q2 = 0, p2 = 0; // type 3
    std::array<Cell, 4> cells{};
    std::int32_t angle = 0;
    // A kind of task beside the figure types (type 5 and up, task_kinds.h):
    // which of its questions, and its own draws, from which it builds its
    // figure. Unused by types 0 to 4.
    std::int32_t variant = 0;
    std::array<std::int32_t, 4> values{};
    // Which rules of its kind read the variant and values: 0 the first ones
    // (numbers behind Y), kKindEdition today's (behind Z), which the draws
    // make. An old number keeps opening the task it was printed for.
    std::int32_t edition = 0;

    friend bool operator==(const TaskRecipe&, const TaskRecipe&) = default;
};

// The block that each type places its unknowns in: rows, columns, count.
struct Placement {
    std::int32_t rows, cols, count;
};
Placement placementOf(std::int32_t type);

// What a generated task looked like on the way, for the trace tool and tests.
// The figure before the turn is buildTask(recipe, false).
struct GeneratorTrace {
    TaskRecipe recipe;
    std::int32_t placements = 0; // how often the unknowns were placed
};

// Makes one exercise: draws a task type from the selection, a base triangle and
// one or two ratios, builds the figure, chooses its unknowns and turns it by a
// random angle. Every draw comes from random, in a fixed order, so the sequence
// of results decides the task completely. Where the shown lengths do not fix
// every unknown, the unknowns are placed again with further draws, the figure
// kept. The caller owns the figure; it has no canvas until the presentation
// step hands it one.
// keep, if given, decides on a figure task's figure before its turn (the
// angle is drawn all the same), with the arrangement of its shown and sought
// lengths that the placement found: where it refuses, no figure is turned and
// none is returned, so that a filter over the stream spares the turn.
using KeepFigure = bool (*)(const TTriangle&, const planning::Arrangement&);
std::unique_ptr<TTriangle> generateTask(const TaskSelection& selection, RandomSource& random,
                                        GeneratorTrace* trace = nullptr, KeepFigure keep = nullptr);

// Places the unknowns of s.type on figure (built from s) with draws from
// random, again until the shown lengths fix every unknown, and records their
// cells in s; returns how often they were placed. placed, if given, receives
// the arrangement of the last placement.
std::int32_t placeUnknowns(TaskRecipe& s, TTriangle& figure, RandomSource& random,
                           planning::Arrangement* placed = nullptr);

// The task that recipe describes, built without drawing anything: the same
// figure that the generator made for it, turned unless turned is false.
std::unique_ptr<TTriangle> buildTask(const TaskRecipe& recipe, bool turned = true);

// The generator's draws of the lengths and ratios of s.type, in its order:
// the base triangle, the first ratio and its side of the centre, then a third
// ray (type 4) or a second ratio (type 3). negative fixes the side; without
// it a draw with bound 2 decides, as with parallels allowed on both sides.
void drawNumbers(TaskRecipe& s, RandomSource& random, std::optional<bool> negative);

// The strict triangle test of the generator's sides, and its rule for the
// second ratio of type 3.
bool isTriangle(std::int32_t a, std::int32_t b, std::int32_t c);
bool ratiosApart(std::int32_t p, std::int32_t q, std::int32_t p2, std::int32_t q2);

} // namespace strahlen
