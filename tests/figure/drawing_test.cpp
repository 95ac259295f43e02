/*
 * Checks how a TTriangle is scaled into a box and which drawing operations it records, in which
 * order. The helpers write points and factors straight into a figure and build the expected
 * SurfaceOp values; the drawing tests let the figure draw on a RecordingSurface and read the
 * recorded list back. The fitto and rayPoint tests draw nothing, so they pass a null surface and
 * look at points instead.
 */
#include "figure/ttriangle.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

namespace strahlen {
namespace {

using Kind = SurfaceOp::Kind;

// A figure with the given points and factors, as if already built and turned.
TTriangle figure(std::initializer_list<TPoint> points, std::initializer_list<double> factors,
                 DrawingSurface* cv) {
    TTriangle t(10, cv);
    // nbeam is the index of the last ray, not the number of points, because pt[0] holds the
    // centre: three points give nbeam 2.
    t.nbeam = static_cast<std::int32_t>(points.size()) - 1;
    int k = 0;
    for (TPoint p : points)
        t.pt[k++] = p;
    t.nfactor = static_cast<std::int32_t>(factors.size()) - 1;
    int j = 0;
    for (double f : factors)
        t.factor[j++] = f;
    return t;
}

SurfaceOp rect(int x1, int y1, int x2, int y2) {
    SurfaceOp op;
    op.kind = Kind::Rectangle;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

SurfaceOp line(std::vector<TPoint> points) {
    SurfaceOp op;
    op.kind = Kind::Polyline;
    op.points = std::move(points);
    return op;
}

SurfaceOp marker(TPoint p) {
    // The second corner lies one past the last pixel, so -2 and +3 give five pixels with p in the
    // middle: x = 120 covers 118 to 122.
    return rect(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
}

TEST(Fitto, LimitingDirectionSpansItsSideAndHalvesRoundToEven) {
    TTriangle t = figure({{0, 0}, {1000, 0}, {500, 800}}, {0, 0.5, 1}, nullptr);
    t.fitto(500, 300); // sx = 0.5, sy = 0.375: s = 0.375, and 187.5 rounds to 188
    EXPECT_EQ(t.pt[0], (TPoint{20, 20}));
    EXPECT_EQ(t.pt[1], (TPoint{395, 20}));
    EXPECT_EQ(t.pt[2], (TPoint{208, 320}));
    EXPECT_EQ(t.pos, (TPoint{0, 0}));
}

TEST(Fitto, FarSideParallelWidensTheBox) {
    // The points at -0.5, (-500, 0) and (-250, -400), make the box -500..1000 by
    // -400..800; with 1500 x 1200 the scale is exactly 1.
    TTriangle t = figure({{0, 0}, {1000, 0}, {500, 800}}, {-0.5, 0, 1}, nullptr);
    t.fitto(1500, 1200);
    // The centre moves to (20 + 500, 20 + 400), because the least corner of the box, not the
    // centre, lands on (20, 20).
    EXPECT_EQ(t.pt[0], (TPoint{520, 420}));
    EXPECT_EQ(t.pt[1], (TPoint{1520, 420}));
    EXPECT_EQ(t.pt[2], (TPoint{1020, 1220}));
}

TEST(Fitto, ZeroOrNegativeBoxCollapsesOrMirrorsThroughTheCorner) {
    TTriangle zero = figure({{0, 0}, {1000, 0}, {500, 800}}, {0, 0.5, 1}, nullptr);
    zero.fitto(0, 300);
    for (int k = 0; k <= 2; ++k)
        EXPECT_EQ(zero.pt[k], (TPoint{20, 20}));

    TTriangle negative = figure({{0, 0}, {1000, 0}, {500, 800}}, {0, 0.5, 1}, nullptr);
    negative.fitto(-100, 300); // s = -0.1
    EXPECT_EQ(negative.pt[0], (TPoint{20, 20}));
    // 1000 * -0.1 + 20 = -80: the negative scale wins as the smaller of the two and turns the
    // figure about (20, 20).
    EXPECT_EQ(negative.pt[1], (TPoint{-80, 20}));
    EXPECT_EQ(negative.pt[2], (TPoint{-30, -60}));
}

TEST(Fitto, FlatFigureRaisesInsteadOfDividingByZero) {
    TTriangle t = figure({{0, 0}, {1000, 0}, {500, 0}}, {0, 0.5, 1}, nullptr);
    EXPECT_THROW(t.fitto(500, 300), std::domain_error);
}

TEST(Strahlen, RayOvershootsToOnePointTwoAndStartsBeyondTheCentreForNegativeFactors) {
    FixedTextMetric metric;
    RecordingSurface s(metric);
    TTriangle t = figure({{100, 100}, {200, 100}}, {0, 1}, &s);
    t.strahlen();
    TTriangle far = figure({{100, 100}, {200, 100}}, {-0.5, 0, 1}, &s);
    far.strahlen();
    // Both figures draw on one surface, so the list holds their rays in turn. The outer end is 100
    // + 1.2 * 100 = 220; with the factor -0.5 the start is 100 - 0.6 * 100 = 40, again 1.2 times
    // the factor.
    EXPECT_EQ(s.ops(),
              (std::vector{line({{220, 100}, {100, 100}}), line({{220, 100}, {40, 100}})}));
}

TEST(Parallelen, EachNonZeroFactorDrawsItsLineItsMarkersAndTheCentre) {
    FixedTextMetric metric;
    RecordingSurface s(metric);
    TTriangle t = figure({{100, 100}, {400, 100}, {100, 400}}, {-1.0 / 3, 0, 1}, &s);
    t.parallelen();
    const TPoint c{100, 100};
    EXPECT_EQ(s.ops(), (std::vector{line({{0, 100}, {100, 0}}), marker({0, 100}), marker({100, 0}),
                                    marker(c), line({{400, 100}, {100, 400}}), marker({400, 100}),
                                    marker({100, 400}), marker(c)}));
}

TEST(Show, RaysComeBeforeTheParallels) {
    FixedTextMetric metric;
    RecordingSurface s(metric);
    TTriangle t = figure({{100, 100}, {200, 100}, {100, 200}, {0, 200}}, {0, 0.5, 1}, &s);
    t.show();
    const auto& ops = s.ops();
    // Three rays, then one line, three markers and the centre for each of the two non-zero
    // factors: 13. ASSERT ends the test on a mismatch, since the lines below index into the list.
    ASSERT_EQ(ops.size(), 3u + 2 * (1 + 3 + 1));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ops[static_cast<std::size_t>(i)].points.size(), 2u) << "ray " << i + 1;
    EXPECT_EQ(ops[3].points, (std::vector<TPoint>{{150, 100}, {100, 150}, {50, 150}}));
}

TEST(Punkt, FiveByFiveSquareCentredOnThePoint) {
    FixedTextMetric metric;
    RecordingSurface s(metric);
    TTriangle t(10, &s);
    t.punkt({120, 70});
    EXPECT_EQ(s.ops(), std::vector{rect(118, 68, 123, 73)});
}

TEST(RayPoint, RoundsProductPlusCentreHalvesToEven) {
    // With the centre at the origin the result is the rounded product alone.
    TTriangle t = figure({{0, 0}, {5, -5}, {3, 7}}, {0, 1}, nullptr);
    EXPECT_EQ(t.rayPoint(1, 0.5), (TPoint{2, -2})); // 2.5 -> 2, -2.5 -> -2
    EXPECT_EQ(t.rayPoint(2, 0.5), (TPoint{2, 4}));  // 1.5 -> 2, 3.5 -> 4
    EXPECT_EQ(t.rayPoint(2, -1.0), (TPoint{-3, -7}));
    EXPECT_EQ(t.rayPoint(2, 0.0), (TPoint{0, 0}));
}

} // namespace
} // namespace strahlen
