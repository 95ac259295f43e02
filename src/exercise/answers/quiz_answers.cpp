#include "exercise/answers/quiz_answers.h"

#include "figure/number_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace strahlen {

namespace {

// A number with three significant digits, m * 10^(e-3) with 100 <= m <= 999.
struct GridPoint {
    std::int64_t m = 100;
    int e = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

GridPoint next(GridPoint p) {
    return p.m == 999 ? GridPoint{100, p.e + 1} : GridPoint{p.m + 1, p.e};
}

GridPoint previous(GridPoint p) {
    return p.m == 100 ? GridPoint{999, p.e - 1} : GridPoint{p.m - 1, p.e};
}

std::int64_t power10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Fraction fractionOf(GridPoint p) {
    return p.e >= 3 ? Fraction::of(p.m * power10(p.e - 3), 1) : Fraction::of(p.m, power10(3 - p.e));
}

Extended valueOf(GridPoint p) {
    return fractionOf(p).value();
}

// Where the numbers that round to p end: halfway to the next one.
Extended upperEdge(GridPoint p) {
    return (valueOf(p) + valueOf(next(p))) / 2;
}

Extended lowerEdge(GridPoint p) {
    return upperEdge(previous(p));
}

// The point of v > 0 rounded to three digits as the figure writes it.
GridPoint nearest(const Extended& v) {
    GridPoint p;
    const Extended shown = shownNumber(v, &p.e);
    p.m = std::clamp<std::int64_t>(roundHalfEven(shown * powerOfTen(3 - p.e)), 100, 999);
    return p;
}

bool right(GridPoint p, const Expected& expected) {
    ReadAnswer a;
    a.ok = true;
    a.value = fractionOf(p);
    a.digits = 3;
    return judgeAnswer(a, expected).verdict == Verdict::Richtig;
}

QuizAnswer between(const Extended& lo, const Extended& hi, int percent, Verdict verdict) {
    return {percent, (lo + hi) / 2, (hi - lo) / 2, verdict};
}

} // namespace

std::vector<QuizAnswer> quizAnswers(const Expected& expected) {
    std::vector<QuizAnswer> answers;
    const Extended exact = expected.exact.value();
    if (!(exact > 0))
        return answers;

    // The solution line's number, and the numbers that round to it.
    const GridPoint shown = nearest(exact);
    const Extended v = valueOf(shown);
    answers.push_back(
        {100, v, std::min(v - lowerEdge(shown), upperEdge(shown) - v), Verdict::Richtig});

    // Every number that can be right lies within a few of the length and the
    // range from the shown numbers: the range is widened by half a unit of the
    // answer's third digit, which reaches the next power of ten at most.
    Extended lo = exact, hi = lo;
    if (expected.lo <= expected.hi && expected.lo > 0) {
        lo = std::min(lo, expected.lo);
        hi = std::max(hi, expected.hi);
    }
    constexpr int kMargin = 8;
    GridPoint first = nearest(lo), last = nearest(hi);
    for (int i = 0; i < kMargin; ++i) {
        first = previous(first);
        last = next(last);
    }
    // Each run of right numbers gets one answer, reaching halfway to the
    // wrong neighbours on either side.
    const QuizAnswer& best = answers.front();
    std::vector<QuizAnswer> runs;
    const auto addRun = [&](GridPoint start, GridPoint end) {
        const QuizAnswer run = between(lowerEdge(start), upperEdge(end), 100, Verdict::Richtig);
        if (run.value - run.tolerance < best.value - best.tolerance ||
            run.value + run.tolerance > best.value + best.tolerance)
            runs.push_back(run);
    };
    std::optional<GridPoint> start;
    for (GridPoint p = first;; p = next(p)) {
        const bool r = right(p, expected);
        if (r && !start)
            start = p;
        if (!r && start) {
            addRun(*start, previous(p));
            start.reset();
        }
        if (p == last) {
            if (start)
                addRun(*start, p);
            break;
        }
    }
    answers.insert(answers.end(), runs.begin(), runs.end());

    // Rounded too early: the two-digit values themselves, where they are not
    // right already.
    for (const Fraction& c : coarseValues(expected.exact)) {
        ReadAnswer a;
        a.ok = true;
        a.value = c;
        a.digits = 2;
        if (judgeAnswer(a, expected).verdict == Verdict::ZuUngenau)
            answers.push_back({50, c.value(), 0, Verdict::ZuUngenau});
    }
    return answers;
}

} // namespace strahlen
