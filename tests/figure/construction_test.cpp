#include "figure/reals.h"
#include "figure/ttriangle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace strahlen {
namespace {

TEST(Rounding, HalvesGoToEven) {
    const struct {
        long double v;
        std::int32_t expected;
    } cases[] = {{2.5L, 2},
                 {3.5L, 4},
                 {-2.5L, -2},
                 {-3.5L, -4},
                 {0.5L, 0},
                 {-0.5L, 0},
                 {1.5L, 2},
                 {2.4999L, 2},
                 {2.5001L, 3},
                 {-2.5001L, -3},
                 {187.5L, 188},
                 {0.0L, 0},
                 {2147483647.0L, 2147483647},
                 {-2147483648.0L, -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.v), c.expected) << "round(" << static_cast<double>(c.v) << ")";
}

TEST(Rounding, OutOfRangeAndNanRaise) {
    EXPECT_THROW(roundHalfEven(2147483648.0L), std::range_error);
    EXPECT_THROW(roundHalfEven(2147483647.5L), std::range_error); // even neighbour is 2^31
    EXPECT_THROW(roundHalfEven(-2147483649.0L), std::range_error);
    EXPECT_THROW(roundHalfEven(std::numeric_limits<long double>::quiet_NaN()), std::range_error);
}

TEST(Create, OneRayAlongTheXAxisWithFactorsZeroAndOne) {
    const TTriangle t(40, nullptr);
    EXPECT_EQ(t.nbeam, 1);
    EXPECT_EQ(t.nfactor, 1);
    EXPECT_EQ(t.beam[1], 40);
    EXPECT_EQ(t.pt[0], (TPoint{0, 0}));
    EXPECT_EQ(t.pt[1], (TPoint{400, 0}));
    EXPECT_EQ(t.factor[0], 0.0);
    EXPECT_EQ(t.factor[1], 1.0);
    EXPECT_EQ(t.pos, (TPoint{0, 0}));
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(t.dist[k], 0);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(t.lbl[r][c], '\0');
    EXPECT_EQ(t.cv, nullptr);
}

struct AddbeamCase {
    const char* name;
    std::int32_t first, a, b;
    TPoint pt1, pt2;
};

class Addbeam : public ::testing::TestWithParam<AddbeamCase> {};

TEST_P(Addbeam, PlacesTheNewRayAlongTheAxisAndTurnsTheOldOne) {
    const AddbeamCase& c = GetParam();
    TTriangle t(c.first, nullptr);
    t.addbeam(c.a, c.b);
    EXPECT_EQ(t.nbeam, 2);
    EXPECT_EQ(t.beam[2], c.a);
    EXPECT_EQ(t.dist[1], c.b);
    EXPECT_EQ(t.pt[0], (TPoint{0, 0}));
    EXPECT_EQ(t.pt[1], c.pt1) << "(" << t.pt[1].x << ", " << t.pt[1].y << ")";
    EXPECT_EQ(t.pt[2], c.pt2) << "(" << t.pt[2].x << ", " << t.pt[2].y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Addbeam,
    ::testing::Values(
        // x is exactly 0: the pi/2 path without a division, d = 90.
        AddbeamCase{"RightAngle", 40, 30, 50, {0, -400}, {300, 0}},
        // x = 0.25, 10x = 2.5 rounds to 2 (halves away from zero would give (70, -1)).
        AddbeamCase{"HalfwayToEven", 10, 7, 12, {3, -100}, {70, 0}},
        // x = -2.5: arctan is negative and pi is added, d = 97.
        AddbeamCase{"Obtuse", 20, 20, 30, {-24, -199}, {200, 1}},
        AddbeamCase{"Equilateral", 100, 100, 100, {500, -866}, {1000, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Addbeam, ThirdRayIsPlacedFromTheAxis) {
    TTriangle t(60, nullptr);
    t.addbeam(72, 80);
    t.addbeam(60, 50);
    EXPECT_EQ(t.nbeam, 3);
    EXPECT_EQ(t.dist[1], 80);
    EXPECT_EQ(t.dist[2], 50);
    EXPECT_EQ(t.dist[3], 0);
    // The newest ray lies along the axis within half a degree.
    EXPECT_NEAR(t.pt[3].x, 600, 1);
    EXPECT_LE(std::abs(t.pt[3].y), 6);
    // Ray 2 now points above the axis, ray 1 further still.
    EXPECT_LT(t.pt[2].y, 0);
    EXPECT_LT(t.pt[1].y, t.pt[2].y);
}

TEST(Turn, RotatesCounterClockwiseAsSeenAboutThePivot) {
    const struct {
        std::int32_t d;
        TPoint expected;
    } cases[] = {{90, {0, -100}},  {-90, {0, 100}}, {45, {71, -71}},
                 {180, {-100, 0}}, {0, {100, 0}},   {360, {100, 0}}};
    for (const auto& c : cases) {
        TTriangle t(10, nullptr);
        t.turn(c.d);
        EXPECT_EQ(t.pt[1], c.expected) << "turn(" << c.d << ")";
        EXPECT_EQ(t.pt[0], (TPoint{0, 0})) << "turn(" << c.d << ")";
    }
}

TEST(Moveto, TranslatesAndMovesThePivot) {
    TTriangle t(10, nullptr);
    t.moveto(5, 7);
    EXPECT_EQ(t.pt[0], (TPoint{5, 7}));
    EXPECT_EQ(t.pt[1], (TPoint{105, 7}));
    EXPECT_EQ(t.pos, (TPoint{5, 7}));
    t.turn(90);
    EXPECT_EQ(t.pt[1], (TPoint{5, -93}));
    EXPECT_EQ(t.pt[0], (TPoint{5, 7}));
}

TEST(Addfactor, KeepsTheListAscendingAndMovesTheZeroUpForNegatives) {
    TTriangle t(10, nullptr);
    t.addfactor(0.5);
    ASSERT_EQ(t.nfactor, 2);
    EXPECT_EQ(t.factor[0], 0.0);
    EXPECT_EQ(t.factor[1], 0.5);
    EXPECT_EQ(t.factor[2], 1.0);
    t.addfactor(-0.5);
    ASSERT_EQ(t.nfactor, 3);
    EXPECT_EQ(t.factor[0], -0.5);
    EXPECT_EQ(t.factor[1], 0.0);
    EXPECT_EQ(t.factor[2], 0.5);
    EXPECT_EQ(t.factor[3], 1.0);
}

TEST(Addfactor, EqualValueGoesAfterTheExistingOne) {
    TTriangle t(10, nullptr);
    t.addfactor(1.0); // strict comparison: lands after the existing 1
    ASSERT_EQ(t.nfactor, 2);
    EXPECT_EQ(t.factor[1], 1.0);
    EXPECT_EQ(t.factor[2], 1.0);
}

} // namespace
} // namespace strahlen
