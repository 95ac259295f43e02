#pragma once

#include "figure/indexed_array.h"

#include <array>
#include <cstdint>
#include <vector>

namespace strahlen {

// The five task types, in the order of the dialog's check boxes.
enum TaskType : std::int32_t {
    kErsterStrahlensatz = 0,  // "1. Strahlensatz"
    kZweiterStrahlensatz = 1, // "2. Strahlensatz"
    kZweiStrahlenZweiPar = 2, // "2 Strahlen, 2 Parallelen"
    kZweiStrahlenDreiPar = 3, // "2 Strahlen, 3 Parallelen"
    kDreiStrahlenZweiPar = 4, // "3 Strahlen, 2 Parallelen"
};
inline constexpr int kTaskTypeCount = 5;

// The task types' names, by type, as the dialog, the statistics, the page and
// the worksheet tool's usage text show them.
inline constexpr const char* kTaskTypeNames[kTaskTypeCount] = {
    "1. Strahlensatz", "2. Strahlensatz", "2 Strahlen, 2 Parallelen", "2 Strahlen, 3 Parallelen",
    "3 Strahlen, 2 Parallelen"};

// Room for the five figure types and the kinds of task beside them (word
// problems and more, task_kinds.h), numbered from 5.
inline constexpr int kMaxTaskTypes = 16;

// The allowed task types typen[1..anzahl], ascending, each once.
struct TaskTypes {
    IndexedArray<std::int32_t, 1, kMaxTaskTypes> typen;
    std::int32_t anzahl = 0;
};

// What the generator needs of the dialog: the allowed types and whether
// parallels may lie beyond the centre.
struct TaskSelection {
    TaskTypes types;
    bool bothSides = true;
};

// The dialog's rule: the checked types in ascending order; none checked allows
// type 1 ("2. Strahlensatz") alone. checked is indexed by task type.
TaskTypes auswahl(const std::array<bool, kTaskTypeCount>& checked);
// The same with other kinds of task beside the figure types (their type
// numbers, 5 and up): the checked figure types, then the kinds, ascending,
// each once; with neither, type 1 alone.
TaskTypes auswahl(const std::array<bool, kTaskTypeCount>& checked,
                  const std::vector<std::int32_t>& kinds);
// A selection with kinds added after its types (the window's and the page's
// menu of word problems beside the dialog); with kindsOnly and a kind
// given, the kinds alone.
TaskTypes withKinds(const TaskTypes& types, const std::vector<std::int32_t>& kinds, bool kindsOnly);

} // namespace strahlen
