#pragma once

#include "soft_extended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace strahlen {

// The constants of the figure's arithmetic for the soft type: the x87 unit's
// nearest values to pi, 1/pi, 1/180 and 1.2.
inline constexpr SoftExtended kSoftPi = SoftExtended::fromBits(false, 0xc90fdaa22168c235ULL, -62);
inline constexpr SoftExtended kSoftInvPi =
    SoftExtended::fromBits(false, 0xa2f9836e4e44152aULL, -65);
inline constexpr SoftExtended kSoftInv180 =
    SoftExtended::fromBits(false, 0xb60b60b60b60b60bULL, -71);
inline constexpr SoftExtended kSoftOnePointTwo =
    SoftExtended::fromBits(false, 0x999999999999999aULL, -63);
inline constexpr SoftExtended kSoftOneMillionth =
    SoftExtended::fromBits(false, 0x8637bd05af6c69b6ULL, -83);

// Stored values are doubles; everything in between is computed with a 64-bit
// significand, the x87 unit's long double. Where long double is that type it is
// used as it is. Elsewhere (WebAssembly, where it is a 128-bit software float)
// SoftExtended rounds every result to 64 bits the same way, so that a task comes
// out the same on every machine. STRAHLEN_SOFT_EXTENDED forces the soft type,
// so that it can be checked against the native one.
#if LDBL_MANT_DIG == 64 && !defined(STRAHLEN_SOFT_EXTENDED)
using Extended = long double;
inline Extended squareRoot(Extended v) {
    return std::sqrt(v);
}
inline Extended magnitude(Extended v) {
    return std::fabs(v);
}
inline Extended arcTangent(Extended v) {
    return std::atan(v);
}
inline Extended cosine(Extended v) {
    return std::cos(v);
}
inline Extended sine(Extended v) {
    return std::sin(v);
}
inline Extended floorOf(Extended v) {
    return std::floor(v);
}
inline bool isNaN(Extended v) {
    return std::isnan(v);
}
inline Extended notANumber() {
    return std::nanl("");
}
// The constants, written bit for bit so that both types hold the same values.
inline constexpr Extended kPi = 0xc.90fdaa22168c235p-2L;
inline constexpr Extended kInvPi = 0xa.2f9836e4e44152ap-5L;
inline constexpr Extended kInv180 = 0xb.60b60b60b60b60bp-11L;
inline constexpr Extended kOnePointTwo = 0x9.99999999999999ap-3L;
inline constexpr Extended kOneMillionth = 0x8.637bd05af6c69b6p-23L;
inline bool isInfinite(Extended v) {
    return std::isinf(v);
}
inline long double asLongDouble(Extended v) {
    return v;
}
inline std::int64_t truncatedToInt64(Extended v) {
    return static_cast<std::int64_t>(v);
}
#else
using Extended = SoftExtended;
inline Extended squareRoot(const Extended& v) {
    return sqrt(v);
}
inline Extended magnitude(const Extended& v) {
    return fabs(v);
}
// The platform's own functions, rounded to 64 bits. They may differ from the
// x87 library's in the last bit; the figure only uses them where that cannot
// change a result (the angle of a new ray, rounded to whole degrees), or for
// angles that the table of whole degrees does not cover.
inline Extended arcTangent(const Extended& v) {
    return SoftExtended::fromLongDouble(std::atan(v.toLongDouble()));
}
inline Extended cosine(const Extended& v) {
    return SoftExtended::fromLongDouble(std::cos(v.toLongDouble()));
}
inline Extended sine(const Extended& v) {
    return SoftExtended::fromLongDouble(std::sin(v.toLongDouble()));
}
inline Extended floorOf(const Extended& v) {
    return floor(v);
}
inline bool isNaN(const Extended& v) {
    return v.isNaN();
}
inline Extended notANumber() {
    return SoftExtended::notANumber();
}
inline constexpr Extended kPi = kSoftPi;
inline constexpr Extended kInvPi = kSoftInvPi;
inline constexpr Extended kInv180 = kSoftInv180;
inline constexpr Extended kOnePointTwo = kSoftOnePointTwo;
inline constexpr Extended kOneMillionth = kSoftOneMillionth;
inline bool isInfinite(const Extended&) {
    return false; // the soft type raises instead of overflowing
}
inline long double asLongDouble(const Extended& v) {
    return v.toLongDouble();
}
inline std::int64_t truncatedToInt64(const Extended& v) {
    return static_cast<std::int64_t>(v.toLongDouble()); // exact, then cut toward zero
}
#endif

// 10^k by k multiplications by 10 or divisions by 10, each rounded: the same
// value in both types.
Extended powerOfTen(int k);

// Nearest signed 32-bit integer, a value exactly halfway going to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Raises std::range_error for NaN
// and for values outside the 32-bit range, as the arithmetic would fault there.
std::int32_t roundHalfEven(long double v);

} // namespace strahlen
