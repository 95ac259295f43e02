#pragma once

#include <cstdint>

namespace strahlen {

// A point of a figure: tenths of a length unit before fitting, window pixels after.
// x grows to the right and y downwards in both frames.
struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

} // namespace strahlen
