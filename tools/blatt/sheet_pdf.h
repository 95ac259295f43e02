#pragma once

#include "sheet.h"
#include "sheet_exercise.h"

#include <QIODevice>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace strahlen {

// One page of the PDF: exercises of a group, or solutions of a group.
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

// The printable sheet: per group its exercise pages (a head with Name, Klasse
// and Datum, the instruction on the first page) and its solutions, with the
// worked steps where the options ask for them.
void writePdf(QIODevice& device, const SheetOptions& options,
              const std::vector<std::vector<SheetExercise>>& groups);

} // namespace strahlen
