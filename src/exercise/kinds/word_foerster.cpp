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

std::optional<Setup> foersterSetup(const TaskRecipe& r) {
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
    s.ray1 = G;
    s.par = H;
    s.ray2 = roundHalfEven(hypotenuse(G, H));
    s.shape1 = G;
    s.shapePar = H;
    s.shape2 = hypotenuse(G, H);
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
    r.variant = random.draw(2);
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

const char* foersterText(const TaskRecipe& r) {
    const bool equalLegs = kLegs[r.values[0]][0] == kLegs[r.values[0]][1];
    return kFoersterTexts[equalLegs ? 1 : 0][r.variant];
}

} // namespace

const KindRules kFoersterRules = Context<foersterSetup, foersterText>::rules(
    drawTrueToLife<foersterDraw>, sketchFoerster, {2, 8, 49, 0, 0});

} // namespace strahlen
