#pragma once

#include "figure/geometry.h"
#include "platform/recording_surface.h"

#include <optional>
#include <span>
#include <vector>

namespace strahlen {

// A straight piece of line in pixel-centre coordinates (see centreOf).
struct Line {
    Vec a, b;
};

// How far a new text keeps from the area's edge, from the texts and from the
// markers and arrows (0: it may touch them, never cover them).
struct Clearance {
    int edge = 0;
    int texts = 1;
    int marks = 1;
};

// A map of what already stands on a drawing, for placing texts: the markers
// and arrows that nothing may cover, the texts written so far, the lines that
// a text should keep off, and the area that everything must stay inside.
class OccupiedSpace {
public:
    explicit OccupiedSpace(const PixelRect& area) : area_(area) {}

    // The lines and the markers' boxes of recorded calls.
    void add(std::span<const SurfaceOp> calls);
    void fix(const PixelRect& b) { fixed_.push_back(b); }
    void place(const PixelRect& b) { texts_.push_back(b); }
    void line(const Line& l) { lines_.push_back(l); }
    const PixelRect& area() const { return area_; }

    // Whether b lies inside the area and keeps the clearance.
    bool free(const PixelRect& b, const Clearance& clearance = {}) const;
    // Whether b stays more than gap clear of every line, a touch counting.
    bool clearOfLines(const PixelRect& b, int gap) const;
    // The lines that run through b's pixels (through a corner's centre only
    // does not count), apart from the one that carries own.
    int hidden(const PixelRect& b, const Line* own = nullptr) const;
    // What a leader from a moved label to its segment own costs: the lines it
    // crosses; none where it runs through a text.
    std::optional<int> leaderCost(const Line& leader, const Line& own) const;
    // The free place (the default clearance) for a w by h box nearest to near,
    // on a grid of two pixels over the area: the last resort of a crowded
    // figure. offCrossings: and on no crossing (onCrossing).
    std::optional<PixelRect> nearestFree(Vec near, int w, int h, bool offCrossings = false) const;
    // Notes where the lines so far cross each other (not where one ends on
    // another, nor where a polyline bends), for onCrossing.
    void noteCrossings();
    // Whether a crossing noted lies in b or a pixel around it: a text there
    // hides which line goes where.
    bool onCrossing(const PixelRect& b) const;

private:
    PixelRect area_;
    std::vector<PixelRect> fixed_;
    std::vector<PixelRect> texts_;
    std::vector<Line> lines_;
    std::vector<Vec> crossings_;
};

} // namespace strahlen
