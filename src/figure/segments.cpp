#include "segments.h"

namespace strahlen {

char codeOf(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return s.to == s.from + 1 ? fig.lbl[s.to][s.ray] : 0;
    const std::int32_t zero = fig.zeroIndex();
    const std::int32_t row = s.parallel < zero ? s.parallel + 1 : s.parallel;
    return fig.lbl[row][fig.nbeam + s.gap];
}

LengthUnit unitOf(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return s.to == s.from + 1 ? fig.unit[s.to][s.ray] : LengthUnit::None;
    const std::int32_t zero = fig.zeroIndex();
    const std::int32_t row = s.parallel < zero ? s.parallel + 1 : s.parallel;
    return fig.unit[row][fig.nbeam + s.gap];
}

} // namespace strahlen
