#pragma once

// The segments of a figure: what a segment is, its grid code, ends and length,
// and the one walk over the labelled segments in segment order. The pass, the
// solver, the task words, the sheets and the practice drawing all go by it.

#include "reals.h"
#include "ttriangle.h"

#include <compare>
#include <cstdint>
#include <utility>

namespace strahlen {

// A length of the figure: a piece of ray `ray` between factor[from] and
// factor[to] (from < to; the centre is the index whose factor is 0), or a piece
// of the parallel at factor[parallel] between rays gap and gap + 1.
struct Segment {
    enum class Kind : std::uint8_t { Ray, Parallel };
    Kind kind = Kind::Ray;
    std::int8_t ray = 0, from = 0, to = 0; // Ray
    std::int8_t parallel = 0, gap = 0;     // Parallel

    static Segment rayPiece(int k, int i, int j) {
        return {Kind::Ray,
                static_cast<std::int8_t>(k),
                static_cast<std::int8_t>(i),
                static_cast<std::int8_t>(j),
                0,
                0};
    }
    static Segment parallelPiece(int j, int m) {
        return {Kind::Parallel, 0, 0, 0, static_cast<std::int8_t>(j), static_cast<std::int8_t>(m)};
    }
    friend bool operator==(const Segment&, const Segment&) = default;
    // Segment order, as the solution line lists the unknowns: the ray pieces
    // ray by ray, then the parallels' pieces by factor index and gap.
    friend auto operator<=>(const Segment&, const Segment&) = default;
};

// The grid's code for a segment that the figure labels, 0 for pieces it does
// not label (such as ZA' across a parallel, unless it is a whole ray's label). The rows of the grid
// skip the centre's factor index: a parallel below it takes the row after its index.
char codeOf(const TTriangle& fig, const Segment& s);
// The unit its label writes its length in, None for a plain number (as the
// figure tasks write them) and for pieces that the figure does not label.
LengthUnit unitOf(const TTriangle& fig, const Segment& s);

// The two ends of a segment in the figure's current frame: a ray piece from
// factor[from] to factor[to], a parallel's piece from ray gap to gap + 1.
inline std::pair<TPoint, TPoint> segmentEnds(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return {fig.rayPoint(s.ray, fig.placeOf(s.from)), fig.rayPoint(s.ray, fig.placeOf(s.to))};
    const double f = fig.placeOf(s.parallel);
    return {fig.rayPoint(s.gap, f), fig.rayPoint(s.gap + 1, f)};
}
// The ends as the segment's label is centred between them: a ray piece's end
// at factor[to] first.
inline std::pair<TPoint, TPoint> labelEnds(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return {fig.rayPoint(s.ray, fig.placeOf(s.to)), fig.rayPoint(s.ray, fig.placeOf(s.from))};
    return segmentEnds(fig, s);
}

// The segment's length in the figure's units.
inline Extended segmentLength(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return magnitude(Extended(fig.factor[s.to]) - fig.factor[s.from]) * fig.beam[s.ray];
    return magnitude(Extended(fig.factor[s.parallel])) * fig.dist[s.gap];
}

// One segment of the walk: the segment, the grid's code for it, and its ends.
struct FigureSegment {
    const TTriangle* figure = nullptr;
    Segment segment;
    char code = 0;

    // Worked out when asked: most walks need no pixels.
    std::pair<TPoint, TPoint> ends() const { return labelEnds(*figure, segment); }
};

// Calls visit(const FigureSegment&) for every segment that the figure labels,
// in segment order: the pieces between neighbouring factors ray by ray (and a
// ray's whole label, where it has one), then the parallels by factor index
// (the centre has none), each gap by gap.
template <typename Visit> void forEachSegment(const TTriangle& fig, Visit&& visit) {
    FigureSegment s{&fig, {}, 0};
    const std::int32_t zero = fig.zeroIndex();
    for (std::int32_t k = 1; k <= fig.nbeam; ++k)
        for (std::int32_t j = 1; j <= fig.nfactor; ++j) {
            s.segment = Segment::rayPiece(k, j - 1, j);
            s.code = fig.lbl[j][k];
            visit(static_cast<const FigureSegment&>(s));
            // A whole ray's label comes in segment order, after its first piece.
            if (j - 1 == zero && fig.wholeRay[k] != 0 && fig.nfactor > j) {
                s.segment = Segment::rayPiece(k, zero, fig.nfactor);
                s.code = fig.wholeRay[k];
                visit(static_cast<const FigureSegment&>(s));
            }
        }
    for (std::int32_t j = 0; j <= fig.nfactor; ++j) {
        if (j == zero)
            continue;
        const std::int32_t row = j < zero ? j + 1 : j;
        for (std::int32_t m = 1; m < fig.nbeam; ++m) {
            s.segment = Segment::parallelPiece(j, m);
            s.code = fig.lbl[row][fig.nbeam + m];
            visit(static_cast<const FigureSegment&>(s));
        }
    }
}

} // namespace strahlen
