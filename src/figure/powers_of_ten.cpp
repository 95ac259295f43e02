#include "reals.h"

namespace strahlen {

Extended powerOfTen(int k) {
    Extended p = 1;
    for (int i = 0; i < k; ++i)
        p = p * 10;
    for (int i = 0; i > k; --i)
        p = p / 10;
    return p;
}

} // namespace strahlen
