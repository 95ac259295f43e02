#include "whole_degrees.h"

#include "reals.h"

#include <array>

namespace strahlen {

namespace {

// Made by strahlen-tables degrees from cosSinByFormula with the x87 unit's long
// double; a test checks it against the formula wherever that is the native type.
constexpr std::array<CosSin, kDegreeTableLimit + 1> kTable = {{
#include "whole_degrees_table.inc"
}};

} // namespace

CosSin cosSinByFormula(std::int32_t d) {
    const double r = static_cast<double>(Extended(d) * kPi * kInv180);
    return {static_cast<double>(cosine(r)), static_cast<double>(sine(r))};
}

CosSin cosSinOfDegrees(std::int32_t d) {
    if (d < 0 || d > kDegreeTableLimit)
        return cosSinByFormula(d);
    return kTable[static_cast<std::size_t>(d)];
}

} // namespace strahlen
