/*
 * Makes a printable sheet from its choices: the tasks, their look-alikes for further groups, the
 * page plan and the drawing. sheetStream draws group A's recipes, sheetTasks derives the other
 * groups from them, and sheetExercises builds the tasks. drawSheet then measures the solutions,
 * lets sheetPages divide everything into pages and has SheetDrawer draw them one after another.
 * CellLayout is shared by the drawing and by effectivePerPage, so the choice of cells per page and
 * the drawn page follow the same measures. The rest checks choices, handles the grading key and
 * writes the command that makes the sheet again.
 */
#include "exercise/sheet/sheet_layout.h"

#include "exercise/draw/story_text.h"
#include "exercise/practice/practice.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_shares.h"
#include "exercise/task/task_variant.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace strahlen {

namespace {

// Page geometry in units of a window pixel (1/96 inch) on A4: 794 x 1123.
constexpr int kMargin = 48;
constexpr int kTop = 146; // below the title, the name line and the instruction
constexpr int kFooter = 28;
constexpr int kLine = 18;                   // a line of the solutions
constexpr int kSolutionsTop = kMargin + 76; // below a solution page's head
// gradingKey starts 6 below top_ and has two rows of 18, so it ends at 42 and leaves 6 free before
// the cells.
constexpr int kKeyHeight = 48;              // the total and the grading key on a first page
constexpr int kWritingLine = 24;            // the dotted lines' distance
// Used where the number of cells per page is decided without a surface at hand; the drawing itself
// asks the surface for its height.
constexpr int kA4Height = 1123;

constexpr std::uint32_t kBlack = 0xff000000;
constexpr std::uint32_t kFrameGrey = 0xffa0a0a0;   // a cell's frame
constexpr std::uint32_t kWorkingGrey = 0xffd7d7d7; // the dotted lines for the working

std::string groupName(int g) {
    return std::string("Gruppe ") + static_cast<char>('A' + g);
}

// Points counted in halves, "17,5" or "18".
std::string halfPointsText(int half, const std::string& separator) {
    // 35 halves give 17 and a remainder, so "17,5" with a comma as separator; 36 give "18". Meant
    // for numbers that aren't negative.
    return std::to_string(half / 2) + (half % 2 != 0 ? separator + "5" : std::string());
}

std::string seedText(const SheetChoices& c) {
    return "Blatt-Nr. " + std::to_string(c.seed);
}

// The solutions of one group as lines: the solution line of each exercise,
// then its steps, kept together on one page.
struct SolutionBlock {
    std::string head, line;
    std::vector<std::string> steps;
    // Has to equal what SheetDrawer::solutions moves down per block: 20 for the line, 16 per step
    // and 2 after it. Two steps make 22 + 32 = 54. If the two drift apart, solutions run into the
    // footer or pages break too early.
    int height() const { return kLine + 4 + static_cast<int>(steps.size()) * (kLine - 2); }
};

// Block i belongs to exercise i, so the ranges planned by sheetPages index blocks and exercises
// alike.
std::vector<SolutionBlock> solutionBlocks(const std::vector<SheetExercise>& exercises,
                                          bool workedSteps, bool points,
                                          const std::string& separator) {
    std::vector<SolutionBlock> blocks;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        SolutionBlock b;
        b.head = "Aufgabe " + std::to_string(i + 1) + ":";
        b.line = exercises[i].solutionLine(separator);
        if (workedSteps)
            b.steps = exercises[i].steps(separator);
        // Added as one more step, so that height counts it without a case of its own.
        if (points)
            b.steps.push_back(exercises[i].pointsLine());
        blocks.push_back(std::move(b));
    }
    return blocks;
}

// An exercise's cell, the part its figure takes and the dotted lines below.
struct CellLayout {
    // Two exercises stand one above the other over the full width; four make 2 x 2 and six make
    // two columns of three rows.
    static int columns(int perPage) { return perPage == 2 ? 1 : 2; }
    static int rows(int perPage) { return perPage / columns(perPage); }
    // With top at 146 on a page 1123 high, 901 remain for the rows: 450 for each of two, the odd
    // pixel being dropped. A grading key moves top to 194 and shrinks them to 426.
    static int height(int perPage, int top, int pageHeight) {
        return (pageHeight - top - kMargin - kFooter) / rows(perPage);
    }
    static int figureHeight(int perPage, int cellH) { return perPage == 6 ? cellH - 68 : 250; }
    // The y of each dotted line in a cell from its top.
    static std::vector<int> writingLines(int perPage, int cellH) {
        // With four per page and a cell of 450, the lines start at 28 + 250 + 24 = 302 and go on
        // to 398, below the limit of 410: five lines. A cell of 426 holds four.
        std::vector<int> ys;
        for (int y = 28 + figureHeight(perPage, cellH) + kWritingLine; y < cellH - 40;
             y += kWritingLine)
            ys.push_back(y);
        return ys;
    }
};

class SheetDrawer {
public:
    // Page and choices are kept as references and must outlive the drawer. The cells per page come
    // from effectivePerPage, as in the page plan of drawSheet, so an exercise's place fits the
    // page it was planned for.
    SheetDrawer(PageSurface& page, const SheetChoices& choices, int pages)
        : page_(page), choices_(choices), width_(page.pageWidth()), height_(page.pageHeight()),
          pages_(pages), perPage_(effectivePerPage(choices)) {}

    static int columns(int perPage) { return CellLayout::columns(perPage); }
    static int rows(int perPage) { return CellLayout::rows(perPage); }
    // The room for the solutions below a solution page's head.
    static int solutionRoom(int pageHeight) {
        // On A4 this is 1123 - 48 - 28 - 124 = 923, the room sheetPages fills with solution
        // blocks.
        return pageHeight - kMargin - kFooter - kSolutionsTop;
    }

    // Has to come first on each page: it starts the page on the surface, counts it and undoes the
    // shift a grading key left in top_.
    void newPage(const std::string& group) {
        page_.newPage();
        top_ = kTop;
        ++pageNumber_;
        page_.setPen(kBlack);
        page_.setFont({11, false});
        const PageRect footer{kMargin, height_ - kMargin - kFooter + 8, width_ - 2 * kMargin,
                              kFooter - 8};
        std::string left = seedText(choices_);
        if (!group.empty())
            left += " · " + group;
        page_.textIn(footer, PageAlign::Left, false, left);
        // pages_ is the number planned, so the footer is right even if only the first pages are
        // drawn.
        page_.textIn(footer, PageAlign::Right, false,
                     "Seite " + std::to_string(pageNumber_) + " von " + std::to_string(pages_));
    }

    void heading(const std::string& title, const std::string& group) {
        page_.setFont({20, true});
        const PageRect top{kMargin, kMargin, width_ - 2 * kMargin, 30};
        page_.textIn(top, PageAlign::Left, false, group.empty() ? title : title + " – " + group);
        page_.setFont({12, false});
        page_.setFont({12, false});
        page_.textIn(top, PageAlign::Right, false, seedText(choices_));
        page_.setPen(kBlack);
        page_.line(kMargin, kMargin + 38, width_ - kMargin, kMargin + 38);
    }

    // The pupil's line under the head, and the instruction on a group's first
    // page.
    void pupilLines(const std::string& instruction) {
        // The font is set before the labels are measured with advance, since the lines to write on
        // start where the label ends.
        page_.setFont({12, false});
        const int y = kMargin + 46;
        const int w = width_ - 2 * kMargin;
        // x and end are offsets from the left margin. For w = 698 the fields span 0 to 333, 349 to
        // 507 and 523 to 698, with gaps of 16.
        const struct {
            const char* label;
            int x, end;
        } fields[] = {
            {"Name:", 0, w / 2 - 16}, {"Klasse:", w / 2, w * 3 / 4 - 16}, {"Datum:", w * 3 / 4, w}};
        for (const auto& f : fields) {
            page_.text(kMargin + f.x, y + 14, f.label);
            const int from = kMargin + f.x + page_.advance(f.label) + 6;
            page_.line(from, y + 16, kMargin + f.end, y + 16);
        }
        if (!instruction.empty()) {
            // A sentence a line, ending just above the exercises.
            page_.setFont({12, true});
            std::string lines = instruction;
            // Replaces the blank after the full stop by a line break. The instruction has to
            // contain ". Gib ": if it weren't found, npos + 1 would be 0 and the first letter
            // would be overwritten.
            lines[lines.find(". Gib ") + 1] = '\n'; // the ask for the results on a line of its own
            const int h = 2 * page_.lineSpacing();
            // The box is two lines high and fixed at its bottom, 2 above kTop, so a larger line
            // spacing makes it grow upwards and not into the cells.
            page_.textIn({kMargin, kTop - 2 - h, w, h}, PageAlign::Left, false, lines);
        }
    }

    // The points to reach, with a line for the pupil's, and the grading key
    // beside them: a row of grades and a row of the points each needs.
    void gradingKey(int total) {
        // Placed relative to top_, so it has to be drawn after newPage and before the page's
        // exercises.
        const int y = top_ + 6;
        page_.setPen(kBlack);
        page_.setFont({12, true});
        const std::string reached = "Punkte:";
        page_.text(kMargin, y + 14, reached);
        const int from = kMargin + page_.advance(reached) + 6;
        page_.line(from, y + 16, from + 50, y + 16);
        page_.setFont({12, false});
        page_.text(from + 56, y + 14, "von " + std::to_string(total));

        // Five limits for six grades: entry g is the least number of half points for grade g + 1,
        // and grade 6 is what lies below the last one.
        const std::array<int, 5> need = gradeHalfPoints(choices_.gradeKey, total);
        const int headW = 58;
        const int colW = 70;
        // Counted back from the right margin: the table is 58 + 6 · 70 = 478 wide and on a page of
        // 794 starts at 268.
        const int x0 = width_ - kMargin - headW - 6 * colW;
        const int rowH = 18;
        page_.setPen(kFrameGrey);
        page_.frame({x0, y, headW + 6 * colW, 2 * rowH});
        page_.line(x0, y + rowH, x0 + headW + 6 * colW, y + rowH);
        for (int g = 0; g <= 6; ++g)
            page_.line(x0 + headW + g * colW, y, x0 + headW + g * colW, y + 2 * rowH);
        page_.setPen(kBlack);
        page_.setFont({11, true});
        page_.textIn({x0 + 4, y, headW - 8, rowH}, PageAlign::Left, false, "Note");
        page_.textIn({x0 + 4, y + rowH, headW - 8, rowH}, PageAlign::Left, false, "Punkte");
        page_.setFont({11, false});
        for (int g = 0; g < 6; ++g) {
            const PageRect grade{x0 + headW + g * colW, y, colW, rowH};
            page_.textIn(grade.adjusted(8, 0, -4, 0), PageAlign::Left, false,
                         std::to_string(g + 1));
            const std::string points =
                g < 5
                    ? "ab " + halfPointsText(need[static_cast<std::size_t>(g)], choices_.separator)
                    : "unter " + halfPointsText(need[4], choices_.separator);
            page_.textIn({grade.x + 8, y + rowH, colW - 12, rowH}, PageAlign::Left, false, points);
        }
        // Moves the cells of this page down; exercise reads top_ for both their height and their
        // position.
        top_ += kKeyHeight;
    }

    // Draws exercise number n into its place on the page.
    void exercise(int n, const SheetExercise& ex) {
        // n counts from 1 through the whole group. As a group's pages start at multiples of
        // perPage, the remainder gives the cell: number 7 at four per page has index 2, the left
        // cell of the second row.
        const int perPage = perPage_;
        const int index = (n - 1) % perPage;
        const int cellW = (width_ - 2 * kMargin) / columns(perPage);
        // Computed from the current top_, so cells beside a grading key are lower than those on
        // the pages that follow.
        const int cellH = CellLayout::height(perPage, top_, height_);
        const PageRect cell{kMargin + (index % columns(perPage)) * cellW,
                            top_ + (index / columns(perPage)) * cellH, cellW, cellH};
        page_.setPen(kFrameGrey);
        page_.frame(cell.adjusted(2, 2, -2, -2));

        page_.setPen(kBlack);
        page_.setFont({13, true});
        const std::string title = "Aufgabe " + std::to_string(n);
        page_.textIn(cell.adjusted(10, 8, -10, 0), PageAlign::Left, true, title);
        // The task number calls the exercise up again in the program.
        const int after = page_.advance(title) + 22;
        // The title's width was measured above in its bold font; switching the font earlier would
        // put the number in the wrong place.
        page_.setFont({11, false});
        page_.textIn(cell.adjusted(after, 10, -12, 0), PageAlign::Left, true, "Nr. " + ex.number);
        if (choices_.points) {
            page_.setFont({12, false});
            page_.textIn(cell.adjusted(10, 9, -12, 0), PageAlign::Right, true,
                         "/ " + std::to_string(ex.points()) + " P.");
        }

        // The figure in the upper part, the room for the working below it.
        const int figureH = CellLayout::figureHeight(perPage, cellH);
        // The offset of 28 and the height figureH are also where writingLines starts from; changed
        // here alone, the lines would cross the figure or leave a gap.
        const PageRect area{cell.x + 6, cell.y + 28, cell.w - 12, figureH};
        ex.task->drawSheetCell(page_, area, choices_.separator);

        page_.setPen(kWorkingGrey, true);
        for (const int y : CellLayout::writingLines(perPage, cellH))
            page_.line(cell.x + 12, cell.y + y, cell.right() - 12, cell.y + y);
        page_.setPen(kBlack);
        page_.setFont({12, false});
        // The lines for the working stop at least 40 above the cell's bottom, which keeps this
        // result line, 14 above it, clear of them.
        const int lineY = cell.bottom() - 14;
        page_.text(cell.x + 10, lineY, "Lösung:");
        page_.line(cell.x + 62, lineY + 2, cell.right() - 12, lineY + 2);
    }

    // The solutions from first on, count of them, under the page's head.
    void solutions(const std::vector<SolutionBlock>& blocks, const SheetPage& page,
                   const std::string& group) {
        heading(page.continued ? "Lösungen (Fortsetzung)" : "Lösungen", group);
        page_.setFont({11, false});
        const std::string again = "Dasselbe Blatt noch einmal: " + againCommand(choices_);
        const int w = width_ - 2 * kMargin;
        // Measured in the font of size 11 set just before; the smaller font is chosen only if the
        // command is wider than the text area.
        if (page_.advance(again) <= w) {
            page_.textIn({kMargin, kMargin + 44, w, 18}, PageAlign::Left, false, again);
        } else { // a test's long command: smaller, on two lines
            page_.setFont({9, false});
            std::string lines;
            for (const std::string& line :
                 wrapWords(again, w, [&](const std::string& t) { return page_.advance(t); }))
                lines += (lines.empty() ? "" : "\n") + line;
            page_.textIn({kMargin, kMargin + 42, w, 2 * page_.lineSpacing() + 2}, PageAlign::Left,
                         false, lines);
        }
        // The steps of y in this loop are those SolutionBlock::height adds up; change them
        // together.
        int y = kSolutionsTop;
        for (std::size_t i = page.first; i < page.first + page.count; ++i) {
            const SolutionBlock& b = blocks[i];
            page_.setFont({13, false});
            page_.textIn({kMargin, y, 110, kLine}, PageAlign::Left, false, b.head);
            page_.textIn({kMargin + 110, y, width_ - 2 * kMargin - 110, kLine}, PageAlign::Left,
                         false, b.line);
            y += kLine + 2;
            page_.setFont({11, false});
            for (const std::string& step : b.steps) {
                page_.textIn({kMargin + 126, y, width_ - 2 * kMargin - 126, kLine - 2},
                             PageAlign::Left, false, step);
                y += kLine - 2;
            }
            y += 2;
        }
    }

private:
    PageSurface& page_;
    const SheetChoices& choices_;
    int width_, height_;
    int pages_;
    int perPage_;
    int top_ = kTop; // where the page's exercises begin
    int pageNumber_ = 0;
};

} // namespace

// Number and task are made from the same recipe, so the number printed in a cell stands for the
// task drawn there.
SheetExercise::SheetExercise(const TaskRecipe& s)
    : recipe(s), number(taskNumber(s)), task(makeTask(s)) {}

std::vector<std::string> SheetExercise::steps(const std::string& separator) const {
    return task->sheetSteps(separator);
}

std::string SheetExercise::solutionLine(const std::string& separator) const {
    return task->solutionLine(separator);
}

std::size_t SheetExercise::unknownCount() const {
    return task->answers().size();
}

// An item is worth one point, so the number of items is the total that pointsLine prints.
int SheetExercise::points() const {
    return static_cast<int>(task->pointItems().size());
}

std::string SheetExercise::pointsLine() const {
    std::string s = "Punkte: ";
    const std::vector<std::string> items = task->pointItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        s += (i > 0 ? ", " : "") + items[i] + ": 1 P.";
    return s + "; zusammen " + std::to_string(items.size()) + " P.";
}

// Reads the limits for grades 1 to 5 and accepts nothing but five falling percentages. Blanks,
// signs and empty parts are refused.
std::array<int, 5> parseGradeKey(const std::string& text) {
    std::array<int, 5> key{};
    std::size_t at = 0;
    for (std::size_t g = 0; g < key.size(); ++g) {
        const std::size_t end = text.find(',', at);
        const std::string part = text.substr(at, end == std::string::npos ? end : end - at);
        // Two digits at most, and digits alone, so std::stoi can neither fail nor overflow and the
        // value stays below 100.
        if (part.empty() || part.size() > 2 ||
            part.find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("fünf ganze Prozentzahlen, durch Kommas getrennt, etwa " +
                                        gradeKeyText(SheetChoices::kDefaultGradeKey));
        key[g] = std::stoi(part);
        // Strictly falling: equal limits would leave a grade that no number of points reaches.
        if (key[g] < 1 || (g > 0 && key[g] >= key[g - 1]))
            throw std::invalid_argument(
                "die Prozentzahlen fallen von der Note 1 zur Note 5, jede zwischen 1 und 99");
        // The last comma has to be missing exactly at the fifth part. "90,75,60" ends at the third
        // and is refused, and so is a sixth part, because a comma still follows the fifth.
        if ((end == std::string::npos) != (g + 1 == key.size()))
            throw std::invalid_argument("genau fünf Prozentzahlen, für die Noten 1 bis 5");
        // After the fifth part end is npos and this wraps to 0, which does no harm because the
        // loop is over.
        at = end + 1;
    }
    return key;
}

std::string gradeKeyText(const std::array<int, 5>& key) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely of overlapping
    // copies in a sum of a literal and a string.
    std::string s;
    // Gives the form parseGradeKey reads, so a valid key survives being written and read back.
    for (const int k : key) {
        if (!s.empty())
            s += ',';
        s += std::to_string(k);
    }
    return s;
}

// Adding 99 before dividing rounds up in whole numbers. For 17 points and 75 per cent, 2 · 17 · 75
// = 2550 gives 2649 / 100 = 26 halves, so 13 points where 12.75 would be exact; 20 points and 45
// per cent give exactly 18 halves.
std::array<int, 5> gradeHalfPoints(const std::array<int, 5>& key, int total) {
    std::array<int, 5> half{};
    for (std::size_t g = 0; g < key.size(); ++g)
        // total · key / 100 in halves, rounded up: 2 · total · key / 100.
        half[g] = (2 * total * key[g] + 99) / 100;
    return half;
}

// Quotes a word for a POSIX shell. The empty word counts as not plain and becomes '', as it would
// otherwise vanish from the command.
std::string shellWord(const std::string& word) {
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("_-+./,:=@%").find(static_cast<char>(c)) != std::string_view::npos;
    });
    if (plain)
        return word;
    std::string s = "'";
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one put in
    // and a new one opened: it's becomes 'it'\''s'.
    for (const char c : word)
        s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

int effectivePerPage(const SheetChoices& choices) {
    // The first page of a test holds the grading key too: its cells are the
    // smallest.
    const int top = kTop + (choices.points ? kKeyHeight : 0);
    // Tries the densest layout first and takes the first that isn't above the wish and leaves
    // kMinWritingLines lines for the working. The wish is thus an upper limit, and one answer
    // holds for the whole sheet.
    for (const int perPage : {6, 4, 2})
        if (perPage <= choices.perPage &&
            static_cast<int>(
                CellLayout::writingLines(perPage, CellLayout::height(perPage, top, kA4Height))
                    .size()) >= kMinWritingLines)
            return perPage;
    return 2;
}

// Throws at the first choice out of range. The test of perPage also matters for CellLayout, which
// divides by rows and columns made for 2, 4 and 6.
void checkSheetChoices(const SheetChoices& c) {
    if (c.count < 1 || c.count > kMaxExercises)
        throw std::invalid_argument("Anzahl der Aufgaben außerhalb von 1 bis " +
                                    std::to_string(kMaxExercises));
    if (c.perPage != 2 && c.perPage != 4 && c.perPage != 6)
        throw std::invalid_argument("Aufgaben je Seite: 2, 4 oder 6");
    if (c.groups < 1 || c.groups > kMaxGroups)
        throw std::invalid_argument("Gruppen außerhalb 1.." + std::to_string(kMaxGroups));
    checkEveryTypeOffered(c.selection, c.stufe);
}

// With pages false the command keeps what decides the exercises: seed, count, types, sides and
// level. Layout, groups, title and points are added only for whole pages, mostly where they differ
// from the default.
std::string againCommand(const SheetChoices& o, bool pages) {
    std::string types;
    for (int i = 1; i <= o.selection.types.anzahl; ++i) {
        if (i > 1)
            types += ",";
        types += std::to_string(o.selection.types.typen[i]);
    }
    std::string s = "strahlen-blatt --seed " + std::to_string(o.seed) + " --count " +
                    std::to_string(o.count) + " --types " + types +
                    (o.selection.bothSides ? " --both-sides" : " --one-side");
    // Writes the number asked for, not the one effectivePerPage may lower it to; the same command
    // then comes to the same result again.
    if (pages)
        s += " --pro-seite " + std::to_string(o.perPage);
    if (o.stufe < kStufen)
        s += " --stufe " + std::to_string(o.stufe);
    if (pages && o.groups > 1)
        s += " --gruppen " + std::to_string(o.groups);
    if (pages && !o.workedSteps)
        s += " --nur-ergebnisse";
    // The title is free text, so it goes through shellWord to stay one argument when the command
    // is pasted.
    if (pages && o.title != SheetChoices::kDefaultTitle)
        s += " --titel " + shellWord(o.title);
    if (pages && o.points)
        s += " --punkte";
    // The key is drawn only on a sheet with points, so without them it is left out.
    if (pages && o.points && o.gradeKey != SheetChoices::kDefaultGradeKey)
        s += " --notenschluessel " + gradeKeyText(o.gradeKey);
    return s;
}

std::vector<TaskRecipe> sheetStream(const SheetChoices& choices, RandomSource& random,
                                    const std::function<void()>& beforeEach) {
    // sheetTypes settles the types of the whole sheet before the first task is generated, and both
    // take their numbers from the same random source. A changed order of draws would give other
    // tasks for the same sheet number.
    std::vector<TaskRecipe> tasks;
    for (const std::int32_t type :
         sheetTypes(choices.selection, choices.stufe, choices.count, random)) {
        GeneratorTrace made;
        generateTaskAt(onlyType(choices.selection, type), choices.stufe, random, &made, beforeEach);
        tasks.push_back(made.recipe);
    }
    return tasks;
}

std::vector<std::vector<TaskRecipe>> sheetTasks(const SheetChoices& choices, RandomSource& random) {
    std::vector<std::vector<TaskRecipe>> groups{sheetStream(choices, random)};
    // Further groups don't use random but a stream of their own, made from the seed and g; the
    // product wraps around at 64 bits. Asking for more groups therefore leaves the earlier ones as
    // they are, which groupExercises relies on.
    for (int g = 1; g < choices.groups; ++g) {
        // Each group's stream follows from the sheet's number alone.
        ProgramRandom stream(choices.seed ^ (0x9E3779B97F4A7C15ULL * static_cast<unsigned>(g)));
        std::vector<TaskRecipe> group;
        for (std::size_t n = 0; n < groups[0].size(); ++n) {
            // The groups before have this exercise already: neighbours copy.
            std::vector<TaskRecipe> taken;
            // Starts at 1 because group A's recipe is passed to variantOf as the pattern itself.
            // For group C, taken holds group B's version of the same exercise.
            for (std::size_t before = 1; before < groups.size(); ++before)
                taken.push_back(groups[before][n]);
            group.push_back(variantOf(groups[0][n], stream, kVariantDraws, choices.stufe, taken));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// Keeps the order of sheetTasks: the outer index is the group, the inner one the exercise, and
// exercise n of a group is the look-alike of A's exercise n.
std::vector<std::vector<SheetExercise>> sheetExercises(const SheetChoices& choices,
                                                       RandomSource& random) {
    std::vector<std::vector<SheetExercise>> groups;
    for (const auto& recipes : sheetTasks(choices, random)) {
        std::vector<SheetExercise> group;
        for (const TaskRecipe& recipe : recipes)
            group.emplace_back(recipe);
        groups.push_back(std::move(group));
    }
    return groups;
}

// Plans a group's exercise pages, then its solution pages, before the next group. heights has an
// entry per exercise, so its size also gives their number. Ten exercises at four per page make
// pages from 0, 4 and 8 with 4, 4 and 2 of them, the last two marked as continued.
std::vector<SheetPage> sheetPages(const std::vector<std::vector<int>>& heights, int perPage,
                                  int room) {
    std::vector<SheetPage> pages;
    for (std::size_t g = 0; g < heights.size(); ++g) {
        const int group = static_cast<int>(g);
        const std::size_t n = heights[g].size();
        const auto per = static_cast<std::size_t>(perPage);
        for (std::size_t first = 0; first < n; first += per)
            pages.push_back(
                {SheetPage::Kind::Exercises, group, first, std::min(per, n - first), first > 0});
        int y = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int h = heights[g][i];
            // pages can't be empty here: a group with a solution has put at least one exercise
            // page in first. That page's kind also makes the group's first solution start a new
            // page.
            SheetPage& last = pages.back();
            if (last.kind == SheetPage::Kind::Solutions && y + h <= room) {
                ++last.count;
                y += h;
            } else {
                // A block higher than room still gets a page to itself, as it is placed without a
                // test. last is read before push_back runs and must not be used afterwards, since
                // the vector may have moved.
                pages.push_back({SheetPage::Kind::Solutions, group, i, 1,
                                 last.kind == SheetPage::Kind::Solutions});
                y = h;
            }
        }
    }
    return pages;
}

std::string sheetTitle(const SheetChoices& choices) {
    return "Strahlensätze – " + choices.title + " " + std::to_string(choices.seed);
}

// Draws at most firstPages pages but plans and returns the full number, so a preview can show the
// first page and still know the total. groups must hold at least group A, and as many groups as
// choices names.
int drawSheet(PageSurface& surface, const SheetChoices& choices,
              const std::vector<std::vector<SheetExercise>>& groups, std::size_t firstPages) {
    bool single = true;
    bool units = false;
    bool parallel = false;
    // The instruction is worked out from group A and printed for the others too, whose tasks are
    // variants of A's.
    for (const SheetExercise& ex : groups[0]) {
        single = single && ex.unknownCount() == 1;
        for (const AnswerSlot& a : ex.task->answers())
            units = units || a.unit != LengthUnit::None;
        parallel = parallel || ex.task->asksReason();
    }
    const std::string instruction = instructionText(single, false, units, parallel);

    // Every page is known before the first is drawn, for "Seite i von n".
    std::vector<std::vector<SolutionBlock>> blocks;
    std::vector<std::vector<int>> heights;
    for (const auto& group : groups) {
        blocks.push_back(
            solutionBlocks(group, choices.workedSteps, choices.points, choices.separator));
        heights.emplace_back();
        for (const SolutionBlock& b : blocks.back())
            heights.back().push_back(b.height());
    }
    // Takes the same effectivePerPage as the drawer and the surface's real height, so that the
    // plan and the drawing agree.
    const std::vector<SheetPage> pages = sheetPages(
        heights, effectivePerPage(choices), SheetDrawer::solutionRoom(surface.pageHeight()));

    SheetDrawer sheet(surface, choices, static_cast<int>(pages.size()));
    for (std::size_t p = 0; p < pages.size() && p < firstPages; ++p) {
        const SheetPage& page = pages[p];
        // A sheet with one group carries no group name in head or footer.
        const std::string group = choices.groups > 1 ? groupName(page.group) : std::string();
        sheet.newPage(group);
        const auto g = static_cast<std::size_t>(page.group);
        if (page.kind == SheetPage::Kind::Solutions) {
            sheet.solutions(blocks[g], page, group);
            continue;
        }
        sheet.heading("Strahlensätze – " + choices.title, group);
        sheet.pupilLines(page.continued ? std::string() : instruction);
        // Has to stand before the exercises, since it moves them down, and after newPage, which
        // resets that. Continued pages get neither the key nor the instruction.
        if (choices.points && !page.continued) {
            int total = 0;
            for (const SheetExercise& ex : groups[g])
                total += ex.points();
            sheet.gradingKey(total);
        }
        // Exercises are numbered through the group from 1, matching the "Aufgabe" numbers that
        // solutionBlocks gives the solutions.
        for (std::size_t i = page.first; i < page.first + page.count; ++i)
            sheet.exercise(static_cast<int>(i) + 1, groups[g][i]);
    }
    return static_cast<int>(pages.size());
}

} // namespace strahlen
