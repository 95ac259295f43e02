#include "task_kinds.h"

#include "converse_kinds.h"
#include "task.h"
#include "word_problems.h"

#include <stdexcept>

namespace strahlen {

namespace {

// The kinds by type number; a number, once given, stays with its kind (task
// numbers and strahlen-trace's lines hold it).
constexpr TaskKind kKinds[] = {
    {5, "baum", "Baum und Schatten", &kBaumRules, makeFigureTask},
    {6, "fluss", "Breite eines Flusses", &kFlussRules, makeFigureTask},
    {7, "foerster", "Försterdreieck", &kFoersterRules, makeFigureTask},
    {8, "daumen", "Daumensprung", &kDaumenRules, makeFigureTask},
    {9, "lochkamera", "Lochkamera", &kLochkameraRules, makeFigureTask},
    {10, "laterne", "Schatten unter der Laterne", &kLaterneRules, makeFigureTask},
    {11, "parallel", "Sind g und h parallel?", &kParallelRules, makeConverseTask},
    {12, "streckfaktor", "Streckfaktor k", &kStreckfaktorRules, makeConverseTask},
};

} // namespace

std::span<const TaskKind> taskKinds() {
    return kKinds;
}

const TaskKind* kindOfType(std::int32_t type) {
    for (const TaskKind& k : kKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

const TaskKind* kindNamed(std::string_view name) {
    for (const TaskKind& k : kKinds)
        if (name == k.name)
            return &k;
    return nullptr;
}

std::unique_ptr<TTriangle> generateKindTask(TaskRecipe& recipe, RandomSource& random) {
    const TaskKind* kind = kindOfType(recipe.type);
    if (kind == nullptr)
        throw std::invalid_argument("unbekannte Aufgabenart " + std::to_string(recipe.type));
    kind->rules->draw(recipe, random);
    return kind->rules->build(recipe, true);
}

TaskRecipe kindVariantOf(const TaskRecipe& recipe, RandomSource& random) {
    const TaskKind* kind = kindOfType(recipe.type);
    if (kind == nullptr)
        throw std::invalid_argument("unbekannte Aufgabenart " + std::to_string(recipe.type));
    // Half the draws keep the question; a context of few numbers may give the
    // same task again, which then stands.
    TaskRecipe s = recipe;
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
