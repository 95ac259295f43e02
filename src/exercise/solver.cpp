#include "solver.h"

#include "figure/number_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace strahlen {

const char* ruleName(Rule rule) {
    switch (rule) {
    case Rule::Summe:
        return "Summe";
    case Rule::Differenz:
        return "Differenz";
    case Rule::Strahlensatz1:
        return "1. Strahlensatz";
    case Rule::Strahlensatz2:
        return "2. Strahlensatz";
    }
    return "";
}

namespace {

using Mask = std::uint64_t;
constexpr int kMaxQuantities = 64;

// One way to find a length from three (or two) others: a step without numbers.
struct Instance {
    StepKind kind;
    Rule rule;
    std::uint8_t target;
    std::uint8_t uses[3];
    std::uint8_t nuses;
    Mask needs;
};

// Every length of a figure with a given number of rays and parallels and the
// centre at a given factor index, and every step between them. Shared by all
// tasks of that arrangement.
struct Layout {
    int nbeam = 0, nfactor = 0, zero = 0;
    // By quantity id, which is also segment order: ray pieces ray by ray, then
    // parallels.
    std::vector<Segment> segments;
    std::vector<Instance> instances; // sorted simplest first, then by segment order

    int rayId[4][6][6]{}; // [ray][from][to]
    int parId[6][3]{};    // [factor index][gap]

    int fromZ(int k, int i) const { return i > zero ? rayId[k][zero][i] : rayId[k][i][zero]; }
};

std::unique_ptr<Layout> makeLayout(int nbeam, int nfactor, int zero) {
    auto L = std::make_unique<Layout>();
    L->nbeam = nbeam;
    L->nfactor = nfactor;
    L->zero = zero;
    for (int k = 1; k <= nbeam; ++k)
        for (int i = 0; i <= nfactor; ++i)
            for (int j = i + 1; j <= nfactor; ++j) {
                L->rayId[k][i][j] = static_cast<int>(L->segments.size());
                L->segments.push_back(Segment::rayPiece(k, i, j));
            }
    for (int j = 0; j <= nfactor; ++j) {
        if (j == zero)
            continue;
        for (int m = 1; m < nbeam; ++m) {
            L->parId[j][m] = static_cast<int>(L->segments.size());
            L->segments.push_back(Segment::parallelPiece(j, m));
        }
    }
    if (L->segments.size() > kMaxQuantities)
        throw std::invalid_argument("Figur zu groß für den Lösungsweg");

    auto& out = L->instances;
    const auto add = [&](StepKind kind, Rule rule, int target, std::initializer_list<int> uses) {
        Instance in{kind, rule, static_cast<std::uint8_t>(target), {0, 0, 0}, 0, 0};
        for (int u : uses) {
            in.uses[in.nuses++] = static_cast<std::uint8_t>(u);
            in.needs |= Mask{1} << u;
        }
        out.push_back(in);
    };
    // q1 : q2 = q3 : q4, each of the four as the sought length.
    const auto proportion = [&](Rule rule, int q1, int q2, int q3, int q4) {
        add(StepKind::Proportion, rule, q1, {q2, q3, q4});
        add(StepKind::Proportion, rule, q2, {q1, q4, q3});
        add(StepKind::Proportion, rule, q3, {q4, q1, q2});
        add(StepKind::Proportion, rule, q4, {q3, q2, q1});
    };

    // Sums and differences along one ray.
    for (int k = 1; k <= nbeam; ++k)
        for (int i = 0; i <= nfactor; ++i)
            for (int j = i + 1; j <= nfactor; ++j)
                for (int l = j + 1; l <= nfactor; ++l) {
                    const int ij = L->rayId[k][i][j], jl = L->rayId[k][j][l],
                              il = L->rayId[k][i][l];
                    add(StepKind::Sum, Rule::Summe, il, {ij, jl});
                    add(StepKind::Sum, Rule::Differenz, ij, {il, jl});
                    add(StepKind::Sum, Rule::Differenz, jl, {il, ij});
                }

    // Two rays: any two pieces on one against the same two on the other.
    std::vector<std::pair<int, int>> intervals;
    for (int i = 0; i <= nfactor; ++i)
        for (int j = i + 1; j <= nfactor; ++j)
            intervals.emplace_back(i, j);
    for (int k = 1; k <= nbeam; ++k)
        for (int l = k + 1; l <= nbeam; ++l)
            for (std::size_t a = 0; a < intervals.size(); ++a)
                for (std::size_t b = a + 1; b < intervals.size(); ++b) {
                    const auto [i1, j1] = intervals[a];
                    const auto [i2, j2] = intervals[b];
                    proportion(Rule::Strahlensatz1, L->rayId[k][i1][j1], L->rayId[k][i2][j2],
                               L->rayId[l][i1][j1], L->rayId[l][i2][j2]);
                }

    // A parallel's pieces against the pieces from Z of a ray that bounds them,
    // and the pieces of two gaps between the same two parallels.
    for (int i = 0; i <= nfactor; ++i)
        for (int j = i + 1; j <= nfactor; ++j) {
            if (i == zero || j == zero)
                continue;
            for (int m = 1; m < nbeam; ++m) {
                for (int k = m; k <= m + 1; ++k)
                    proportion(Rule::Strahlensatz2, L->parId[i][m], L->parId[j][m], L->fromZ(k, i),
                               L->fromZ(k, j));
                for (int m2 = m + 1; m2 < nbeam; ++m2)
                    proportion(Rule::Strahlensatz2, L->parId[i][m], L->parId[j][m], L->parId[i][m2],
                               L->parId[j][m2]);
            }
        }

    // x : (x + s) = p : q, where only the piece s between two parallels on the
    // same side of Z is known on ray k, and p : q comes from another ray or from
    // a parallel that the ray bounds.
    for (int k = 1; k <= nbeam; ++k)
        for (int n = 0; n <= nfactor; ++n)
            for (int f = 0; f <= nfactor; ++f) {
                if (n == zero || f == zero || n == f)
                    continue;
                const bool sameSide = (n > zero) == (f > zero);
                const bool nearer = n > zero ? n < f : n > f;
                if (!sameSide || !nearer)
                    continue;
                const int s = L->rayId[k][std::min(n, f)][std::max(n, f)];
                const int x = L->fromZ(k, n);
                for (int l = 1; l <= nbeam; ++l)
                    if (l != k)
                        add(StepKind::Growth, Rule::Strahlensatz1, x,
                            {s, L->fromZ(l, n), L->fromZ(l, f)});
                for (int m = std::max(1, k - 1); m <= std::min(k, nbeam - 1); ++m)
                    add(StepKind::Growth, Rule::Strahlensatz2, x,
                        {s, L->parId[n][m], L->parId[f][m]});
            }

    const auto key = [&](const Instance& in) {
        std::array<int, 5> k{static_cast<int>(in.kind), in.target, -1, -1, -1};
        for (int u = 0; u < in.nuses; ++u)
            k[static_cast<std::size_t>(2 + u)] = in.uses[u];
        return k;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Instance& a, const Instance& b) { return key(a) < key(b); });
    return L;
}

// Made once per arrangement of rays and parallels and kept for the run.
const Layout& layoutFor(int nbeam, int nfactor, int zero) {
    static std::atomic<const Layout*> layouts[4][5][5]{};
    std::atomic<const Layout*>& slot = layouts[nbeam][nfactor][zero];
    if (const Layout* ready = slot.load(std::memory_order_acquire))
        return *ready;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (slot.load(std::memory_order_relaxed) == nullptr)
        slot.store(makeLayout(nbeam, nfactor, zero).release(), std::memory_order_release);
    return *slot.load(std::memory_order_relaxed);
}

// The steps for one arrangement of known and unknown lengths: the fewest that
// reach every reachable unknown, simplest first.
struct Plan {
    std::vector<const Instance*> steps;
    Mask reachable = 0; // every length the shown ones lead to
    bool complete = false;
};

Mask closure(const Layout& L, Mask known) {
    for (bool grew = true; grew;) {
        grew = false;
        for (const Instance& in : L.instances)
            if ((known >> in.target & 1) == 0 && (in.needs & ~known) == 0) {
                known |= Mask{1} << in.target;
                grew = true;
            }
    }
    return known;
}

class Planner {
public:
    Planner(const Layout& L, Mask goal) : L_(L), goal_(goal) {}

    // Fewest steps from known to a state that holds the goal.
    int stepsFrom(Mask known) {
        if ((known & goal_) == goal_)
            return 0;
        if (const auto it = memo_.find(known); it != memo_.end())
            return it->second;
        int best = kNever;
        Mask tried = 0;
        for (const Instance& in : L_.instances) {
            const Mask bit = Mask{1} << in.target;
            if ((known & bit) || (tried & bit) || (in.needs & ~known))
                continue;
            tried |= bit;
            const int rest = stepsFrom(known | bit);
            if (rest != kNever && rest + 1 < best)
                best = rest + 1;
        }
        memo_[known] = best;
        return best;
    }

    std::vector<const Instance*> walk(Mask known) {
        std::vector<const Instance*> steps;
        int left = stepsFrom(known);
        while (left > 0) {
            // The instances are sorted by kind, then target, then uses: the first
            // that keeps the count optimal is the step to take.
            const Instance* chosen = nullptr;
            for (const Instance& in : L_.instances) {
                const Mask bit = Mask{1} << in.target;
                if ((known & bit) || (in.needs & ~known))
                    continue;
                if (stepsFrom(known | bit) == left - 1) {
                    chosen = &in;
                    break;
                }
            }
            if (chosen == nullptr)
                break; // cannot happen: stepsFrom found a way
            steps.push_back(chosen);
            known |= Mask{1} << chosen->target;
            --left;
        }
        return steps;
    }

    static constexpr int kNever = std::numeric_limits<int>::max() / 2;

private:
    const Layout& L_;
    Mask goal_;
    std::unordered_map<Mask, int> memo_;
};

// What the grid says of one task: where the centre is, which lengths are shown
// and which are unknown. Packs into one key for the plan cache.
struct Arrangement {
    const Layout* layout = nullptr;
    Mask known = 0;
    Mask unknown = 0;
    std::uint64_t key = 0; // each shown piece's state, a base-3 digit
    char letter[kMaxQuantities]{};
};

int zeroIndex(const TTriangle& t) {
    for (int j = 0; j <= t.nfactor; ++j)
        if (t.factor[j] == 0)
            return j;
    throw std::invalid_argument("Figur ohne Zentrum");
}

Arrangement arrangementOf(const TTriangle& t) {
    if (t.nbeam < 2 || t.nbeam > 3 || t.nfactor < 1 || t.nfactor > 4)
        throw std::invalid_argument("Figur außerhalb dessen, was der Lösungsweg kennt");
    Arrangement a;
    const int zero = zeroIndex(t);
    a.layout = &layoutFor(t.nbeam, t.nfactor, zero);
    const auto mark = [&](int q, char code) {
        a.key = a.key * 3 + (code == 'M' ? 1 : (code >= 'a' && code <= 'd') ? 2 : 0);
        if (code == 'M') {
            a.known |= Mask{1} << q;
        } else if (code >= 'a' && code <= 'd') {
            a.unknown |= Mask{1} << q;
            a.letter[q] = code;
        }
    };
    for (int k = 1; k <= t.nbeam; ++k)
        for (int j = 1; j <= t.nfactor; ++j)
            mark(a.layout->rayId[k][j - 1][j], t.lbl[j][k]);
    for (int j = 0; j <= t.nfactor; ++j) {
        if (j == zero)
            continue;
        const int row = j < zero ? j + 1 : j;
        for (int m = 1; m < t.nbeam; ++m)
            mark(a.layout->parId[j][m], t.lbl[row][t.nbeam + m]);
    }
    return a;
}

const Plan& planFor(const Arrangement& a) {
    static std::mutex mutex;
    static std::unordered_map<std::uint64_t, std::unique_ptr<Plan>> plans[4][5][5];
    const Layout& L = *a.layout;
    const std::lock_guard lock(mutex);
    auto& slot = plans[L.nbeam][L.nfactor][L.zero][a.key];
    if (!slot) {
        auto plan = std::make_unique<Plan>();
        plan->reachable = closure(L, a.known);
        const Mask reachable = plan->reachable & a.unknown;
        plan->complete = reachable == a.unknown;
        Planner planner(L, reachable);
        plan->steps = planner.walk(a.known);
        slot = std::move(plan);
    }
    return *slot;
}

Extended apply(const Instance& in, const Extended* v) {
    const Extended a = v[in.uses[0]], b = v[in.uses[1]];
    switch (in.kind) {
    case StepKind::Sum:
        return in.rule == Rule::Summe ? a + b : a - b;
    case StepKind::Proportion:
        return a * b / v[in.uses[2]];
    case StepKind::Growth: // x : (x + s) = p : q  =>  x = p s / (q - p)
        return b * a / (v[in.uses[2]] - b);
    }
    return 0;
}

// The grid's code for a segment that the figure labels, 0 for pieces it does
// not label (such as ZA' across a parallel).
char codeOf(const TTriangle& t, const Segment& s) {
    if (s.kind == Segment::Kind::Ray)
        return s.to == s.from + 1 ? t.lbl[s.to][s.ray] : 0;
    const int zero = zeroIndex(t);
    const int row = s.parallel < zero ? s.parallel + 1 : s.parallel;
    return t.lbl[row][t.nbeam + s.gap];
}

std::string primes(int n) {
    return std::string(static_cast<std::size_t>(n), '\'');
}

} // namespace

Solution::Solution(const TTriangle& fig) : fig_(fig) {
    fig_.cv = nullptr;
    const Arrangement a = arrangementOf(fig_);
    const Plan& plan = planFor(a);
    const Layout& L = *a.layout;
    complete_ = plan.complete;

    Extended v[kMaxQuantities];
    Extended worked[kMaxQuantities];
    for (Mask m = a.known; m != 0; m &= m - 1) {
        const int q = std::countr_zero(m);
        v[q] = shownNumber(exactLength(L.segments[static_cast<std::size_t>(q)]));
        decimalLabels_ += floorOf(v[q]) != v[q]; // three digits: no length reaches 1E3
    }
    steps_.reserve(plan.steps.size());
    for (const Instance* in : plan.steps) {
        Step s;
        s.kind = in->kind;
        s.rule = in->rule;
        s.finds = L.segments[in->target];
        s.nuses = in->nuses;
        for (int u = 0; u < in->nuses; ++u)
            s.uses[u] = L.segments[in->uses[u]];
        s.value = apply(*in, v);
        // Later steps go on with the result as the line writes it, three
        // digits, so that every line is true with the numbers it shows.
        worked[in->target] = s.value;
        v[in->target] = shownNumber(s.value);
        steps_.push_back(s);
    }
    const Mask reachable = plan.reachable;
    for (char c = 'a'; c <= 'd'; ++c)
        for (Mask m = a.unknown; m != 0; m &= m - 1) {
            const int q = std::countr_zero(m);
            if (a.letter[q] != c)
                continue;
            Unknown u;
            u.letter = c;
            u.segment = L.segments[static_cast<std::size_t>(q)];
            u.exact = exactLength(u.segment);
            u.worked = (reachable >> q & 1) ? worked[q] : notANumber();
            unknowns_.push_back(u);
        }
}

char Solution::letterOf(const Segment& s) const {
    for (const Unknown& u : unknowns_)
        if (u.segment == s)
            return u.letter;
    return 0;
}

Extended Solution::exactLength(const Segment& s) const {
    if (s.kind == Segment::Kind::Ray)
        return magnitude(Extended(fig_.factor[s.to]) - fig_.factor[s.from]) * fig_.beam[s.ray];
    return magnitude(Extended(fig_.factor[s.parallel])) * fig_.dist[s.gap];
}

bool Solution::shown(const Segment& s) const {
    return codeOf(fig_, s) == 'M';
}

Extended Solution::shownValue(const Segment& s) const {
    return shownNumber(exactLength(s));
}

std::string Solution::pointName(int ray, int factorIndex) const {
    const int zero = zeroIndex(fig_);
    if (factorIndex == zero)
        return "Z";
    std::string name(1, static_cast<char>('A' + ray - 1));
    if (factorIndex > zero)
        return name + primes(factorIndex - zero - 1);
    return name + std::string(static_cast<std::size_t>(zero - factorIndex), '*');
}

std::string Solution::name(const Segment& s) const {
    if (const char c = letterOf(s); c != 0)
        return std::string(1, c);
    if (s.kind == Segment::Kind::Parallel)
        return pointName(s.gap, s.parallel) + pointName(s.gap + 1, s.parallel);
    const int zero = zeroIndex(fig_);
    if (s.to == zero)
        return std::string("Z").append(pointName(s.ray, s.from));
    // The end nearer to Z first: "ZA", "AA'", "A*A".
    const auto distance = [&](int j) { return std::fabs(fig_.factor[j]); };
    if (s.from == zero || distance(s.from) <= distance(s.to))
        return pointName(s.ray, s.from) + pointName(s.ray, s.to);
    return pointName(s.ray, s.to) + pointName(s.ray, s.from);
}

namespace {

// A known length inside an equation: its shown number, or the value an earlier
// step found.
std::string numberOf(const Solution& sol, const Segment& s, const std::string& separator) {
    if (sol.shown(s))
        return numberText(sol.shownValue(s), separator);
    for (const Step& st : sol.steps())
        if (st.finds == s)
            return numberText(st.value, separator);
    return sol.name(s);
}

} // namespace

std::string Solution::equation(const Step& step, const std::string& separator) const {
    const std::string x = name(step.finds);
    const auto n = [&](int i) { return numberOf(*this, step.uses[i], separator); };
    switch (step.kind) {
    case StepKind::Sum:
        return x + " = " + n(0) + (step.rule == Rule::Summe ? " + " : " − ") + n(1);
    case StepKind::Proportion:
        return x + " : " + n(0) + " = " + n(1) + " : " + n(2);
    case StepKind::Growth:
        return x + " : (" + x + " + " + n(0) + ") = " + n(1) + " : " + n(2);
    }
    return {};
}

bool Solution::approximate(const Step& step) const {
    // Equal shown values are equal texts: both are the three digits.
    return letterOf(step.finds) != 0 &&
           shownNumber(step.value) != shownNumber(exactLength(step.finds));
}

std::string Solution::result(const Step& step, const std::string& separator) const {
    const std::string x = name(step.finds);
    const std::string worked = numberText(step.value, separator);
    if (approximate(step))
        return x + " ≈ " + worked + "; mit den genauen Längen " +
               numberText(exactLength(step.finds), separator);
    return x + " = " + worked;
}

std::string Solution::text(const Step& step, const std::string& separator) const {
    const std::string eq = equation(step, separator);
    if (step.kind == StepKind::Sum) // "ZA' = 15 + 20 = 35"
        return eq + result(step, separator).substr(name(step.finds).size());
    return eq + " ⇒ " + result(step, separator);
}

namespace {

struct Interval {
    Extended lo = 1, hi = 0;
    bool empty() const { return lo > hi; }
    void join(const Interval& o) {
        if (empty())
            *this = o;
        else if (!o.empty())
            *this = {std::min(lo, o.lo), std::max(hi, o.hi)};
    }
};

// Calls leaf with every plan of the fewest steps that reaches the planner's
// goal, each order of independent steps once.
template <typename Leaf>
void everyShortestPlan(const Layout& L, Planner& planner, Mask known, int left,
                       std::vector<const Instance*>& chosen, Mask before, int& budget,
                       Leaf&& leaf) {
    if (budget <= 0)
        return;
    if (left == 0) {
        --budget;
        leaf(chosen);
        return;
    }
    for (const Instance& in : L.instances) {
        const Mask bit = Mask{1} << in.target;
        if ((known & bit) || (in.needs & ~known))
            continue;
        // A step that was open before the previous one comes after it only
        // in one order.
        if (!chosen.empty() && (in.needs & ~before) == 0 && in.target < chosen.back()->target)
            continue;
        if (planner.stepsFrom(known | bit) != left - 1)
            continue;
        chosen.push_back(&in);
        everyShortestPlan(L, planner, known | bit, left - 1, chosen, known, budget, leaf);
        chosen.pop_back();
    }
}

} // namespace

Solution::Range Solution::range(char letter) const {
    if (ranges_.empty())
        ranges_ = computeRanges();
    const auto i = static_cast<std::size_t>(letter - 'a');
    return i < ranges_.size() ? ranges_[i] : Range{};
}

std::vector<Solution::Range> Solution::computeRanges() const {
    const Arrangement a = arrangementOf(fig_);
    const Layout& L = *a.layout;
    const Mask reachable = closure(L, a.known);

    Interval shownRange[kMaxQuantities];
    Extended shownAt[kMaxQuantities];
    for (Mask m = a.known; m != 0; m &= m - 1) {
        const int q = std::countr_zero(m);
        int e = 0;
        const Extended v = shownNumber(exactLength(L.segments[static_cast<std::size_t>(q)]), &e);
        const Extended half = Extended(0.5) * powerOfTen(e - 3);
        shownRange[q] = {v - half, v + half};
        shownAt[q] = v;
    }
    // The routes a pupil takes: every shortest way to all unknowns, and every
    // shortest way to each one alone. Longer detours only widen the range.
    // Each route's range is its value over the box of the shown numbers'
    // roundings, taken at the box's corners: a number that a route uses twice
    // then counts once, where plain interval arithmetic would count it twice.
    Interval hull[kMaxQuantities];
    const auto evaluate = [&](const std::vector<const Instance*>& plan) {
        Mask used = 0;
        for (const Instance* in : plan)
            used |= in->needs;
        used &= a.known;
        int ids[kMaxQuantities];
        int n = 0;
        for (Mask m = used; m != 0; m &= m - 1)
            ids[n++] = std::countr_zero(m);
        Extended v[kMaxQuantities];
        // A pupil may go on with each result in full or as written, three
        // digits: both count. The shown numbers themselves count too, since a
        // route that uses a number twice need not take its extremes at corners.
        const std::uint32_t corners = 1u << n;
        for (const bool written : {false, true})
            for (std::uint32_t corner = 0; corner <= corners; ++corner) {
                for (int i = 0; i < n; ++i) {
                    const Interval& r = shownRange[ids[i]];
                    v[ids[i]] = corner == corners   ? shownAt[ids[i]]
                                : (corner >> i & 1) ? r.hi
                                                    : r.lo;
                }
                for (const Instance* in : plan) {
                    const int t = in->target;
                    v[t] = apply(*in, v);
                    if (a.unknown >> t & 1)
                        hull[t].join({v[t], v[t]});
                    if (written)
                        v[t] = shownNumber(v[t]);
                }
            }
    };
    std::vector<Mask> goals{a.unknown & reachable};
    for (Mask m = a.unknown & reachable; m != 0; m &= m - 1)
        goals.push_back(m & -m);
    for (const Mask goal : goals) {
        Planner planner(L, goal);
        std::vector<const Instance*> chosen;
        int budget = 20000;
        everyShortestPlan(L, planner, a.known, planner.stepsFrom(a.known), chosen, a.known, budget,
                          evaluate);
    }
    std::vector<Range> out(4);
    for (std::size_t q = 0; q < L.segments.size(); ++q)
        if ((a.unknown >> q & 1) && !hull[q].empty())
            out[static_cast<std::size_t>(a.letter[q] - 'a')] = {hull[q].lo, hull[q].hi};
    return out;
}

Fraction Solution::exactFraction(const Segment& s) const {
    if (s.kind == Segment::Kind::Ray) {
        const Fraction a = fractionOf(fig_.factor[s.from]), b = fractionOf(fig_.factor[s.to]);
        const std::int64_t n = b.num * a.den - a.num * b.den;
        return Fraction::of((n < 0 ? -n : n) * fig_.beam[s.ray], a.den * b.den);
    }
    const Fraction f = fractionOf(fig_.factor[s.parallel]);
    return Fraction::of((f.num < 0 ? -f.num : f.num) * fig_.dist[s.gap], f.den);
}

Expected Solution::expected(char letter) const {
    Expected e;
    for (const Unknown& u : unknowns_)
        if (u.letter == letter)
            e.exact = exactFraction(u.segment);
    const Range r = range(letter);
    e.lo = r.lo;
    e.hi = r.hi;
    return e;
}

bool allDetermined(const TTriangle& fig) {
    return planFor(arrangementOf(fig)).complete;
}

} // namespace strahlen
