#pragma once

#include "exercise/draw/presentation.h"
#include "exercise/kinds/converse_task.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace strahlen {

// The fields of a converse task's trace line after "draws" and "type": its
// figure, the drawing calls in the window's drawing area, the solution line,
// the steps, the point names, and the kind's fields ("kind", "story",
// "given", "sought", for parallel "parallel"); with answers, "check" and
// "reasons". A letter that the task does not have is a cli::UsageError.
std::string
converseTraceFields(const ConverseTask& task, const char* kindName, const std::string& number,
                    const WindowSizes& window, DrawingSurface& measuring,
                    const std::string& separator,
                    const std::optional<std::vector<std::pair<char, std::string>>>& answers);

} // namespace strahlen
