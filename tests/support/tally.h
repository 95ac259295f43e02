#pragma once

#include "exercise/practice/practice_statistics.h"

#include <ostream>

namespace strahlen {

// Readable failures; found by argument-dependent lookup, so in the types'
// namespace.
inline void PrintTo(const Tally& t, std::ostream* out) {
    *out << "{" << t.firstTry << ", " << t.withHints << ", " << t.givenUp << "}";
}
inline void PrintTo(Outcome o, std::ostream* out) {
    static const char* const names[] = {"Open", "FirstTry", "WithHints", "GivenUp"};
    *out << names[static_cast<int>(o)];
}

} // namespace strahlen
