#include "random_source.h"

#include <chrono>

namespace strahlen {

std::int32_t ProgramRandom::draw(std::int32_t n) {
    if (n < 1)
        throw std::invalid_argument("Zufallszahl mit Schranke " + std::to_string(n) +
                                    " angefordert");
    const auto range = static_cast<std::uint64_t>(n);
    // 2^64 mod range: results below it belong to an incomplete last block.
    const std::uint64_t threshold = (0 - range) % range;
    std::uint64_t r;
    do {
        r = engine_();
    } while (r < threshold);
    return static_cast<std::int32_t>(r % range);
}

std::uint64_t ProgramRandom::seedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

std::int32_t ScriptedRandom::draw(std::int32_t n) {
    const std::size_t position = next_ + 1;
    if (next_ >= results_.size())
        throw ScriptError("draw " + std::to_string(position) + " with bound " +
                          std::to_string(n) + ": the list of draws has run out after " +
                          std::to_string(results_.size()) + " values");
    const std::int32_t value = results_[next_];
    if (value < 0 || value >= n)
        throw ScriptError("draw " + std::to_string(position) + ": value " +
                          std::to_string(value) + " lies outside 0.." + std::to_string(n - 1) +
                          " for bound " + std::to_string(n));
    ++next_;
    return value;
}

std::int32_t RecordingRandom::draw(std::int32_t n) {
    const std::int32_t result = inner_.draw(n);
    draws_.emplace_back(n, result);
    return result;
}

} // namespace strahlen
