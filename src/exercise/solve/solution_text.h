#pragma once

// The texts of a solution: the names of points and segments as the books write
// them, the one formatter of a step's line, and the solution line. Every front
// end writes a step through stepLine, so that the window, the page, the sheets,
// the quiz, the hints and the trace tool say it alike.

#include "exercise/solve/solver.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace strahlen {

// "Summe", "Differenz", "1. Strahlensatz", "2. Strahlensatz".
const char* ruleName(Rule rule);

// Point names: "Z" for the centre, "A", "B", "C" on rays 1..3 at the parallel
// nearest to Z, primes outwards, a star beyond the centre.
std::string pointName(const Solution& sol, int ray, int factorIndex);
// The name of a segment as the books write it: "ZA", "AA'", "A'B'", "ZA*"; an
// unknown goes by its letter.
std::string segmentName(const Solution& sol, const Segment& s);
// The same in point names always, an unknown too.
std::string pointSegmentName(const Solution& sol, const Segment& s);

// What a line about one step says: a head, then a body. StepLine{} is the
// plain worked line, as the trace tool writes it.
struct StepLine {
    enum class Head : std::uint8_t {
        None,          // "a = 36"
        Rule,          // "1. Strahlensatz: a : 24 = 15 : 10 ⇒ a = 36"
        Number,        // "Schritt 1: Die markierten Strecken ZA, AA' und ZB führen zu a."
        NumberAndRule, // "Schritt 1 (1. Strahlensatz): a : 24 = 15 : 10 ⇒ a = 36"
    };
    enum class Body : std::uint8_t {
        // The equation with the numbers and its result: "a : 24 = 15 : 10 ⇒
        // a = 36"; a sum runs on: "ZA' = 15 + 20 = 35".
        Worked,
        // The equation with the sought length left open, as the textbook form
        // puts the numbers in: "a : 24 = 15 : 10", "BB' = 156 − 130".
        Equation,
        // The relation in point names: "ZA : ZA' = ZB : ZB'".
        Ansatz,
        // The textbook form in one line, its lines joined by "⇒": "AA' : ZA =
        // BB' : ZB ⇒ b : 15 = 54 : 18 ⇒ b = 15 · 54 : 18 ⇒ b = 45".
        Textbook,
        // The result alone: "a = 36", or "a ≈ 16,6; mit den genauen Längen
        // 16,7" where the shown numbers lead a digit away from the exact length.
        Result,
        // The lengths it starts from: "Die markierten Strecken ZA, AA' und ZB
        // führen zu a."
        Segments,
    };
    Head head = Head::None;
    Body body = Body::Worked;
    // A word problem's sought lengths in the unit reckoned in, where that is
    // not the unit asked for: "a = 170 cm", which its conversion then follows.
    bool units = false;
};

// The line of the solution's step number step (from 0), its numbers written
// with the separator.
std::string stepLine(const Solution& sol, std::size_t step, StepLine form,
                     const std::string& separator);
// The lines of every step in that form, in order.
std::vector<std::string> stepLines(const Solution& sol, StepLine form,
                                   const std::string& separator);

// The textbook form of every step as lines, for a page that does not wrap
// lines: each step's head and relation in point names, then its numbers put
// in and its rearranging, one line each.
std::vector<std::string> textbookLines(const Solution& sol, StepLine::Head head,
                                       const std::string& separator, bool units = false);

// Whether a step finds an unknown whose written number is a digit away from
// the exact length (the note "mit den genauen Längen").
bool approximate(const Solution& sol, const Step& step);

// Whether a step's written number is a digit off the exact length, any
// step's: decided from the exact values, halves going up.
bool digitOff(const Solution& sol, const Step& step);

// A step as a textbook writes it: the relation in point names, the same with
// the numbers put in (the sought length by its letter), and the lines that
// rearrange it down to the result, the last being the Result body's line.
//   Summe:       ZB' = ZB + BB'       ZB' = 130 + 26           ZB' = 156
//   Proportion:  ZB : ZB' = ZA : ZA'  b : 48 = 15 : 20         b = 48 · 15 : 20, b = 36
//   x : (x + s): ZA : ZA' = AB : A'B' d : (d + 56) = 26 : 78   78 · d = 26 · (d + 56),
//                78 · d = 26 · d + 1456, 52 · d = 1456, d = 28
// Products and differences are written exactly, not to three digits.
struct TextbookStep {
    std::string ansatz;
    std::string einsetzen;
    std::vector<std::string> umformen;
};
TextbookStep textbookStep(const Solution& sol, std::size_t step, const std::string& separator,
                          bool units = false);

// The solution line, "b=45; a=20; ": each unknown with its exact length, in
// segment order; what the window's pass writes for the same task.
std::string solutionLine(const Solution& sol, const std::string& separator);
// The same as the class writes it, for practice, sheets, the quiz and the
// page: an exact half goes up, decided from the exact length (43,75 gives
// 43,8, where the pass's binary value may give 43,7).
std::string writtenSolutionLine(const Solution& sol, const std::string& separator);
// A length so written, in the unit in ("20 m"; a plain number for None).
std::string writtenLength(const Solution& sol, const Segment& s, LengthUnit in,
                          const std::string& separator);

// A word problem's line that converts the givens written in another unit
// than the one reckoned in, "Umrechnen: 5 m = 500 cm"; empty where none is.
std::string conversionLine(const Solution& sol, const std::string& separator);
// The line that converts the sought lengths from the unit reckoned in to the
// unit asked for, "Umrechnen: 170 cm = 1,7 m"; empty where they agree.
std::string resultConversionLine(const Solution& sol, const std::string& separator);

} // namespace strahlen
