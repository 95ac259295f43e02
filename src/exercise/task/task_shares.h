#pragma once

#include "exercise/task/task_selection.h"
#include "platform/random_source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace strahlen {

// The type of each of count exercises: of k chosen types and kinds each
// count / k times, rounded down or up, which of them take one more and the
// order drawn from random (before any task is drawn), so that a sheet holds
// what its maker chose and not what the draws happened to give.
std::vector<std::int32_t> sharedTypes(const TaskTypes& types, int count, RandomSource& random);

// The types of a sheet's exercises at a level: checkEveryTypeOffered, then
// sharedTypes.
std::vector<std::int32_t> sheetTypes(const TaskSelection& selection, int stufe, int count,
                                     RandomSource& random);

// The selection with a single type, its side of the centre kept.
TaskSelection onlyType(const TaskSelection& selection, std::int32_t type);

// A type's or kind's name as menus show it: "1. Strahlensatz", "Lochkamera".
std::string typeTitle(std::int32_t type);

// Throws std::invalid_argument where the level offers one of the chosen types
// or kinds not, naming it and the levels that offer it: a sheet holds every
// choice or refuses.
void checkEveryTypeOffered(const TaskSelection& selection, int stufe);

} // namespace strahlen
