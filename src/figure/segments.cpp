#include "segments.h"

namespace strahlen {

char codeOf(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return s.to == s.from + 1 ? fig.lbl[s.to][s.ray] : 0;
    const std::int32_t zero = fig.zeroIndex();
    const std::int32_t row = s.parallel < zero ? s.parallel + 1 : s.parallel;
    return fig.lbl[row][fig.nbeam + s.gap];
}

std::pair<TPoint, TPoint> segmentEnds(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return {fig.rayPoint(s.ray, fig.factor[s.from]), fig.rayPoint(s.ray, fig.factor[s.to])};
    const double f = fig.factor[s.parallel];
    return {fig.rayPoint(s.gap, f), fig.rayPoint(s.gap + 1, f)};
}

std::pair<TPoint, TPoint> labelEnds(const TTriangle& fig, const Segment& s) {
    const auto [a, b] = segmentEnds(fig, s);
    if (s.kind == Segment::Kind::Ray)
        return {b, a};
    return {a, b};
}

Extended segmentLength(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return magnitude(Extended(fig.factor[s.to]) - fig.factor[s.from]) * fig.beam[s.ray];
    return magnitude(Extended(fig.factor[s.parallel])) * fig.dist[s.gap];
}

} // namespace strahlen
