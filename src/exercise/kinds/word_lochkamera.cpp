#include "exercise/kinds/word_context.h"
#include "exercise/kinds/word_problems.h"

namespace strahlen {

using namespace wordproblem;

namespace {

// --- Lochkamera: the pinhole camera. Z the hole, ray 1 the axis from the
// thing's foot through the hole to the back wall, ray 2 from its top to the
// image's; the image the inner parallel beyond the hole, the thing the outer
// one. Reckoned in centimetres, today's trees and houses in metres; the
// thing's height and distance are written in metres, in the easy question in
// centimetres like the rest.

struct CameraNumbers {
    std::int64_t G, g, b; // height, distance, depth, in cm
    int subject;          // 0 a person, 1 a tree, 2 a house
};

// Today's subjects: their heights and distances in cm, lo to hi in steps.
struct Subject {
    std::int64_t lo, hi, step, farLo, farHi, farStep;
};
constexpr Subject kSubjects[3] = {
    {150, 200, 5, 200, 950, 50},        // people 1,5-2 m, 2-9,5 m away
    {500, 3000, 100, 1000, 10000, 100}, // trees 5-30 m, 10-100 m away
    {600, 2000, 100, 1000, 8000, 100},  // houses 6-20 m, 10-80 m away
};
constexpr std::int32_t kEasy = 2; // the easy question: the image, every length in cm

std::int32_t countOf(std::int64_t lo, std::int64_t hi, std::int64_t step) {
    return static_cast<std::int32_t>((hi - lo) / step + 1);
}

// The first edition's numbers: heights 1,5-9,5 m, 2-9,5 m away, a person up
// to 2 m and a tree above.
CameraNumbers cameraNumbers(const TaskRecipe& r) {
    if (r.edition == 0) {
        const std::int64_t G = 10 * (15 + r.values[0]);
        return {G, 50 * (4 + r.values[1]), 10 + r.values[2], G <= 200 ? 0 : 1};
    }
    const Subject& s = kSubjects[r.values[0]];
    return {s.lo + s.step * r.values[1], s.farLo + s.farStep * r.values[2], 10 + r.values[3],
            r.values[0]};
}

bool inRecipe(const TaskRecipe& r) {
    if (r.edition == 0)
        return r.variant >= 0 && r.variant <= 1 && r.values[0] >= 0 && r.values[0] < 81 &&
               r.values[1] >= 0 && r.values[1] < 16 && r.values[2] >= 0 && r.values[2] < 31 &&
               r.values[3] == 0;
    if (r.variant < 0 || r.variant > kEasy || r.values[0] < 0 || r.values[0] > 2 ||
        (r.variant == kEasy && r.values[0] != 0))
        return false;
    const Subject& s = kSubjects[r.values[0]];
    return r.values[1] >= 0 && r.values[1] < countOf(s.lo, s.hi, s.step) && r.values[2] >= 0 &&
           r.values[2] < countOf(s.farLo, s.farHi, s.farStep) && r.values[3] >= 0 &&
           r.values[3] < 31;
}

// A thing at least twice as far from the hole as it is high, and an image
// from 0,5 cm to 15 cm that writes exactly (whole in the easy question).
bool cameraImageWrites(const CameraNumbers& c, bool easy) {
    const Fraction image = Fraction::of(c.b * c.G, c.g);
    return 2 * c.G <= c.g && threeDigits(image) && image.num * 2 >= image.den &&
           image.num <= 15 * image.den && (!easy || image.den == 1);
}

std::optional<Setup> lochkameraSetup(const TaskRecipe& r) {
    if (!inRecipe(r))
        return std::nullopt;
    const bool easy = r.edition > 0 && r.variant == kEasy;
    const CameraNumbers c = cameraNumbers(r);
    if (!cameraImageWrites(c, easy))
        return std::nullopt;
    // Reckoned in cm, as the image is; today's trees and houses in m, whose
    // distances in cm would pass 1000.
    const bool metres = r.edition > 0 && c.subject > 0;
    const std::int64_t per = metres ? 100 : 1;
    Setup s;
    s.beyond = true;
    s.calc = metres ? LengthUnit::M : LengthUnit::Cm;
    s.f = Fraction::of(c.b, c.g);
    s.ray1 = c.g / per;
    s.par = c.G / per;
    s.ray2 = roundHalfEven(hypotenuse(s.ray1, s.par));
    s.shape1 = c.g;
    // Drawn at least 0,4 of its distance high, so that the image has room too.
    s.shapePar = clamped(c.G, Extended(0.4) * c.g, Extended(1.2) * c.g);
    s.shape2 = hypotenuse(s.shape1, s.shapePar);
    // Drawn large enough that the image's ends have room for their names.
    s.drawn = 0.45;
    static constexpr const char* kHeights[3] = {"Größe der Person", "Höhe des Baums",
                                                "Höhe des Hauses"};
    const LengthUnit far = easy ? LengthUnit::Cm : LengthUnit::M;
    s.quantities = {
        {ParOuter, kHeights[c.subject], far, Fraction::of(c.G, per)},
        {Ray1Outer, "Abstand zum Loch", far, Fraction::of(c.g, per)},
        {Ray1Inner, "Tiefe der Kamera", LengthUnit::Cm, Fraction::of(c.b, per)},
        {ParInner, "Höhe des Bildes", LengthUnit::Cm, Fraction::of(c.b * c.G, c.g * per)}};
    s.quantities[r.variant == 1 ? 0 : 3].sought = true;
    return ifEveryGivenWrites(std::move(s));
}

void lochkameraDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(kEasy + 1);
    const bool easy = r.variant == kEasy;
    do {
        r.values[0] = easy ? 0 : random.draw(3);
        const Subject& s = kSubjects[r.values[0]];
        r.values[1] = random.draw(countOf(s.lo, s.hi, s.step));
        r.values[2] = random.draw(countOf(s.farLo, s.farHi, s.farStep));
        r.values[3] = random.draw(31);
    } while (!cameraImageWrites(cameraNumbers(r), easy));
}

// By subject (a person, a tree, a house; the easy question last), then question.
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
     "Sein umgedrehtes Bild auf der Rückwand ist {3} hoch. Wie hoch ist der Baum (a)?"},
    {"Eine Lochkamera ist ein Kasten mit einem kleinen Loch vorn; auf seiner Rückwand entsteht "
     "ein umgedrehtes Bild. Die Kamera ist {2} tief. Ein {0} hohes Haus steht {1} vor dem Loch. "
     "Wie hoch ist sein Bild auf der Rückwand (a)?",
     "Mit einer {2} tiefen Lochkamera fotografiert Ben ein Haus, das {1} vor dem Loch steht. "
     "Sein umgedrehtes Bild auf der Rückwand ist {3} hoch. Wie hoch ist das Haus (a)?"}};

const char* const kLochkameraEasy =
    "Eine Lochkamera ist {2} tief. Eine {0} große Person steht {1} vor dem Loch. Wie hoch ist "
    "ihr umgedrehtes Bild auf der Rückwand (a)?";

const char* lochkameraText(const TaskRecipe& r) {
    if (r.edition > 0 && r.variant == kEasy)
        return kLochkameraEasy;
    return kLochkameraTexts[cameraNumbers(r).subject][r.variant];
}

KindRules::Sketching lochkameraSketch(const TaskRecipe& r) {
    return r.edition > 0 && r.values[0] == 2 ? sketchLochkameraHaus : sketchLochkamera;
}

} // namespace

const KindRules kLochkameraRules =
    withSketchFor<lochkameraSketch>(Context<lochkameraSetup, lochkameraText>::rules<kEasy>(
        drawTrueToLife<lochkameraDraw>, sketchLochkamera, {2, 81, 16, 31, 0}, {3, 3, 26, 91, 31}));

} // namespace strahlen
