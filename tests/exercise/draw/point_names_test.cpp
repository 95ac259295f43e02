#include "exercise/draw/occupied_space.h"
#include "exercise/draw/point_names.h"
#include "exercise/draw/presentation.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_number.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strahlen {
namespace {

TEST(OccupiedSpace, FreeKeepsItsClearanceFromEdgesTextsAndMarks) {
    OccupiedSpace space({0, 0, 100, 100});
    space.fix({40, 40, 5, 5});     // a marker
    space.place({60, 10, 20, 13}); // a text
    const struct {
        PixelRect box;
        Clearance clearance;
        bool free;
    } cases[] = {
        {{0, 0, 10, 10}, {}, true},         // touching the edge is inside
        {{0, 0, 10, 10}, {2, 1, 1}, false}, // not two pixels in
        {{2, 2, 10, 10}, {2, 1, 1}, true},    {{95, 0, 10, 10}, {}, false}, // beyond the edge
        {{45, 40, 5, 5}, {0, 1, 0}, true},    // beside the marker, touching it
        {{45, 40, 5, 5}, {}, false},          // a pixel of room asked for
        {{44, 40, 5, 5}, {0, 1, 0}, false},   // over it
        {{40, 23, 18, 10}, {0, 2, 1}, true},  // two pixels from the text
        {{40, 23, 19, 10}, {0, 2, 1}, false}, // one
    };
    for (const auto& c : cases)
        EXPECT_EQ(space.free(c.box, c.clearance), c.free)
            << c.box.x << "," << c.box.y << " " << c.box.w << "x" << c.box.h;
}

TEST(OccupiedSpace, LinesRunThroughThePixelsCentres) {
    OccupiedSpace space({0, 0, 100, 100});
    space.line({centreOf(TPoint{0, 50}), centreOf(TPoint{99, 50})}); // row 50
    // Clear by more than the gap, a touch counting: the box reaches from its
    // first pixels to just past its last ones, so three free rows below it and
    // two above it.
    EXPECT_TRUE(space.clearOfLines({10, 37, 20, 10}, 2)); // rows 37..46
    EXPECT_FALSE(space.clearOfLines({10, 38, 20, 10}, 2));
    EXPECT_FALSE(space.clearOfLines({10, 52, 20, 10}, 2)); // rows 52..61
    EXPECT_TRUE(space.clearOfLines({10, 53, 20, 10}, 2));
    // Hidden: the line runs through pixels of the box.
    EXPECT_EQ(space.hidden({10, 40, 20, 10}), 0); // rows 40..49
    EXPECT_EQ(space.hidden({10, 41, 20, 10}), 1); // its last row
    EXPECT_EQ(space.hidden({10, 50, 20, 10}), 1); // its first
    EXPECT_EQ(space.hidden({10, 51, 20, 10}), 0);
    // Through a corner only does not count.
    space.line({centreOf(TPoint{0, 0}), centreOf(TPoint{20, 20})});
    EXPECT_EQ(space.hidden({10, 0, 11, 11}), 0); // its corner pixel's centre (10, 10)
    EXPECT_EQ(space.hidden({10, 0, 11, 12}), 1);
}

// The names of a scene as its front ends add them: the figure's lines and
// markers, its labels as texts.
std::vector<PlacedName> namesOf(const Scene& scene, const Solution& sol, DrawingSurface& measuring,
                                OccupiedSpace& space) {
    space.add(scene.calls);
    for (const SceneLabel& l : scene.labels)
        space.place(l.box);
    return placePointNames(scene.figure, sol, measuring, space);
}

// However crowded the figure, no name covers a text, a marker or another
// name, and every name stays inside the area: figures of every type fitted
// into boxes too small for their texts.
TEST(PointNames, CrowdedFiguresCoverNothingAndStayInside) {
    const FixedTextMetric metric;
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    const TaskSelection selection{auswahl(all), true};
    ProgramRandom random(31);
    int lineBound = 0;
    for (int n = 0; n < 300; ++n) {
        const auto figure = generateTask(selection, random);
        const Solution sol(*figure);
        RecordingSurface surface(metric);
        const PixelRect area{0, 0, 90 + n % 60, 70 + n % 40};
        const FitBox box{area.w - 40, area.h - 40};
        std::string loesung;
        const Scene scene = recordTask(*figure, {box, {}, {}}, {surface, ","}, loesung);
        OccupiedSpace space(area);
        const std::vector<PlacedName> names = namesOf(scene, sol, surface, space);
        ASSERT_EQ(names.size(), static_cast<std::size_t>(1 + figure->nbeam * figure->nfactor));
        EXPECT_EQ(names.back().name, "Z");
        std::vector<PixelRect> taken;
        for (const SceneLabel& l : scene.labels)
            taken.push_back(l.box);
        for (const PlacedName& name : names) {
            SCOPED_TRACE(name.name + " in figure " + std::to_string(n));
            const PixelRect& b = name.box;
            EXPECT_TRUE(b.x >= area.x && b.y >= area.y && b.x + b.w <= area.x + area.w &&
                        b.y + b.h <= area.y + area.h);
            for (const PixelRect& t : taken)
                EXPECT_FALSE(overlaps(b, t));
            for (const SurfaceOp& op : scene.calls) {
                const PixelRect marker{op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1};
                EXPECT_FALSE(op.kind == SurfaceOp::Kind::Rectangle && overlaps(b, marker));
            }
            taken.push_back(b);
            OccupiedSpace lines(area);
            lines.add(scene.calls);
            lineBound += !lines.clearOfLines(b, surface.lineWidth() + 1);
        }
    }
    // The crowding is real: some names found no place clear of the lines.
    EXPECT_GT(lineBound, 0);
}

} // namespace
} // namespace strahlen
