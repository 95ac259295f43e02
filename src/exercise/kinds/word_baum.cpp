#include "exercise/kinds/word_context.h"
#include "exercise/kinds/word_problems.h"

#include <numeric>

namespace strahlen {

using namespace wordproblem;

namespace {

// --- Baum: a stick set up so that the tips of its shadow and the tree's
// coincide. Ray 1 the ground from the shadows' tip, ray 2 the sun's ray; the
// stick the inner parallel, the tree the outer. In metres.

// The shadows a tree of H and a stick of t dm allow: whole metres from 0.6 H
// to 2 H at which the stick's shadow is whole decimetres. A shadow as long as
// the tree is left out: under a sun at 45° the tree is as high as its shadow
// is long, and the task needs no theorem.
Multiples baumShadows(std::int64_t H, std::int64_t t) {
    Multiples m = multiplesIn(H / std::gcd(H, t), ceilDiv(3 * H, 5), 2 * H);
    --m.count; // H itself is always one of them
    return m;
}
std::int64_t baumShadow(const Multiples& m, std::int64_t H, std::int64_t i) {
    const std::int64_t G = m.first + i * m.step;
    return G >= H ? G + m.step : G;
}

constexpr std::int32_t kEasy = 2; // the tree's own shadow given, in whole metres

// The easy question: a stick of 1 or 2 m, its shadow of 1-4 m (not as long
// as the stick), a tree of 8-35 m whose shadow is whole metres too.
std::optional<Setup> baumEasySetup(const TaskRecipe& r) {
    if (r.values[0] < 0 || r.values[0] >= 28 || r.values[1] < 0 || r.values[1] >= 2 ||
        r.values[2] < 0 || r.values[2] >= 4 || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t H = 8 + r.values[0], t = 1 + r.values[1], g = 1 + r.values[2];
    if (g == t || H * g % t != 0)
        return std::nullopt;
    const std::int64_t G = H * g / t;
    Setup s;
    s.f = Fraction::of(t, H);
    rightTriangle(s, G, H);
    s.drawn = clampedFactor(s.f, 0.3, 0.6);
    s.quantities = {{ParInner, "Stab", LengthUnit::M, whole(t)},
                    {Ray1Inner, "Schatten des Stabs", LengthUnit::M, whole(g)},
                    {Ray1Whole, "Schatten des Baums", LengthUnit::M, whole(G)},
                    {ParOuter, "Höhe des Baums", LengthUnit::M, whole(H), true}};
    return ifEveryGivenWrites(std::move(s));
}

std::optional<Setup> baumSetup(const TaskRecipe& r) {
    if (r.edition > 0 && r.variant == kEasy)
        return baumEasySetup(r);
    const std::int64_t H = 8 + r.values[0], t = 10 + r.values[1];
    const Multiples m = baumShadows(H, t);
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 28 || r.values[1] < 0 ||
        r.values[1] >= 11 || r.values[2] < 0 || r.values[2] >= m.count || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t G = baumShadow(m, H, r.values[2]);
    Setup s;
    s.f = Fraction::of(t, 10 * H);
    rightTriangle(s, G, H);
    s.drawn = clampedFactor(s.f, 0.3, 0.6);
    const Fraction stick = Fraction::of(t, 10), shadow = times(s.f, whole(G));
    const Fraction apart = minus(whole(G), shadow);
    s.quantities = {{ParInner, "Stab", LengthUnit::M, stick},
                    {Ray1Inner, "Schatten des Stabs", LengthUnit::M, shadow},
                    {Ray1Outer, "Abstand zwischen Stab und Baum", LengthUnit::M, apart},
                    {ParOuter, "Höhe des Baums", LengthUnit::M, whole(H)}};
    s.quantities[r.variant == 0 ? 3 : 2].sought = true;
    return ifEveryGivenWrites(std::move(s));
}

void baumDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(kEasy + 1);
    if (r.variant == kEasy) {
        do {
            r.values[0] = random.draw(28);
            r.values[1] = random.draw(2);
            r.values[2] = random.draw(4);
        } while (!baumEasySetup(r));
        return;
    }
    r.values[0] = random.draw(28);
    r.values[1] = random.draw(11);
    const Multiples m = baumShadows(8 + r.values[0], 10 + r.values[1]);
    r.values[2] = random.draw(static_cast<std::int32_t>(m.count));
}

const char* const kBaumTexts[] = {
    "Lena will wissen, wie hoch ein Baum ist. Sie stellt einen {0} langen Stab senkrecht so "
    "auf, dass die Spitze seines Schattens genau auf die Spitze des Baumschattens fällt. Der "
    "Schatten des Stabs ist {1} lang, und der Stab steht {2} vom Baum entfernt. Wie hoch ist der "
    "Baum (a)?",
    "Ein {3} hoher Baum wirft einen Schatten. Lena stellt einen {0} langen Stab senkrecht so "
    "auf, dass die Spitze seines Schattens genau auf die Spitze des Baumschattens fällt. Der "
    "Schatten des Stabs ist {1} lang. Wie weit steht der Stab vom Baum entfernt (a)?",
    "Ein Baum wirft einen {2} langen Schatten. Lena stellt einen {0} langen Stab senkrecht so "
    "in den Schatten, dass die Spitze seines Schattens genau auf die Spitze des Baumschattens "
    "fällt. Der Schatten des Stabs ist {1} lang. Wie hoch ist der Baum (a)?"};

const char* baumText(const TaskRecipe& r) {
    return kBaumTexts[r.variant];
}

} // namespace

const KindRules kBaumRules = Context<baumSetup, baumText>::rules<kEasy>(
    drawTrueToLife<baumDraw>, sketchBaum, {2, 28, 11, 50, 0}, {3, 28, 11, 50, 0});

} // namespace strahlen
