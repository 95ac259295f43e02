#pragma once

#include <cstdint>

namespace strahlen {

// Stored values are doubles; everything in between is computed in long double,
// the 64-bit significand of the x87 unit.
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kInvPi = 0.318309886183790671537767526745028724L;
inline constexpr long double kInv180 = 1.0L / 180.0L;

// Nearest signed 32-bit integer, a value exactly halfway going to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Raises std::range_error for NaN
// and for values outside the 32-bit range, as the arithmetic would fault there.
std::int32_t roundHalfEven(long double v);

} // namespace strahlen
