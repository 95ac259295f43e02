#include "exercise/kinds/story_ranges.h"

#include "exercise/solve/solver.h"
#include "exercise/task/task_kinds.h"

#include <string>

namespace strahlen {

namespace {

// The table the README prints as well.
constexpr StoryRange kRanges[] = {
    {"baum", "Stab", 1, 2, "m"},
    {"baum", "Höhe des Baums", 8, 35, "m"},
    {"baum", "Schatten des Stabs", 0.5, 4, "m"},
    {"baum", "Schatten des Baums", 4, 140, "m"},
    {"laterne", "Größe von Max", 1.5, 1.95, "m"},
    {"laterne", "Höhe der Lampe", 4, 8, "m"},
    {"laterne", "Abstand zur Laterne", 1, 10, "m"},
    {"laterne", "Abstand der Schattenspitze zur Laterne", 150, 1250, "cm"},
    {"foerster", "waagrechte Kathete", 20, 60, "cm"},
    {"foerster", "senkrechte Kathete", 20, 60, "cm"},
    // Firs grow to about 45 m; the eye stands some 1,6 m above the ground.
    {"foerster", "Höhe des Baums über der Augenhöhe", 6, 43, "m"},
    // The easy question's young tree, all in cm.
    {"foerster", "Höhe des jungen Baums über der Augenhöhe", 100, 600, "cm"},
    {"foerster", "Abstand zwischen Auge und Baum", 400, 1200, "cm"},
    {"fluss", "Breite des Flusses", 15, 200, "m"},
    {"daumen", "Abstand zwischen Auge und Daumen", 55, 75, "cm"},
    {"daumen", "Augenabstand", 6, 7, "cm"},
    {"daumen", "Länge der Scheune", 8, 60, "m"},
    {"daumen", "Entfernung der Scheune vom Daumen", 50, 800, "m"},
    // The easy question, in the classroom.
    {"daumen", "Sprung an der Wand", 20, 120, "cm"},
    {"daumen", "Abstand zwischen Daumen und Wand", 300, 1000, "cm"},
    {"lochkamera", "Tiefe der Kamera", 10, 40, "cm"},
    {"lochkamera", "Höhe des Bildes", 0.5, 15, "cm"},
    {"lochkamera", "Abstand zum Loch", 2, 100, "m"},
    {"lochkamera", "Größe der Person", 1.5, 2, "m"},
    {"lochkamera", "Höhe des Baums", 5, 30, "m"},
    {"lochkamera", "Höhe des Hauses", 6, 20, "m"},
    {"kirchturm", "Höhe des Kirchturms", 20, 80, "m"},
    {"kirchturm", "Messlatte", 1.5, 3, "m"},
    {"kirchturm", "Abstand zwischen Auge und Messlatte", 1, 8, "m"},
    {"kirchturm", "Abstand zwischen Messlatte und Turm", 10, 200, "m"},
    {"kirchturm", "Abstand zwischen Auge und Turm", 16, 200, "m"},
};

// A length of the story in the unit its table row names.
double inUnit(double value, LengthUnit from, const char* unit) {
    return static_cast<double>(
        value *
        powerOfTen(unitExponent(from) -
                   unitExponent(std::string(unit) == "cm" ? LengthUnit::Cm : LengthUnit::M)));
}

} // namespace

std::span<const StoryRange> storyRanges() {
    return kRanges;
}

bool trueToLife(const TaskRecipe& recipe) {
    const TaskKind* kind = kindOfType(recipe.type);
    if (kind == nullptr || kind->rules->sketch == nullptr)
        return true;
    const TaskStory story = storyOf(recipe, ".");
    const auto valueOf = [&](const std::string& name, double& v) {
        for (const GivenLength& g : story.given)
            if (g.name == name) {
                v = g.value;
                return g.unit;
            }
        for (const SoughtLength& s : story.sought)
            if (s.name == name) {
                // The exact length is in the unit the figure reckons in.
                const Solution solution(*buildTask(recipe, false));
                v = static_cast<double>(solution.expected(s.letter).exact.value());
                return solution.figure().calcUnit;
            }
        return LengthUnit::None;
    };
    for (const StoryRange& r : kRanges) {
        if (std::string(r.kind) != kind->name)
            continue;
        double v = 0;
        const LengthUnit unit = valueOf(r.quantity, v);
        if (unit == LengthUnit::None)
            continue;
        const double x = inUnit(v, unit, r.unit);
        if (x < r.lo - 1e-9 || x > r.hi + 1e-9)
            return false;
    }
    // A stick's shadow exactly twice the stick is most of what the draws give:
    // such tasks are left out, so that the shadows vary.
    if (std::string(kind->name) == "baum") {
        double stick = 0, shadow = 0;
        valueOf("Stab", stick);
        valueOf("Schatten des Stabs", shadow);
        if (stick > 0 && shadow > 1.999 * stick && shadow < 2.001 * stick)
            return false;
    }
    return true;
}

} // namespace strahlen
