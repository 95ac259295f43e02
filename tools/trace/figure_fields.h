#pragma once

// The fields of a trace line of a task on the figure model, each written as
// ",\"name\":value" where it is a field of its own.

#include "exercise/solve/solver.h"
#include "exercise/task/task_kinds.h"

#include <string>
#include <utility>
#include <vector>

namespace strahlen::trace {

// The points of rays 0..nbeam: [[x, y], ...].
std::string points(const IndexedArray<TPoint, 0, 5>& pt, std::int32_t nbeam);
// The figure as built, before turning.
std::string built(const TTriangle& t);
// The steps with what each finds and uses, its rule and texts.
std::string steps(const Solution& sol, const std::string& separator);
// The point names of each ray by factor index.
std::string names(const Solution& sol);
// A kind's name, story, given and sought lengths.
std::string kindFields(const TaskKind& kind, const TaskRecipe& recipe, const Solution& sol,
                       const std::string& separator);
// The answers' verdicts and reasons; a letter the task lacks is a usage error.
std::string checks(const Solution& sol, const std::vector<std::pair<char, std::string>>& answers);
// The verdict on an Ansatz, with the letters known beside it.
std::string ansatzCheck(const Solution& sol, char letter, const std::string& ansatz,
                        const std::string& bekannt);
// Each unknown's range and the verdicts at its ends.
std::string ranges(const Solution& sol, const std::string& separator);

} // namespace strahlen::trace
