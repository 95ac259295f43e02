/*
 * Checks SoftExtended, a software floating-point type with a 64-bit significand, and the figure
 * code that computes with it. Fixed cases with known bit patterns run on every platform. The
 * AgainstX87 tests put the same operands through the soft type and the native long double and want
 * equal bits, so they are skipped where long double has another precision. The last test needs no
 * x87 type: it measures how close the angles of generated triangles come to a half degree.
 */
#include "figure/reals.h"
#include "figure/soft_extended.h"
#include "figure/ttriangle.h"
#include "figure/whole_degrees.h"
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace strahlen {
namespace {

// The checks against the x87 unit need it as the native long double.
constexpr bool kNativeIsX87 = LDBL_MANT_DIG == 64;

// Comparing these texts is stricter than ==, since the sign, significand and exponent must each
// agree, and a failure shows the exact bits.
std::string bits(const SoftExtended& v) {
    char buf[64];
    // The %llx conversion needs exactly unsigned long long, and std::uint64_t may be another type
    // of the same width.
    std::snprintf(buf, sizeof buf, "%s0x%016llxp%+d", v.isNegative() ? "-" : "",
                  static_cast<unsigned long long>(v.significand()), v.exponent());
    return buf;
}

// The number is sig * 2^exponent, and sig need not have its top bit set: value(5, -1) is 2.5 and
// must give the same bits as 10 / 4.
SoftExtended value(std::uint64_t sig, std::int32_t exponent, bool negative = false) {
    return SoftExtended::fromBits(negative, sig, exponent);
}

// Results that every platform must give, ties to even among them.
TEST(SoftExtended, RoundsTiesToEvenAndStaysExactWhereItCan) {
    const SoftExtended one = 1;
    const SoftExtended halfUlp = value(1, -64); // half a unit in the last place of 1
    // The products trace as follows: (2^32+1)^2 = 2^64 + 2^33 + 1, where 64 bits step by 2, so the
    // last 1 is a tie and falls to the even 0x8000000100000000. (2^32+1)(2^32+3) = 2^64 + 2^34 + 3
    // halves to a significand ending in 1.5, which goes up to the even 2.
    const struct {
        const char* name;
        SoftExtended got, expected;
    } cases[] = {
        {"1 + half ulp ties down to even", one + halfUlp, one},
        {"odd + half ulp ties up to even", value(0x8000000000000001ULL, -63) + halfUlp,
         value(0x8000000000000002ULL, -63)},
        {"just above a half rounds up", one + (halfUlp + value(1, -120)),
         value(0x8000000000000001ULL, -63)},
        {"1 - 2^-64 is exact", one - halfUlp, value(0xffffffffffffffffULL, -64)},
        {"(2^32+1)^2 ties to even",
         SoftExtended(std::int64_t{4294967297}) * SoftExtended(std::int64_t{4294967297}),
         value(0x8000000100000000ULL, 1)},
        {"(2^32+1)(2^32+3) ties up to even",
         SoftExtended(std::int64_t{4294967297}) * SoftExtended(std::int64_t{4294967299}),
         value(0x8000000200000002ULL, 1)},
        {"1/3", one / 3, value(0xaaaaaaaaaaaaaaabULL, -65)},
        {"2/3", SoftExtended(2) / 3, value(0xaaaaaaaaaaaaaaabULL, -64)},
        {"10/4 is exact", SoftExtended(10) / 4, value(5, -1)},
        {"sqrt 2", sqrt(SoftExtended(2)), value(0xb504f333f9de6484ULL, -63)},
        {"sqrt 49 is exact", sqrt(SoftExtended(49)), SoftExtended(7)},
        {"a - a is +0", SoftExtended(5) - SoftExtended(5), SoftExtended(0)},
        {"negation", -SoftExtended(3) * 2, SoftExtended(-6)},
        {"double 0.1 is taken exactly", SoftExtended(0.1), value(0x1999999999999aULL, -56)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bits(c.got), bits(c.expected)) << c.name;
}

TEST(SoftExtended, RoundsToDoublesAndIntegersHalvesToEven) {
    // The quotient is rounded twice, to 64 bits and then to 53. The eleven bits dropped the second
    // time are 0x2ab of 0x800, below a half, so the result matches the direct division.
    EXPECT_EQ(static_cast<double>(SoftExtended(1) / 3), 1.0 / 3.0);
    // Doubles step by 2 from 2^53 on: 2^53 + 1 falls to 2^53, while 2^53 + 3 rises to 2^53 + 4.
    EXPECT_EQ(static_cast<double>(value((1ULL << 53) + 1, 0)), 9007199254740992.0); // tie, even
    EXPECT_EQ(static_cast<double>(value((1ULL << 53) + 3, 0)), 9007199254740996.0); // tie, even
    EXPECT_EQ(static_cast<double>(value(1, -1075)), 0.0); // half the least subnormal
    EXPECT_EQ(static_cast<double>(value(3, -1076)), std::ldexp(1.0, -1074)); // above half
    // The least int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const struct {
        SoftExtended v;
        std::int32_t expected;
    } cases[] = {{SoftExtended(5) / 2, 2},
                 {SoftExtended(7) / 2, 4},
                 {SoftExtended(-5) / 2, -2},
                 {SoftExtended(1) / 2, 0},
                 {SoftExtended(2147483647), 2147483647},
                 {SoftExtended(-2147483647 - 1), -2147483647 - 1},
                 {value(1, -70), 0},
                 {SoftExtended(2.5001), 3}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.v), c.expected) << bits(c.v);
    // 2147483647.5 is a tie whose even neighbour is 2147483648, one beyond the range, so the check
    // must come after the rounding.
    EXPECT_THROW(roundHalfEven(SoftExtended(2147483647) + SoftExtended(0.5)), std::range_error);
    EXPECT_THROW(roundHalfEven(SoftExtended(std::int64_t{4294967296})), std::range_error);
    EXPECT_THROW(sqrt(SoftExtended(-1)), std::range_error);
    EXPECT_THROW(SoftExtended(1) / 0, std::range_error);
}

TEST(SoftExtended, ComparesLikeTheValuesItHolds) {
    // Must stay strictly ascending, since the loops take the order of the indices as the expected
    // order. 1 and 1 + 2^-63 differ only in the last bit.
    const SoftExtended values[] = {SoftExtended(-3),
                                   SoftExtended(-0.5),
                                   SoftExtended(0),
                                   value(1, -80),
                                   SoftExtended(0.5),
                                   SoftExtended(1),
                                   SoftExtended(1) + value(1, -63),
                                   SoftExtended(3)};
    for (std::size_t i = 0; i < std::size(values); ++i)
        for (std::size_t j = 0; j < std::size(values); ++j) {
            EXPECT_EQ(values[i] < values[j], i < j) << i << " " << j;
            EXPECT_EQ(values[i] == values[j], i == j) << i << " " << j;
        }
    EXPECT_EQ(-SoftExtended(0), SoftExtended(0));
}

// Random operands of every bit length, so that exact results, ties and
// cancellations all come up, against the x87 unit's own results.
class AgainstX87 : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running at all.
    void SetUp() override {
        if (!kNativeIsX87)
            GTEST_SKIP() << "long double is not the x87 type here";
    }

    SoftExtended operand(bool allowNegative = true) {
        const int length = random_.draw(64) + 1;
        std::uint64_t sig = 0;
        // Four draws of 16 bits fill the 64-bit significand.
        for (int i = 0; i < 4; ++i)
            sig = (sig << 16) | static_cast<std::uint64_t>(random_.draw(1 << 16));
        // A shift by 64 would be undefined, so the full length is left unmasked.
        if (length < 64)
            sig &= (std::uint64_t{1} << length) - 1;
        // Setting the top bit gives exactly the drawn length and rules out zero, which the
        // division in the tests depends on.
        sig |= std::uint64_t{1} << (length - 1);
        // Taking off the length keeps the size independent of it: magnitudes run from 2^-25 to
        // just below 2^23, near enough to each other for sums to overlap and cancel.
        const std::int32_t exponent = random_.draw(48) - 24 - length;
        const bool negative = allowNegative && random_.draw(2) == 1;
        return value(sig, exponent, negative);
    }

    // Checks the conversion in both directions. A failed ASSERT leaves only this helper, so the
    // caller's loop goes on.
    void expectSame(const SoftExtended& soft, long double native, const std::string& what) {
        ASSERT_EQ(bits(soft), bits(SoftExtended::fromLongDouble(native))) << what;
        ASSERT_EQ(soft.toLongDouble(), native) << what;
    }

    // The fixture is built anew for each test, so each one starts from this same seed.
    ProgramRandom random_{20260};
};

TEST_F(AgainstX87, EveryOperationRoundsAsTheX87UnitDoes) {
    for (int i = 0; i < 100000; ++i) {
        const SoftExtended a = operand();
        const SoftExtended b = operand();
        const long double x = a.toLongDouble();
        const long double y = b.toLongDouble();
        const std::string what = bits(a) + " and " + bits(b);
        expectSame(a + b, x + y, "sum of " + what);
        expectSame(a - b, x - y, "difference of " + what);
        expectSame(a * b, x * y, "product of " + what);
        expectSame(a / b, x / y, "quotient of " + what);
        // The absolute value is needed because sqrt throws for a negative operand.
        expectSame(sqrt(fabs(a)), std::sqrt(std::fabs(x)), "square root of " + bits(a));
        ASSERT_EQ(compare(a, b), (x < y) ? -1 : (x > y ? 1 : 0)) << what;
        ASSERT_EQ(static_cast<double>(a), static_cast<double>(x)) << bits(a);
        // Near-ties of the integer rounding: a whole number plus a small part.
        const SoftExtended near = SoftExtended(random_.draw(2001) - 1000) + value(1, -1) +
                                  (random_.draw(2) ? a * value(1, -70) : SoftExtended(0));
        // The added part is below 2^-47, so near is an exact tie or a hair beside one: 2.5 goes to
        // 2, but 2.5 and a sliver must go to 3.
        ASSERT_EQ(roundHalfEven(near), roundHalfEven(near.toLongDouble())) << bits(near);
    }
}

TEST_F(AgainstX87, DoublesAndLongDoublesConvertExactly) {
    for (int i = 0; i < 10000; ++i) {
        const SoftExtended a = operand();
        // Narrowed first, so that the value fits both wider types and neither conversion may
        // round.
        const double d = static_cast<double>(a.toLongDouble());
        expectSame(SoftExtended(d), static_cast<long double>(d), "double " + bits(a));
    }
}

TEST_F(AgainstX87, ConstantsAreTheX87Values) {
    EXPECT_EQ(kSoftPi.toLongDouble(), 3.141592653589793238462643383279502884L);
    EXPECT_EQ(kSoftInvPi.toLongDouble(), 0.318309886183790671537767526745028724L);
    EXPECT_EQ(kSoftInv180.toLongDouble(), 1.0L / 180.0L);
    // The L suffix matters: a plain 1.2 would be rounded to a double first and miss the last bits.
    EXPECT_EQ(kSoftOnePointTwo.toLongDouble(), 1.2L);
    EXPECT_EQ(kSoftOneMillionth.toLongDouble(), 1e-6L);
}

// The tolerances of answer checking rest on these: exact as far as 10^27 fits
// 64 bits, and beyond that the soft type's steps round as the x87 unit's do.
TEST_F(AgainstX87, PowersOfTenAreExactAndTheSameInBothTypes) {
    // This product stays exact through 10^27 = 2^27 * 5^27, since 5^27 takes 63 bits; 5^28 would
    // take 66.
    long double exact = 1;
    for (int k = 0; k <= 27; ++k, exact *= 10)
        EXPECT_EQ(asLongDouble(powerOfTen(k)), exact) << "10^" << k;
    // At most one of the inner loops runs for a given k. The steps are single ones because each
    // rounds: dividing once by 10^30 could end in another last bit than thirty divisions by 10.
    for (int k = -40; k <= 40; ++k) {
        SoftExtended soft(1);
        for (int i = 0; i < k; ++i)
            soft = soft * SoftExtended(10);
        for (int i = 0; i > k; --i)
            soft = soft / SoftExtended(10);
        EXPECT_EQ(soft.toLongDouble(), asLongDouble(powerOfTen(k))) << "10^" << k;
    }
}

TEST_F(AgainstX87, TableOfWholeDegreesIsTheFormula) {
    for (std::int32_t d = 0; d <= kDegreeTableLimit; ++d) {
        const CosSin formula = cosSinByFormula(d);
        const CosSin table = cosSinOfDegrees(d);
        char line[96];
        // %a writes a double in hexadecimal without loss, so the message holds a line that can go
        // into the table as it is.
        std::snprintf(line, sizeof line, "{%a, %a}, // %d", formula.C, formula.S, d);
        EXPECT_EQ(table, formula) << "table line should read " << line;
    }
}

// addbeam rounds the new ray's angle to whole degrees from the platform's
// arctangent, which may differ between machines in its last bit. Every angle
// the generator can build (ray lengths and distances 10..29 times 2..6, a
// proper triangle) keeps far enough from a half degree that no such bit can
// change the whole degree.
TEST(AddbeamAngle, EveryGeneratedTriangleLiesFarFromAHalfDegree) {
    // Starts above 0.5, the largest distance possible, so the first triangle replaces it.
    double closest = 1;
    std::string where;
    for (std::int32_t q = 2; q <= 6; ++q)
        for (std::int32_t c = 10; c <= 29; ++c)
            for (std::int32_t a = 10; a <= 29; ++a)
                for (std::int32_t b = 10; b <= 29; ++b) {
                    // The strict comparisons also drop flat triangles, such as 10, 10, 20.
                    if (!(b < a + c && a < b + c && c < a + b))
                        continue;
                    const double degrees =
                        static_cast<double>(newRayDegrees(newRayEnd(c * q, a * q, b * q)));
                    // Distance of the fraction from one half: 59.75 gives 0.25, and a whole degree
                    // gives 0.5.
                    const double offHalf = std::fabs(degrees - std::floor(degrees) - 0.5);
                    if (offHalf < closest) {
                        closest = offHalf;
                        where = std::to_string(c * q) + ", " + std::to_string(a * q) + ", " +
                                std::to_string(b * q);
                    }
                }
    // A last-bit difference is about 1e-16 degrees here.
    EXPECT_GT(closest, 1e-9) << "triangle " << where;
    // Printed on success too, so the remaining margin can be seen when the ranges change.
    std::printf("closest to a half degree: %.3g degrees off, triangle %s\n", closest,
                where.c_str());
}

} // namespace
} // namespace strahlen
