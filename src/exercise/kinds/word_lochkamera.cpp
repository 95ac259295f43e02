#include "exercise/kinds/word_context.h"
#include "exercise/kinds/word_problems.h"

namespace strahlen {

using namespace wordproblem;

namespace {

// --- Lochkamera: the pinhole camera. Z the hole, ray 1 the axis from the
// thing's foot through the hole to the back wall, ray 2 from its top to the
// image's; the image the inner parallel beyond the hole, the thing the outer
// one. In centimetres.

struct CameraNumbers {
    std::int64_t G, g, b; // height, distance, depth, in cm
};

CameraNumbers cameraNumbers(const TaskRecipe& r) {
    return {10 * (15 + r.values[0]), 50 * (4 + r.values[1]), 10 + r.values[2]};
}

// A thing at least twice as far from the hole as it is high, and an image
// from 0,5 cm to 15 cm that writes exactly.
bool cameraImageWrites(const CameraNumbers& c) {
    const Fraction image = Fraction::of(c.b * c.G, c.g);
    return 2 * c.G <= c.g && threeDigits(image) && image.num * 2 >= image.den &&
           image.num <= 15 * image.den;
}

std::optional<Setup> lochkameraSetup(const TaskRecipe& r) {
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 81 || r.values[1] < 0 ||
        r.values[1] >= 16 || r.values[2] < 0 || r.values[2] >= 31 || r.values[3] != 0)
        return std::nullopt;
    const CameraNumbers c = cameraNumbers(r);
    if (!cameraImageWrites(c))
        return std::nullopt;
    Setup s;
    s.beyond = true;
    s.calc = LengthUnit::Cm;
    s.f = Fraction::of(c.b, c.g);
    s.ray1 = c.g;
    s.par = c.G;
    s.ray2 = roundHalfEven(hypotenuse(c.g, c.G));
    s.shape1 = c.g;
    s.shapePar = clamped(c.G, Extended(0.3) * c.g, Extended(1.2) * c.g);
    s.shape2 = hypotenuse(s.shape1, s.shapePar);
    s.drawn = clampedFactor(s.f, 0.3, 0.5);
    const bool person = c.G <= 200;
    s.quantities = {
        {ParOuter, person ? "Größe der Person" : "Höhe des Baums", LengthUnit::M, whole(c.G)},
        {Ray1Outer, "Abstand zum Loch", LengthUnit::M, whole(c.g)},
        {Ray1Inner, "Tiefe der Kamera", LengthUnit::Cm, whole(c.b)},
        {ParInner, "Höhe des Bildes", LengthUnit::Cm, Fraction::of(c.b * c.G, c.g)}};
    s.quantities[r.variant == 0 ? 3 : 0].sought = true;
    return ifEveryGivenWrites(std::move(s));
}

void lochkameraDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(2);
    do {
        r.values[0] = random.draw(81);
        r.values[1] = random.draw(16);
        r.values[2] = random.draw(31);
    } while (!cameraImageWrites(cameraNumbers(r)));
}

const char* const kLochkameraTexts[][2] = {
    {"Eine Lochkamera ist ein Kasten mit einem kleinen Loch vorn; auf seiner Rückwand entsteht "
     "ein umgedrehtes Bild. Die Kamera ist {2} tief. Eine {0} große Person steht {1} vor dem "
     "Loch. Wie hoch ist ihr Bild auf der Rückwand (a)?",
     "Mit einer {2} tiefen Lochkamera fotografiert Ben eine Person, die {1} vor dem Loch steht. "
     "Ihr umgedrehtes Bild auf der Rückwand ist {3} hoch. Wie groß ist die Person (a)?"},
    {"Eine Lochkamera ist ein Kasten mit einem kleinen Loch vorn; auf seiner Rückwand entsteht "
     "ein umgedrehtes Bild. Die Kamera ist {2} tief. Ein {0} hoher Baum steht {1} vor dem Loch. "
     "Wie hoch ist sein Bild auf der Rückwand (a)?",
     "Mit einer {2} tiefen Lochkamera fotografiert Ben einen Baum, der {1} vor dem Loch steht. "
     "Sein umgedrehtes Bild auf der Rückwand ist {3} hoch. Wie hoch ist der Baum (a)?"}};

const char* lochkameraText(const TaskRecipe& r) {
    return kLochkameraTexts[cameraNumbers(r).G <= 200 ? 0 : 1][r.variant];
}

} // namespace

const KindRules kLochkameraRules = Context<lochkameraSetup, lochkameraText>::rules(
    drawTrueToLife<lochkameraDraw>, sketchLochkamera, {2, 81, 16, 31, 0});

} // namespace strahlen
