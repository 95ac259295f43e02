#pragma once

#include "platform/drawing_surface.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace strahlen {

// strahlen-trace: runs the task generator and the presentation pass and prints
// one JSON line per task. Returns the exit status: 0, or 2 for a bad argument or
// a draw list that cannot answer; on an error nothing goes to out.
int runTrace(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const TextMetric& metric);

} // namespace strahlen
