#pragma once

// The trace's JSON writing, for the lines of tasks that are not figure tasks.

#include "platform/recording_surface.h"

#include <string>

namespace strahlen {

std::string jsonQuoted(const std::string& s);
// The shortest text that reads back as the same double.
std::string jsonReal(double v);
// A point as [x, y].
std::string jsonPoint(TPoint p);
// One drawing call as the "ops" list writes it.
std::string jsonOp(const SurfaceOp& o);

} // namespace strahlen
