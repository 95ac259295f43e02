/*
 * Plans the way from a figure's shown lengths to its unknowns without reading a single length.
 * arrangementOf reduces the figure to bit masks and a key, layoutFor supplies the numbered
 * segments and the table of steps possible among them, and planFor runs closure and then the
 * planner's walk over that table. Layouts and plans are built on first use and kept in static
 * caches, so a plan's steps can point straight into its layout's table.
 */
#include "exercise/solve/solver_plan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace strahlen::planning {

namespace {

// The table of every step a figure of one arrangement allows, built kind
// of step by kind of step.
class StepTable {
public:
    explicit StepTable(Layout& layout) : L(layout) {}

    // Sums and differences along one ray.
    void sums() {
        for (int k = 1; k <= L.nbeam; ++k)
            for (int i = 0; i <= L.nfactor; ++i)
                for (int j = i + 1; j <= L.nfactor; ++j)
                    for (int l = j + 1; l <= L.nfactor; ++l) {
                        // Points i < j < l cut the ray into two pieces and their whole. Each
                        // triple gives one sum and two differences, so whichever of the three
                        // lengths is missing can be found.
                        const int ij = L.rayId[k][i][j], jl = L.rayId[k][j][l],
                                  il = L.rayId[k][i][l];
                        add(StepKind::Sum, Rule::Summe, il, {ij, jl});
                        add(StepKind::Sum, Rule::Differenz, ij, {il, jl});
                        add(StepKind::Sum, Rule::Differenz, jl, {il, ij});
                    }
    }

    // Two rays: any two pieces on one against the same two on the other;
    // rays 1 and 3 of three apart, no parallel's piece running across them.
    void firstTheorem() {
        // Every piece of a ray as a pair of point indices, the point Z included. With nfactor 2
        // these are (0,1), (0,2) and (1,2), which pair up in three ways for each two rays.
        std::vector<std::pair<int, int>> intervals;
        for (int i = 0; i <= L.nfactor; ++i)
            for (int j = i + 1; j <= L.nfactor; ++j)
                intervals.emplace_back(i, j);
        for (int k = 1; k <= L.nbeam; ++k)
            for (int l = k + 1; l <= L.nbeam; ++l)
                for (std::size_t a = 0; a < intervals.size(); ++a)
                    for (std::size_t b = a + 1; b < intervals.size(); ++b) {
                        const auto [i1, j1] = intervals[a];
                        const auto [i2, j2] = intervals[b];
                        proportion(Rule::Strahlensatz1, L.rayId[k][i1][j1], L.rayId[k][i2][j2],
                                   L.rayId[l][i1][j1], L.rayId[l][i2][j2], l > k + 1);
                    }
    }

    // A parallel's pieces against the pieces from Z of a ray that bounds them,
    // and the pieces of two gaps between the same two parallels.
    void secondTheorem() {
        for (int i = 0; i <= L.nfactor; ++i)
            for (int j = i + 1; j <= L.nfactor; ++j) {
                // The parallel index of Z has no pieces: makeLayout gives it no numbers in parId,
                // so it must not be looked up here.
                if (i == L.zero || j == L.zero)
                    continue;
                // Gap m lies between rays m and m + 1, so just these two can be set against its
                // pieces. The loop over m2 starts beyond m so that no pair of gaps is entered
                // twice.
                for (int m = 1; m < L.nbeam; ++m) {
                    for (int k = m; k <= m + 1; ++k)
                        proportion(Rule::Strahlensatz2, L.parId[i][m], L.parId[j][m], L.fromZ(k, i),
                                   L.fromZ(k, j));
                    for (int m2 = m + 1; m2 < L.nbeam; ++m2)
                        proportion(Rule::Strahlensatz2, L.parId[i][m], L.parId[j][m],
                                   L.parId[i][m2], L.parId[j][m2]);
                }
            }
    }

    // x : (x + s) = p : q, where only the piece s between two parallels on the
    // same side of Z is known on ray k, and p : q comes from another ray or from
    // a parallel that the ray bounds.
    void partsOfWholes() {
        for (int k = 1; k <= L.nbeam; ++k)
            for (int n = 0; n <= L.nfactor; ++n)
                for (int f = 0; f <= L.nfactor; ++f) {
                    if (n == L.zero || f == L.zero || n == f)
                        continue;
                    // Parallel n must lie between Z and parallel f, so that x from Z to n plus s
                    // from n to f is the whole from Z to f. With Z at index 1, n = 2 and f = 3
                    // pass; n = 0 and f = 2 lie on different sides and are skipped.
                    const bool sameSide = (n > L.zero) == (f > L.zero);
                    const bool nearer = n > L.zero ? n < f : n > f;
                    if (!sameSide || !nearer)
                        continue;
                    const int s = L.rayId[k][std::min(n, f)][std::max(n, f)];
                    const int x = L.fromZ(k, n);
                    for (int l = 1; l <= L.nbeam; ++l)
                        if (l != k)
                            add(StepKind::PartOfWhole, Rule::Strahlensatz1, x,
                                {s, L.fromZ(l, n), L.fromZ(l, f)}, std::abs(l - k) > 1);
                    // Ray k borders gaps k - 1 and k, cut down to those that exist: with three
                    // rays, ray 1 has gap 1 alone, ray 2 has gaps 1 and 2, and ray 3 has gap 2
                    // alone.
                    for (int m = std::max(1, k - 1); m <= std::min(k, L.nbeam - 1); ++m)
                        add(StepKind::PartOfWhole, Rule::Strahlensatz2, x,
                            {s, L.parId[n][m], L.parId[f][m]});
                }
    }

    // In a fixed order, whatever order the kinds were added in.
    void sort() {
        auto& out = L.instances;
        const auto key = [&](const Instance& in) {
            // Unused places stay at -1, below any quantity number. The order matters beyond
            // tidiness: walk takes the first step that fits, so it decides which of several
            // equally good ways is shown.
            std::array<int, 5> k{static_cast<int>(in.kind), in.target, -1, -1, -1};
            for (int u = 0; u < in.nuses; ++u)
                k[static_cast<std::size_t>(2 + u)] = in.uses[u];
            return k;
        };
        std::stable_sort(out.begin(), out.end(),
                         [&](const Instance& a, const Instance& b) { return key(a) < key(b); });
    }

private:
    // Enters one step. needs collects the uses as bits, so that a single mask test tells whether
    // the step can be taken. unusual is the cost by which the planner ranks ways of equal length;
    // a proportion with pieces that do not touch Z costs one more, however many such pieces it
    // has.
    void add(StepKind kind, Rule rule, int target, std::initializer_list<int> uses,
             bool apart = false) {
        Instance in{kind, rule, static_cast<std::uint8_t>(target), {0, 0, 0}, 0, 0, 0};
        const auto betweenParallels = [&](int q) {
            const Segment& s = L.segments[static_cast<std::size_t>(q)];
            return s.kind == Segment::Kind::Ray && s.from != L.zero && s.to != L.zero;
        };
        const bool ratio = kind == StepKind::Proportion;
        bool between = ratio && betweenParallels(target);
        for (int u : uses) {
            in.uses[in.nuses++] = static_cast<std::uint8_t>(u);
            in.needs |= Mask{1} << u;
            between |= ratio && betweenParallels(u);
        }
        in.unusual = (apart ? kApart : 0) + int{between};
        L.instances.push_back(in);
    }
    // q1 : q2 = q3 : q4, each of the four as the sought length.
    void proportion(Rule rule, int q1, int q2, int q3, int q4, bool apart = false) {
        // The order of the uses must match target : uses[0] = uses[1] : uses[2]. From 36 : 24 = 15
        // : 10 the last line makes 10 : 15 = 24 : 36, so the sought length always stands first.
        add(StepKind::Proportion, rule, q1, {q2, q3, q4}, apart);
        add(StepKind::Proportion, rule, q2, {q1, q4, q3}, apart);
        add(StepKind::Proportion, rule, q3, {q4, q1, q2}, apart);
        add(StepKind::Proportion, rule, q4, {q3, q2, q1}, apart);
    }

    Layout& L;
};

// Numbers the segments, ray pieces first, then the parallels' pieces, and builds the step table on
// these numbers. Two rays with nfactor 2 and Z at index 0 give 0 to 5 for the rays and 6 and 7 for
// the parallels. The numbers serve as bit positions in a Mask and as array indices, hence the
// limit, which is tested before any step is made.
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

    StepTable table(*L);
    table.sums();
    table.firstTheorem();
    table.secondTheorem();
    table.partsOfWholes();
    table.sort();
    return L;
}

} // namespace

// Returns the shared layout, built on the first request. The arguments index the table directly,
// so nbeam must be below 4 and the other two below 5. The pointer is released into the slot and
// not freed, which keeps references and step pointers valid.
const Layout& layoutFor(int nbeam, int nfactor, int zero) {
    static std::atomic<const Layout*> layouts[4][5][5]{};
    std::atomic<const Layout*>& slot = layouts[nbeam][nfactor][zero];
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished layout, and needs no lock.
    if (const Layout* ready = slot.load(std::memory_order_acquire))
        return *ready;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    // Asked again under the lock, since another thread may have built the layout in the meantime.
    // If makeLayout throws, the slot stays null and the next call tries again.
    if (slot.load(std::memory_order_relaxed) == nullptr)
        slot.store(makeLayout(nbeam, nfactor, zero).release(), std::memory_order_release);
    return *slot.load(std::memory_order_relaxed);
}

// Everything that can be found from known, by passes over the table until one adds nothing. A
// length found in one pass may open a step earlier in the table, so a single pass is not enough.
// Bits are only added, so the loop ends.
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

// The least total of unusual over the ways from known that keep the smallest number of steps. It
// gives 0 both when nothing is left to find and when no way exists, so a caller has to tell these
// apart through stepsFrom.
int Planner::unusualFrom(Mask known) {
    const int left = stepsFrom(known);
    if (left == 0 || left == kNever)
        return 0;
    if (const auto it = unusualMemo_.find(known); it != unusualMemo_.end())
        return it->second;
    int best = kNever;
    for (const Instance& in : L_.instances) {
        const Mask bit = Mask{1} << in.target;
        // Skips steps whose target is known, whose uses are missing or that do not bring the goal
        // one step nearer. The last test also bounds the recursion, as the count left falls by one
        // at each level.
        if ((known & bit) || (in.needs & ~known) || stepsFrom(known | bit) != left - 1)
            continue;
        best = std::min(best, in.unusual + unusualFrom(known | bit));
        if (best == 0)
            break;
    }
    unusualMemo_[known] = best;
    return best;
}

std::vector<const Instance*> Planner::walk(Mask known) {
    std::vector<const Instance*> steps;
    int left = stepsFrom(known);
    while (left > 0) {
        // The instances are sorted by kind, then target, then uses: the first
        // that keeps both counts optimal is the step to take.
        const int unusual = unusualFrom(known);
        const Instance* chosen = nullptr;
        for (const Instance& in : L_.instances) {
            const Mask bit = Mask{1} << in.target;
            if ((known & bit) || (in.needs & ~known))
                continue;
            // The count of steps comes first and unusual only decides among equals. Comparing with
            // the optimum from here means that the rest of the way can be optimal too, so no
            // choice has to be taken back.
            if (stepsFrom(known | bit) == left - 1 &&
                in.unusual + unusualFrom(known | bit) == unusual) {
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

Arrangement arrangementOf(const TTriangle& t) {
    if (t.nbeam < 2 || t.nbeam > 3 || t.nfactor < 1 || t.nfactor > 4)
        throw std::invalid_argument("Figur außerhalb dessen, was der Lösungsweg kennt");
    Arrangement a;
    a.layout = &layoutFor(t.nbeam, t.nfactor, t.zeroIndex());
    const auto mark = [&](int q, char code) {
        // One base-3 digit per segment in visiting order: 0 unmarked, 1 shown, 2 unknown. Marks M,
        // none, b turn a key of 0 into 1, 3 and 11. All letters share the digit 2, so figures that
        // differ only in their letters share a plan; the letters themselves are kept in a.letter.
        a.key = a.key * 3 + (code == 'M' ? 1 : (code >= 'a' && code <= 'd') ? 2 : 0);
        if (code == 'M') {
            a.known |= Mask{1} << q;
        } else if (code >= 'a' && code <= 'd') {
            a.unknown |= Mask{1} << q;
            a.letter[q] = code;
        }
    };
    bool whole = false;
    forEachSegment(t, [&](const FigureSegment& s) {
        const Segment& q = s.segment;
        whole |= q.kind == Segment::Kind::Ray && q.to != q.from + 1;
        mark(q.kind == Segment::Kind::Ray ? a.layout->rayId[q.ray][q.from][q.to]
                                          : a.layout->parId[q.parallel][q.gap],
             s.code);
    });
    // A whole ray's label adds a digit: the top bit keeps such keys apart
    // from those of the same layout without one (3^20 lies far below it).
    if (whole)
        a.key |= std::uint64_t{1} << 63;
    return a;
}

// The lock is held while a plan is made, so each arrangement is planned once even when several
// threads ask. The map owns plans through pointers, so a returned reference stays valid when the
// map grows.
const Plan& planFor(const Arrangement& a) {
    static std::mutex mutex;
    static std::unordered_map<std::uint64_t, std::unique_ptr<Plan>> plans[4][5][5];
    const Layout& L = *a.layout;
    const std::lock_guard lock(mutex);
    auto& slot = plans[L.nbeam][L.nfactor][L.zero][a.key];
    if (!slot) {
        auto plan = std::make_unique<Plan>();
        plan->reachable = closure(L, a.known);
        // The planner is given only the unknowns that can be reached. If b can be found and c
        // cannot, complete is false, but the steps still lead to b.
        const Mask reachable = plan->reachable & a.unknown;
        plan->complete = reachable == a.unknown;
        Planner planner(L, reachable);
        plan->steps = planner.walk(a.known);
        slot = std::move(plan);
    }
    return *slot;
}

} // namespace strahlen::planning
