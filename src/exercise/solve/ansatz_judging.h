#pragma once

// Inside the Ansatz check (ansatz_judge.cpp, ansatz_mistakes.cpp): the figure
// an Ansatz is judged on, a relation evaluated on figures of the same shape
// with other lengths and factors (exactly, modulo a prime), and on this
// figure's own numbers.

#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/solver_plan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace strahlen::ansatz {

// Residues modulo the prime 2^61 - 1: exact arithmetic whose values never
// grow, so that a relation of any size is decided on random figures.
struct Mod {
    std::uint64_t v = 0;
};
Mod modOf(std::int64_t n);
Mod operator+(Mod a, Mod b);
Mod operator-(Mod a, Mod b);
Mod operator*(Mod a, Mod b);
std::optional<Mod> inverse(Mod a);
inline bool operator==(Mod a, Mod b) {
    return a.v == b.v;
}

// Figures of the same shape as the task's: each ray's length, each parallel's
// gap and each factor drawn anew, the centre's factor 0, in kDraws fixed
// draws. lengths[d][id] is the segment id's length in draw d.
inline constexpr int kDraws = 3;
struct Shape {
    std::vector<Mod> lengths[kDraws];
};
const Shape& shapeOf(const planning::Layout& L);

// The task's figure as the judge sees it.
struct Figure {
    const Solution& sol;
    const planning::Layout& L;
    planning::Arrangement arr;
    planning::Mask base = 0;  // shown or found
    planning::Mask known = 0; // and what follows from them without another unknown
    int target = -1;
    const Shape* shape = nullptr;
    int calcExponent = 0; // the unit of reckoning's power of ten; 0 without units
};

// What one reading makes of the atoms: each a segment (or -1, a number that
// stands for none) and the power of ten that turns the length in the unit of
// reckoning into the number written (0 where the unit is the task's or written).
struct Reading {
    std::vector<int> ids;
    std::vector<int> shifts;
};

// The relation with the segments' lengths given (a draw of the shape, or one
// changed), the right side turned over where turned; nullopt where it
// divides by zero.
std::optional<bool> holdsWith(const ReadAnsatz& a, const Reading& r,
                              const std::vector<Mod>& lengths, bool turned = false);
// True on every draw: what the theorems make hold in every figure of the shape.
bool holdsInShape(const Figure& f, const ReadAnsatz& a, const Reading& r, bool turned = false);
// True for this figure's exact lengths.
bool holdsHere(const Figure& f, const ReadAnsatz& a, const Reading& r);

// One side's value from each atom's value; nullopt where it divides by zero
// or an atom has none.
std::optional<long double> valueOf(const ReadAnsatz& a, int side,
                                   const std::function<std::optional<long double>(int)>& atom);

// The length of a segment in this figure, exactly.
long double exactLength(const Figure& f, int id);
std::string nameOf(const Figure& f, int id);

using planning::Mask;
inline Mask bit(int id) {
    return Mask{1} << id;
}
// The segment of a letter, x being the sought one; -1 for none.
int letterId(const Figure& f, char c);

// Lengths along the unknown's ray written through it, such as ZA' = a + AA'
// for a = ZA: each with the sign the unknown enters it with.
struct Along {
    Mask mask = 0;
    int sign[planning::kMaxQuantities]{};
};
Along alongTarget(const Figure& f);

// Whether knowing segment id brings the unknown nearer.
bool leadsToTarget(const Figure& f, int id);
// The verdict of a true relation without the unknown that finds id: a step
// between where id leads to the unknown, otherwise no help.
AnsatzCheck betweenStep(const Figure& f, int id, char letter);
// Of two lengths, the one the worked solution finds later (x may be -1).
int laterFound(const Figure& f, int x, int y);

// The judgement by values where numbers stand for no length: the relation
// solved for the length it finds, against what the shown numbers give, each
// decimal the pupil wrote within its last digit. names holds each name's and
// letter's segment (-1 for a number), fits says which atoms fit a length.
AnsatzCheck judgeByValue(const Figure& f, const ReadAnsatz& a, char letter,
                         const std::vector<int>& names, const std::vector<bool>& fits);

// Why a relation read in segments is wrong, as a teacher says it; held says
// whether it holds for this figure's numbers all the same. Empty where none of
// the typical mistakes explains it. plainness orders the mistakes from the one
// a pupil most likely made (0), so that of two readings of the same numbers
// the plainer mistake is named.
std::string mistakeOf(const Figure& f, const ReadAnsatz& a, const Reading& r, bool held,
                      int* plainness);
// A reason for a wrong relation that mistakeOf has none for: one length in
// place of another that makes it true, else what the theorems relate. Never
// empty. Dearer than mistakeOf, so asked once, for relations of at most
// kRepairedAtoms lengths.
inline constexpr std::size_t kRepairedAtoms = 12;
std::string anyMistakeOf(const Figure& f, const ReadAnsatz& a, const Reading& r);

// The Ansatz with the brackets that a pupil leaves out put in: a side
// x : y + z read as x : (y + z), z + x : y as (z + x) : y; the reason says
// how it reads as written ("Klammern fehlen: a : a + 95 heißt (a : a) + 95,
// gemeint ist a : (a + 95)"). False where no side reads so.
bool withBrackets(const ReadAnsatz& a, ReadAnsatz* fixed, std::string* reason);

// A side of the Ansatz as the pupil wrote it, brackets where needed ("(a + 95)
// : a"); turned, the quotient the other way round.
std::string sideText(const ReadAnsatz& a, int side, bool turned = false);
// "eine Seite ist umgedreht: zu … passt …, nicht …".
std::string turnedText(const ReadAnsatz& a);

} // namespace strahlen::ansatz
