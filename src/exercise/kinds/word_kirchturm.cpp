#include "exercise/kinds/word_context.h"
#include "exercise/kinds/word_problems.h"

#include <array>
#include <vector>

namespace strahlen {

using namespace wordproblem;

namespace {

// --- Kirchturm: a pupil lies flat on the ground behind an upright measuring
// rod and sights over its top to the tip of a church tower. With the eye at
// the ground it is the centre: ray 1 the ground towards the tower, ray 2 the
// line of sight; the rod the inner parallel, the tower the outer. In metres.

// The draws: the tower in whole metres, the rod in decimetres, the eye's
// distance from the tower's middle in whole metres.
constexpr std::int64_t kLowestTower = 20, kTowers = 61; // 20..80 m
constexpr std::int64_t kShortestRod = 15, kRods = 16;   // 1,5..3 m
constexpr std::int64_t kNearest = 16, kDistances = 185; // 16..200 m

using Values = std::array<std::int32_t, 4>; // a recipe's values

struct Sighting {
    std::int64_t tower = 0, rod = 0, eye = 0; // m, dm, m
    Fraction toRod, rodToTower;               // the eye to the rod, the rod to the tower
};

// The sighting of a tower, a rod and the eye's distance, where the story
// tells it true to life: the tower's tip seen from 0,8 to 3 times its height
// away, the eye 1 to 8 m behind the rod, and both distances written exactly.
// From as far as the tower is high the rod stands as far off as it is long
// and the tower as far as it is high: that needs no theorem and is left out.
std::optional<Sighting> sightingOf(std::int64_t tower, std::int64_t rod, std::int64_t eye) {
    if (5 * eye < 4 * tower || eye > 3 * tower || eye == tower)
        return std::nullopt;
    Sighting s{tower, rod, eye, Fraction::of(rod * eye, 10 * tower), {}};
    s.rodToTower = minus(whole(eye), s.toRod);
    if (!threeDigits(s.toRod) || !threeDigits(s.rodToTower) || s.toRod.num < s.toRod.den ||
        s.toRod.num > 8 * s.toRod.den)
        return std::nullopt;
    return s;
}

std::optional<Setup> kirchturmSetup(const TaskRecipe& r) {
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= kTowers ||
        r.values[1] < 0 || r.values[1] >= kRods || r.values[2] < 0 || r.values[2] >= kDistances ||
        r.values[3] != 0)
        return std::nullopt;
    const std::optional<Sighting> seen =
        sightingOf(kLowestTower + r.values[0], kShortestRod + r.values[1], kNearest + r.values[2]);
    if (!seen)
        return std::nullopt;
    const std::int64_t H = seen->tower, G = seen->eye;
    Setup s;
    s.f = Fraction::of(seen->rod, 10 * H);
    s.ray1 = G;
    s.par = H;
    s.ray2 = roundHalfEven(hypotenuse(G, H));
    s.shape1 = G;
    s.shapePar = H;
    s.shape2 = hypotenuse(G, H);
    s.drawn = clampedFactor(s.f, 0.3, 0.5);
    s.quantities = {
        {ParInner, "Messlatte", LengthUnit::M, Fraction::of(seen->rod, 10)},
        {Ray1Inner, "Abstand zwischen Auge und Messlatte", LengthUnit::M, seen->toRod},
        {Ray1Outer, "Abstand zwischen Messlatte und Turm", LengthUnit::M, seen->rodToTower},
        {ParOuter, "Höhe des Kirchturms", LengthUnit::M, whole(H)}};
    s.quantities[r.variant == 0 ? 3 : 2].sought = true;
    return ifEveryGivenWrites(std::move(s));
}

// Every sighting the stories allow, drawn alike: drawing the tower first
// would give a tower of a prime height only the few distances its multiples
// allow, and the rod's distance twice its length half the time.
const std::vector<Values>& kirchturmSightings() {
    static const std::vector<Values> all = [] {
        std::vector<Values> out;
        for (std::int32_t t = 0; t < kTowers; ++t)
            for (std::int32_t l = 0; l < kRods; ++l)
                for (std::int32_t e = 0; e < kDistances; ++e)
                    if (sightingOf(kLowestTower + t, kShortestRod + l, kNearest + e))
                        out.push_back({t, l, e, 0});
        return out;
    }();
    return all;
}

void kirchturmDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(2);
    const auto& all = kirchturmSightings();
    r.values = all[static_cast<std::size_t>(random.draw(static_cast<std::int32_t>(all.size())))];
}

// The distances are the story's: the eye's from the rod's foot, the rod's
// from the tower's middle, under its tip.
const char* const kKirchturmTexts[] = {
    "Jonas will wissen, wie hoch ein Kirchturm ist. Er stellt eine {0} lange Messlatte senkrecht "
    "auf, legt sich dahinter flach auf den Boden und peilt über die Spitze der Latte genau die "
    "Turmspitze an. Sein Auge ist dabei dicht am Boden, {1} vom Fuß der Latte entfernt. Vom Fuß "
    "der Latte bis zur Mitte des Turms sind es {2}. Wie hoch ist der Kirchturm (a)?",
    "Ein Kirchturm ist laut Ortschronik {3} hoch. Jonas stellt eine {0} lange Messlatte "
    "senkrecht auf, legt sich dahinter flach auf den Boden und peilt über die Spitze der Latte "
    "genau die Turmspitze an. Sein Auge ist dabei dicht am Boden, {1} vom Fuß der Latte "
    "entfernt. Wie weit ist es vom Fuß der Latte bis zur Mitte des Turms (a)?"};

const char* kirchturmText(const TaskRecipe& r) {
    return kKirchturmTexts[r.variant];
}

} // namespace

const KindRules kKirchturmRules = Context<kirchturmSetup, kirchturmText>::rules(
    drawTrueToLife<kirchturmDraw>, sketchKirchturm,
    {2, static_cast<std::int32_t>(kTowers), static_cast<std::int32_t>(kRods),
     static_cast<std::int32_t>(kDistances), 0});

} // namespace strahlen
