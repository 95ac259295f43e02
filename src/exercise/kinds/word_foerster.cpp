#include "exercise/kinds/word_context.h"
#include "exercise/kinds/word_problems.h"

#include <numeric>

namespace strahlen {

using namespace wordproblem;

namespace {

// --- Förster: a forester's triangle held at the eye, its long side aimed at
// the tree's top. Ray 1 the eye's level, ray 2 the aim; the triangle's upright
// leg the inner parallel, the tree above the eye's level the outer. In metres.

// The triangles' legs in cm: along the eye's level, upright.
constexpr std::int64_t kLegs[8][2] = {{30, 30}, {40, 40}, {50, 50}, {40, 20},
                                      {60, 30}, {40, 30}, {60, 40}, {30, 20}};

Multiples foersterDistances(std::int32_t legs) {
    const std::int64_t a = kLegs[legs][0], b = kLegs[legs][1];
    return multiplesIn(a / std::gcd(a, b), 12, 60);
}

constexpr std::int32_t kEasy = 2; // a young tree, every length in whole cm

// The easy question: a triangle of unequal legs (kLegs 3 to 7), the eye 4-12 m
// from the trunk in steps of 50 cm, and the tree 1-6 m above the eye.
std::optional<Setup> foersterEasySetup(const TaskRecipe& r) {
    if (r.values[0] < 3 || r.values[0] >= 8 || r.values[1] < 0 || r.values[1] >= 17 ||
        r.values[2] != 0 || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t a = kLegs[r.values[0]][0], b = kLegs[r.values[0]][1];
    const std::int64_t G = 400 + 50 * r.values[1];
    if (G * b % a != 0 || G * b / a < 100 || G * b / a > 600)
        return std::nullopt;
    const std::int64_t H = G * b / a;
    Setup s;
    s.calc = LengthUnit::Cm;
    s.f = Fraction::of(a, G);
    rightTriangle(s, G, H);
    s.drawn = 0.3;
    s.quantities = {
        {Ray1Inner, "waagrechte Kathete", LengthUnit::Cm, whole(a)},
        {ParInner, "senkrechte Kathete", LengthUnit::Cm, whole(b)},
        {Ray1Whole, "Abstand zwischen Auge und Baum", LengthUnit::Cm, whole(G)},
        {ParOuter, "Höhe des jungen Baums über der Augenhöhe", LengthUnit::Cm, whole(H), true}};
    return ifEveryGivenWrites(std::move(s));
}

std::optional<Setup> foersterSetup(const TaskRecipe& r) {
    if (r.edition > 0 && r.variant == kEasy)
        return foersterEasySetup(r);
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 8 || r.values[3] != 0 ||
        r.values[2] != 0)
        return std::nullopt;
    const Multiples m = foersterDistances(r.values[0]);
    if (r.values[1] < 0 || r.values[1] >= m.count)
        return std::nullopt;
    const std::int64_t a = kLegs[r.values[0]][0], b = kLegs[r.values[0]][1];
    const std::int64_t G = m.first + r.values[1] * m.step; // eye to tree
    const std::int64_t H = G * b / a;
    Setup s;
    s.f = Fraction::of(a, 100 * G);
    rightTriangle(s, G, H);
    s.drawn = 0.3;
    s.quantities = {{Ray1Inner, "waagrechte Kathete", LengthUnit::Cm, hundredths(a)},
                    {ParInner, "senkrechte Kathete", LengthUnit::Cm, hundredths(b)},
                    {Ray1Outer, "Abstand zwischen Dreieck und Baum", LengthUnit::M,
                     minus(whole(G), hundredths(a))},
                    {ParOuter, "Höhe des Baums über der Augenhöhe", LengthUnit::M, whole(H)}};
    s.quantities[r.variant == 0 ? 3 : 2].sought = true;
    return ifEveryGivenWrites(std::move(s));
}

void foersterDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(kEasy + 1);
    if (r.variant == kEasy) {
        do {
            r.values[0] = 3 + random.draw(5);
            r.values[1] = random.draw(17);
        } while (!foersterEasySetup(r));
        return;
    }
    r.values[0] = random.draw(8);
    r.values[1] = random.draw(static_cast<std::int32_t>(foersterDistances(r.values[0]).count));
}

// The distance is the upright leg's from the trunk, as the stories say; with
// equal legs the two are named at once.
const char* const kFoersterTexts[][2] = {
    {"Eine Försterin hält ein Försterdreieck so vor ihr Auge, dass die {0} lange Kathete "
     "waagrecht liegt und die {1} lange senkrecht steht. Über die lange Seite sieht sie genau die "
     "Spitze einer Fichte. Von der senkrechten Kathete bis zum Stamm sind es {2}. Wie hoch ragt "
     "die Fichte über die Augenhöhe der Försterin hinaus (a)?",
     "Eine Fichte ragt {3} über die Augenhöhe einer Försterin hinaus. Die Försterin hält ein "
     "Försterdreieck so vor ihr Auge, dass die {0} lange Kathete waagrecht liegt und die {1} "
     "lange senkrecht steht. Wie weit muss die senkrechte Kathete vom Stamm entfernt sein, damit "
     "sie über die lange Seite genau die Spitze sieht (a)?"},
    {"Eine Försterin hält ein Försterdreieck mit den beiden {0} langen Katheten so vor ihr "
     "Auge, dass eine waagrecht liegt und die andere senkrecht steht. Über die lange Seite sieht "
     "sie genau die Spitze einer Fichte. Von der senkrechten Kathete bis zum Stamm sind es {2}. "
     "Wie hoch ragt die Fichte über die Augenhöhe der Försterin hinaus (a)?",
     "Eine Fichte ragt {3} über die Augenhöhe einer Försterin hinaus. Die Försterin hält ein "
     "Försterdreieck mit den beiden {0} langen Katheten so vor ihr Auge, dass eine waagrecht "
     "liegt und die andere senkrecht steht. Wie weit muss die senkrechte Kathete vom Stamm "
     "entfernt sein, damit sie über die lange Seite genau die Spitze sieht (a)?"}};

const char* const kFoersterEasy =
    "Tom hält ein Försterdreieck so vor sein Auge, dass die {0} lange Kathete waagrecht liegt "
    "und die {1} lange senkrecht steht. Über die lange Seite sieht er genau die Spitze eines "
    "jungen Baums, dessen Stamm {2} von seinem Auge entfernt ist. Wie hoch ragt der Baum über "
    "Toms Augenhöhe hinaus (a)?";

const char* foersterText(const TaskRecipe& r) {
    if (r.edition > 0 && r.variant == kEasy)
        return kFoersterEasy;
    const bool equalLegs = kLegs[r.values[0]][0] == kLegs[r.values[0]][1];
    return kFoersterTexts[equalLegs ? 1 : 0][r.variant];
}

} // namespace

const KindRules kFoersterRules = Context<foersterSetup, foersterText>::rules<kEasy>(
    drawTrueToLife<foersterDraw>, sketchFoerster, {2, 8, 49, 0, 0}, {3, 8, 49, 0, 0});

} // namespace strahlen
