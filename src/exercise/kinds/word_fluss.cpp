#include "exercise/kinds/word_context.h"
#include "exercise/kinds/word_problems.h"

namespace strahlen {

using namespace wordproblem;

namespace {

// --- Fluss: a river's width from stakes. Across (variants 0 and 2): Z on the
// bank, ray 1 the bank from A (opposite the tree T) through Z to C, ray 2 the
// line from T through Z to D; AT the width, CD upright to the bank beyond Z.
// Along (variant 1): Z is the tree, ray 1 from T through A on the bank to B,
// ray 2 through C and D, AC and BD along the bank. In metres.

struct FlussAcross {
    std::int64_t q, p, m, n; // the factor p/q, ZA = q m, the width q n
};

std::optional<FlussAcross> flussAcross(const TaskRecipe& r) {
    FlussAcross a;
    if (r.values[0] < 0 || r.values[0] >= 6)
        return std::nullopt;
    a.q = 3 + r.values[0];
    if (r.values[1] < 0 || r.values[1] >= a.q / 2)
        return std::nullopt;
    a.p = 1 + r.values[1];
    const std::int64_t mLo = ceilDiv(20, a.q), mHi = 90 / a.q;
    const std::int64_t nLo = ceilDiv(15, a.q), nHi = 200 / a.q;
    if (r.values[2] < 0 || r.values[2] > mHi - mLo || r.values[3] < 0 || r.values[3] > nHi - nLo)
        return std::nullopt;
    a.m = mLo + r.values[2];
    a.n = nLo + r.values[3];
    return a;
}

// Along: AB, BD - AC and AC; the width AB * AC / (BD - AC), whole, 15 to 200.
std::optional<std::int64_t> flussAlongWidth(const TaskRecipe& r) {
    if (r.values[0] < 0 || r.values[0] >= 21 || r.values[1] < 0 || r.values[1] >= 19 ||
        r.values[2] < 0 || r.values[2] >= 51 || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t ab = 5 + r.values[0], gap = 2 + r.values[1], ac = 10 + r.values[2];
    if ((ab * ac) % gap != 0 || ab * ac / gap < 15 || ab * ac / gap > 200)
        return std::nullopt;
    return ab * ac / gap;
}

constexpr std::int32_t kEasy = 3; // across, the pegs' distances given as on a sketch

std::optional<Setup> flussSetup(const TaskRecipe& r) {
    if (r.variant < 0 || r.variant > (r.edition > 0 ? kEasy : 2))
        return std::nullopt;
    Setup s;
    if (r.variant == 1) {
        const std::optional<std::int64_t> w = flussAlongWidth(r);
        if (!w)
            return std::nullopt;
        const std::int64_t ab = 5 + r.values[0], ac = 10 + r.values[2], bd = ac + 2 + r.values[1];
        s.f = Fraction::of(*w, *w + ab);
        s.ray1 = *w + ab;
        s.par = bd;
        s.shape1 = s.ray1;
        s.shapePar = clamped(bd, Extended(0.4) * s.ray1, Extended(1.0) * s.ray1);
        s.shape2 = hypotenuse(s.shape1, s.shapePar);
        s.ray2 = roundHalfEven(hypotenuse(s.ray1, bd));
        s.upright = Setup::Upright::Ray1Down;
        s.drawn = clampedFactor(s.f, 0.35, 0.7);
        s.quantities = {{Ray1Inner, "Breite des Flusses", LengthUnit::M, whole(*w), true},
                        {Ray1Outer, "Abstand der Pflöcke A und A'", LengthUnit::M, whole(ab)},
                        {ParInner, "Abstand der Pflöcke A und B", LengthUnit::M, whole(ac)},
                        {ParOuter, "Abstand der Pflöcke A' und B'", LengthUnit::M, whole(bd)}};
    } else {
        const std::optional<FlussAcross> a = flussAcross(r);
        if (!a)
            return std::nullopt;
        s.beyond = true;
        s.f = Fraction::of(a->p, a->q);
        s.ray1 = a->q * a->m;
        s.par = a->q * a->n;
        s.shape1 = s.ray1;
        s.shapePar = clamped(s.par, Extended(0.6) * s.ray1, Extended(1.6) * s.ray1);
        s.shape2 = hypotenuse(s.shape1, s.shapePar);
        s.ray2 = roundHalfEven(hypotenuse(s.ray1, s.par));
        s.drawn = clampedFactor(s.f, 0.35, 0.6);
        s.quantities = {
            {Ray1Outer, "Abstand der Pflöcke A und Z", LengthUnit::M, whole(s.ray1)},
            {Ray1Inner, "Abstand der Pflöcke Z und A*", LengthUnit::M, whole(a->p * a->m)},
            {ParInner, "Abstand der Pflöcke A* und B*", LengthUnit::M, whole(a->p * a->n)},
            {ParOuter, "Breite des Flusses", LengthUnit::M, whole(s.par)}};
        s.quantities[r.variant == 2 ? 2 : 3].sought = true;
    }
    return ifEveryGivenWrites(std::move(s));
}

void flussDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(kEasy + 1);
    if (r.variant == 1) {
        do {
            r.values[0] = random.draw(21);
            r.values[1] = random.draw(19);
            r.values[2] = random.draw(51);
        } while (!flussAlongWidth(r));
        return;
    }
    r.values[0] = random.draw(6);
    const std::int32_t q = 3 + r.values[0];
    r.values[1] = random.draw(q / 2);
    r.values[2] = random.draw(static_cast<std::int32_t>(90 / q - ceilDiv(20, q) + 1));
    r.values[3] = random.draw(static_cast<std::int32_t>(200 / q - ceilDiv(15, q) + 1));
}

// The points by the figure's names, as the steps and hints write them.
const char* const kFlussTexts[] = {
    "Genau gegenüber einem Baum B am anderen Ufer schlägt Jonas am Ufer den Pflock A ein. Er "
    "geht {0} am Ufer entlang bis zum Pflock Z und in derselben Richtung noch {1} weiter bis "
    "A*. Von A* aus geht er senkrecht vom Ufer weg, bis er bei B* den Pflock Z und den Baum "
    "auf einer Linie sieht; A*B* ist {2} lang. Wie breit ist der Fluss (a)?",
    "Ein Baum Z steht genau am anderen Ufer eines Flusses. Jonas schlägt am diesseitigen Ufer "
    "den Pflock A genau gegenüber ein und {1} dahinter, in derselben Richtung vom Ufer weg, den "
    "Pflock A'. Dann setzt er die Pflöcke B und B' so, dass AB und A'B' parallel zum Ufer "
    "liegen und B und B' mit dem Baum auf einer Linie: AB ist {2} lang, A'B' {3}. Wie breit "
    "ist der Fluss (a)?",
    "Laut Karte ist ein Fluss {3} breit. Jonas will das prüfen. Genau gegenüber einem Baum B "
    "am anderen Ufer schlägt er am Ufer den Pflock A ein, geht {0} am Ufer entlang bis zum "
    "Pflock Z und in derselben Richtung noch {1} weiter bis A*. Wie weit muss er von A* aus "
    "senkrecht vom Ufer weggehen, bis er Z und den Baum auf einer Linie sieht, wenn die Karte "
    "stimmt (a)?",
    "Jonas bestimmt die Breite eines Flusses mit Pflöcken am Ufer, wie in der Skizze: Der "
    "Pflock A steht genau gegenüber einem Baum B am anderen Ufer, von A bis Z sind es {0}, von "
    "Z bis A* {1}, und A*B* ist {2} lang. Wie breit ist der Fluss (a)?"};

const char* flussText(const TaskRecipe& r) {
    return kFlussTexts[r.variant];
}

} // namespace

const KindRules kFlussRules = Context<flussSetup, flussText>::rules<kEasy>(
    drawTrueToLife<flussDraw>, sketchFluss, {3, 21, 19, 51, 62}, {4, 21, 19, 51, 62});

} // namespace strahlen
