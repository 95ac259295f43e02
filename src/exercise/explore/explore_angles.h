#pragma once

// Angles of the figure to drag, in degrees as its rays hold them.

#include "figure/geometry.h"

#include <cmath>
#include <numbers>

namespace strahlen::explore_angles {

inline constexpr double kDegree = std::numbers::pi / 180;

// Into (-180, 180].
inline double normalised(double degrees) {
    double d = std::fmod(degrees, 360);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

inline double degreesOf(Vec v) {
    return std::atan2(v.y, v.x) / kDegree;
}

} // namespace strahlen::explore_angles
