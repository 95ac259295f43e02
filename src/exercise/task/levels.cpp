#include "exercise/task/levels.h"

#include "exercise/task/task_kinds.h"

#include <stdexcept>
#include <string>

namespace strahlen {

namespace {

// By sides (one, both), level and type, in the order of the dialog's check
// boxes. Four unknowns take four steps at the least: types 3 and 4 never fit
// Stufe 1 or 2. With parallels on both sides, about one task in two of type 1
// and one in six of type 2 fits Stufe 1; with all of them between the centre
// and the ends, neither ever does (a piece from the centre is always summed or
// found by x : (x + s)).
constexpr bool kOffers[2][kStufen][kTaskTypeCount] = {
    {
        {true, false, false, false, false},
        {true, true, true, false, false},
        {true, true, true, true, true},
    },
    {
        {true, true, true, false, false},
        {true, true, true, false, false},
        {true, true, true, true, true},
    },
};

bool whole(const Fraction& f) {
    return f.den == 1;
}

bool fitsStufe1(const Solution& sol) {
    if (sol.decimalLabels() != 0 || sol.steps().size() != sol.unknowns().size())
        return false;
    for (const Step& st : sol.steps()) {
        if (st.kind != StepKind::Proportion || sol.letterOf(st.finds) == 0)
            return false;
        for (int u = 0; u < st.nuses; ++u)
            if (!sol.shown(st.uses[u]))
                return false;
    }
    // Whole, and what the step gives from the shown numbers is the length itself.
    for (const Solution::Unknown& u : sol.unknowns()) {
        const Fraction exact = sol.exactFraction(u.segment);
        if (!whole(exact) || u.worked != exact.value())
            return false;
    }
    return true;
}

bool fitsStufe2(const Solution& sol) {
    if (sol.decimalLabels() != 0 || sol.steps().size() > 3)
        return false;
    for (const Step& st : sol.steps())
        if (st.kind == StepKind::PartOfWhole)
            return false;
    return true;
}

} // namespace

bool stufeOffers(int stufe, std::int32_t type, bool bothSides) {
    if (isKind(type)) // the other kinds belong to every task
        return stufe == kStufen;
    if (stufe < 1 || stufe > kStufen || type < 0 || type >= kTaskTypeCount)
        return false;
    return kOffers[bothSides ? 1 : 0][stufe - 1][type];
}

int fittingStufe(const Solution& solution) {
    if (fitsStufe1(solution))
        return 1;
    return fitsStufe2(solution) ? 2 : 3;
}

int stufeOf(const Solution& solution, std::int32_t type, bool bothSides) {
    int stufe = fittingStufe(solution);
    while (!stufeOffers(stufe, type, bothSides))
        ++stufe;
    return stufe;
}

TaskTypes offeredTypes(const TaskSelection& selection, int stufe) {
    const TaskTypes& types = selection.types;
    TaskTypes offered;
    for (std::int32_t i = 1; i <= types.anzahl; ++i)
        if (stufeOffers(stufe, types.typen[i], selection.bothSides))
            offered.typen[++offered.anzahl] = types.typen[i];
    return offered;
}

std::string stufeText(int stufe, bool bothSides) {
    std::string offered;
    int count = 0;
    for (std::int32_t type = 0; type < kTaskTypeCount; ++type)
        if (stufeOffers(stufe, type, bothSides)) {
            offered += (count++ ? ", " : "") + std::string(kTaskTypeNames[type]);
        }
    const std::string head = "Stufe " + std::to_string(stufe) + ": ";
    return head + (count == kTaskTypeCount ? "alle Aufgabentypen" : offered);
}

void checkStufe(const TaskSelection& selection, int stufe) {
    if (stufe < 1 || stufe > kStufen)
        throw std::invalid_argument("keine Stufe " + std::to_string(stufe));
    if (offeredTypes(selection, stufe).anzahl == 0)
        throw std::invalid_argument("Stufe " + std::to_string(stufe) +
                                    " bietet keinen der gewählten Aufgabentypen");
}

std::unique_ptr<TTriangle> generateTaskAt(const TaskSelection& selection, int stufe,
                                          RandomSource& random, GeneratorTrace* trace,
                                          const std::function<void()>& beforeEach,
                                          std::int64_t* drawn) {
    checkStufe(selection, stufe);
    GeneratorTrace local;
    GeneratorTrace& t = trace != nullptr ? *trace : local;
    for (std::int64_t n = 1;; ++n) {
        if (beforeEach)
            beforeEach();
        auto figure = generateTask(selection, random, &t);
        // Stufe 3 keeps every task: no solution needed. Other kinds belong
        // to Stufe 3 alone; some have no figure to solve.
        if (stufe == kStufen || (!isKind(t.recipe.type) && stufeOf(Solution(*figure), t.recipe.type,
                                                                   selection.bothSides) <= stufe)) {
            if (drawn != nullptr)
                *drawn = n;
            return figure;
        }
    }
}

} // namespace strahlen
