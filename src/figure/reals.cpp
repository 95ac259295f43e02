#include "reals.h"

#include <cmath>
#include <stdexcept>

namespace strahlen {

std::int32_t roundHalfEven(long double v) {
    if (!(v >= -2147483648.5L && v <= 2147483647.5L))
        throw std::range_error("Ungültige Gleitkommaoperation");
    // x - floor(x) is exact, so the comparison with one half is too.
    const long double below = std::floor(v);
    const long double rest = v - below;
    long double r = below;
    if (rest > 0.5L)
        r = below + 1;
    else if (rest == 0.5L && std::fmod(below, 2.0L) != 0)
        r = below + 1;
    if (r > 2147483647.0L) // 2147483647.5 rounds to the even 2^31
        throw std::range_error("Ungültige Gleitkommaoperation");
    return static_cast<std::int32_t>(r);
}

} // namespace strahlen
