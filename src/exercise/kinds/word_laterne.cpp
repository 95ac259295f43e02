#include "exercise/kinds/word_context.h"
#include "exercise/kinds/word_problems.h"

#include <vector>

namespace strahlen {

using namespace wordproblem;

namespace {

// --- Laterne: a person in the light of a street lamp. Ray 1 the ground from
// the shadow's tip, ray 2 the light's ray over the head; the person the
// inner parallel, the lamp the outer. In metres.

// The whole distances G from the shadow's tip to the lamp (L m high) that
// give a person of h cm a shadow of whole centimetres, at least 0,5 m, and
// a distance to the lamp from 1 m to under 10 m.
std::vector<std::int64_t> laterneDistances(std::int64_t L, std::int64_t h) {
    std::vector<std::int64_t> out;
    for (std::int64_t G = 2; G <= 20; ++G) {
        // G = L puts the light at 45°: the shadow as long as the person is
        // tall, and the task needs no theorem.
        if ((h * G) % L != 0 || G == L)
            continue;
        const Fraction shadow = Fraction::of(h * G, 100 * L);
        const Fraction apart = minus(whole(G), shadow);
        if (shadow.num * 2 >= shadow.den && apart.num >= apart.den && apart.num < 10 * apart.den)
            out.push_back(G);
    }
    return out;
}

constexpr std::int32_t kEasy = 2; // the lamp from the whole ground line, in whole cm

// The easy question: a lamp of 4-8 m in steps of 50 cm, Max of 150-195 cm,
// his shadow of 50-230 cm in steps of 10 cm, and the shadow's tip whole
// centimetres from the lamp's post, Max 1-10 m from it.
std::optional<Setup> laterneEasySetup(const TaskRecipe& r) {
    if (r.values[0] < 0 || r.values[0] >= 9 || r.values[1] < 0 || r.values[1] >= 10 ||
        r.values[2] < 0 || r.values[2] >= 19 || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t L = 400 + 50 * r.values[0], h = 150 + 5 * r.values[1],
                       g = 50 + 10 * r.values[2];
    if (g == h || L * g % h != 0 || L * g / h - g < 100 || L * g / h - g > 1000)
        return std::nullopt;
    const std::int64_t G = L * g / h;
    Setup s;
    s.calc = LengthUnit::Cm;
    s.f = Fraction::of(h, L);
    rightTriangle(s, G, L);
    s.drawn = clampedFactor(s.f, 0.3, 0.6);
    s.quantities = {{ParInner, "Größe von Max", LengthUnit::Cm, whole(h)},
                    {Ray1Inner, "Länge des Schattens", LengthUnit::Cm, whole(g)},
                    {Ray1Whole, "Abstand der Schattenspitze zur Laterne", LengthUnit::Cm, whole(G)},
                    {ParOuter, "Höhe der Lampe", LengthUnit::Cm, whole(L), true}};
    return ifEveryGivenWrites(std::move(s));
}

std::optional<Setup> laterneSetup(const TaskRecipe& r) {
    if (r.edition > 0 && r.variant == kEasy)
        return laterneEasySetup(r);
    if (r.variant < 0 || r.variant > 1 || r.values[0] < 0 || r.values[0] >= 5 || r.values[1] < 0 ||
        r.values[1] >= 10 || r.values[3] != 0)
        return std::nullopt;
    const std::int64_t L = 4 + r.values[0], h = 150 + 5 * r.values[1];
    const std::vector<std::int64_t> distances = laterneDistances(L, h);
    if (r.values[2] < 0 || r.values[2] >= static_cast<std::int32_t>(distances.size()))
        return std::nullopt;
    const std::int64_t G = distances[static_cast<std::size_t>(r.values[2])];
    Setup s;
    s.f = Fraction::of(h, 100 * L);
    rightTriangle(s, G, L);
    s.drawn = clampedFactor(s.f, 0.3, 0.6);
    const Fraction shadow = times(s.f, whole(G));
    s.quantities = {{ParInner, "Größe von Max", LengthUnit::M, hundredths(h)},
                    {Ray1Inner, "Länge des Schattens", LengthUnit::M, shadow},
                    {Ray1Outer, "Abstand zur Laterne", LengthUnit::M, minus(whole(G), shadow)},
                    {ParOuter, "Höhe der Lampe", LengthUnit::M, whole(L)}};
    s.quantities[r.variant == 0 ? 3 : 1].sought = true;
    return ifEveryGivenWrites(std::move(s));
}

void laterneDraw(TaskRecipe& r, RandomSource& random) {
    r.variant = random.draw(kEasy + 1);
    if (r.variant == kEasy) {
        do {
            r.values[0] = random.draw(9);
            r.values[1] = random.draw(10);
            r.values[2] = random.draw(19);
        } while (!laterneEasySetup(r));
        return;
    }
    std::vector<std::int64_t> distances;
    do {
        r.values[0] = random.draw(5);
        r.values[1] = random.draw(10);
        distances = laterneDistances(4 + r.values[0], 150 + 5 * r.values[1]);
    } while (distances.empty());
    r.values[2] = random.draw(static_cast<std::int32_t>(distances.size()));
}

const char* const kLaterneTexts[] = {
    "Max ist {0} groß. Abends steht er {2} von einer Straßenlaterne entfernt, und sein Schatten "
    "ist {1} lang. Wie hoch hängt die Lampe der Laterne (a)?",
    "Max ist {0} groß und steht abends {2} von einer Straßenlaterne entfernt, deren Lampe {3} "
    "hoch hängt. Wie lang ist sein Schatten (a)?",
    "Max ist {0} groß und steht abends im Licht einer Straßenlaterne. Sein Schatten ist {1} "
    "lang, und von der Spitze seines Schattens bis zum Fuß der Laterne sind es {2}. Wie hoch "
    "hängt die Lampe (a)?"};

const char* laterneText(const TaskRecipe& r) {
    return kLaterneTexts[r.variant];
}

} // namespace

const KindRules kLaterneRules = Context<laterneSetup, laterneText>::rules<kEasy>(
    drawTrueToLife<laterneDraw>, sketchLaterne, {2, 5, 10, 19, 0}, {3, 9, 10, 19, 0});

} // namespace strahlen
