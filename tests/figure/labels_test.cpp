#include "figure/number_text.h"
#include "figure/ttriangle.h"
#include "platform/random_source.h"
#include "platform/recording_surface.h"

#include "support/locale.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace strahlen {
namespace {

TEST(NumberText, ThreeSignificantDigitsWithHalvesUp) {
    const struct {
        long double v;
        const char* text;
    } cases[] = {
        {45, "45"},
        {174, "174"},
        {65.0L / 3, "21,7"},
        {10.0L / 3, "3,33"},
        {350.0L / 3, "117"},
        {112.5L, "113"},
        {29.25L, "29,3"},
        {4.5L, "4,5"},
        {99.96L, "100"},
        {20, "20"},
        {0, "0"},
        {2.8L, "2,8"},
        {0.05L, "0,05"},
        {0.000123L, "0,000123"},
        {999, "999"},
        {1000, "1E3"},
        {999.6L, "1E3"},
        {12345, "1,23E4"},
        {0.0000250L, "2,5E-5"},
        {-4.5L, "-4,5"},
        {9.995L, "10"},
        {1.005L, "1,01"},
        {123456789, "1,23E8"},
        // Exact halves only with exact factors: (3/4 - 1/3) * 87 = 36.25 and
        // (3/4 - 1/6) * 174 = 101.5. Stored as doubles, 1/3 and 1/6 lie a hair
        // below their values, so the lengths lie a hair above the halves and go
        // up; a store that rounds them up would give 36,2 and 101.
        {(0.75L - static_cast<long double>(1.0 / 3)) * 87, "36,3"},
        {(0.75L - static_cast<long double>(1.0 / 6)) * 174, "102"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(c.v, ","), c.text) << static_cast<double>(c.v);
    EXPECT_EQ(numberText(21.666L, "."), "21.7");
}

// The digits come from our own arithmetic, not from printf, whose long double
// output Emscripten leaves out unless asked: these hold in every build.
TEST(NumberText, SignificantDigitsAreTheExactValueRoundedHalfToEven) {
    const struct {
        long double v;
        int count;
        const char* digits;
        int exponent;
    } cases[] = {
        {45, 18, "450000000000000000", 2},
        {0x1p-70L, 21, "847032947254300339068", -21},
        {0x1p100L, 21, "126765060022822940150", 31},
        {static_cast<long double>(1.0 / 3), 21, "333333333333333314830", 0},
        {0x1p-64L, 5, "54210", -19},
        // Exact halves go to the even neighbour, carries run through.
        {2.5L, 1, "2", 1},
        {3.5L, 1, "4", 1},
        {9.5L, 1, "1", 2},
        {0.125L, 2, "12", 0},
        {0.375L, 2, "38", 0},
        {1234567890123456785.0L, 18, "123456789012345678", 19},
        {1234567890123456775.0L, 18, "123456789012345678", 19},
        {9999999999999999995.0L, 18, "100000000000000000", 20},
        {18446744073709551615.0L, 20, "18446744073709551615", 20},
        {18446744073709551615.0L, 19, "1844674407370955162", 20},
    };
    for (const auto& c : cases) {
        const SignificantDigits d = significantDigits(c.v, c.count);
        EXPECT_EQ(d.digits, c.digits) << c.digits;
        EXPECT_EQ(d.exponent, c.exponent) << c.digits;
    }
    // Where the 18th digit decides at a half: 112.4999... with more nines than
    // 18 digits hold is 112.500000000000000, so "113"; with fewer, "112".
    EXPECT_EQ(numberText(112.5L - 0x1p-57L, ","), "113");
    EXPECT_EQ(numberText(112.5L - 0x1p-40L, ","), "112");
}

// Against glibc's printf, where long double is the x87 type that the native
// build computes in: random significands over a wide range of exponents, and
// integers of 19 digits that end in 5, each a tie at the 18th digit.
TEST(NumberText, SignificantDigitsAreWhatGlibcsPrintfWrites) {
#if LDBL_MANT_DIG == 64 && defined(__GLIBC__)
    ProgramRandom random(17);
    const auto bits64 = [&] {
        std::uint64_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 16) | static_cast<std::uint64_t>(random.draw(1 << 16));
        return v;
    };
    const auto expectPrintf = [](long double v, int count) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%.*Le", count - 1, v);
        std::string digits(1, buf[0]);
        const char* e = std::strchr(buf, 'e');
        if (count > 1)
            digits.append(static_cast<const char*>(buf) + 2, e);
        const SignificantDigits d = significantDigits(v, count);
        ASSERT_EQ(d.digits, digits) << buf;
        ASSERT_EQ(d.exponent, std::atoi(e + 1) + 1) << buf;
    };
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t sig = bits64() | std::uint64_t{1} << 63;
        const int exponent = i % 1000 == 0 ? random.draw(32000) - 16000 : random.draw(200) - 100;
        const long double v = std::ldexp(static_cast<long double>(sig), exponent - 63);
        expectPrintf(v, 18);
        expectPrintf(v, random.draw(30) + 1);
        const std::uint64_t tie =
            (bits64() % 1'700'000'000'000'000'000u + 100'000'000'000'000'000u) / 10 * 10 + 5;
        expectPrintf(static_cast<long double>(tie), 18);
    }
#else
    GTEST_SKIP() << "long double is not the x87 type of glibc here";
#endif
}

class Labels : public ::testing::Test {
protected:
    // Two rays from (100, 100): to (400, 100) and to (100, 400), factors 0, 1/3, 1.
    TTriangle figure(std::int32_t beam1, std::initializer_list<double> factors) {
        TTriangle t(beam1, &surface_);
        t.nbeam = 2;
        t.beam[2] = 40;
        t.dist[1] = 30;
        t.pt[0] = {100, 100};
        t.pt[1] = {400, 100};
        t.pt[2] = {100, 400};
        t.nfactor = static_cast<std::int32_t>(factors.size()) - 1;
        int j = 0;
        for (double f : factors)
            t.factor[j++] = f;
        t.separator.assign(1, ',');
        return t;
    }

    std::vector<std::string> texts() const { return testing::textsOf(surface_); }

    FixedTextMetric metric_;
    RecordingSurface surface_{metric_};
};

TEST_F(Labels, KnownLengthIsDrawnAndReturnsNothing) {
    TTriangle t = figure(60, {0, 1.0 / 3, 1});
    EXPECT_EQ(t.strahlabschnitt(1, 1, 'M'), "");
    EXPECT_EQ(texts(), std::vector<std::string>{"20"});
}

TEST_F(Labels, UnknownDrawsItsLetterAndReturnsItsPiece) {
    TTriangle t = figure(65, {0, 1.0 / 3, 1});
    EXPECT_EQ(t.strahlabschnitt(1, 1, 'a'), "a=21,7; ");
    EXPECT_EQ(t.parallelenabschnitt(2, 1, 'd'), "d=30; ");
    EXPECT_EQ(texts(), (std::vector<std::string>{"a", "d"}));
}

TEST_F(Labels, BlankDrawsNothingAndOtherCodesAreDrawnAsTheyStand) {
    TTriangle t = figure(60, {0, 1.0 / 3, 1});
    EXPECT_EQ(t.strahlabschnitt(1, 2, ' '), "");
    EXPECT_EQ(t.parallelenabschnitt(1, 1, ' '), "");
    EXPECT_TRUE(surface_.ops().empty());
    EXPECT_EQ(t.strahlabschnitt(1, 2, 'e'), ""); // not an unknown: drawn, no piece
    EXPECT_EQ(t.strahlabschnitt(1, 2, 'x'), "");
    EXPECT_EQ(texts(), (std::vector<std::string>{"e", "x"}));
}

TEST_F(Labels, FactorZeroHasNoParallel) {
    TTriangle t = figure(60, {0, 1.0 / 3, 1});
    for (char code : {'M', 'a', ' '})
        EXPECT_EQ(t.parallelenabschnitt(0, 1, code), "");
    EXPECT_TRUE(surface_.ops().empty());
}

TEST_F(Labels, NegativeFactorCountsByItsAbsoluteValue) {
    TTriangle t = figure(40, {-0.5, 0, 1});
    EXPECT_EQ(t.parallelenabschnitt(0, 1, 'M'), "");
    EXPECT_EQ(t.strahlabschnitt(1, 1, 'M'), "");
    EXPECT_EQ(texts(), (std::vector<std::string>{"15", "20"}));
}

TEST_F(Labels, LabelIsCentredOnTheSegmentMidpoint) {
    TTriangle t = figure(60, {0, 1.0 / 3, 1});
    t.strahlabschnitt(1, 2, 'M'); // from (400, 100) to (200, 100), text "40" 12 x 13
    ASSERT_EQ(surface_.ops().size(), 1u);
    EXPECT_EQ(surface_.ops()[0].x1, (400 + 200 - 12) / 2);
    EXPECT_EQ(surface_.ops()[0].y1, (100 + 100 - 13) / 2);
}

TEST_F(Labels, BeschrifteDividesTruncatingTowardZero) {
    TTriangle t(10, &surface_);
    t.beschrifte({100, 50}, {200, 80}, "45"); // 12 x 13
    t.beschrifte({0, 0}, {9, 10}, "45");      // 0 + 9 - 12 = -3: x is -1, not -2
    ASSERT_EQ(surface_.ops().size(), 2u);
    EXPECT_EQ(surface_.ops()[0].x1, 144);
    EXPECT_EQ(surface_.ops()[0].y1, 58);
    EXPECT_EQ(surface_.ops()[1].x1, -1);
    EXPECT_EQ(surface_.ops()[1].y1, -1); // 10 - 13 = -3 as well
}

// The window runs with the C library's locale set from the environment; the
// value of a shown number must not depend on it (a German locale once made
// "15,8" read as 15).
TEST(NumberText, ShownValueDoesNotFollowTheCLibrarysLocale) {
    if (!testing::localeInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const std::string saved = ::setlocale(LC_ALL, nullptr);
    ::setlocale(LC_ALL, "de_DE.UTF-8");
    const long double halves[] = {15.75L, 29.25L, 112.5L, 4.125L};
    const long double shown[] = {15.8L, 29.3L, 113.0L, 4.13L};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(shownNumber(halves[i]), shown[i]) << static_cast<double>(halves[i]);
    ::setlocale(LC_ALL, saved.c_str());
}

} // namespace
} // namespace strahlen
