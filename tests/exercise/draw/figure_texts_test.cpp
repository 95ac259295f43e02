// No two texts of a figure run into each other where the page and the
// window's practice mode draw it: the lengths, the points' names, a word
// problem's story and the line figure's names, for tasks of every type and
// kind, in the areas that the page lays out at 1024 x 768, 1280 x 800 and on
// a phone of 360 x 740, and in the window's practice mode on such screens.
#include "exercise/draw/practice_drawing.h"
#include "exercise/task/task.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_number.h"
#include "platform/random_source.h"
#include "platform/recording_surface.h"
#include "support/page_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strahlen {
namespace {

using Kind = SurfaceOp::Kind;

// Where a drawing shows it: the mode, the drawing area and the font it is
// measured in.
struct Screen {
    const char* name;
    ShowMode mode;
    std::int32_t width, height;
    bool hint; // the first step's hint highlighted (the page draws as practice then)
};

// The page's drawing areas at the three viewports (the practice beside the
// figure, below it on the phone), and the window's in practice mode on
// screens of 1024 x 768 and 1280 x 800 with the pane beside it, and a small
// window of a phone's width.
constexpr Screen kScreens[] = {
    {"page at 360 x 740", ShowMode::Page, 360, 444, false},
    {"page at 360 x 740 with a hint", ShowMode::Page, 360, 444, true},
    {"page at 1024 x 768", ShowMode::Page, 619, 629, false},
    {"page at 1280 x 800", ShowMode::Page, 875, 713, false},
    {"window at 1024 x 768", ShowMode::Practice, 734, 678, false},
    {"window at 1280 x 800", ShowMode::Practice, 990, 710, false},
    {"window of 360 x 500", ShowMode::Practice, 360, 500, true},
};

std::string quoted(const SurfaceOp& text) {
    std::string out = "\"";
    out.append(text.text, 0, 24);
    return out += '"';
}

// Every pair of texts whose boxes overlap, and every text that leaves the
// width by height area.
std::vector<std::string> misplacedTexts(const std::vector<SurfaceOp>& ops, std::int32_t width,
                                        std::int32_t height) {
    std::vector<const SurfaceOp*> texts;
    for (const SurfaceOp& op : ops)
        if (op.kind == Kind::Text)
            texts.push_back(&op);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const SurfaceOp& a = *texts[i];
        if (a.x1 < 0 || a.y1 < 0 || a.x1 + a.w > width || a.y1 + a.h > height)
            out.push_back(quoted(a) + " outside");
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const SurfaceOp& b = *texts[j];
            if (overlaps({a.x1, a.y1, a.w, a.h}, {b.x1, b.y1, b.w, b.h}))
                out.push_back(quoted(a) + " and " + quoted(b));
        }
    }
    return out;
}

std::vector<std::int32_t> everyTypeAndKind() {
    std::vector<std::int32_t> types = {0, 1, 2, 3, 4};
    for (const TaskKind& k : taskKinds())
        types.push_back(k.type);
    return types;
}

TEST(FigureTexts, NeverRunIntoEachOtherOnThePageOrInPractice) {
    const testing::PageFontMetric pageFont;
    const FixedTextMetric windowFont; // about the window's 11 pixels
    std::vector<std::string> found;
    for (const std::int32_t type : everyTypeAndKind()) {
        TaskSelection only;
        only.types.typen[1] = type;
        only.types.anzahl = 1;
        ProgramRandom random(static_cast<std::uint64_t>(type) + 1);
        for (int n = 0; n < 600; ++n) {
            GeneratorTrace made;
            generateTask(only, random, &made);
            const std::unique_ptr<Task> task = makeTask(made.recipe);
            PracticeView hint;
            if (!task->solution().steps().empty())
                hint = hintView(task->solution().steps().front());
            for (const Screen& screen : kScreens) {
                RecordingSurface surface(screen.mode == ShowMode::Page
                                             ? static_cast<const TextMetric&>(pageFont)
                                             : windowFont);
                const ShowRequest request{screen.mode, screen.width, screen.height,
                                          WindowSizes{screen.width, screen.height, 0},
                                          screen.hint ? hint : PracticeView{}};
                present(*task, request, {surface, ","});
                for (const std::string& m :
                     misplacedTexts(surface.ops(), screen.width, screen.height))
                    found.push_back(taskNumber(made.recipe) + " (type " + std::to_string(type) +
                                    ") " + screen.name + ": " + m);
            }
        }
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

} // namespace
} // namespace strahlen
