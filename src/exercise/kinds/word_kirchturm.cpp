#include "exercise/kinds/word_context.h"
#include "exercise/kinds/word_problems.h"

#include <array>
#include <map>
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

constexpr std::int32_t kEasy = 2; // a question of whole metres and one step

// The easy question: a rod of 2 or 3 m, the eye whole metres from the rod's
// foot and from the tower's middle, and a tower of whole metres, so that one
// proportion of given lengths gives the height.
std::optional<Sighting> easySightingOf(const Values& v) {
    if (v[0] < 0 || v[0] >= kTowers || v[1] < 0 || v[1] >= kRods || v[2] < 0 ||
        v[2] >= kDistances || v[3] != 0)
        return std::nullopt;
    const std::optional<Sighting> seen =
        sightingOf(kLowestTower + v[0], kShortestRod + v[1], kNearest + v[2]);
    if (!seen || seen->rod % 10 != 0 || seen->toRod.den != 1)
        return std::nullopt;
    return seen;
}

std::optional<Setup> kirchturmEasySetup(const TaskRecipe& r) {
    const std::optional<Sighting> seen = easySightingOf(r.values);
    if (!seen)
        return std::nullopt;
    Setup s;
    s.f = Fraction::of(seen->rod, 10 * seen->tower);
    rightTriangle(s, seen->eye, seen->tower);
    s.drawn = clampedFactor(s.f, 0.3, 0.5);
    s.quantities = {{ParInner, "Messlatte", LengthUnit::M, Fraction::of(seen->rod, 10)},
                    {Ray1Inner, "Abstand zwischen Auge und Messlatte", LengthUnit::M, seen->toRod},
                    {Ray1Whole, "Abstand zwischen Auge und Turm", LengthUnit::M, whole(seen->eye)},
                    {ParOuter, "Höhe des Kirchturms", LengthUnit::M, whole(seen->tower), true}};
    return ifEveryGivenWrites(std::move(s));
}

std::optional<Setup> kirchturmSetup(const TaskRecipe& r) {
    if (r.edition > 0 && r.variant == kEasy)
        return kirchturmEasySetup(r);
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
    rightTriangle(s, G, H);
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

// The easy sightings by the ratio of the eye's distance to the rod's length:
// whole numbers make a few ratios (twice the rod) far more common than the
// rest, so a ratio is drawn first and then one of its sightings.
const std::vector<std::vector<Values>>& kirchturmEasySightings() {
    static const std::vector<std::vector<Values>> byRatio = [] {
        std::map<std::pair<std::int64_t, std::int64_t>, std::vector<Values>> ratios;
        for (std::int32_t t = 0; t < kTowers; ++t)
            for (std::int32_t l = 0; l < kRods; ++l)
                for (std::int32_t e = 0; e < kDistances; ++e)
                    if (const auto seen = easySightingOf({t, l, e, 0})) {
                        const Fraction ratio = Fraction::of(10 * seen->toRod.num, seen->rod);
                        ratios[{ratio.num, ratio.den}].push_back({t, l, e, 0});
                    }
        std::vector<std::vector<Values>> out;
        for (auto& [ratio, sightings] : ratios)
            out.push_back(std::move(sightings));
        return out;
    }();
    return byRatio;
}

template <typename T> const T& drawnFrom(const std::vector<T>& all, RandomSource& random) {
    return all[static_cast<std::size_t>(random.draw(static_cast<std::int32_t>(all.size())))];
}

void kirchturmDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(kEasy + 1);
    r.values = r.variant == kEasy ? drawnFrom(drawnFrom(kirchturmEasySightings(), random), random)
                                  : drawnFrom(kirchturmSightings(), random);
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
    "entfernt. Wie weit ist es vom Fuß der Latte bis zur Mitte des Turms (a)?",
    "Jonas will wissen, wie hoch ein Kirchturm ist. Er stellt eine {0} lange Messlatte senkrecht "
    "auf, legt sich dahinter flach auf den Boden und peilt über die Spitze der Latte genau die "
    "Turmspitze an. Sein Auge ist dabei dicht am Boden, {1} vom Fuß der Latte und {2} von der "
    "Mitte des Turms entfernt. Wie hoch ist der Kirchturm (a)?"};

const char* kirchturmText(const TaskRecipe& r) {
    return kKirchturmTexts[r.variant];
}

} // namespace

const KindRules kKirchturmRules = Context<kirchturmSetup, kirchturmText>::rules<kEasy>(
    drawTrueToLife<kirchturmDraw>, sketchKirchturm,
    {2, static_cast<std::int32_t>(kTowers), static_cast<std::int32_t>(kRods),
     static_cast<std::int32_t>(kDistances), 0},
    {kEasy + 1, static_cast<std::int32_t>(kTowers), static_cast<std::int32_t>(kRods),
     static_cast<std::int32_t>(kDistances), 0});

} // namespace strahlen
