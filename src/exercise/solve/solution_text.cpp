/*
 * Writes a solved figure's steps and results as German text, from single names and equations up to
 * whole solution lines. Step text comes about in two ways: stepLine puts a head before either
 * body's one-line forms or the textbook form, which textbookStep builds as ansatz, inserted
 * numbers and rearranged lines. Both rest on relation, which fixes the shape of the equation and
 * leaves it to its caller whether lengths appear as names or as numbers. Numbers inside equations
 * are the shown or earlier written ones, while the solution's exact lengths serve for the closing
 * lines and for marking a result that is a digit off.
 */
#include "exercise/solve/solution_text.h"

#include "exercise/answers/written_number.h"
#include "exercise/solve/solver_plan.h"
#include "figure/number_text.h"
#include "figure/segments.h"

#include <algorithm>
#include <cmath>

namespace strahlen {

const char* ruleName(Rule rule) {
    switch (rule) {
    case Rule::Summe:
        return "Summe";
    case Rule::Differenz:
        return "Differenz";
    case Rule::Strahlensatz1:
        return "1. Strahlensatz";
    case Rule::Strahlensatz2:
        return "2. Strahlensatz";
    }
    return "";
}

// Rays count from 1, so ray 1 gives "A". The index distance from Z gives the marks: the first
// point after Z has none, each further one adds a prime, and points before Z have one star per
// place. With zero = 1, index 3 on ray 2 has 3 - 1 - 1 = 1 prime, "B'", and index 0 is "B*".
std::string pointName(const Solution& sol, int ray, int factorIndex) {
    const int zero = sol.figure().zeroIndex();
    if (factorIndex == zero)
        return "Z";
    std::string name(1, static_cast<char>('A' + ray - 1));
    if (factorIndex > zero)
        return name.append(static_cast<std::size_t>(factorIndex - zero - 1), '\'');
    return name.append(static_cast<std::size_t>(zero - factorIndex), '*');
}

// The letter goes before the point name, so a sought length reads "a" in equations. Callers that
// need the points even for a lettered segment use pointSegmentName directly.
std::string segmentName(const Solution& sol, const Segment& s) {
    if (const char c = sol.letterOf(s); c != 0)
        return std::string(1, c);
    return pointSegmentName(sol, s);
}

// A parallel's piece in gap g runs from ray g to ray g + 1, so gap 1 gives names such as "AB". For
// a ray piece the factors decide the order, not the indices.
std::string pointSegmentName(const Solution& sol, const Segment& s) {
    if (s.kind == Segment::Kind::Parallel)
        return pointName(sol, s.gap, s.parallel) + pointName(sol, s.gap + 1, s.parallel);
    const TTriangle& fig = sol.figure();
    const int zero = fig.zeroIndex();
    if (s.to == zero)
        return std::string("Z").append(pointName(sol, s.ray, s.from));
    // The end nearer to Z first: "ZA", "AA'", "A*A".
    const auto distance = [&](int j) { return std::fabs(fig.factor[j]); };
    // Absolute factors are compared because points on both sides of Z may bound one piece. At
    // equal distance the stored order stays, so factors -1 and 1 give "A*A".
    if (s.from == zero || distance(s.from) <= distance(s.to))
        return pointName(sol, s.ray, s.from) + pointName(sol, s.ray, s.to);
    return pointName(sol, s.ray, s.to) + pointName(sol, s.ray, s.from);
}

// An intermediate length without a letter does not count here, even where its written value is a
// digit off.
bool approximate(const Solution& sol, const Step& step) {
    return sol.letterOf(step.finds) != 0 && digitOff(sol, step);
}

// Rounds the exact length to three digits and compares it as a decimal with the number the step
// wrote. This is independent of step.rounded: a rounded result can still match, and a result
// reckoned without rounding can miss because its inputs were rounded.
bool digitOff(const Solution& sol, const Step& step) {
    return !(threeDigits(ratioOf(sol.exactFraction(step.finds))) == decimalOf(step.written));
}

namespace {

// A known length inside an equation: its shown number, or the value an earlier
// step found.
std::string numberOf(const Solution& sol, const Segment& s, const std::string& separator) {
    if (sol.shown(s))
        return numberText(sol.shownValue(s), separator);
    for (const Step& st : sol.steps())
        if (st.finds == s)
            return numberText(st.written, separator);
    // A length that is neither shown nor found by a step keeps its name, so the equation still
    // reads.
    return segmentName(sol, s);
}

// The step's relation with the sought length x and the others as name(i) gives
// them.
template <class Name>
std::string relation(const Step& step, const std::string& x, Name name, const char* minus) {
    // The uses are looked up on demand, so a sum reads two of them and the other kinds three. A
    // difference is also of kind Sum: step.rule picks the sign, and minus matters for that case
    // alone.
    const auto n = [&](int i) { return name(step.uses[i]); };
    switch (step.kind) {
    case StepKind::Sum:
        return x + " = " + n(0) + (step.rule == Rule::Summe ? " + " : minus) + n(1);
    case StepKind::Proportion:
        return x + " : " + n(0) + " = " + n(1) + " : " + n(2);
    case StepKind::PartOfWhole:
        return x + " : (" + x + " + " + n(0) + ") = " + n(1) + " : " + n(2);
    }
    return {};
}

std::string equation(const Solution& sol, const Step& step, const std::string& separator,
                     const char* minus = " − ") {
    return relation(
        step, segmentName(sol, step.finds),
        [&](const Segment& s) { return numberOf(sol, s, separator); }, minus);
}

// The piece from Z that x : (x + s) calls x + s: from Z to s's far end.
Segment grown(const Solution& sol, const Step& step) {
    // The end of s away from Z is its higher index after Z and its lower index before Z. With zero
    // = 1 and s from 2 to 3, far is 3 and the result runs from 1 to 3, "ZA'"; with zero = 2 and s
    // from 0 to 1, far is 0 and it runs from 0 to 2. A piece s that starts at Z has no place here,
    // since far would be Z itself.
    const int zero = sol.figure().zeroIndex();
    const Segment& s = step.uses[0];
    const int far = s.from > zero ? s.to : s.from;
    return Segment::rayPiece(s.ray, std::min(zero, far), std::max(zero, far));
}

// Works on integers, so the printed product has no binary rounding: 1.5 · 12 as {15, -1} and {12,
// 0} gives {180, -1}. The product of the mantissas has to fit their type.
Decimal product(const Decimal& a, const Decimal& b) {
    return {a.mantissa * b.mantissa, a.exponent + b.exponent};
}

// The mantissa of a at a smaller or equal exponent: {2, 1} brought to -1 becomes 200. A larger
// exponent would leave the mantissa as it is, so difference passes the smaller of its two.
long long scaled(const Decimal& a, int exponent) {
    long long m = a.mantissa;
    for (int e = a.exponent; e > exponent; --e)
        m *= 10;
    return m;
}

// Both numbers are brought to the finer exponent before subtracting: 12 - 4.5 is 120 - 45 at
// exponent -1, giving {75, -1}.
Decimal difference(const Decimal& a, const Decimal& b) {
    const int e = std::min(a.exponent, b.exponent);
    return {scaled(a, e) - scaled(b, e), e};
}

// A known length's value as the step's equation shows it.
Extended shownValueOf(const Solution& sol, const Segment& s) {
    // The lookup order must stay that of numberOf, or the products in the rearranged lines would
    // not belong to the numbers printed beside them. Where numberOf falls back to a name, this
    // gives 0.
    if (sol.shown(s))
        return sol.shownValue(s);
    for (const Step& st : sol.steps())
        if (st.finds == s)
            return st.written;
    return 0;
}

// " cm" after a sought length's result where the unit reckoned in is not the
// one asked for, so that converting it reads on; empty elsewhere.
std::string reckonedUnit(const Solution& sol, const Step& step, bool units) {
    const TTriangle& fig = sol.figure();
    const LengthUnit asked = unitOf(fig, step.finds);
    if (!units || sol.letterOf(step.finds) == 0 || asked == LengthUnit::None ||
        asked == fig.calcUnit)
        return {};
    std::string unit(1, ' ');
    return unit.append(unitName(fig.calcUnit));
}

// The result after the sought length's name: " = 36", " ≈ 139" where the
// written number is rounded, and "; mit den genauen Längen 16,7" where it is
// a digit off the exact length; with units, in the unit reckoned in.
std::string resultAfterName(const Solution& sol, const Step& step, const std::string& separator,
                            bool units = false) {
    // The sign and the addition are decided apart: step.rounded picks "≈", digitOff appends the
    // exact length. A line can therefore have "=" and still name a different exact value.
    const std::string unit = reckonedUnit(sol, step, units);
    const std::string worked = numberText(step.written, separator);
    std::string line = (step.rounded ? " ≈ " : " = ") + worked + unit;
    if (digitOff(sol, step))
        line += "; mit den genauen Längen " +
                writtenNumber(ratioOf(sol.exactFraction(step.finds)), separator) + unit;
    return line;
}

// "ZA", "ZA und AA'", "ZA, AA' und ZB".
std::string listed(const std::vector<std::string>& names) {
    std::string s;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            s += i + 1 == names.size() ? " und " : ", ";
        s += names[i];
    }
    return s;
}

// The index counts from 0 and the printed step number from 1. Each head that is not empty ends in
// ": ", so callers append their text directly.
std::string head(const Step& step, std::size_t index, StepLine::Head head) {
    switch (head) {
    case StepLine::Head::None:
        return {};
    case StepLine::Head::Rule:
        return std::string(ruleName(step.rule)) + ": ";
    case StepLine::Head::Number:
        return "Schritt " + std::to_string(index + 1) + ": ";
    case StepLine::Head::NumberAndRule:
        return "Schritt " + std::to_string(index + 1) + " (" + ruleName(step.rule) + "): ";
    }
    return {};
}

std::string body(const Solution& sol, const Step& step, StepLine::Body body,
                 const std::string& separator, bool units) {
    switch (body) {
    case StepLine::Body::Worked:
        // A sum runs on, "ZA' = 15 + 20 = 35"; an equation leads to its result.
        if (step.kind == StepKind::Sum)
            return equation(sol, step, separator) + resultAfterName(sol, step, separator, units);
        return equation(sol, step, separator) + " ⇒ " + segmentName(sol, step.finds) +
               resultAfterName(sol, step, separator, units);
    case StepLine::Body::Equation:
        return equation(sol, step, separator);
    case StepLine::Body::Ansatz:
    case StepLine::Body::Textbook:
        break; // the textbook form, below
    case StepLine::Body::Result:
        return segmentName(sol, step.finds) + resultAfterName(sol, step, separator, units);
    case StepLine::Body::Segments: {
        std::vector<std::string> uses;
        for (int u = 0; u < step.nuses; ++u)
            uses.push_back(segmentName(sol, step.uses[u]));
        return "Die markierten Strecken " + listed(uses) + " führen zu " +
               segmentName(sol, step.finds) + ".";
    }
    }
    // Ansatz and Textbook leave the switch and would give an empty text here. stepLine handles
    // both before it calls body.
    return {};
}

} // namespace

std::string stepLine(const Solution& sol, std::size_t step, StepLine form,
                     const std::string& separator) {
    // at() throws std::out_of_range for a step index past the end, before any text is built.
    const Step& st = sol.steps().at(step);
    if (form.body == StepLine::Body::Ansatz || form.body == StepLine::Body::Textbook) {
        const TextbookStep t = textbookStep(sol, step, separator, form.units);
        std::string line = head(st, step, form.head) + t.ansatz;
        if (form.body == StepLine::Body::Textbook) {
            line += " ⇒ " + t.einsetzen;
            for (const std::string& l : t.umformen)
                line += " ⇒ " + l;
        }
        return line;
    }
    return head(st, step, form.head) + body(sol, st, form.body, separator, form.units);
}

// Gives one line per stage instead of joining them by arrows, with the head on the ansatz line
// alone. A sum takes three lines, a proportion four and a part of a whole six.
std::vector<std::string> textbookLines(const Solution& sol, StepLine::Head head,
                                       const std::string& separator, bool units) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < sol.steps().size(); ++i) {
        TextbookStep t = textbookStep(sol, i, separator, units);
        // stepLine builds its own TextbookStep, so the strings of t can be moved out below;
        // t.ansatz goes unused because this line needs the head before it.
        lines.push_back(stepLine(sol, i, {head, StepLine::Body::Ansatz}, separator));
        lines.push_back(std::move(t.einsetzen));
        for (std::string& l : t.umformen)
            lines.push_back(std::move(l));
    }
    return lines;
}

std::vector<std::string> stepLines(const Solution& sol, StepLine form,
                                   const std::string& separator) {
    std::vector<std::string> lines;
    lines.reserve(sol.steps().size());
    for (std::size_t i = 0; i < sol.steps().size(); ++i)
        lines.push_back(stepLine(sol, i, form, separator));
    return lines;
}

TextbookStep textbookStep(const Solution& sol, std::size_t index, const std::string& separator,
                          bool units) {
    const Step& step = sol.steps().at(index);
    TextbookStep t;
    const auto pointNames = [&](const Segment& s) { return pointSegmentName(sol, s); };
    // relation would write the whole as "(x + s)" here. The ansatz names it as a single piece from
    // Z instead, and the sum first appears once the numbers are inserted.
    if (step.kind == StepKind::PartOfWhole)
        t.ansatz = pointNames(step.finds) + " : " + pointNames(grown(sol, step)) + " = " +
                   pointNames(step.uses[1]) + " : " + pointNames(step.uses[2]);
    else
        t.ansatz = relation(step, pointNames(step.finds), pointNames, " − ");
    t.einsetzen = equation(sol, step, separator);

    const std::string x = segmentName(sol, step.finds);
    const auto n = [&](int i) { return numberOf(sol, step.uses[i], separator); };
    switch (step.kind) {
    // The inserted equation already has x alone on the left, so the result follows directly.
    case StepKind::Sum:
        break;
    case StepKind::Proportion: // x : u = v : w  =>  x = u · v : w
        t.umformen.push_back(x + " = " + n(0) + " · " + n(1) + " : " + n(2));
        break;
    // For x : (x + 6) = 4 : 10 the lines are 10 · x = 4 · (x + 6), then 10 · x = 4 · x + 24, then
    // 6 · x = 24, and the shared last line gives x = 4. This needs q greater than p, as the whole
    // is longer than its part; equal values would leave 0 before x.
    case StepKind::PartOfWhole: { // x : (x + s) = p : q  =>  q · x = p · (x + s)
        const Decimal s = decimalOf(shownValueOf(sol, step.uses[0]));
        const Decimal p = decimalOf(shownValueOf(sol, step.uses[1]));
        const Decimal q = decimalOf(shownValueOf(sol, step.uses[2]));
        const std::string ps = decimalText(product(p, s), separator);
        t.umformen.push_back(n(2) + " · " + x + " = " + n(1) + " · (" + x + " + " + n(0) + ")");
        t.umformen.push_back(n(2) + " · " + x + " = " + n(1) + " · " + x + " + " + ps);
        t.umformen.push_back(decimalText(difference(q, p), separator) + " · " + x + " = " + ps);
        break;
    }
    }
    // Added for every kind, so umformen has at least one entry and its last one is the result.
    t.umformen.push_back(x + resultAfterName(sol, step, separator, units));
    return t;
}

std::string writtenLength(const Solution& sol, const Segment& s, LengthUnit in,
                          const std::string& separator) {
    const LengthUnit calc = sol.figure().calcUnit;
    Ratio exact = ratioOf(sol.exactFraction(s));
    if (in == LengthUnit::None)
        return writtenNumber(exact, separator);
    // The exact ratio is scaled by a power of ten first and rounded on writing, so converting adds
    // no second rounding. From cm to m the exponents differ by -2, and 250 becomes 2.5. Without a
    // unit the number is written as reckoned.
    exact = exact * ratioOf(Decimal{1, unitExponent(calc) - unitExponent(in)});
    return writtenNumber(exact, separator) + " " + std::string(unitName(in));
}

namespace {

// The unknowns in segment order, as the solution line lists them.
std::vector<Solution::Unknown> inSegmentOrder(const Solution& sol) {
    // Sorts a copy, so the solution's own order of unknowns stays untouched.
    std::vector<Solution::Unknown> unknowns = sol.unknowns();
    std::sort(unknowns.begin(), unknowns.end(),
              [](const Solution::Unknown& a, const Solution::Unknown& b) {
                  return a.segment < b.segment;
              });
    return unknowns;
}

// Each entry ends in "; ", the last one too, and a solution without unknowns gives an empty line.
// The callers differ just in the length they write after "=".
template <class Length> std::string lineOf(const Solution& sol, Length length) {
    std::string line;
    for (const Solution::Unknown& u : inSegmentOrder(sol))
        line.append(1, u.letter).append("=").append(length(u)).append("; ");
    return line;
}

} // namespace

std::string writtenSolutionLine(const Solution& sol, const std::string& separator) {
    return lineOf(sol, [&](const Solution::Unknown& u) {
        return writtenLength(sol, u.segment, unitOf(sol.figure(), u.segment), separator);
    });
}

// Leads from the segment's own unit to the unit reckoned in. The left side is made from the exact
// length, the right side is the shown number that the steps use. The line stays empty where no
// segment needs converting, and the empty line also tells when to write the opening word.
std::string conversionLine(const Solution& sol, const std::string& separator) {
    const TTriangle& fig = sol.figure();
    std::string line;
    forEachSegment(fig, [&](const FigureSegment& f) {
        const LengthUnit in = unitOf(fig, f.segment);
        if (f.code != 'M' || in == LengthUnit::None || in == fig.calcUnit)
            return;
        line += line.empty() ? "Umrechnen: " : "; ";
        line += lengthText(sol.exactLength(f.segment), fig.calcUnit, in, separator) + " = " +
                numberText(sol.shownValue(f.segment), separator) + " " +
                std::string(unitName(fig.calcUnit));
    });
    return line;
}

// The other direction from conversionLine: from the unit reckoned in to the one asked for. Both
// sides start from the exact length and are rounded separately, so the right one does not inherit
// the left one's rounding.
std::string resultConversionLine(const Solution& sol, const std::string& separator) {
    const TTriangle& fig = sol.figure();
    std::string line;
    for (const Solution::Unknown& u : inSegmentOrder(sol)) {
        const LengthUnit asked = unitOf(fig, u.segment);
        if (asked == LengthUnit::None || asked == fig.calcUnit)
            continue;
        line += line.empty() ? "Umrechnen: " : "; ";
        line += writtenLength(sol, u.segment, fig.calcUnit, separator) + " = " +
                writtenLength(sol, u.segment, asked, separator);
    }
    return line;
}

// Passes u.exact to lengthText, where writtenSolutionLine goes through writtenNumber; entries and
// their order are otherwise the same.
std::string solutionLine(const Solution& sol, const std::string& separator) {
    return lineOf(sol, [&](const Solution::Unknown& u) {
        return lengthText(u.exact, sol.figure().calcUnit, unitOf(sol.figure(), u.segment),
                          separator);
    });
}

} // namespace strahlen
