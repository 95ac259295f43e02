#pragma once

#include "exercise/levels.h"
#include "exercise/task_generator.h"
#include "exercise/task_selection.h"
#include "platform/atomic_file.h"
#include "platform/random_source.h"

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace strahlen {

// What the tool writes: the printable sheet, a quiz for the learning
// platform, or each exercise's figure as a picture in a new folder.
enum class SheetFormat { Pdf, Moodle, Svg, Png };

// What a worksheet is made of: the exercises are the generator's tasks from one
// stream seeded with seed, in order, exactly as strahlen-trace --seed makes them.
// Further groups of a test take the same types and places of the unknowns with
// other numbers that look alike (variantOf), from streams that the same seed
// fixes.
struct SheetOptions {
    TaskSelection selection;
    std::uint64_t seed = 0;
    int count = 6;
    int perPage = 4;         // exercises on a page: 2, 4 or 6
    bool workedSteps = true; // the solutions give the way, not only the results
    int groups = 1;          // 1..4: group A, B, ...
    int stufe = kStufen;     // the level every task and group variant fits
    SheetFormat format = SheetFormat::Pdf;
    std::string output = "arbeitsblatt.pdf"; // bytes, as given; "-" standard output
    std::string separator = ".";             // decimal separator of the numbers
};

inline constexpr int kMaxExercises = 120;
inline constexpr int kMaxGroups = 4;

// A sheet that could not be made; the target is left as it was.
class SheetError : public FileError {
public:
    using FileError::FileError;
};

// The tasks of every group, group A first: A is the generator's stream from the
// seed, the others are variants of A's tasks from streams of their own.
std::vector<std::vector<TaskRecipe>> sheetTasks(const SheetOptions& options, RandomSource& random);

// The instruction that stands once on a sheet, in the singular when every
// exercise has a single unknown: "… Gib die Ergebnisse auf drei geltende
// Ziffern genau an (z. B. 21,7 · 8,67 · 162)." For a quiz question (single:
// the question has one unknown) it asks for decimal numbers without a unit.
std::string instructionText(bool single, bool quiz);

// Writes what options ask for. The PDF (sheet_pdf.h): per group its exercise
// pages and its solutions. A quiz or a folder of pictures holds group A.
// Every output goes through an AtomicFile or an AtomicFolder: complete or not
// at all, an existing file untouched by any failure, a folder only where none
// is (FileError otherwise). With the output "-" the PDF or the quiz goes to
// out instead, whose failure the caller reports.
void writeSheet(const SheetOptions& options, RandomSource& random, std::ostream* out = nullptr);

} // namespace strahlen
