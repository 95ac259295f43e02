#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace strahlen {

// The program's one stream of random integers. Only the task generator and the
// figure's choice of unknowns draw from it, in a fixed order, so a scripted list
// of results reproduces any task exactly.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0 .. n-1; n must be at least 1.
    virtual std::int32_t draw(std::int32_t n) = 0;
};

// The program's own stream: xoshiro256** seeded through splitmix64, reduced to
// 0..n-1 by multiplication with rejection so that no result is favoured.
class ProgramRandom final : public RandomSource {
public:
    explicit ProgramRandom(std::uint64_t seed);
    std::int32_t draw(std::int32_t n) override;

    // Seed taken once at program start: the time of day in microseconds.
    static std::uint64_t seedFromClock();

private:
    std::uint64_t next();
    std::uint64_t s_[4];
};

// Raised by ScriptedRandom when its list cannot answer a draw.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Hands out a given list of results in order, for tests and the trace tool.
// A result outside 0..n-1, or a list that runs out, raises ScriptError naming
// the 1-based position, the value and the bound.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<std::int32_t> results) : results_(std::move(results)) {}
    std::int32_t draw(std::int32_t n) override;

    std::size_t remaining() const { return results_.size() - next_; }

private:
    std::vector<std::int32_t> results_;
    std::size_t next_ = 0;
};

// Passes draws through to another source and keeps (bound, result) of each.
class RecordingRandom final : public RandomSource {
public:
    explicit RecordingRandom(RandomSource& inner) : inner_(inner) {}
    std::int32_t draw(std::int32_t n) override;

    const std::vector<std::pair<std::int32_t, std::int32_t>>& draws() const { return draws_; }
    void clear() { draws_.clear(); }

private:
    RandomSource& inner_;
    std::vector<std::pair<std::int32_t, std::int32_t>> draws_;
};

} // namespace strahlen
