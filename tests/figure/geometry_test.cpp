#include "figure/geometry.h"
#include "figure/segments.h"
#include "figure/ttriangle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace strahlen {
namespace {

// The clipping that keeps texts off the lines: the point names count a mere
// touch of the closed box; the worksheets only a stretch of the segment in it
// (their boxes shrunk to pixel centres first).
TEST(LabelClipping, SegmentAgainstTheBox) {
    const struct {
        Vec a, b;
        bool meets, stretch;
    } cases[] = {
        {{0, 5}, {20, 5}, true, true},      // straight through
        {{-5, -5}, {0, 0}, true, false},    // ends on a corner
        {{-5, 5}, {5, -5}, true, false},    // through a corner only
        {{0, 0}, {10, 0}, true, true},      // along an edge
        {{-5, -1}, {20, -1}, false, false}, // beside it, parallel
        {{-9, 5}, {-1, 5}, false, false},   // stops short of it
        {{3, 3}, {4, 4}, true, true},       // wholly inside
        {{-5, 12}, {12, -5}, true, true},   // cuts a corner off
    };
    for (const auto& c : cases) {
        const auto s = clipToBox(c.a, c.b, 0.0, 0.0, 10.0, 10.0);
        EXPECT_EQ(meetsBox(c.a, c.b, 0.0, 0.0, 10.0, 10.0), c.meets)
            << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
        EXPECT_EQ(s && s->t0 < s->t1, c.stretch)
            << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
    }
}

TEST(Centring, PutsTheMiddleOfTheBoundsOnTheMiddleOfTheArea) {
    const struct {
        PixelRect bounds, area;
        TPoint offset;
    } cases[] = {
        {{20, 20, 101, 51}, {20, 20, 101, 81}, {0, 15}},     // fills the width already
        {{20, 20, 100, 50}, {0, 0, 200, 100}, {30, 5}},      // even leftovers halve
        {{20, 20, 101, 51}, {0, 0, 200, 100}, {29, 4}},      // odd ones round up-left
        {{-40, 10, 30, 30}, {100, 200, 60, 60}, {155, 205}}, // anywhere on the surface
        {{20, 20, 50, 50}, {0, 0, 41, 41}, {-24, -24}},      // larger: rounds toward 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centringOffset(c.bounds, c.area), c.offset)
            << c.bounds.x << "," << c.bounds.w << " in " << c.area.x << "," << c.area.w;
        // Moved by the offset, as much of the area lies on either side, give
        // or take the odd pixel.
        const PixelRect moved{c.bounds.x + c.offset.x, c.bounds.y + c.offset.y, c.bounds.w,
                              c.bounds.h};
        const int left = moved.x - c.area.x, right = c.area.x + c.area.w - moved.x - moved.w;
        const int top = moved.y - c.area.y, bottom = c.area.y + c.area.h - moved.y - moved.h;
        EXPECT_LE(std::abs(right - left), 1) << left;
        EXPECT_LE(std::abs(bottom - top), 1) << top;
    }
}

// A figure of two rays with factors -1/2, 0, 1/3 and 1: a parallel beyond the
// centre, two on the near side.
TTriangle farSideFigure() {
    TTriangle t(60, nullptr);
    t.addbeam(48, 36);
    t.addfactor(1.0 / 3);
    t.addfactor(-0.5);
    char code = 'A';
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            t.lbl[r][c] = code++;
    return t;
}

TEST(Bounds, TheFittedFigureFillsItsBoxFromTwentyTwenty) {
    TTriangle t = farSideFigure();
    t.fitto(300, 200);
    const PixelRect b = t.bounds();
    EXPECT_EQ(b.x, 20);
    EXPECT_EQ(b.y, 20);
    // The points spread over W + 1 by H + 1 pixels; one direction is full.
    EXPECT_LE(b.w, 301);
    EXPECT_LE(b.h, 201);
    EXPECT_TRUE(b.w == 301 || b.h == 201) << b.w << " x " << b.h;
    // Every marker's point lies in them, those beyond the centre too.
    for (int k = 1; k <= t.nbeam; ++k)
        for (int j = 0; j <= t.nfactor; ++j) {
            const TPoint p = t.rayPoint(k, t.factor[j]);
            EXPECT_TRUE(p.x >= b.x && p.x < b.x + b.w && p.y >= b.y && p.y < b.y + b.h);
        }
}

TEST(SegmentWalk, RaysPieceByPieceThenTheParallelsSkippingTheCentresRow) {
    const TTriangle t = farSideFigure(); // factors -1/2, 0, 1/3, 1: the centre at 1
    ASSERT_EQ(t.zeroIndex(), 1);
    std::vector<std::string> walked;
    forEachSegment(t, [&](const FigureSegment& s) {
        const Segment& g = s.segment;
        EXPECT_EQ(codeOf(t, g), s.code);
        walked.push_back(g.kind == Segment::Kind::Ray
                             ? "r" + std::to_string(g.ray) + ":" + std::to_string(g.from) + "-" +
                                   std::to_string(g.to) + "=" + s.code
                             : "p" + std::to_string(g.parallel) + "/" + std::to_string(g.gap) +
                                   "=" + s.code);
    });
    // Codes by row and column: row r, column c holds 'A' + 5 (r - 1) + c - 1.
    // The parallel at -1/2 (index 0) takes row 1, those above the centre the
    // row of their index; the centre none. A parallel's column is 2 + gap.
    EXPECT_EQ(walked,
              (std::vector<std::string>{"r1:0-1=A", "r1:1-2=F", "r1:2-3=K", "r2:0-1=B", "r2:1-2=G",
                                        "r2:2-3=L", "p0/1=C", "p2/1=H", "p3/1=M"}));
    EXPECT_EQ(codeOf(t, Segment::rayPiece(1, 0, 2)), 0); // across the centre: no label
}

TEST(SegmentWalk, LabelsTakeARayPiecesOuterIndexFirst) {
    TTriangle t = farSideFigure();
    t.fitto(300, 200);
    const Segment ray = Segment::rayPiece(2, 1, 2), parallel = Segment::parallelPiece(0, 1);
    const auto [from, to] = segmentEnds(t, ray);
    EXPECT_EQ(from, t.pt[0]);
    EXPECT_EQ(to, t.rayPoint(2, 1.0 / 3));
    EXPECT_EQ(labelEnds(t, ray), std::pair(to, from));
    EXPECT_EQ(labelEnds(t, parallel), segmentEnds(t, parallel));
    EXPECT_EQ(segmentEnds(t, parallel), std::pair(t.rayPoint(1, -0.5), t.rayPoint(2, -0.5)));
    EXPECT_EQ(segmentLength(t, parallel), 18);
    EXPECT_EQ(segmentLength(t, Segment::rayPiece(1, 0, 1)), 30);
}

TEST(SegmentWalk, AFigureWithoutCentreIsRefused) {
    TTriangle t = farSideFigure();
    t.factor[1] = 0.25;
    EXPECT_THROW(t.zeroIndex(), std::invalid_argument);
}

} // namespace
} // namespace strahlen
