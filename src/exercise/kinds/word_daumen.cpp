#include "exercise/kinds/word_context.h"
#include "exercise/kinds/word_problems.h"

#include <algorithm>
#include <numeric>

namespace strahlen {

using namespace wordproblem;

namespace {

// --- Daumen: the thumb jump. Z the thumb, ray 1 the line from one eye over
// the thumb to the far thing, ray 2 from the other eye; the eyes the inner
// parallel beyond the thumb, the jump the outer one. In metres.

struct DaumenNumbers {
    std::int64_t eyes, arm, stepD, stepJ, mLo, mHi; // eyes in mm, arm in cm
};

DaumenNumbers daumenNumbers(std::int32_t eyes, std::int32_t arm) {
    DaumenNumbers d;
    d.eyes = 60 + eyes;
    d.arm = 55 + arm;
    const std::int64_t g = std::gcd(10 * d.arm, d.eyes);
    d.stepD = 10 * d.arm / g; // distance in m, jump stepJ m for every stepD m
    d.stepJ = d.eyes / g;
    d.mLo = std::max<std::int64_t>(ceilDiv(20, d.stepD), ceilDiv(2, d.stepJ));
    d.mHi = 999 / d.stepD;
    return d;
}

// The thumb jump's figure: the eyes beyond the thumb, drawn upright and
// symmetric, the distance D and the jump J in the unit of reckoning.
void thumbJump(Setup& s, std::int64_t D, std::int64_t J) {
    s.beyond = true;
    s.ray1 = D;
    s.ray2 = D;
    s.par = J;
    s.shape1 = 1;
    s.shape2 = 1;
    s.shapePar = Extended(0.36);
    s.upright = Setup::Upright::RaysUp;
    s.drawn = 0.45;
}

constexpr std::int32_t kEasy = 2; // in the classroom, every length in whole cm

// The easy question: eyes 6 or 7 cm apart, an arm of 55-75 cm, a jump of
// 20-120 cm on the wall, and the wall 3-10 m away in whole cm.
std::optional<Setup> daumenEasySetup(const TaskRecipe& r) {
    if (r.values[0] < 0 || r.values[0] >= 2 || r.values[1] < 0 || r.values[1] >= 21 ||
        r.values[2] < 0 || r.values[2] > 100 || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t e = 6 + r.values[0], arm = 55 + r.values[1], J = 20 + r.values[2];
    if (arm * J % e != 0 || arm * J / e < 300 || arm * J / e > 1000)
        return std::nullopt;
    const std::int64_t D = arm * J / e;
    Setup s;
    thumbJump(s, D, J);
    s.calc = LengthUnit::Cm;
    s.f = Fraction::of(arm, D);
    s.quantities = {
        {Ray1Inner, "Abstand zwischen Auge und Daumen", LengthUnit::Cm, whole(arm)},
        {ParInner, "Augenabstand", LengthUnit::Cm, whole(e)},
        {ParOuter, "Sprung an der Wand", LengthUnit::Cm, whole(J)},
        {Ray1Outer, "Abstand zwischen Daumen und Wand", LengthUnit::Cm, whole(D), true}};
    return ifEveryGivenWrites(std::move(s));
}

std::optional<Setup> daumenSetup(const TaskRecipe& r) {
    if (r.edition > 0 && r.variant == kEasy)
        return daumenEasySetup(r);
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 11 || r.values[1] < 0 ||
        r.values[1] >= 21 || r.values[3] != 0)
        return std::nullopt;
    const DaumenNumbers d = daumenNumbers(r.values[0], r.values[1]);
    if (r.values[2] < 0 || r.values[2] > d.mHi - d.mLo)
        return std::nullopt;
    const std::int64_t m = d.mLo + r.values[2];
    const std::int64_t D = m * d.stepD, J = m * d.stepJ;
    Setup s;
    thumbJump(s, D, J);
    s.f = Fraction::of(d.arm, 100 * D);
    s.quantities = {
        {Ray1Inner, "Abstand zwischen Auge und Daumen", LengthUnit::Cm, hundredths(d.arm)},
        {ParInner, "Augenabstand", LengthUnit::Cm, Fraction::of(d.eyes, 1000)},
        {ParOuter, "Länge der Scheune", LengthUnit::M, whole(J)},
        {Ray1Outer, "Entfernung der Scheune vom Daumen", LengthUnit::M, whole(D)}};
    s.quantities[r.variant == 0 ? 3 : 2].sought = true;
    return ifEveryGivenWrites(std::move(s));
}

void daumenDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(kEasy + 1);
    if (r.variant == kEasy) {
        do {
            r.values[0] = random.draw(2);
            r.values[1] = random.draw(21);
            r.values[2] = random.draw(101);
        } while (!daumenEasySetup(r));
        return;
    }
    DaumenNumbers d;
    do {
        r.values[0] = random.draw(11);
        r.values[1] = random.draw(21);
        d = daumenNumbers(r.values[0], r.values[1]);
    } while (d.mLo > d.mHi);
    r.values[2] = random.draw(static_cast<std::int32_t>(d.mHi - d.mLo + 1));
}

const char* const kDaumenTexts[] = {
    "Daumensprung: Mia hält den Daumen am ausgestreckten Arm vor sich und schaut abwechselnd "
    "mit dem linken und dem rechten Auge. Der Daumen springt dabei genau über eine {2} lange "
    "Scheune in der Ferne. Vom Auge bis zum Daumen sind es {0}, und ihre Augen sind {1} "
    "voneinander entfernt. Wie weit ist die Scheune vom Daumen entfernt (a)?",
    "Daumensprung: Eine Scheune ist laut Karte {3} von Mias Daumen entfernt. Mia hält den Daumen "
    "am ausgestreckten Arm vor sich und schaut abwechselnd mit dem linken und dem rechten Auge; "
    "der Daumen springt dabei genau über die ganze Scheune. Vom Auge bis zum Daumen sind es {0}, "
    "und ihre Augen sind {1} voneinander entfernt. Wie lang ist die Scheune (a)?",
    "Daumensprung im Klassenzimmer: Mia hält den Daumen am ausgestreckten Arm vor sich und "
    "schaut abwechselnd mit dem linken und dem rechten Auge. Der Daumen springt dabei an der "
    "Wand um {2}. Vom Auge bis zum Daumen sind es {0}, und ihre Augen sind {1} voneinander "
    "entfernt. Wie weit ist der Daumen von der Wand entfernt (a)?"};

const char* daumenText(const TaskRecipe& r) {
    return kDaumenTexts[r.variant];
}

// The easy question's wall in a classroom, the others' barn.
KindRules::Sketching daumenSketch(const TaskRecipe& r) {
    return r.edition > 0 && r.variant == kEasy ? sketchDaumenWand : sketchDaumen;
}

} // namespace

const KindRules kDaumenRules =
    withSketchFor<daumenSketch>(Context<daumenSetup, daumenText>::rules<kEasy>(
        drawTrueToLife<daumenDraw>, sketchDaumen, {2, 11, 21, 125, 0}, {3, 11, 21, 125, 0}));

} // namespace strahlen
