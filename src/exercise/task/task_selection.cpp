/*
 * Collects task types and then kinds into a list filled from slot 1, so anzahl is both the count
 * and the last used index; kinds beyond kMaxTaskTypes are dropped silently.
 */
#include "exercise/task/task_selection.h"

#include <algorithm>

namespace strahlen {

TaskTypes auswahl(const std::array<bool, kTaskTypeCount>& checked) {
    TaskTypes result;
    const auto append = [&](std::int32_t type) {
        ++result.anzahl;
        result.typen[result.anzahl] = type;
    };
    for (std::int32_t type = 0; type < kTaskTypeCount; ++type)
        if (checked[static_cast<std::size_t>(type)])
            append(type);
    // Keeps the list from ever being empty.
    if (result.anzahl == 0)
        append(kZweiterStrahlensatz);
    return result;
}

TaskTypes auswahl(const std::array<bool, kTaskTypeCount>& checked,
                  const std::vector<std::int32_t>& kinds) {
    std::vector<std::int32_t> sorted = kinds;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const bool anyFigure = std::find(checked.begin(), checked.end(), true) != checked.end();
    // Skips auswahl(checked) when only kinds are chosen, or its default type would slip in:
    // nothing checked with kinds {6, 5, 6} gives 5, 6.
    TaskTypes result = anyFigure || sorted.empty() ? auswahl(checked) : TaskTypes{};
    for (std::int32_t kind : sorted)
        if (result.anzahl < kMaxTaskTypes)
            result.typen[++result.anzahl] = kind;
    return result;
}

TaskTypes withKinds(const TaskTypes& types, const std::vector<std::int32_t>& kinds,
                    bool kindsOnly) {
    // Without kinds, kindsOnly has no effect; the order and duplicates of kinds are kept here.
    TaskTypes result = kindsOnly && !kinds.empty() ? TaskTypes{} : types;
    for (std::int32_t kind : kinds)
        if (result.anzahl < kMaxTaskTypes)
            result.typen[++result.anzahl] = kind;
    return result;
}

} // namespace strahlen
