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

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace strahlen {

// What a worksheet is made of: the exercises are the generator's tasks from one
// stream seeded with seed, in order, exactly as strahlen-trace --blatt makes them.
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
    // What the sheet is: "Arbeitsblatt", "Test", "Klassenarbeit", "Hausaufgabe"
    // or the teacher's own words, after "Strahlensätze – " in its head.
    std::string title = kDefaultTitle;
    bool points = false; // each exercise's points, the total and the grading key
    // The grading key: the share of the points, in percent, from which grades
    // 1 to 5 are given, falling; below the last, a 6.
    std::array<int, 5> gradeKey = kDefaultGradeKey;

    static constexpr const char* kDefaultTitle = "Arbeitsblatt";
    static constexpr std::array<int, 5> kDefaultGradeKey = {87, 73, 59, 45, 18};
};

// The titles that the dialog and the page offer beside a free text.
inline constexpr const char* kSheetTitles[] = {"Arbeitsblatt", "Test", "Klassenarbeit",
                                               "Hausaufgabe"};

// Reads a grading key, five whole percentages falling from below 100 to above
// 0, "87,73,59,45,18"; throws std::invalid_argument with the German reason.
std::array<int, 5> parseGradeKey(const std::string& text);
// The key as its option writes it, "87,73,59,45,18".
std::string gradeKeyText(const std::array<int, 5>& key);

// The points each grade needs of total points: grades 1 to 5 from the key's
// share, rounded up to half points, in half points (35 for 17,5).
std::array<int, 5> gradeHalfPoints(const std::array<int, 5>& key, int total);

// A word for a POSIX shell: as it is where no character is special, else in
// single quotes.
std::string shellWord(const std::string& word);

// Exercises on a page as the sheet lays them out: perPage, or fewer where
// perPage would leave an exercise less than four lines to work on.
int effectivePerPage(const SheetChoices& choices);
inline constexpr int kMinWritingLines = 4;

inline constexpr int kMaxExercises = 120;
inline constexpr int kMaxGroups = 4;

// Throws std::invalid_argument where choices lie outside what a sheet takes,
// and where the level offers a chosen type or kind not.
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
    // Its points: one per step its solution needs and one for the answer
    // sentence of a word problem; for a converse task one for the ratios and
    // one per result.
    int points() const;
    // How they come about, for the solution pages: "Punkte: Schritt 1: 1 P.,
    // Schritt 2: 1 P., Antwortsatz: 1 P.; zusammen 3 P."
    std::string pointsLine() const;
};

// Group A's tasks: the chosen types and kinds shared out (task_shares.h), each
// exercise the first task of its type in the stream that fits the level and
// needs its theorem, as strahlen-trace --blatt lists them. beforeEach runs
// before each task is drawn. Throws std::invalid_argument where the level
// offers a chosen type not.
std::vector<TaskRecipe> sheetStream(const SheetChoices& choices, RandomSource& random,
                                    const std::function<void()>& beforeEach = {});
// The tasks of every group, group A first: A is sheetStream from the seed, the
// others are variants of A's tasks from streams of their own.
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
