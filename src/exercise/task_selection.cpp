#include "task_selection.h"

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
    if (result.anzahl == 0)
        append(kZweiterStrahlensatz);
    return result;
}

} // namespace strahlen
