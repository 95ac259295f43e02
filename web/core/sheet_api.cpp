// The page's worksheet: the sheet's choices read from the address, its pages
// as SVG, its quiz and the class's task numbers, all from the core's sheet
// (src/exercise/sheet_layout.h). The page measures the texts in its fonts; it
// makes the quiz's PNG pictures from their SVG, since the core has no PNG
// encoder, and hands them back before it asks for the quiz.
#include "exercise/draw/sheet_figure.h"
#include "exercise/sheet/moodle_xml.h"
#include "exercise/sheet/sheet_address.h"
#include "exercise/sheet/sheet_layout.h"
#include "exercise/task/task_kinds.h"
#include "platform/svg_page_surface.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace strahlen;

EM_JS(int, strahlen_js_sheet_width, (const char* text, int length, int px, int bold),
      { return Module.measureSheetText(UTF8ToString(text, length), px, bold); });
EM_JS(int, strahlen_js_sheet_height, (int px), { return Module.sheetTextHeight(px); });

class PageFontMetric final : public PageTextMetric {
public:
    int advance(const std::string& text, const PageFont& font) const override {
        return strahlen_js_sheet_width(text.data(), static_cast<int>(text.size()), font.pixelSize,
                                       font.bold ? 1 : 0);
    }
};

// The figures' labels in the font that their SVG names.
class FigureMetric final : public TextMetric {
public:
    int width(const std::string& text) const override {
        return strahlen_js_sheet_width(text.data(), static_cast<int>(text.size()),
                                       SvgFont{}.pixelSize, 0);
    }
    int height(const std::string&) const override {
        return strahlen_js_sheet_height(SvgFont{}.pixelSize);
    }
};

struct Sheet {
    SheetAddress address;
    std::vector<std::vector<SheetExercise>> groups;
    std::vector<std::string> pages;
    std::vector<std::string> pngs; // group A's pictures, from the page
    std::string error;
    std::string text; // the last text handed out
};

Sheet& sheet() {
    static Sheet s;
    return s;
}

const char* handOut(std::string text) {
    sheet().text = std::move(text);
    return sheet().text.c_str();
}

} // namespace

extern "C" {

// Reads the address's keys (after "#blatt=" or "#klasse="); seedLow and
// seedHigh give the number where the address has none. Returns the number of
// messages about keys that were not taken (strahlen_sheet_errors).
EMSCRIPTEN_KEEPALIVE int strahlen_sheet_read(const char* address, std::uint32_t seedLow,
                                             std::uint32_t seedHigh) {
    Sheet& s = sheet();
    s.address = readSheetAddress(address);
    if (!s.address.seedGiven)
        s.address.choices.seed = (static_cast<std::uint64_t>(seedHigh) << 32) | seedLow;
    s.groups.clear();
    s.pages.clear();
    s.pngs.clear();
    return static_cast<int>(s.address.errors.size());
}

EMSCRIPTEN_KEEPALIVE const char* strahlen_sheet_errors() {
    std::string all;
    for (const std::string& e : sheet().address.errors)
        all += e + "\n";
    return handOut(all);
}

// The choices as read: "seed;count;types;bothSides;perPage;worked;groups;stufe;exercise".
EMSCRIPTEN_KEEPALIVE const char* strahlen_sheet_choices() {
    const SheetAddress& a = sheet().address;
    const SheetChoices& c = a.choices;
    std::string types;
    for (int i = 1; i <= c.selection.types.anzahl; ++i)
        types += (i > 1 ? "," : "") + std::to_string(c.selection.types.typen[i]);
    return handOut(std::to_string(c.seed) + ";" + std::to_string(c.count) + ";" + types + ";" +
                   (c.selection.bothSides ? "1" : "0") + ";" + std::to_string(c.perPage) + ";" +
                   (c.workedSteps ? "1" : "0") + ";" + std::to_string(c.groups) + ";" +
                   std::to_string(c.stufe) + ";" + std::to_string(a.exercise));
}

// The kinds of task beside the five figure types, as the sheet's choices
// offer them: "5\tBaum und Schatten\n6\t…".
EMSCRIPTEN_KEEPALIVE const char* strahlen_sheet_kinds() {
    std::string all;
    for (const TaskKind& k : taskKinds())
        all += std::to_string(k.type) + "\t" + k.title + "\n";
    return handOut(all);
}

// The address of the sheet (classLink 0) or of the class (1), without "#blatt=".
EMSCRIPTEN_KEEPALIVE const char* strahlen_sheet_address(int classLink) {
    return handOut(sheetAddress(sheet().address.choices, classLink != 0));
}

// Makes the exercises of every group and, with pages set, lays the sheet out.
// Returns the number of pages (0 without), or -1 with strahlen_sheet_error().
EMSCRIPTEN_KEEPALIVE int strahlen_sheet_make(int pages) {
    Sheet& s = sheet();
    s.error.clear();
    s.pages.clear();
    s.pngs.clear();
    try {
        SheetChoices choices = s.address.choices;
        if (!pages)
            choices.groups = 1; // the class practises group A's
        checkSheetChoices(choices);
        ProgramRandom random(choices.seed);
        s.groups = sheetExercises(choices, random);
        if (pages) {
            const PageFontMetric pageMetric;
            const FigureMetric figureMetric;
            SvgPageSurface surface(pageMetric, figureMetric);
            drawSheet(surface, choices, s.groups);
            s.pages = surface.pages();
        }
        return static_cast<int>(s.pages.size());
    } catch (const std::exception& e) {
        s.groups.clear();
        s.error = e.what();
        return -1;
    }
}

EMSCRIPTEN_KEEPALIVE const char* strahlen_sheet_error() {
    return sheet().error.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* strahlen_sheet_page(int i) {
    const Sheet& s = sheet();
    return i >= 0 && i < static_cast<int>(s.pages.size())
               ? s.pages[static_cast<std::size_t>(i)].c_str()
               : "";
}

// Group A's task numbers, one a line.
EMSCRIPTEN_KEEPALIVE const char* strahlen_sheet_numbers() {
    std::string all;
    if (!sheet().groups.empty())
        for (const SheetExercise& ex : sheet().groups[0])
            all += ex.number + "\n";
    return handOut(all);
}

// Exercise i's picture for the quiz as SVG, as strahlen-blatt --format svg draws it.
EMSCRIPTEN_KEEPALIVE const char* strahlen_sheet_picture(int i) {
    const Sheet& s = sheet();
    if (s.groups.empty() || i < 0 || i >= static_cast<int>(s.groups[0].size()))
        return "";
    const SheetExercise& ex = s.groups[0][static_cast<std::size_t>(i)];
    const FigureMetric metric;
    const std::string title = "Aufgabe " + std::to_string(i + 1) + " (" + ex.number + ")";
    const std::string& separator = s.address.choices.separator;
    return handOut(ex.task->pictureSvg(separator, title, metric, {}));
}

// The PNG of exercise i's picture, made by the page.
EMSCRIPTEN_KEEPALIVE void strahlen_sheet_set_png(int i, const char* bytes, int length) {
    Sheet& s = sheet();
    if (i < 0)
        return;
    if (s.pngs.size() <= static_cast<std::size_t>(i))
        s.pngs.resize(static_cast<std::size_t>(i) + 1);
    s.pngs[static_cast<std::size_t>(i)].assign(bytes, static_cast<std::size_t>(length));
}

// The quiz of group A, as strahlen-blatt --format moodle writes it.
EMSCRIPTEN_KEEPALIVE const char* strahlen_sheet_quiz() {
    Sheet& s = sheet();
    if (s.groups.empty())
        return handOut("");
    return handOut(moodleQuizXml(quizCategory(s.address.choices),
                                 quizQuestions(s.groups[0], s.address.choices.separator,
                                               [&](std::size_t i, const SheetExercise&) {
                                                   return i < s.pngs.size() ? s.pngs[i]
                                                                            : std::string();
                                               })));
}

} // extern "C"
