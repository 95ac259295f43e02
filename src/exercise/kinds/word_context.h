#pragma once

#include "exercise/answers/fraction.h"
#include "exercise/kinds/story_ranges.h"
#include "exercise/task/task_kinds.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// What every word problem's context shares: the figure's six places, the
// setup a context fills from its recipe, and the rules made from a setup and
// a context's texts. A context is one file (word_baum.cpp, ...) with its
// setup, draws and texts, and one row in the kinds' table.
namespace strahlen::wordproblem {

// The labelled places of a figure of two rays and two parallels: the pieces
// of each ray from the centre to the inner parallel and from there on (with
// the inner parallel beyond the centre, from the centre to the outer one),
// the two parallels, and, with both parallels on one side, ray 1 as a whole
// from the centre to the outer parallel (a tree's own shadow).
enum Place : int { Ray1Inner, Ray1Outer, Ray2Inner, Ray2Outer, ParInner, ParOuter, Ray1Whole };

struct Quantity {
    Place place;
    const char* name;
    LengthUnit unit;
    Fraction value; // in the unit of reckoning
    bool sought = false;
};

// A word problem's figure: its lengths at the outer parallel (whole numbers
// in the unit of reckoning), the inner parallel's factor, the shape it is
// drawn in and what it gives and asks.
struct Setup {
    bool beyond = false; // the inner parallel lies beyond the centre
    Fraction f;          // the inner parallel's factor, its size
    std::int64_t ray1 = 0, ray2 = 0, par = 0;
    LengthUnit calc = LengthUnit::M;
    // The drawn triangle at the outer parallel, to any scale; the figure is
    // turned so that the context stands upright (see turnFor).
    Extended shape1 = 1, shape2 = 1, shapePar = 1;
    enum class Upright : std::uint8_t { Ray1Left, Ray1Down, RaysUp } upright = Upright::Ray1Left;
    double drawn = 0.35; // where the inner parallel is drawn, its size
    std::vector<Quantity> quantities;
};

inline Fraction times(const Fraction& a, const Fraction& b) {
    return Fraction::of(a.num * b.num, a.den * b.den);
}
inline Fraction minus(const Fraction& a, const Fraction& b) {
    return Fraction::of(a.num * b.den - b.num * a.den, a.den * b.den);
}
inline Fraction whole(std::int64_t n) {
    return Fraction::of(n, 1);
}
// n hundredths, n thousandths: a length given in cm or mm, in metres.
inline Fraction hundredths(std::int64_t n) {
    return Fraction::of(n, 100);
}

inline std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

// Whether a length writes exactly as the figure writes it: below 1000 and
// with at most three significant digits.
bool threeDigits(const Fraction& v);

inline Extended hypotenuse(Extended a, Extended b) {
    return squareRoot(a * a + b * b);
}

// A right triangle drawn to scale: the outer parallel upright on ray 1, ray 2
// the hypotenuse (a tree, its shadow and the sun's ray).
void rightTriangle(Setup& s, std::int64_t ground, std::int64_t height);

inline Extended clamped(Extended v, Extended lo, Extended hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

inline double clampedFactor(const Fraction& f, double lo, double hi) {
    const double v = static_cast<double>(f.value());
    return v < lo ? lo : (v > hi ? hi : v);
}

// The multiples of step from lo to hi: the first, the step and how many.
struct Multiples {
    std::int64_t first = 0, step = 1, count = 0;
};
Multiples multiplesIn(std::int64_t step, std::int64_t lo, std::int64_t hi);

// The figure of a setup, its lengths the story's and its shape the drawn
// one, turned upright if asked.
std::unique_ptr<TTriangle> figureOf(const Setup& s, bool turned);

// The story from a context's text, its quantities filled in with their units.
TaskStory storyFrom(const Setup& s, const char* text, const std::string& sep);

// The setup where every given length writes exactly (threeDigits), in the
// unit of reckoning and in its own; none where one does not, so that the
// context draws again.
std::optional<Setup> ifEveryGivenWrites(Setup s);

// A context's draws again until its story is true to life (story_ranges.h),
// in today's edition. The first draw's question stays, so that a question
// whose draws are often not true to life keeps its share; every question has
// many such tasks, so the bound is never reached.
template <void (*Draw)(TaskRecipe&, RandomSource&)>
void drawTrueToLife(TaskRecipe& r, RandomSource& random) {
    r.edition = kKindEdition;
    Draw(r, random);
    const std::int32_t variant = r.variant;
    for (int n = 0; n < 10000 && !(r.variant == variant && trueToLife(r)); ++n)
        Draw(r, random);
}

// The rules of one context from its setup and its texts, with its draws and
// its sketch.
template <std::optional<Setup> (*SetupOf)(const TaskRecipe&),
          const char* (*TextOf)(const TaskRecipe&)>
struct Context {
    static Setup checked(const TaskRecipe& r) {
        std::optional<Setup> s = SetupOf(r);
        if (!s)
            throw std::invalid_argument("Sachaufgabe mit unmöglichen Zahlen");
        return *s;
    }
    static std::unique_ptr<TTriangle> build(const TaskRecipe& r, bool turned) {
        return figureOf(checked(r), turned);
    }
    static bool valid(const TaskRecipe& r) { return SetupOf(r).has_value(); }
    static TaskStory tell(const TaskRecipe& r, const std::string& sep) {
        return storyFrom(checked(r), TextOf(r), sep);
    }
    // Today's edition's question EasyVariant is the easy one.
    template <std::int32_t EasyVariant> static bool easy(const TaskRecipe& r) {
        return r.edition > 0 && r.variant == EasyVariant;
    }
    static constexpr KindRules rules(void (*draw)(TaskRecipe&, RandomSource&),
                                     void (*sketch)(const TTriangle&, DrawingSurface&),
                                     std::array<std::int32_t, 5> radices) {
        return {draw, build, tell, valid, sketch, radices};
    }
    // radices hold the first edition's recipes (numbers behind Y),
    // editionRadices today's (behind Z).
    template <std::int32_t EasyVariant>
    static constexpr KindRules rules(void (*draw)(TaskRecipe&, RandomSource&),
                                     void (*sketch)(const TTriangle&, DrawingSurface&),
                                     std::array<std::int32_t, 5> radices,
                                     std::array<std::int32_t, 5> editionRadices) {
        return {
            draw, build, tell, valid, sketch, radices, nullptr, editionRadices, easy<EasyVariant>};
    }
};

// A context's rules that choose the sketch by the task (KindRules::sketchFor).
template <KindRules::Sketching (*For)(const TaskRecipe&)>
constexpr KindRules withSketchFor(KindRules rules) {
    rules.sketchFor = For;
    return rules;
}

} // namespace strahlen::wordproblem
