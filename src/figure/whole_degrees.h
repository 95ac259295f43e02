#pragma once

#include <cstdint>

namespace strahlen {

// Cosine and sine of a turn by whole degrees, as the figure stores them.
struct CosSin {
    double C, S;
    friend bool operator==(const CosSin&, const CosSin&) = default;
};

// The angles the program turns by (0..359 for a task, 0..180 when a ray is
// placed) all lie within this range, and the table covers it.
inline constexpr std::int32_t kDegreeTableLimit = 360;

// From the table for 0 <= d <= kDegreeTableLimit, else from cosSinByFormula.
CosSin cosSinOfDegrees(std::int32_t d);

// The formula the table was made from: r = d * pi * (1/180), with d * pi formed
// first and r stored as a double, then cos r and sin r in extended precision,
// each stored. The platform's extended-precision cos and sin may differ in the
// last bit between machines; the table does not.
CosSin cosSinByFormula(std::int32_t d);

} // namespace strahlen
