#pragma once

#include "exercise/task/task_generator.h"
#include "figure/segments.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

// The first type number after the five figure types.
inline constexpr std::int32_t kFirstKind = 5;
// The edition of the kinds' rules that the draws make (TaskRecipe::edition).
inline constexpr std::int32_t kKindEdition = 1;

// A length that a word problem gives: the context's word for it ("Stab"), its
// value in its unit, and the segment of the figure it lies on.
struct GivenLength {
    std::string name;
    double value = 0;
    LengthUnit unit = LengthUnit::M;
    Segment segment;
};

// A length that it asks for, by the letter of its unknown.
struct SoughtLength {
    char letter = 'a';
    std::string name;
    LengthUnit unit = LengthUnit::M;
    Segment segment;
};

// What a task of a kind tells beside its figure: its text (numbers written
// with the separator, as the labels are) and what it gives and asks.
struct TaskStory {
    std::string story; // the whole text, its last sentence the ask
    std::string ask;   // "Gib a in m an."
    std::vector<GivenLength> given;
    std::vector<SoughtLength> sought;
};

// How a kind of task is made. draw fills the recipe's variant and values from
// random, in a fixed order; build makes its figure (turned unless turned is
// false), the same for the same recipe; tell writes its story. radices bound
// the variant and each value for the task number (a value of 0 radix is not
// held), and valid says whether a recipe is one that draw can make.
struct KindRules {
    void (*draw)(TaskRecipe& recipe, RandomSource& random);
    std::unique_ptr<TTriangle> (*build)(const TaskRecipe& recipe, bool turned);
    TaskStory (*tell)(const TaskRecipe& recipe, const std::string& separator);
    bool (*valid)(const TaskRecipe& recipe);
    // Draws the context's things onto the fitted figure, on its surface,
    // after its lines and before its labels.
    void (*sketch)(const TTriangle& fitted, DrawingSurface& surface);
    std::array<std::int32_t, 5> radices; // variant, values[0..3]
    // Another group's task of the same question with other numbers, where the
    // kind says itself what "the same question" is; none: the same variant.
    TaskRecipe (*variantOf)(const TaskRecipe& recipe, RandomSource& random) = nullptr;
    // The radices of today's edition where its draws differ from the first
    // one's (all 0: the same as radices). Z numbers hold them, kind after
    // kind: once numbers are out, they stay, and a new kind goes last.
    std::array<std::int32_t, 5> editionRadices{};
    // Whether a recipe is the kind's easy question, which Stufe 1 and 2 take
    // instead of the others (none: the kind has none).
    bool (*easy)(const TaskRecipe& recipe) = nullptr;
    // The sketch of one task, where the figure alone cannot tell what stands
    // on it (a tree or a house); none: sketch for every task.
    using Sketching = void (*)(const TTriangle& fitted, DrawingSurface& surface);
    Sketching (*sketchFor)(const TaskRecipe& recipe) = nullptr;
};

class Task;

// One kind: its fixed type number, its name for --types, its German title for
// menus and lists, its rules, and how its task is made (task.h): from the
// recipe and the figure its rules built (none where they build none).
struct TaskKind {
    std::int32_t type;
    const char* name;
    const char* title;
    const KindRules* rules;
    std::unique_ptr<Task> (*make)(const TaskRecipe& recipe, std::unique_ptr<TTriangle> built);
};

// Every kind, by type number, without gaps from kFirstKind on.
std::span<const TaskKind> taskKinds();
// The kind of a type number or a name; nullptr for the figure types and
// unknown ones.
const TaskKind* kindOfType(std::int32_t type);
const TaskKind* kindNamed(std::string_view name);
inline bool isKind(std::int32_t type) {
    return kindOfType(type) != nullptr;
}
// Whether a kind's task stands on the figure model (its build gives a figure,
// which it sketches on); the kinds on the line figure have drawings of their
// own. The one test of it: the core's own code asks its Task (task.h).
inline bool onFigureModel(const TaskKind& kind) {
    return kind.rules->sketch != nullptr;
}

// Another task of the same kind and question (variant), with other numbers
// from random: a sheet's other groups.
TaskRecipe kindVariantOf(const TaskRecipe& recipe, RandomSource& random);

// A task of the kind recipe.type: its draws, then its figure.
std::unique_ptr<TTriangle> generateKindTask(TaskRecipe& recipe, RandomSource& random);

// The story of a task of a kind.
TaskStory storyOf(const TaskRecipe& recipe, const std::string& separator);

} // namespace strahlen
