#include "drawing_surface.h"

namespace strahlen {

void DrawingSurface::setScale(int percent) {
    if (percent == scale_)
        return;
    scale_ = percent;
    scaleChanged();
}

int DrawingSurface::scaled(int n) const {
    return scaledLength(n, scale_);
}

int scaledLength(int n, int percent) {
    if (percent == 100)
        return n;
    const long long p = static_cast<long long>(n) * percent;
    long long q = p / 100;
    const long long r = p % 100;
    if (r > 50 || (r == 50 && q % 2 != 0))
        ++q; // halves to even, as every rounding here
    if (n > 0 && q < 1)
        q = 1;
    return static_cast<int>(q);
}

} // namespace strahlen
