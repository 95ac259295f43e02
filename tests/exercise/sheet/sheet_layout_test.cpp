#include "exercise/sheet/moodle_xml.h"
#include "exercise/sheet/sheet_address.h"
#include "exercise/sheet/sheet_layout.h"
#include "exercise/task/task.h"
#include "exercise/task/task_kinds.h"
#include "platform/recording_surface.h"
#include "platform/svg_page_surface.h"
#include "platform/xml_writer.h"
#include "support/locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace strahlen {
namespace {

// Every character 6 units wide at 11 units, growing with the size.
class FixedPageMetric final : public PageTextMetric {
public:
    int advance(const std::string& text, const PageFont& font) const override {
        return static_cast<int>(text.size()) * font.pixelSize * 6 / 11;
    }
};

std::vector<std::string> textsOf(const std::string& svg) {
    std::vector<std::string> out;
    const std::regex text("<text[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it)
        out.push_back((*it)[1]);
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct SvgSheet {
    std::vector<std::vector<SheetExercise>> groups;
    std::vector<std::string> pages;
};

SvgSheet svgSheet(const SheetChoices& choices) {
    ProgramRandom random(choices.seed);
    SvgSheet sheet{sheetExercises(choices, random), {}};
    const FixedPageMetric pageMetric;
    const FixedTextMetric figureMetric;
    SvgPageSurface surface(pageMetric, figureMetric);
    const int count = drawSheet(surface, choices, sheet.groups);
    sheet.pages = surface.pages();
    EXPECT_EQ(static_cast<int>(sheet.pages.size()), count);
    return sheet;
}

// Five exercises in two groups: two exercise pages and a solution page each.
SheetChoices fiveInTwoGroups() {
    SheetChoices choices;
    choices.seed = 7;
    choices.count = 5;
    choices.groups = 2;
    return choices;
}

// The sheet as SVG pages: A4 in millimetres whatever the screen, the pages of
// each group in print order with their heads and feet, every exercise with
// its number and its figure cut off at its box, every solution line.
TEST(SvgSheet, GivesA4PagesWithTheSheetsTextsInPrintOrder) {
    const SvgSheet sheet = svgSheet(fiveInTwoGroups());
    // Per group: 4 + 1 exercises, then the solutions on one page.
    ASSERT_EQ(sheet.pages.size(), 6U);
    const std::string pageKinds[] = {"Strahlensätze – Arbeitsblatt – Gruppe A",
                                     "Strahlensätze – Arbeitsblatt – Gruppe A",
                                     "Lösungen – Gruppe A",
                                     "Strahlensätze – Arbeitsblatt – Gruppe B",
                                     "Strahlensätze – Arbeitsblatt – Gruppe B",
                                     "Lösungen – Gruppe B"};
    for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
        const std::string& page = sheet.pages[p];
        EXPECT_NE(page.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 794 1123\""),
                  std::string::npos);
        const std::vector<std::string> texts = textsOf(page);
        EXPECT_TRUE(has(texts, pageKinds[p])) << "page " << p + 1;
        EXPECT_TRUE(has(texts, "Seite " + std::to_string(p + 1) + " von 6"));
        EXPECT_TRUE(has(texts, "Blatt-Nr. 7 · Gruppe " + std::string(p < 3 ? "A" : "B")));
    }
    for (int g = 0; g < 2; ++g) {
        const auto& group = sheet.groups[static_cast<std::size_t>(g)];
        const std::vector<std::string> first = textsOf(sheet.pages[3U * g]);
        const std::vector<std::string> solutions = textsOf(sheet.pages[3U * g + 2]);
        for (std::size_t i = 0; i < group.size(); ++i) {
            const std::string& page = sheet.pages[3U * g + (i < 4 ? 0 : 1)];
            EXPECT_TRUE(has(textsOf(page), "Aufgabe " + std::to_string(i + 1)));
            EXPECT_TRUE(has(textsOf(page), "Nr. " + group[i].number));
            EXPECT_TRUE(has(solutions, solutionLine(group[i].task->solution(), ".")));
            for (const std::string& step : group[i].steps("."))
                EXPECT_TRUE(has(solutions, step)) << step;
        }
        // The instruction once, a sentence a line, on the group's first page.
        EXPECT_TRUE(has(first, "Berechne die mit Buchstaben bezeichneten Streckenlängen.") ||
                    has(first, "Berechne die mit einem Buchstaben bezeichnete Streckenlänge."));
        const std::vector<std::string> second = textsOf(sheet.pages[3U * g + 1]);
        EXPECT_TRUE(has(second, "Name:"));
        for (const std::string& t : second)
            EXPECT_EQ(t.find("Berechne"), std::string::npos);
    }
    // Four figures on a full page, each in a viewport of its own.
    const std::regex viewport("<svg x=\"\\d+\" y=\"\\d+\" width=\"\\d+\" height=\"250\"");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(sheet.pages[0].begin(), sheet.pages[0].end(), viewport),
                      std::sregex_iterator()),
        4);
}

// A preview draws the first pages alone, each as the whole sheet draws it,
// and still counts every page for "Seite 1 von n".
TEST(SvgSheet, DrawsTheFirstPagesAloneAsTheWholeSheetDoes) {
    const SheetChoices choices = fiveInTwoGroups();
    const SvgSheet whole = svgSheet(choices);
    for (const std::size_t first : {0U, 1U, 4U}) {
        ProgramRandom random(choices.seed);
        const std::vector<std::vector<SheetExercise>> groups = sheetExercises(choices, random);
        const FixedPageMetric pageMetric;
        const FixedTextMetric figureMetric;
        SvgPageSurface surface(pageMetric, figureMetric);
        EXPECT_EQ(drawSheet(surface, choices, groups, first), 6);
        EXPECT_EQ(surface.pages(), std::vector<std::string>(whole.pages.begin(),
                                                            whole.pages.begin() +
                                                                static_cast<std::ptrdiff_t>(first)))
            << first;
    }
}

// The page of the browser and strahlen-blatt make the same quiz from the same
// pictures: the numbers of the answers with a point, the steps as feedback.
TEST(MoodleXml, QuestionsCarryTheTaskTheAnswersAndThePicture) {
    SheetChoices choices;
    choices.seed = 7;
    choices.count = 2;
    ProgramRandom random(7);
    const auto groups = sheetExercises(choices, random);
    const std::string xml =
        moodleQuizXml(quizCategory(choices),
                      quizQuestions(groups[0], ",", [](std::size_t i, const SheetExercise&) {
                          return std::string("png") + static_cast<char>('1' + i);
                      }));
    EXPECT_NE(xml.find("<text>$course$/Strahlensätze Blatt-Nr. 7</text>"), std::string::npos);
    for (std::size_t i = 0; i < 2; ++i) {
        const SheetExercise& ex = groups[0][i];
        EXPECT_NE(
            xml.find("<text>Aufgabe " + std::to_string(i + 1) + " (" + ex.number + ")</text>"),
            std::string::npos);
        EXPECT_NE(xml.find("<idnumber>" + ex.number + "</idnumber>"), std::string::npos);
        EXPECT_NE(xml.find("<file name=\"aufgabe-0" + std::to_string(i + 1) +
                           ".png\" path=\"/\" encoding=\"base64\">" +
                           base64("png" + std::to_string(i + 1)) + "</file>"),
                  std::string::npos);
        for (const std::string& step : ex.steps(","))
            EXPECT_NE(xml.find("<li>" + step + "</li>"), std::string::npos) << step;
    }
}

// The converse kinds on a sheet: each cell asks its question above its
// figure, the solutions give their line and steps, group B has tasks of the
// same kind with the same answer to "parallel?"; the quiz asks the parallel
// question as a multiple choice.
TEST(SvgSheet, TakesTheConverseKinds) {
    SheetChoices choices;
    choices.selection = {auswahl({}, {11, 12}), true};
    choices.seed = 5;
    choices.count = 6;
    choices.groups = 2;
    const SvgSheet sheet = svgSheet(choices);
    int parallel = 0;
    for (std::size_t g = 0; g < 2; ++g) {
        std::vector<std::string> texts, solutions;
        for (const std::string& page : sheet.pages)
            for (const std::string& t : textsOf(page))
                (page.find(">Lösungen") != std::string::npos ? solutions : texts).push_back(t);
        for (std::size_t i = 0; i < sheet.groups[g].size(); ++i) {
            const SheetExercise& ex = sheet.groups[g][i];
            ASSERT_FALSE(ex.task->takesAnsatz()); // on the line figure
            const bool isParallel = ex.task->asksReason();
            parallel += isParallel;
            EXPECT_TRUE(has(texts, isParallel ? "Sind g und h parallel?"
                                              : "Bestimme den Streckfaktor k und die Länge a."));
            EXPECT_TRUE(has(solutions, ex.solutionLine(".")));
            for (const std::string& step : ex.steps("."))
                EXPECT_TRUE(has(solutions, step)) << step;
            const SheetExercise& a = sheet.groups[0][i];
            EXPECT_EQ(a.recipe.type, ex.recipe.type);
            EXPECT_EQ(a.task->solutionLine(".").substr(0, 4) == "a=ja",
                      ex.solutionLine(".").substr(0, 4) == "a=ja");
        }
    }
    EXPECT_GT(parallel, 0);
    const std::string xml =
        moodleQuizXml("Blatt", quizQuestions(sheet.groups[0], ",", [](std::size_t, const auto&) {
                          return std::string();
                      }));
    EXPECT_NE(xml.find("{1:MULTICHOICE:%"), std::string::npos);
    EXPECT_NE(xml.find("Wähle ja oder nein."), std::string::npos);
}

// Moodle reads the answers' numbers with a point, whatever the locale that
// strahlen-blatt runs in (which sets the C library's for the separator).
TEST(MoodleXml, NumbersHaveAPointUnderAnyLocale) {
    const char* locales[] = {"C", "de_DE.UTF-8"};
    for (const char* name : locales) {
        if (!testing::localeInstalled(name))
            continue;
        SCOPED_TRACE(name);
        const std::string old = ::setlocale(LC_ALL, nullptr);
        ::setlocale(LC_ALL, name);
        EXPECT_EQ(quizNumber(47.3L), "47.3");
        EXPECT_EQ(quizNumber(-0.0L), "0");
        EXPECT_EQ(quizNumber(36.0L), "36");
        EXPECT_EQ(quizNumber(0.05L), "0.05");
        EXPECT_EQ(quizNumber(1.0e-11L), "0");
        ::setlocale(LC_ALL, old.c_str());
    }
}

// The page's address of a sheet: missing keys keep the command line's
// defaults, an unreadable one keeps its default and says why, and what is
// read is written back as the same address.
// A sheet's pages as data: every text written into a box, and every figure
// with its clip and its calls, measured as the sheet measures them.
class RecordingPages final : public PageSurface {
public:
    struct Figure {
        PageRect clip;
        std::optional<PageRect> story; // the text box just above it
        std::vector<SurfaceOp> ops;
    };
    std::vector<Figure> figures;

    int pageWidth() const override { return 794; }
    int pageHeight() const override { return 1123; }
    void newPage() override { lastText_.reset(); }
    void setFont(const PageFont& font) override { font_ = font; }
    void setPen(std::uint32_t, bool) override {}
    void line(int, int, int, int) override {}
    void frame(const PageRect&) override {}
    void text(int, int, const std::string&) override {}
    void textIn(const PageRect& box, PageAlign, bool, const std::string&) override {
        lastText_ = box;
    }
    int advance(const std::string& text) override { return metric_.advance(text, font_); }
    int lineSpacing() override { return font_.pixelSize * 5 / 4; }
    DrawingSurface& beginFigure(const PageRect& clip) override {
        std::optional<PageRect> story;
        if (lastText_ && lastText_->y + lastText_->h + 2 == clip.y)
            story = lastText_;
        figures.push_back({clip, story, {}});
        surface_.clear();
        return surface_;
    }
    void endFigure() override { figures.back().ops = surface_.take(); }

private:
    FixedPageMetric metric_;
    FixedTextMetric figureMetric_;
    RecordingSurface surface_{figureMetric_};
    PageFont font_;
    std::optional<PageRect> lastText_;
};

// On 600 sheets of random choices, every type and kind among them in every
// size of cell: a figure's sketch stays in its box below the story, and no
// two of its texts overlap (labels, point names, a line figure's texts), as
// the surface measures them.
TEST(SheetFigures, NoSketchReachesTheStoryAndNoTwoTextsOverlap) {
    std::vector<std::int32_t> all{0, 1, 2, 3, 4};
    for (const TaskKind& k : taskKinds())
        all.push_back(k.type);
    std::map<std::int32_t, int> seen;
    int stories = 0;
    ProgramRandom choices(600);
    for (int sheet = 0; sheet < 600; ++sheet) {
        SheetChoices c;
        c.seed = static_cast<std::uint64_t>(choices.draw(1'000'000));
        c.count = 1 + choices.draw(12);
        c.perPage = 2 * (1 + choices.draw(3));
        c.groups = 1 + choices.draw(2);
        c.selection.bothSides = choices.draw(4) != 0;
        c.selection.types = {};
        for (const std::int32_t t : all)
            if (choices.draw(4) == 0)
                c.selection.types.typen[++c.selection.types.anzahl] = t;
        if (c.selection.types.anzahl == 0)
            c.selection.types.typen[++c.selection.types.anzahl] =
                all[static_cast<std::size_t>(choices.draw(static_cast<int>(all.size())))];
        ProgramRandom random(c.seed);
        const auto groups = sheetExercises(c, random);
        RecordingPages pages;
        drawSheet(pages, c, groups);
        std::vector<const SheetExercise*> exercises;
        for (const auto& group : groups)
            for (const SheetExercise& ex : group)
                exercises.push_back(&ex);
        ASSERT_EQ(pages.figures.size(), exercises.size());
        for (std::size_t f = 0; f < pages.figures.size(); ++f) {
            const RecordingPages::Figure& fig = pages.figures[f];
            const std::string where = "seed " + std::to_string(c.seed) + ", " +
                                      std::to_string(c.perPage) + " to a page, Nr. " +
                                      exercises[f]->number;
            ++seen[exercises[f]->task->recipe().type];
            stories += fig.story.has_value();
            const PageRect& box = fig.clip;
            const auto inBox = [](const PageRect& b, int x, int y) {
                return x >= b.x && y >= b.y && x <= b.right() && y <= b.bottom();
            };
            // Whether the piece from p to q runs into the story's box (on a
            // grid of half pixels along it).
            const auto intoStory = [&](TPoint p, TPoint q) {
                if (!fig.story)
                    return false;
                const int steps = 2 * std::max(std::abs(q.x - p.x), std::abs(q.y - p.y)) + 1;
                for (int i = 0; i <= steps; ++i) {
                    const int x = p.x + (q.x - p.x) * i / steps, y = p.y + (q.y - p.y) * i / steps;
                    if (inBox(*fig.story, x, y))
                        return true;
                }
                return false;
            };
            std::vector<PixelRect> texts;
            for (const SurfaceOp& op : fig.ops)
                switch (op.kind) {
                case SurfaceOp::Kind::Polyline:
                    for (std::size_t k = 0; k < op.points.size(); ++k)
                        EXPECT_FALSE(intoStory(op.points[k == 0 ? 0 : k - 1], op.points[k]))
                            << where << ": a line at " << op.points[k].x << "," << op.points[k].y
                            << " in the story";
                    break;
                case SurfaceOp::Kind::Rectangle:
                    EXPECT_FALSE(intoStory({op.x1, op.y1}, {op.x2, op.y1}) ||
                                 intoStory({op.x1, op.y2}, {op.x2, op.y2}))
                        << where << ": a mark in the story";
                    break;
                case SurfaceOp::Kind::Text:
                    EXPECT_TRUE(inBox(box, op.x1, op.y1) &&
                                inBox(box, op.x1 + op.w - 1, op.y1 + op.h - 1))
                        << where << ": \"" << op.text << "\" beyond the figure's box";
                    for (const PixelRect& other : texts)
                        EXPECT_FALSE(overlaps(other, {op.x1, op.y1, op.w, op.h}))
                            << where << ": \"" << op.text << "\" over another text";
                    texts.push_back({op.x1, op.y1, op.w, op.h});
                    break;
                }
        }
    }
    for (const std::int32_t t : all)
        EXPECT_GT(seen[t], 50) << "type " << t;
    EXPECT_GT(stories, 1000);
}

TEST(SheetAddress, ReadsTheKeysAndWritesThemBack) {
    const struct {
        const char* address;
        const char* written; // sheetAddress of what was read
        const char* classLink;
        std::size_t errors;
    } cases[] = {
        {"7", "7&anzahl=6&typen=0,1", "7&anzahl=6&typen=0,1", 0},
        {"", "0&anzahl=6&typen=0,1", "0&anzahl=6&typen=0,1", 0},
        {"2026&anzahl=12&typen=0,1,2&seiten=eine&pro-seite=6&weg=nein&gruppen=2&stufe=2",
         "2026&anzahl=12&typen=0,1,2&seiten=eine&pro-seite=6&weg=nein&gruppen=2&stufe=2",
         "2026&anzahl=12&typen=0,1,2&seiten=eine&stufe=2", 0},
        {"5&typen=4,2&seiten=beide&pro-seite=4&weg=ja&gruppen=1&stufe=3&nr=3",
         "5&anzahl=6&typen=2,4", "5&anzahl=6&typen=2,4", 0},
        {"5&anzahl=0&typen=0,77&seiten=keine&pro-seite=3&weg=vielleicht&gruppen=5&farbe=rot",
         "5&anzahl=6&typen=0,1", "5&anzahl=6&typen=0,1", 7},
        {"x1&anzahl=121", "0&anzahl=6&typen=0,1", "0&anzahl=6&typen=0,1", 2},
        {"18446744073709551615&typen=", "18446744073709551615&anzahl=6&typen=0,1",
         "18446744073709551615&anzahl=6&typen=0,1", 1},
        // The kinds of task by name or number, after the figure types.
        {"3&typen=baum,2,6", "3&anzahl=6&typen=2,5,6", "3&anzahl=6&typen=2,5,6", 0},
        // A level that lacks a chosen kind is kept: the sheet refuses it.
        {"3&typen=laterne&stufe=2", "3&anzahl=6&typen=10&stufe=2", "3&anzahl=6&typen=10&stufe=2",
         0},
        // A test's head: its title, points and key, not the class's.
        {"9&titel=Klassenarbeit 9b&punkte=ja&schluessel=90,75,60,45,20",
         "9&anzahl=6&typen=0,1&titel=Klassenarbeit 9b&punkte=ja&schluessel=90,75,60,45,20",
         "9&anzahl=6&typen=0,1", 0},
        {"9&titel=&punkte=vielleicht&schluessel=90,95", "9&anzahl=6&typen=0,1",
         "9&anzahl=6&typen=0,1", 3},
        {"3&typen=nichts", "3&anzahl=6&typen=0,1", "3&anzahl=6&typen=0,1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const SheetAddress a = readSheetAddress(c.address);
        EXPECT_EQ(sheetAddress(a.choices), c.written);
        EXPECT_EQ(sheetAddress(a.choices, true), c.classLink);
        EXPECT_EQ(a.errors.size(), c.errors);
        EXPECT_EQ(a.choices.separator, ",");
        // What was written reads back as the same choices.
        EXPECT_EQ(sheetAddress(readSheetAddress(sheetAddress(a.choices)).choices), c.written);
    }
    EXPECT_FALSE(readSheetAddress("").seedGiven);
    EXPECT_EQ(readSheetAddress("5&nr=3").exercise, 3);
    EXPECT_EQ(readSheetAddress("5&anzahl=2&nr=3").exercise, 2);
    // A level that lacks a chosen type is kept, and the sheet says so.
    const SheetAddress level = readSheetAddress("5&typen=3&stufe=1");
    EXPECT_EQ(level.choices.stufe, 1);
    EXPECT_TRUE(level.errors.empty());
    EXPECT_THROW(checkSheetChoices(level.choices), std::invalid_argument);
}

} // namespace
} // namespace strahlen
