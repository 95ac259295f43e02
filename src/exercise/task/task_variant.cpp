#include "exercise/task/task_variant.h"

#include "exercise/solve/solution_text.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_kinds.h"

#include <algorithm>
#include <cstdlib>

namespace strahlen {

TaskLook lookOf(const Solution& solution) {
    const auto& steps = solution.steps();
    const auto rounded = std::count_if(
        steps.begin(), steps.end(), [&](const Step& step) { return approximate(solution, step); });
    return {solution.decimalLabels(), static_cast<int>(rounded)};
}

int lookDistance(const TaskLook& a, const TaskLook& b) {
    return std::abs(a.decimalLabels - b.decimalLabels) +
           std::abs(a.approximateSteps - b.approximateSteps);
}

TaskRecipe variantOf(const TaskRecipe& recipe, RandomSource& random, int draws, int stufe) {
    if (isKind(recipe.type))
        return kindVariantOf(recipe, random);
    const auto sameNumbers = [&](const TaskRecipe& s) {
        return s.L1 == recipe.L1 && s.L2 == recipe.L2 && s.D1 == recipe.D1 && s.q == recipe.q &&
               s.p == recipe.p && s.L3 == recipe.L3 && s.D2 == recipe.D2 && s.q2 == recipe.q2 &&
               s.p2 == recipe.p2;
    };
    // The lengths do not depend on the turn, so the figures are built unturned.
    const TaskLook wanted = lookOf(Solution(*buildTask(recipe, false)));
    TaskRecipe closest = recipe;
    int closestDistance = -1;
    for (int drawn = 0; drawn < std::max(draws, 1);) {
        TaskRecipe s = recipe;
        // The generator's ranges and rules, in its order; the side kept.
        drawNumbers(s, random, recipe.p < 0);
        s.angle = random.draw(360);
        if (sameNumbers(s))
            continue;
        const Solution solution(*buildTask(s, false));
        if (!solution.complete())
            continue;
        // A draw off the level counts, so that a level that such cells rarely
        // fit cannot hold the sheet up.
        if (stufe < kStufen && fittingStufe(solution) > stufe) {
            ++drawn;
            continue;
        }
        const int distance = lookDistance(lookOf(solution), wanted);
        if (distance == 0)
            return s;
        if (closestDistance < 0 || distance < closestDistance) {
            closest = s;
            closestDistance = distance;
        }
        ++drawn;
    }
    return closest;
}

} // namespace strahlen
