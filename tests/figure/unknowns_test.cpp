#include "figure/ttriangle.h"
#include "support/draws.h"

#include <gtest/gtest.h>

#include <map>

namespace strahlen {
namespace {

using testing::Draws;
using testing::Script;

int countM(const TTriangle& t) {
    int n = 0;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            n += t.lbl[r][c] == 'M';
    return n;
}

TEST(Aufgabe, NoUnknownsFillsEveryCellWithMAndDrawsNothing) {
    TTriangle t(10, nullptr);
    Script script(std::vector<std::int32_t>{});
    t.aufgabe(2, 2, 0, script.random());
    EXPECT_EQ(countM(t), 25);
    EXPECT_TRUE(script.taken().empty());
    t.aufgabe(0, 0, -3, script.random()); // nothing to place, so no block to check
    EXPECT_EQ(countM(t), 25);
}

TEST(Aufgabe, OneUnknownTakesExactlyTwoDrawsColumnFirst) {
    TTriangle t(10, nullptr);
    Script script(Draws{{2, 1}, {2, 0}});
    t.aufgabe(2, 2, 1, script.random());
    EXPECT_EQ(script.taken(), (Draws{{2, 1}, {2, 0}}));
    EXPECT_EQ(t.lbl[1][2], 'a'); // column 2 from the first draw, row 1 from the second
    EXPECT_EQ(countM(t), 24);
}

TEST(Aufgabe, RejectedAttemptUsesUpBothDraws) {
    TTriangle t(10, nullptr);
    // column 2 row 1: "a"; column 2 row 2: column 2 is used up; column 3 row 2: "b".
    const Draws draws{{3, 1}, {2, 0}, {3, 1}, {2, 1}, {3, 2}, {2, 1}};
    Script script(draws);
    t.aufgabe(2, 3, 2, script.random());
    EXPECT_EQ(script.taken(), draws);
    EXPECT_EQ(t.lbl[1][2], 'a');
    EXPECT_EQ(t.lbl[2][3], 'b');
    EXPECT_EQ(t.lbl[2][2], 'M');
    EXPECT_EQ(countM(t), 23);
}

TEST(Aufgabe, TakenCellIsRejectedToo) {
    TTriangle t(10, nullptr);
    // 3 x 3: "a" at (1,1); the same cell again is rejected; then (2,2).
    const Draws draws{{3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 1}, {3, 1}};
    Script script(draws);
    t.aufgabe(3, 3, 2, script.random());
    EXPECT_EQ(script.taken(), draws);
    EXPECT_EQ(t.lbl[1][1], 'a');
    EXPECT_EQ(t.lbl[2][2], 'b');
}

// The generator's requests: every one completes, and every row and column of the
// block keeps a known length.
struct Request {
    std::int32_t rows, cols, n;
};

class AufgabeGuarantees : public ::testing::TestWithParam<Request> {};

TEST_P(AufgabeGuarantees, HoldForManyStreams) {
    const Request q = GetParam();
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        ProgramRandom random(seed);
        TTriangle t(10, nullptr);
        t.aufgabe(q.rows, q.cols, q.n, random);
        std::map<char, int> letters;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c) {
                const char code = t.lbl[r][c];
                if (r > q.rows || c > q.cols)
                    ASSERT_EQ(code, 'M') << "outside the block at " << r << "," << c;
                else if (code != 'M')
                    ++letters[code];
            }
        ASSERT_EQ(static_cast<int>(letters.size()), q.n) << "seed " << seed;
        for (int i = 0; i < q.n; ++i)
            ASSERT_EQ(letters[static_cast<char>('a' + i)], 1) << "seed " << seed;
        for (int r = 1; r <= q.rows; ++r) {
            int known = 0;
            for (int c = 1; c <= q.cols; ++c)
                known += t.lbl[r][c] == 'M';
            ASSERT_GE(known, 1) << "row " << r << " seed " << seed;
        }
        for (int c = 1; c <= q.cols; ++c) {
            int known = 0;
            for (int r = 1; r <= q.rows; ++r)
                known += t.lbl[r][c] == 'M';
            ASSERT_GE(known, 1) << "column " << c << " seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratorRequests, AufgabeGuarantees,
                         ::testing::Values(Request{2, 2, 1}, Request{2, 3, 2}, Request{3, 3, 4},
                                           Request{2, 5, 4}),
                         [](const auto& info) {
                             const Request& q = info.param;
                             return std::to_string(q.rows) + "x" + std::to_string(q.cols) + "n" +
                                    std::to_string(q.n);
                         });

TEST(AufgabeGuard, BlockOutsideTheGridIsRefusedBeforeAnyDraw) {
    for (const Request q :
         {Request{1, 3, 1}, Request{3, 1, 1}, Request{6, 2, 1}, Request{2, 6, 1}}) {
        TTriangle t(10, nullptr);
        Script script(std::vector<std::int32_t>{});
        EXPECT_THROW(t.aufgabe(q.rows, q.cols, q.n, script.random()), std::invalid_argument)
            << q.rows << "x" << q.cols;
        EXPECT_TRUE(script.taken().empty());
    }
}

TEST(AufgabeGuard, DeadEndEndsInsteadOfDrawingForEver) {
    // 3 x 3 with six unknowns: four known cells can remain of which none may go.
    int deadEnds = 0, completed = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        ProgramRandom random(seed);
        TTriangle t(10, nullptr);
        try {
            t.aufgabe(3, 3, 6, random);
            ++completed;
        } catch (const std::logic_error&) {
            ++deadEnds;
        }
    }
    EXPECT_GT(deadEnds, 0);
    EXPECT_EQ(deadEnds + completed, 300);
    // More unknowns than the budgets allow at all always end there.
    TTriangle t(10, nullptr);
    ProgramRandom random(7);
    EXPECT_THROW(t.aufgabe(2, 2, 3, random), std::logic_error);
}

} // namespace
} // namespace strahlen
