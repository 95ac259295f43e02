#include "exercise/task/task_variant.h"

#include "exercise/solve/needs_theorem.h"
#include "exercise/solve/solution_text.h"
#include "exercise/task/levels.h"
#include "exercise/task/task.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_words.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace strahlen {

namespace {

constexpr const char* kNoVariant =
    "Für eine weitere Gruppe gibt es zu dieser Aufgabe keine andere Aufgabe.";

} // namespace

TaskLook lookOf(const Solution& solution) {
    const auto& steps = solution.steps();
    // The steps whose number is written with "≈".
    const auto rounded =
        std::count_if(steps.begin(), steps.end(), [](const Step& step) { return step.rounded; });
    return {solution.decimalLabels(), static_cast<int>(rounded)};
}

int lookDistance(const TaskLook& a, const TaskLook& b) {
    return std::abs(a.decimalLabels - b.decimalLabels) +
           std::abs(a.approximateSteps - b.approximateSteps);
}

namespace {

// A task as a pupil reads it: its story, or its shown lengths and unknowns.
// Two tasks that read alike can be copied from a neighbour, whatever their
// turn.
std::string asRead(const TaskRecipe& recipe) {
    return makeTask(recipe)->inWords(",");
}

} // namespace

TaskRecipe variantOf(const TaskRecipe& recipe, RandomSource& random, int draws, int stufe,
                     std::span<const TaskRecipe> taken) {
    // What the class has of this exercise already: never given again.
    std::vector<std::string> given;
    const auto isNew = [&](const std::string& read) {
        return std::find(given.begin(), given.end(), read) == given.end();
    };
    // The line figure's kinds keep their own rule; word problems go on as
    // figure tasks, so that a group's variant works as group A's.
    const TaskKind* kind = kindOfType(recipe.type);
    if (kind != nullptr && !onFigureModel(*kind)) {
        given.push_back(asRead(recipe));
        for (const TaskRecipe& t : taken)
            given.push_back(asRead(t));
        for (int n = 0; n < std::max(draws, kKindVariantDraws); ++n)
            if (TaskRecipe s = kindVariantOf(recipe, random); isNew(asRead(s)))
                return s;
        throw std::runtime_error(kNoVariant);
    }
    const auto sameNumbers = [&](const TaskRecipe& s) {
        return s.L1 == recipe.L1 && s.L2 == recipe.L2 && s.D1 == recipe.D1 && s.q == recipe.q &&
               s.p == recipe.p && s.L3 == recipe.L3 && s.D2 == recipe.D2 && s.q2 == recipe.q2 &&
               s.p2 == recipe.p2 && s.values == recipe.values;
    };
    // The lengths do not depend on the turn, so the figures are built unturned.
    const Solution original(*buildTask(recipe, false));
    const TaskLook wanted = lookOf(original);
    given.push_back(taskInWords(recipe, original, ","));
    for (const TaskRecipe& t : taken)
        given.push_back(taskInWords(t, Solution(*buildTask(t, false)), ","));
    // The same rules in the same order: a class's groups work alike.
    const auto sameWay = [&](const Solution& other) {
        const auto& a = original.steps();
        const auto& b = other.steps();
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Step& x, const Step& y) {
            return x.kind == y.kind && x.rule == y.rule;
        });
    };
    // A kind's own draws give few numbers: fewer tries, each a whole draw.
    // Where they hold no task that works alike, the search goes on to the
    // figure types' number of draws before it gives way on the rules.
    const int tries = kind != nullptr ? std::min(draws, kKindVariantDraws) : draws;
    const int widest = std::max({tries, draws, 1});
    std::optional<TaskRecipe> closest, otherWay, anyNew;
    int closestDistance = -1;
    for (int drawn = 0; drawn < widest;) {
        if (drawn >= std::max(tries, 1) && closest)
            break;
        TaskRecipe s = recipe;
        if (kind != nullptr) {
            s = kindVariantOf(recipe, random);
            ++drawn; // a kind may give its task again: every try counts
        } else {
            // The generator's ranges and rules, in its order; the side kept.
            drawNumbers(s, random, recipe.p < 0);
            s.angle = random.draw(360);
        }
        if (sameNumbers(s))
            continue;
        const Solution solution(*buildTask(s, false));
        if (!solution.complete())
            continue;
        if (kind == nullptr)
            ++drawn;
        // A draw off the level counts, so that a level that such cells rarely
        // fit cannot hold the sheet up.
        const bool fits = (stufe == kStufen || fittingStufe(solution) <= stufe) &&
                          keptForClass(s.type, solution.figure());
        if (!fits || !sameWay(solution)) {
            // Only where nothing works alike: first a task for the class in
            // other steps, then any other task, never one the class has.
            std::optional<TaskRecipe>& fallback = fits ? otherWay : anyNew;
            if (!fallback && isNew(taskInWords(s, solution, ",")))
                fallback = s;
            continue;
        }
        const int distance = lookDistance(lookOf(solution), wanted);
        if (closestDistance >= 0 && distance >= closestDistance)
            continue;
        if (!isNew(taskInWords(s, solution, ",")))
            continue;
        if (distance == 0)
            return s;
        closest = s;
        closestDistance = distance;
    }
    if (closest)
        return *closest;
    if (otherWay)
        return *otherWay;
    if (anyNew)
        return *anyNew;
    throw std::runtime_error(kNoVariant);
}

} // namespace strahlen
