#pragma once

#include "platform/random_source.h"

#include <utility>
#include <vector>

namespace strahlen::testing {

using Draws = std::vector<std::pair<std::int32_t, std::int32_t>>; // (bound, result)

// The results of a (bound, result) script, in order.
inline std::vector<std::int32_t> resultsOf(const Draws& draws) {
    std::vector<std::int32_t> results;
    for (const auto& d : draws)
        results.push_back(d.second);
    return results;
}

// Hands out the results of a script and records the bounds actually asked, so a
// test can compare the whole draw pattern with the script.
class Script {
public:
    explicit Script(const Draws& draws) : scripted_(resultsOf(draws)), recording_(scripted_) {}
    explicit Script(std::vector<std::int32_t> results)
        : scripted_(std::move(results)), recording_(scripted_) {}

    RandomSource& random() { return recording_; }
    const Draws& taken() const { return recording_.draws(); }
    std::size_t remaining() const { return scripted_.remaining(); }

private:
    ScriptedRandom scripted_;
    RecordingRandom recording_;
};

} // namespace strahlen::testing
