#pragma once

#include <cstdint>
#include <string_view>

namespace strahlen {

// The units that word problems give and ask lengths in. None is the figure
// tasks' plain number.
enum class LengthUnit : std::int8_t { None, Mm, Cm, Dm, M, Km };

// "mm", "cm", "dm", "m", "km"; "" for None.
std::string_view unitName(LengthUnit u);
// The power of ten of one unit in metres: mm -3, cm -2, dm -1, m 0, km 3.
int unitExponent(LengthUnit u);
// The unit of a name as a pupil types it (case matters: "M" is no unit);
// None where the name is none of them.
LengthUnit unitOfName(std::string_view name);

} // namespace strahlen
