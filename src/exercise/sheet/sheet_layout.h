#pragma once

#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/levels.h"
#include "exercise/task/task.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_number.h"
#include "exercise/task/task_selection.h"
#include "exercise/task/task_words.h"
#include "platform/page_surface.h"
#include "platform/random_source.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace strahlen {

// What a worksheet is made of: the exercises are the generator's tasks from one
// stream seeded with seed, in order, exactly as strahlen-trace --seed makes them.
// Further groups of a test take the same types and places of the unknowns with
// other numbers that look alike (variantOf), from streams that the same seed
// fixes.
struct SheetChoices {
    TaskSelection selection = {auswahl({true, true, false, false, false}), true};
    std::uint64_t seed = 0;
    int count = 6;
    int perPage = 4;             // exercises on a page: 2, 4 or 6
    bool workedSteps = true;     // the solutions give the way, not only the results
    int groups = 1;              // 1..4: group A, B, ...
    int stufe = kStufen;         // the level every task and group variant fits
    std::string separator = "."; // decimal separator of the numbers
};

inline constexpr int kMaxExercises = 120;
inline constexpr int kMaxGroups = 4;

// Throws std::invalid_argument where choices lie outside what a sheet takes.
void checkSheetChoices(const SheetChoices& choices);

// One exercise of a sheet with what every output needs of it: the recipe, its
// number and its task, which draws its cell, its picture and its quiz part.
struct SheetExercise {
    TaskRecipe recipe;
    std::string number;
    std::unique_ptr<const Task> task;

    explicit SheetExercise(const TaskRecipe& s);

    // The worked steps in textbook form, a line each for the rule with the
    // relation in point names ("2. Strahlensatz: AB : A'B' = ZA : ZA'"), the
    // numbers put in and each line of the rearranging.
    std::vector<std::string> steps(const std::string& separator) const;
    // The solution line, "b=45; a=20; ".
    std::string solutionLine(const std::string& separator) const;
    std::size_t unknownCount() const;
};

// The tasks of every group, group A first: A is the generator's stream from the
// seed, the others are variants of A's tasks from streams of their own.
std::vector<std::vector<TaskRecipe>> sheetTasks(const SheetChoices& choices, RandomSource& random);
// The same, built: every group's exercises with their solutions.
std::vector<std::vector<SheetExercise>> sheetExercises(const SheetChoices& choices,
                                                       RandomSource& random);

// The command that makes the same sheet again, as the solution pages print it:
// "strahlen-blatt --seed 5 --count 6 --types 0,1 --both-sides --pro-seite 4";
// without pages, without the options of the PDF's pages (per page, groups,
// solutions), for a quiz or pictures.
std::string againCommand(const SheetChoices& choices, bool pages = true);

// One page of the sheet: exercises of a group, or solutions of a group.
struct SheetPage {
    enum class Kind : std::uint8_t { Exercises, Solutions };
    Kind kind = Kind::Exercises;
    int group = 0;         // 0 for group A
    std::size_t first = 0; // the first exercise or solution on the page
    std::size_t count = 0;
    bool continued = false; // not the group's first page of its kind
    friend bool operator==(const SheetPage&, const SheetPage&) = default;
};

// The pages of a sheet, in print order. Each group has its exercise pages,
// perPage exercises to a page, then its solution pages, each holding the
// solutions that fit into room one after the other, at least one. heights
// holds per group the height of each exercise's solution. The footer's
// "Seite i von n" and the drawing of the pages both follow this.
std::vector<SheetPage> sheetPages(const std::vector<std::vector<int>>& heights, int perPage,
                                  int room);

// Draws the printable sheet onto pages: per group its exercise pages (a head
// with Name, Klasse and Datum, the instruction on the first page) and its
// solutions, with the worked steps where the choices ask for them; only the
// first firstPages of them, for a preview. Returns the number of pages of the
// whole sheet.
int drawSheet(PageSurface& pages, const SheetChoices& choices,
              const std::vector<std::vector<SheetExercise>>& groups,
              std::size_t firstPages = std::numeric_limits<std::size_t>::max());

// The sheet's title, as the PDF's document title and the page's name it.
std::string sheetTitle(const SheetChoices& choices);

} // namespace strahlen
