#include "exercise/task/levels.h"

#include "exercise/solve/needs_theorem.h"
#include "exercise/task/task_kinds.h"

#include <algorithm>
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

bool theoremTest(const TTriangle& figure) {
    return roomBeyondCentre(figure) && needsTheorem(figure);
}

// The same on the generator's arrangement, which spares making it again for
// every task drawn.
bool theoremTestPlaced(const TTriangle& figure, const planning::Arrangement& placed) {
    return roomBeyondCentre(figure) && needsTheorem(figure, placed);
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

// Whether a task is a kind's easy question, which Stufe 1 and 2 take alone.
bool easyQuestion(const TaskRecipe& recipe) {
    const TaskKind* kind = kindOfType(recipe.type);
    return kind != nullptr && kind->rules->easy != nullptr && kind->rules->easy(recipe);
}

bool stufeOffers(int stufe, std::int32_t type, bool bothSides) {
    // Below Stufe 3 a kind with an easy question offers that one alone.
    if (const TaskKind* kind = kindOfType(type))
        return stufe == kStufen || (stufe >= 1 && stufe < kStufen && kind->rules->easy != nullptr);
    if (stufe < 1 || stufe > kStufen || type < 0 || type >= kTaskTypeCount)
        return false;
    return kOffers[bothSides ? 1 : 0][stufe - 1][type];
}

int fittingStufe(const Solution& solution) {
    if (fitsStufe1(solution))
        return 1;
    return fitsStufe2(solution) ? 2 : 3;
}

int stufeOf(const TaskRecipe& recipe, const Solution& solution, bool bothSides) {
    if (isKind(recipe.type))
        return easyQuestion(recipe) ? std::min(fittingStufe(solution), 2) : kStufen;
    return stufeOf(solution, recipe.type, bothSides);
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
    // What the level asks of a pupil, and where the word problems begin: the
    // easy ones at the lowest level that offers one, the rest at Stufe 3.
    static constexpr const char* kWhat[kStufen] = {"ganze Zahlen, ein Schritt",
                                                   "bis zu drei Schritte", "alles"};
    std::string what = stufe >= 1 && stufe <= kStufen ? kWhat[stufe - 1] : "";
    const auto hasKinds = [](int n) {
        for (const TaskKind& k : taskKinds())
            if (stufeOffers(n, k.type))
                return true;
        return false;
    };
    const bool first = hasKinds(stufe) && (stufe == 1 || !hasKinds(stufe - 1));
    if (first)
        what += stufe < kStufen ? ", ab hier leichte Sachaufgaben" : ", ab hier Sachaufgaben";
    else if (stufe == kStufen && hasKinds(stufe))
        what += ", ab hier alle Sachaufgaben";
    const std::string head = "Stufe " + std::to_string(stufe) + " (" + what + "): ";
    return head + (count == kTaskTypeCount ? "alle Aufgabentypen" : offered);
}

OfferingChoice offeringChoice(const TaskSelection& chosen, int stufe,
                              const std::optional<TaskSelection>& wider) {
    const int from = std::clamp(stufe, 1, kStufen);
    const auto offers = [](const TaskSelection& s, int n) { return offeredTypes(s, n).anzahl > 0; };
    OfferingChoice result{chosen, kStufen, {}};
    bool widened = false;
    for (int n = from; n <= kStufen; ++n) {
        if (offers(chosen, n)) {
            result.stufe = n;
            break;
        }
        if (wider && offers(*wider, n)) {
            result = {*wider, n, {}};
            widened = true;
            break;
        }
    }
    if (result.stufe == stufe && !widened)
        return result;
    // Why: where the choice was word problems and the like alone, the level
    // has none of them; otherwise it has none of the chosen types.
    bool kindsAlone = chosen.types.anzahl > 0;
    for (std::int32_t i = 1; i <= chosen.types.anzahl; ++i)
        kindsAlone = kindsAlone && isKind(chosen.types.typen[i]);
    result.change =
        "Stufe " + std::to_string(from) +
        (kindsAlone ? " hat keine Sachaufgaben" : " bietet keinen der gewählten Aufgabentypen") +
        ": Aufgaben";
    if (result.stufe != stufe)
        result.change += " der Stufe " + std::to_string(result.stufe);
    if (widened)
        result.change += " ohne „Nur Sachaufgaben“";
    return result;
}

bool keptForClass(std::int32_t type, const TTriangle& figure) {
    return isKind(type) ? needsTheorem(figure) : theoremTest(figure);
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
        // Every level keeps only tasks that need their theorem and have room
        // beyond the centre, which the generator asks before it turns a
        // figure. Below Stufe 3 the other kinds give their easy questions
        // alone; some have no figure to solve.
        auto figure = generateTask(selection, random, &t, theoremTestPlaced);
        bool keep = false;
        if (isKind(t.recipe.type))
            keep = (stufe == kStufen || easyQuestion(t.recipe)) &&
                   (figure == nullptr || keptForClass(t.recipe.type, *figure));
        else if (figure == nullptr)
            keep = false; // refused before its turn
        else
            keep = stufe == kStufen ||
                   stufeOf(Solution(*figure), t.recipe.type, selection.bothSides) <= stufe;
        if (keep) {
            if (drawn != nullptr)
                *drawn = n;
            return figure;
        }
    }
}

} // namespace strahlen
