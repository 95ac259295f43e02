#include "segments.h"

namespace strahlen {

namespace {

bool wholeRay(const TTriangle& fig, const Segment& s) {
    return fig.wholeRay[s.ray] != 0 && s.to == fig.nfactor && s.from == fig.zeroIndex();
}

} // namespace

char codeOf(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray) {
        if (s.to == s.from + 1)
            return fig.lbl[s.to][s.ray];
        return wholeRay(fig, s) ? fig.wholeRay[s.ray] : 0;
    }
    const std::int32_t zero = fig.zeroIndex();
    const std::int32_t row = s.parallel < zero ? s.parallel + 1 : s.parallel;
    return fig.lbl[row][fig.nbeam + s.gap];
}

LengthUnit unitOf(const TTriangle& fig, const Segment& s) {
    if (s.kind == Segment::Kind::Ray) {
        if (s.to == s.from + 1)
            return fig.unit[s.to][s.ray];
        return wholeRay(fig, s) ? fig.wholeUnit[s.ray] : LengthUnit::None;
    }
    const std::int32_t zero = fig.zeroIndex();
    const std::int32_t row = s.parallel < zero ? s.parallel + 1 : s.parallel;
    return fig.unit[row][fig.nbeam + s.gap];
}

} // namespace strahlen
