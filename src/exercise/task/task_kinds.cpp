/*
 * Looks a recipe's type up with kindOfType and hands the work to that kind's rules; an unknown
 * type throws when a task is drawn, but gives an empty story when told.
 */
#include "exercise/task/task_kinds.h"
#include <stdexcept>

namespace strahlen {

std::unique_ptr<TTriangle> generateKindTask(TaskRecipe& recipe, RandomSource& random) {
    const TaskKind* kind = kindOfType(recipe.type);
    if (kind == nullptr)
        throw std::invalid_argument("unbekannte Aufgabenart " + std::to_string(recipe.type));
    // Fills the caller's recipe in place first, since build reads the variant and values drawn
    // here.
    kind->rules->draw(recipe, random);
    return kind->rules->build(recipe, true);
}

TaskRecipe kindVariantOf(const TaskRecipe& recipe, RandomSource& random) {
    const TaskKind* kind = kindOfType(recipe.type);
    if (kind == nullptr)
        throw std::invalid_argument("unbekannte Aufgabenart " + std::to_string(recipe.type));
    if (kind->rules->variantOf != nullptr)
        return kind->rules->variantOf(recipe, random);
    // Half the draws keep the question; a context of few numbers may give the
    // same task again, which then stands.
    TaskRecipe s = recipe;
    // The bound ends the search where the values cannot differ; if no draw hits the variant, the
    // given recipe comes back unchanged.
    for (int n = 0; n < 1000; ++n) {
        TaskRecipe drawn;
        drawn.type = recipe.type;
        kind->rules->draw(drawn, random);
        if (drawn.variant != recipe.variant)
            continue;
        s = drawn;
        if (drawn.values != recipe.values)
            break;
    }
    return s;
}

TaskStory storyOf(const TaskRecipe& recipe, const std::string& separator) {
    const TaskKind* kind = kindOfType(recipe.type);
    if (kind == nullptr)
        return {};
    return kind->rules->tell(recipe, separator);
}

} // namespace strahlen
