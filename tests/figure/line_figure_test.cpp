#include "figure/line_figure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strahlen {
namespace {

// Two rays at 0° and 30°, a line through 4 and 6 units out, one parallel to
// it at twice the distance, one turned from it.
LineFigure twoRays() {
    LineFigure f;
    f.centre = {10, 20};
    f.rays = {{0, 12}, {30, 15}};
    f.lines = {{4, 6}, {8, 12}, {8, 12.5}};
    return f;
}

TEST(LineFigure, CutsAndPiecesFollowTheIntercepts) {
    const LineFigure f = twoRays();
    EXPECT_TRUE(f.parallel(0, 1));
    EXPECT_FALSE(f.parallel(0, 2));
    EXPECT_NEAR(f.turn(0, 1), 0, 1e-12);
    EXPECT_GT(std::fabs(f.turn(0, 2)), 1);
    // second theorem: the parallel's piece between the rays doubles too
    EXPECT_NEAR(*f.piece(1, 0, 1), 2 * *f.piece(0, 0, 1), 1e-9);
    const Vec end = f.rayEnd(1);
    EXPECT_NEAR(end.x, 10 + 15 * std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(end.y, 20 + 7.5, 1e-9); // 30° turns clockwise on the screen
}

TEST(LineFigure, AThirdRayIsCutWhereTheLineMeetsIt) {
    LineFigure f = twoRays();
    f.rays.push_back({15, 20});
    // parallels cut the middle ray in their own ratio; a line beyond the
    // centre cuts it at a negative distance
    EXPECT_NEAR(*f.cut(1, 2) / *f.cut(0, 2), 2, 1e-12);
    f.lines.push_back({-4, -6});
    EXPECT_NEAR(*f.cut(3, 2), -*f.cut(0, 2), 1e-12);
    // a line along the third ray's direction does not meet it
    LineFigure g;
    g.rays = {{0, 10}, {90, 10}, {135, 10}};
    g.lines = {{5, 5}};
    EXPECT_FALSE(g.cut(0, 2).has_value());
}

TEST(LineFigure, ParallelThroughKeepsTheRatio) {
    LineFigure f = twoRays();
    f.lines.push_back(parallelThrough(f, 2, 3));
    EXPECT_TRUE(f.parallel(2, 3));
    EXPECT_FALSE(f.parallel(0, 3));
    EXPECT_DOUBLE_EQ(f.lines[3].cut1 / f.lines[3].cut0, 12.5 / 8);
}

} // namespace
} // namespace strahlen
