#pragma once

#include "geometry.h"
#include "indexed_array.h"
#include "length_unit.h"
#include "platform/drawing_surface.h"
#include "platform/point.h"
#include "platform/random_source.h"
#include "reals.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace strahlen {

// Where addbeam puts the end of a new ray of length a, at distance b from the end
// of the newest ray so far (length c) along the positive x axis: x by the law of
// cosines, y >= 0. Both are stored values.
struct RayEnd {
    double x = 0, y = 0;
};
RayEnd newRayEnd(std::int32_t c, std::int32_t a, std::int32_t b);
// The angle between the newest ray and the new one, in degrees before addbeam
// rounds it to the whole degrees it turns by.
Extended newRayDegrees(RayEnd end);

// A label's text as a segment's label wrote it, and the box it wrote it into.
struct WrittenLabel {
    std::string text;
    PixelRect box;
};

// One exercise figure: a centre with up to five rays and an ascending list of
// factors, each placing a parallel across the rays, plus the grid of label codes.
//
// The figure is built in a model frame: centre at the origin, lengths in whole
// units, points in tenths of a unit, y pointing down as on the screen. fitto
// later replaces the points by window pixels.
//
// Who calls what: the task generator builds the figure (create, addbeam,
// addfactor, aufgabe, turn); the presentation step hands it cv and separator
// and runs fitto, show and the labels; the solver reads a copy.
// Arguments and capacities are the callers' to keep, and in general go
// unchecked (IndexedArray asserts its indices in Debug builds). Checked are
// only the places where the program would otherwise hang or fault: aufgabe
// refuses a block outside 2..5 x 2..5 and ends a placement that has no cell
// left; fitto raises for a flat figure instead of dividing by zero; every
// rounding to an integer raises for NaN or a value outside 32 bits.
class TTriangle {
public:
    TPoint pos;                                       // pivot of turn, reference of moveto
    std::int32_t nbeam = 0;                           // rays, 1..5
    std::int32_t nfactor = 0;                         // highest used factor index, 1..5
    IndexedArray<std::int32_t, 1, 5> beam;            // length of ray k in units
    IndexedArray<std::int32_t, 1, 5> dist;            // distance of the ends of rays k, k+1
    IndexedArray<TPoint, 0, 5> pt;                    // pt[0] centre, pt[k] end of ray k
    IndexedArray<double, 0, 5> factor;                // ascending; holds one 0 and a 1
    IndexedArray<IndexedArray<char, 1, 5>, 1, 5> lbl; // lbl[row][column] label codes
    // Where show and the labels draw, and the decimal separator of the labels'
    // numbers: both handed in by the presentation step.
    DrawingSurface* cv = nullptr;
    std::string separator = ".";

    // A word problem's figure: its lengths are the story's, in the unit calcUnit, and each label
    // cell (as lbl) writes its number in its own unit, with the unit's name. Where schematic, the
    // parallels are drawn at drawnAt instead of their factors: a stick of a fifteenth of a tree, or
    // an arm of a hundredth of the distance, would be a dot.
    LengthUnit calcUnit = LengthUnit::None;
    IndexedArray<IndexedArray<LengthUnit, 1, 5>, 1, 5> unit{};
    bool schematic = false;
    IndexedArray<double, 0, 5> drawnAt{};
    // Where the parallel of factor index j is drawn.
    double placeOf(std::int32_t j) const { return schematic ? drawnAt[j] : factor[j]; }
    // A word problem's label of ray k as a whole, from the centre to the last
    // parallel, with both parallels on one side (a tree's own shadow), and its
    // unit; 0 where the ray has none, as on every figure task.
    IndexedArray<char, 1, 5> wholeRay{};
    IndexedArray<LengthUnit, 1, 5> wholeUnit{};

    // create: a figure with one ray of the given length along the positive x axis.
    // cv may be null as long as nothing draws the figure.
    TTriangle(std::int32_t length, DrawingSurface* canvas);
    static std::unique_ptr<TTriangle> create(std::int32_t length, DrawingSurface* canvas) {
        return std::make_unique<TTriangle>(length, canvas);
    }

    // Construction (model frame).
    void addbeam(std::int32_t a, std::int32_t b);
    // addbeam's lengths without the new ray's point: what a filter over drawn
    // tasks reads, before the figure is kept and drawn.
    void addbeamLengths(std::int32_t a, std::int32_t b);
    void addfactor(double f);
    void turn(std::int32_t d);
    void moveto(std::int32_t x, std::int32_t y);

    // Fills lbl with "M" and places n unknowns "a", "b", ... in rows 1..rows and
    // columns 1..cols, keeping a known length in every row and column of the block.
    void aufgabe(std::int32_t rows, std::int32_t cols, std::int32_t n, RandomSource& random);

    // Fitting and drawing. fitto spreads the points over W + 1 by H + 1 pixels
    // at (20, 20), filling one of the two.
    void fitto(std::int32_t W, std::int32_t H);
    void show();
    void strahlen();
    void parallelen();
    void punkt(TPoint P);

    // Segment labels; each returns the solution piece of an unknown, else "",
    // and tells written what it wrote, where it writes something. beschrifte
    // returns the box that it wrote the text into.
    PixelRect beschrifte(TPoint A, TPoint B, const std::string& text);
    std::string strahlabschnitt(std::int32_t k, std::int32_t j, char code,
                                WrittenLabel* written = nullptr);
    std::string parallelenabschnitt(std::int32_t j, std::int32_t k, char code,
                                    WrittenLabel* written = nullptr);
    // Ray k's whole label (wholeRay), beside the ray on its outer side
    // beyond a dimension line from the centre to the last parallel (which
    // show draws), so that it reads as the whole and not as a piece.
    std::string ganzerStrahl(std::int32_t k, WrittenLabel* written = nullptr);

    // The point at factor f on ray k, in the current frame.
    TPoint rayPoint(std::int32_t k, double f) const;
    // The two ends of ray k's line as strahlen draws it.
    std::pair<TPoint, TPoint> rayLine(std::int32_t k) const;

    // The pixels of the points that fitto measures: the centre, the ray ends
    // and, with a parallel beyond the centre, the points on it. Every marker's
    // point lies in them. A schematic figure's reach an eighth further on
    // every side, for its sketch.
    PixelRect bounds() const;
    // The index of the factor 0, the centre's; raises for a figure without one.
    std::int32_t zeroIndex() const;

private:
    // The unit normal of ray k that points away from its neighbour.
    std::pair<double, double> outwards(std::int32_t k) const;
    std::string label(TPoint A, TPoint B, Extended length, char code, LengthUnit in,
                      WrittenLabel* written);
};

// A length as a label writes it: a plain number, or converted from the
// figure's unit calc into the label's unit in and followed by it ("8 m").
std::string lengthText(Extended length, LengthUnit calc, LengthUnit in,
                       const std::string& separator);

} // namespace strahlen
