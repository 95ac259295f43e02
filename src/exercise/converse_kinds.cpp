/*
 * Connects the converse tasks to the kind table: functions held in a set of rules draw a recipe,
 * tell its given and sought lengths and check it, each by way of converse_task.h. A table recipe
 * keeps the converse variant and the angle in one number, packed when a task is drawn and taken
 * apart again before any task is built or checked. A type number is matched to its kind by the
 * address of the rules in its table entry.
 */
#include "converse_kinds.h"

namespace strahlen {

namespace {

template <ConverseKind kind> struct Rules {
    static void draw(TaskRecipe& r, RandomSource& random) {
        const ConverseRecipe c = drawConverse(kind, random);
        // Variant 5 at angle 90 becomes 1890, and 1890 / 360 and 1890 % 360 give both back; this
        // holds because the angle stays below 360. converseRecipeOf must undo exactly this.
        r.variant = c.variant * 360 + c.angle;
        r.values = c.values;
    }
    static std::unique_ptr<TTriangle> build(const TaskRecipe&, bool) { return nullptr; }
    static TaskStory tell(const TaskRecipe& r, const std::string&) {
        const ConverseTask t = converseTaskOf(r);
        TaskStory story;
        story.story = converseQuestion(t);
        for (std::size_t i = 0; i < t.pieces.size(); ++i) {
            const ConversePiece& p = t.pieces[i];
            const Segment s = p.ray >= 0
                                  ? Segment::rayPiece(p.ray + 1, 0, p.name.back() == '\'' ? 2 : 1)
                                  : Segment::parallelPiece(p.line + 1, 1);
            // The yes/no unknown and k carry piece -1 and match nothing here, so a parallel task
            // gives all four lengths and seeks none.
            bool sought = false;
            for (const ConverseUnknown& u : t.unknowns)
                if (u.piece == static_cast<int>(i)) {
                    story.sought.push_back({u.letter, u.name, LengthUnit::None, s});
                    sought = true;
                }
            if (!sought)
                story.given.push_back(
                    {p.name, static_cast<double>(p.value.value()), LengthUnit::None, s});
        }
        return story;
    }
    static bool valid(const TaskRecipe& r) {
        return r.variant >= 0 && converseNumbers(converseRecipeOf(r)).has_value();
    }
    // The variant's radix holds the angle too; the radices are those of
    // converseRadices (a test checks it), written out so that the rules are
    // constant before any other table reads them.
    static constexpr KindRules rules(std::array<std::int32_t, 5> r) {
        return {draw, build, tell, valid, nullptr, {r[0] * 360, r[1], r[2], r[3], r[4]}};
    }
};

} // namespace

// The header's extern declaration gives both constants external linkage, so there is one address
// for each, which converseKindOf relies on.
constexpr KindRules kParallelRules = Rules<ConverseKind::Parallel>::rules({321, 12, 49, 49, 41});
constexpr KindRules kStreckfaktorRules =
    Rules<ConverseKind::Streckfaktor>::rules({2, 14, 51, 51, 64});

std::optional<ConverseKind> converseKindOf(std::int32_t type) {
    const TaskKind* k = kindOfType(type);
    if (k != nullptr && k->rules == &kParallelRules)
        return ConverseKind::Parallel;
    if (k != nullptr && k->rules == &kStreckfaktorRules)
        return ConverseKind::Streckfaktor;
    return std::nullopt;
}

// A type of neither kind is read as Parallel, so callers that must tell them apart ask
// converseKindOf first.
ConverseRecipe converseRecipeOf(const TaskRecipe& r) {
    return {converseKindOf(r.type).value_or(ConverseKind::Parallel), r.variant / 360, r.values,
            r.variant % 360};
}

TaskRecipe converseVariantOf(const TaskRecipe& recipe, RandomSource& random) {
    const ConverseRecipe was = converseRecipeOf(recipe);
    const KindRules& rules =
        was.kind == ConverseKind::Parallel ? kParallelRules : kStreckfaktorRules;
    // Each draw replaces only the variant and the values; the copy keeps the type, from which
    // converseRecipeOf reads the kind. A parallel task that was not parallel, say variant 17,
    // accepts any variant but 0.
    for (;;) {
        TaskRecipe s = recipe;
        rules.draw(s, random);
        const ConverseRecipe now = converseRecipeOf(s);
        const bool alike = was.kind == ConverseKind::Parallel
                               ? (now.variant == 0) == (was.variant == 0)
                               : now.variant == was.variant;
        if (alike && now != was)
            return s;
    }
}

ConverseTask converseTaskOf(const TaskRecipe& r) {
    return buildConverse(converseRecipeOf(r));
}

} // namespace strahlen
