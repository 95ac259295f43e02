#pragma once

#include <cassert>

namespace strahlen {

// A fixed-size array indexed Lo..Hi, so that the figure's fields keep the
// indices of the geometry (rays from 1, points and factors from 0).
template <typename T, int Lo, int Hi> struct IndexedArray {
    static_assert(Lo <= Hi);
    T items[Hi - Lo + 1]{};

    constexpr T& operator[](int i) {
        assert(i >= Lo && i <= Hi);
        return items[i - Lo];
    }
    constexpr const T& operator[](int i) const {
        assert(i >= Lo && i <= Hi);
        return items[i - Lo];
    }
    friend bool operator==(const IndexedArray&, const IndexedArray&) = default;
};

} // namespace strahlen
