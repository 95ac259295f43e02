/*
 * Checks how sheetPages cuts groups of tasks into pages. Each row of the table gives the solution
 * heights of every group and how many exercises a page takes, and the whole list of pages must
 * come out equal, in order. PrintTo puts a page into words when a comparison fails.
 */
#include "sheet_pdf.h"

#include <gtest/gtest.h>

namespace strahlen {

// GoogleTest finds this through the argument's namespace, so it must stay in strahlen; otherwise a
// failed comparison prints the page's raw bytes.
void PrintTo(const SheetPage& p, std::ostream* out) {
    *out << (p.kind == SheetPage::Kind::Exercises ? "exercises" : "solutions") << " of group "
         << p.group << " from " << p.first << ", " << p.count << (p.continued ? ", continued" : "");
}

namespace {

using Kind = SheetPage::Kind;

// Each group's exercises perPage to a page, then its solutions as many as fit
// into the room, one at least; group A's pages first.
TEST(SheetPages, ExercisesByTheCountAndSolutionsByWhatFits) {
    const struct {
        const char* name;
        std::vector<std::vector<int>> heights;
        int perPage;
        std::vector<SheetPage> pages;
    } cases[] = {
        {"one page of each",
         {{30, 30}},
         4,
         {{Kind::Exercises, 0, 0, 2, false}, {Kind::Solutions, 0, 0, 2, false}}},
        {"solutions that just fit, one over, one taller than the room",
         {{40, 60, 40, 61, 200}},
         2,
         {{Kind::Exercises, 0, 0, 2, false},
          {Kind::Exercises, 0, 2, 2, true},
          {Kind::Exercises, 0, 4, 1, true},
          {Kind::Solutions, 0, 0, 2, false},
          {Kind::Solutions, 0, 2, 1, true},
          {Kind::Solutions, 0, 3, 1, true},
          {Kind::Solutions, 0, 4, 1, true}}},
        {"two groups",
         {{50, 50, 50}, {60, 60, 60}},
         6,
         {{Kind::Exercises, 0, 0, 3, false},
          {Kind::Solutions, 0, 0, 2, false},
          {Kind::Solutions, 0, 2, 1, true},
          {Kind::Exercises, 1, 0, 3, false},
          {Kind::Solutions, 1, 0, 1, false},
          {Kind::Solutions, 1, 1, 1, true},
          {Kind::Solutions, 1, 2, 1, true}}},
    };
    // The room is 100: 40 + 60 fills it exactly and stays on one page, 60 + 60 does not.
    for (const auto& c : cases)
        EXPECT_EQ(sheetPages(c.heights, c.perPage, 100), c.pages) << c.name;
}

} // namespace
} // namespace strahlen
