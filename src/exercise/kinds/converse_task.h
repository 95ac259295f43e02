#pragma once

// The two tasks on the converse and on the centric dilation: "Sind g und h
// parallel?" (two rays, two lines that may be off by a degree or two) and
// "Bestimme den Streckfaktor k" (ZAB onto ZA'B', the parallels on one side of
// Z). Both stand on the line figure, since a line that is not parallel has no
// factor in the figure model. Every given length is a whole number, so the
// verdicts come from integer arithmetic on exactly the numbers shown.

#include "exercise/answers/answer_check.h"
#include "figure/line_figure.h"
#include "platform/random_source.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

enum class ConverseKind : std::uint8_t { Parallel, Streckfaktor };

// Everything that makes one task, as the task number holds it: the kind,
// its variant, its own draws and the turn of the whole figure in whole
// degrees (clockwise on the screen). The lengths follow from them
// (converseNumbers).
//   parallel: values are the ratio ZA : ZA' (m/20 for m = 5 + values[0]),
//   ZA' and ZB' (multiples of the ratio's denominator, by rank), and the
//   angle between the rays (25° + values[3]); variant 0 is parallel, and
//   variant n > 0 the n-th of the changes of one length by a whole number
//   that turn h against g by 1° to 3° and keep the ratios 1/100 apart.
//   streckfaktor: values are k (by rank in a list: 3/2, 2, 5/2, 3, 4/3,
//   5/3, 5/4, 7/4, 1/2, 2/3, 3/4, 2/5, 3/5, 4/5), ZA, ZB and AB by rank;
//   variant 0 asks for A'B' from AB, 1 for ZB' from ZB.
struct ConverseRecipe {
    ConverseKind kind = ConverseKind::Parallel;
    std::int32_t variant = 0;
    std::array<std::int32_t, 4> values{};
    std::int32_t angle = 0;

    friend bool operator==(const ConverseRecipe&, const ConverseRecipe&) = default;
};

// The bounds of the variant and of each value, for the task number: every
// recipe that drawConverse makes lies below them.
std::array<std::int32_t, 5> converseRadices(ConverseKind kind);

// The lengths of a recipe, in the figure's units: Z to A and to A' on ray 0,
// Z to B and to B' on ray 1; A and B the points of g, A' and B' those of h
// (the dilation's image). Whole numbers but for the image of streckfaktor,
// which is k times ZAB.
struct ConverseNumbers {
    std::int32_t za = 0, zaImage = 0, zb = 0, zbImage = 0;
    std::int32_t opening = 0;                // parallel: the angle between the rays
    std::int32_t ab = 0, kNum = 1, kDen = 1; // streckfaktor
};
// None for a recipe that drawConverse cannot make (a value out of range).
std::optional<ConverseNumbers> converseNumbers(const ConverseRecipe& recipe);

// The draws of one task, in a fixed order, so a list of results decides it.
// A `parallel` task is parallel or not with even odds.
ConverseRecipe drawConverse(ConverseKind kind, RandomSource& random);

// A length that the figure shows or asks for: its name in point names
// ("ZA'"), its ray (0 or 1) or -1 for a piece of a line (g: 0, h: 1).
struct ConversePiece {
    std::string name;
    int ray = -1, line = -1;
    Fraction value;
};

struct ConverseUnknown {
    char letter = 'a';
    std::string name; // "A'B'", "k", or "g ∥ h"
    Fraction exact;   // a length or k; for parallel 1 (ja) or 0 (nein)
    int piece = -1;   // the unknown's length among ConverseTask::pieces, or -1
};

struct ConverseTask {
    ConverseRecipe recipe;
    ConverseNumbers numbers;
    LineFigure figure;                     // turned; line 0 is g (A, B), line 1 is h (A', B')
    std::vector<ConversePiece> pieces;     // what the figure labels, given and sought
    std::vector<ConverseUnknown> unknowns; // in the order of the solution line
};

// The task of a recipe; the same recipe gives the same task everywhere.
// Raises std::invalid_argument for a recipe without numbers.
ConverseTask buildConverse(const ConverseRecipe& recipe);

// Whether g and h are parallel, decided from the given whole numbers alone:
// ZA · ZB' = ZB · ZA'.
bool parallelByNumbers(const ConverseNumbers& numbers);

// The task's instruction as the pupil reads it.
std::string converseQuestion(const ConverseTask& task);

// The worked solution in textbook form, one line a step, numbers with the
// separator: "ZA : ZA' = 24 : 60 = 0,4 und ZB : ZB' = 20 : 49 ≈ 0,41, also
// nicht parallel".
std::vector<std::string> converseSteps(const ConverseTask& task, const std::string& separator);

// The solution line: "a=nein; " or "k=3/2; a=36; ".
std::string converseSolutionLine(const ConverseTask& task, const std::string& separator);

// The verdict on one answer. "ja"/"nein" for parallel, read without regard to
// case and surrounding spaces. k as a fraction ("3/2", "3 : 2"), right when
// equal, or a decimal: right when it is k exactly, or k rounded to the
// decimals written where k is no decimal of at most two places and two or more
// are written; k rounded to fewer places is "zu ungenau". A length as every
// length is judged (checkAnswer, from exact given numbers).
Check judgeConverse(const ConverseTask& task, char letter, std::string_view answer);

} // namespace strahlen
