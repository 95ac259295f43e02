#include "exercise/task/task_shares.h"

#include "exercise/task/levels.h"
#include "exercise/task/task_kinds.h"

#include <stdexcept>
#include <utility>

namespace strahlen {

std::vector<std::int32_t> sharedTypes(const TaskTypes& types, int count, RandomSource& random) {
    const int k = types.anzahl;
    if (k < 1)
        throw std::invalid_argument("keine Aufgabentypen ausgewählt");
    // Which types take the remainder's extra one: the first of a shuffled
    // order.
    std::vector<std::int32_t> order;
    for (int i = 1; i <= k; ++i)
        order.push_back(types.typen[i]);
    const auto shuffle = [&random](std::vector<std::int32_t>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(random.draw(static_cast<int>(i)))]);
    };
    shuffle(order);
    std::vector<std::int32_t> out;
    out.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int n = 0; n < count; ++n)
        out.push_back(order[static_cast<std::size_t>(n % k)]);
    shuffle(out);
    return out;
}

std::vector<std::int32_t> sheetTypes(const TaskSelection& selection, int stufe, int count,
                                     RandomSource& random) {
    checkEveryTypeOffered(selection, stufe);
    return sharedTypes(selection.types, count, random);
}

TaskSelection onlyType(const TaskSelection& selection, std::int32_t type) {
    TaskSelection one = selection;
    one.types = TaskTypes{};
    one.types.typen[1] = type;
    one.types.anzahl = 1;
    return one;
}

std::string typeTitle(std::int32_t type) {
    if (const TaskKind* kind = kindOfType(type))
        return kind->title;
    if (type >= 0 && type < kTaskTypeCount)
        return kTaskTypeNames[type];
    return "Typ " + std::to_string(type);
}

void checkEveryTypeOffered(const TaskSelection& selection, int stufe) {
    if (stufe < 1 || stufe > kStufen)
        throw std::invalid_argument("keine Stufe " + std::to_string(stufe));
    for (int i = 1; i <= selection.types.anzahl; ++i) {
        const std::int32_t type = selection.types.typen[i];
        if (stufeOffers(stufe, type, selection.bothSides))
            continue;
        std::string levels;
        int offering = 0;
        for (int s = 1; s <= kStufen; ++s)
            if (stufeOffers(s, type, selection.bothSides))
                levels += std::string(offering++ ? " und " : "") + std::to_string(s);
        std::string text =
            "Stufe " + std::to_string(stufe) + " bietet „" + typeTitle(type) + "“ nicht an; ";
        text +=
            offering == 0
                ? std::string("keine Stufe bietet sie an")
                : (offering == 1 ? "es gibt sie in Stufe " : "es gibt sie in den Stufen ") + levels;
        if (offering > 0 && !selection.bothSides && stufeOffers(stufe, type, true))
            text +=
                " (mit Parallelen auf beiden Seiten auch in Stufe " + std::to_string(stufe) + ")";
        throw std::invalid_argument(text);
    }
}

} // namespace strahlen
