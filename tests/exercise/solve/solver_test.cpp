#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_number.h"
#include "support/draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace strahlen {
namespace {

using testing::Script;

constexpr StepLine kWorked{StepLine::Head::None, StepLine::Body::Worked};

TaskSelection only(std::int32_t type, bool bothSides) {
    std::array<bool, kTaskTypeCount> checked{};
    checked[static_cast<std::size_t>(type)] = true;
    return {auswahl(checked), bothSides};
}

// An independent test of "determined": the figure's lengths are smooth in its
// parameters (the factors, the rays' and gaps' lengths), so an unknown is fixed
// by the shown lengths exactly when its gradient lies in the span of theirs.
class Jacobian {
public:
    explicit Jacobian(const TTriangle& t) : t_(t) {
        for (int j = 0; j <= t.nfactor; ++j)
            if (t.factor[j] == 0)
                zero_ = j;
        params_ = t.nfactor + 1 + t.nbeam + (t.nbeam - 1);
    }

    // d(length)/d(parameter): factors 0..nfactor, then rays, then gaps.
    std::vector<Extended> gradient(const Segment& s) const {
        std::vector<Extended> g(static_cast<std::size_t>(params_), 0);
        const auto f = [&](int j) { return static_cast<Extended>(t_.factor[j]); };
        const std::size_t rays = static_cast<std::size_t>(t_.nfactor + 1);
        const std::size_t gaps = rays + static_cast<std::size_t>(t_.nbeam);
        if (s.kind == Segment::Kind::Ray) {
            const Extended B = t_.beam[s.ray];
            if (s.to != zero_)
                g[static_cast<std::size_t>(s.to)] += B;
            if (s.from != zero_)
                g[static_cast<std::size_t>(s.from)] -= B;
            g[rays + static_cast<std::size_t>(s.ray - 1)] = f(s.to) - f(s.from);
        } else {
            const Extended sign = f(s.parallel) < Extended(0) ? -1 : 1;
            g[static_cast<std::size_t>(s.parallel)] = sign * t_.dist[s.gap];
            g[gaps + static_cast<std::size_t>(s.gap - 1)] = magnitude(f(s.parallel));
        }
        return g;
    }

    static int rank(std::vector<std::vector<Extended>> m) {
        int r = 0;
        const std::size_t cols = m.empty() ? 0 : m[0].size();
        for (std::size_t c = 0; c < cols && r < static_cast<int>(m.size()); ++c) {
            std::size_t best = static_cast<std::size_t>(r);
            for (std::size_t i = best; i < m.size(); ++i)
                if (magnitude(m[i][c]) > magnitude(m[best][c]))
                    best = i;
            if (magnitude(m[best][c]) < Extended(1e-9L))
                continue;
            std::swap(m[best], m[static_cast<std::size_t>(r)]);
            for (std::size_t i = 0; i < m.size(); ++i) {
                if (i == static_cast<std::size_t>(r))
                    continue;
                const Extended k = m[i][c] / m[static_cast<std::size_t>(r)][c];
                for (std::size_t j = 0; j < cols; ++j)
                    m[i][j] -= k * m[static_cast<std::size_t>(r)][j];
            }
            ++r;
        }
        return r;
    }

    // Whether every unknown of the grid is fixed by the shown lengths.
    bool allDetermined(const Solution& sol) const {
        std::vector<std::vector<Extended>> known;
        for (const Segment& s : labelled())
            if (sol.shown(s))
                known.push_back(gradient(s));
        const int base = rank(known);
        for (const auto& u : sol.unknowns()) {
            auto with = known;
            with.push_back(gradient(u.segment));
            if (rank(with) != base)
                return false;
        }
        return true;
    }

    std::vector<Segment> labelled() const {
        std::vector<Segment> out;
        for (int k = 1; k <= t_.nbeam; ++k)
            for (int j = 1; j <= t_.nfactor; ++j)
                out.push_back(Segment::rayPiece(k, j - 1, j));
        for (int j = 0; j <= t_.nfactor; ++j)
            if (j != zero_)
                for (int m = 1; m < t_.nbeam; ++m)
                    out.push_back(Segment::parallelPiece(j, m));
        return out;
    }

private:
    const TTriangle& t_;
    int zero_ = 0;
    int params_ = 0;
};

// Every placement that aufgabe can make for a type, as the sequence of cells.
void placements(const Placement& p, std::vector<TaskRecipe::Cell>& prefix,
                std::vector<std::vector<TaskRecipe::Cell>>& out) {
    if (static_cast<int>(prefix.size()) == p.count) {
        out.push_back(prefix);
        return;
    }
    for (int r = 1; r <= p.rows; ++r)
        for (int c = 1; c <= p.cols; ++c) {
            int inRow = 0, inCol = 0;
            bool taken = false;
            for (const auto& cell : prefix) {
                taken |= cell.row == r && cell.col == c;
                inRow += cell.row == r;
                inCol += cell.col == c;
            }
            if (taken || inRow >= p.cols - 1 || inCol >= p.rows - 1)
                continue;
            prefix.push_back({static_cast<std::int8_t>(r), static_cast<std::int8_t>(c)});
            placements(p, prefix, out);
            prefix.pop_back();
        }
}

TEST(Solver, ReachesExactlyTheUnknownsThatTheShownLengthsFix) {
    // Every placement of every type, on figures with and without a parallel
    // beyond the centre: the solver's steps reach all unknowns exactly when
    // the shown lengths fix them.
    ProgramRandom random(7);
    int undetermined = 0, total = 0;
    for (int type = 0; type < kTaskTypeCount; ++type)
        for (bool bothSides : {false, true}) {
            std::vector<std::vector<TaskRecipe::Cell>> all;
            std::vector<TaskRecipe::Cell> prefix;
            placements(placementOf(type), prefix, all);
            for (const auto& cells : all) {
                GeneratorTrace trace;
                generateTask(only(type, bothSides), random, &trace);
                TaskRecipe recipe = trace.recipe;
                for (std::size_t i = 0; i < cells.size(); ++i)
                    recipe.cells[i] = cells[i];
                const auto fig = buildTask(recipe, false);
                const Solution sol(*fig);
                const bool fixed = Jacobian(*fig).allDetermined(sol);
                EXPECT_EQ(sol.complete(), fixed) << "type " << type << " both sides " << bothSides;
                // Nor does a task number open such a placement.
                if (!fixed) {
                    EXPECT_THROW(parseTaskNumber(taskNumber(recipe)), TaskNumberError);
                }
                undetermined += !fixed;
                ++total;
            }
        }
    EXPECT_GT(undetermined, 0); // such placements exist, so the test can fail
    std::printf("%d of %d placements leave an unknown open\n", undetermined, total);
}

// Of three rays, only neighbours are joined by a parallel's piece: a step of
// the first theorem takes two of them, never rays 1 and 3, whose relation no
// line of the figure shows. The reported step "ZC* : ZC = ZA* : ZA" reads
// "ZC* : ZC = ZB* : ZB", the steps as many; and over many tasks of type 4,
// with and without a far side, so does every step.
TEST(Solver, ThreeRaysStepsTakeNeighbouringRays) {
    const auto apart = [](const Step& st) {
        bool one = false, three = false;
        for (int u = 0; u <= st.nuses; ++u) {
            const Segment& s = u < st.nuses ? st.uses[u] : st.finds;
            one |= s.kind == Segment::Kind::Ray && s.ray == 1;
            three |= s.kind == Segment::Kind::Ray && s.ray == 3;
        }
        return st.kind != StepKind::Sum && st.rule == Rule::Strahlensatz1 && one && three;
    };
    const Solution reported(*buildTask(parseTaskNumber("XHSR-6P11-6EB")));
    std::vector<std::string> ansatz;
    for (std::size_t i = 0; i < reported.steps().size(); ++i)
        ansatz.push_back(
            stepLine(reported, i, {StepLine::Head::None, StepLine::Body::Ansatz}, ","));
    EXPECT_EQ(ansatz, (std::vector<std::string>{"ZB* : ZB = ZA* : ZA", "ZC* : ZC = ZB* : ZB",
                                                "AB : A*B* = ZA : ZA*", "BC : B*C* = ZB : ZB*"}));
    for (bool bothSides : {false, true}) {
        ProgramRandom random(bothSides ? 41 : 42);
        for (int n = 0; n < 3000; ++n) {
            const Solution sol(*generateTask(only(4, bothSides), random));
            for (std::size_t i = 0; i < sol.steps().size(); ++i)
                EXPECT_FALSE(apart(sol.steps()[i])) << stepLine(sol, i, kWorked, ",");
        }
    }
}

} // namespace
} // namespace strahlen

namespace strahlen {
namespace {

// Ray 1 shows 75, a, 30 and ray 2 60, c, 24: both rays repeat one ratio and
// nothing fixes a. The generator places the unknowns again with further draws.
TEST(Solver, UnfixedPlacementIsMadeAgainWithFurtherDraws) {
    const std::vector<std::int32_t> first{0, 15, 10, 5, 4, 2, 0, 3, 3, 0,
                                          1, 2,  2,  1, 1, 1, 1, 2, 0};
    std::vector<std::int32_t> draws = first;
    // The second placement: a (1,2), b (2,3), c (3,1), d (3,3); then the angle.
    for (std::int32_t d : {1, 0, 2, 1, 0, 2, 2, 2, 90})
        draws.push_back(d);
    Script script(draws);
    GeneratorTrace trace;
    const auto fig = generateTask(only(kZweiStrahlenDreiPar, true), script.random(), &trace);
    EXPECT_EQ(trace.placements, 2);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(trace.recipe.angle, 90);
    EXPECT_TRUE(Solution(*fig).complete());

    // The first placement alone, the task before the change: not solvable.
    const auto before = buildTask(trace.recipe, false);
    ScriptedRandom firstPlacement(std::vector<std::int32_t>(first.begin() + 9, first.end()));
    before->aufgabe(3, 3, 4, firstPlacement);
    EXPECT_FALSE(allDetermined(*before));
    EXPECT_TRUE(allDetermined(*buildTask(trace.recipe)));
}

TEST(Solver, SoundFirstPlacementKeepsItsDraws) {
    // The worked example of the generator: nothing is drawn in addition.
    const std::vector<std::int32_t> draws = testing::resultsOf(testing::kWorkedExample);
    Script script(draws);
    GeneratorTrace trace;
    generateTask(only(kZweiStrahlenZweiPar, true), script.random(), &trace);
    EXPECT_EQ(trace.placements, 1);
    EXPECT_EQ(script.remaining(), 0u);
}

// Every step uses shown lengths or what earlier steps found, every value is
// the true length within what the shown numbers allow, and every unknown is
// found; over many tasks of every type, with and without a far side.
TEST(Solver, StepsOfGeneratedTasksAreSoundForEveryType) {
    for (int type = 0; type < kTaskTypeCount; ++type)
        for (bool bothSides : {false, true}) {
            ProgramRandom random(static_cast<std::uint64_t>(100 + type * 2 + bothSides));
            for (int n = 0; n < 400; ++n) {
                const auto fig = generateTask(only(type, bothSides), random);
                const Solution sol(*fig);
                ASSERT_TRUE(sol.complete());
                std::vector<Segment> known;
                for (std::size_t i = 0; i < sol.steps().size(); ++i) {
                    const Step& st = sol.steps()[i];
                    for (int u = 0; u < st.nuses; ++u) {
                        const Segment& used = st.uses[u];
                        const bool earlier =
                            std::find(known.begin(), known.end(), used) != known.end();
                        ASSERT_TRUE(sol.shown(used) || earlier)
                            << "type " << type << ": " << stepLine(sol, i, kWorked, ",");
                    }
                    known.push_back(st.finds);
                    const Extended truth = sol.exactLength(st.finds);
                    // Rounded numbers a step takes the difference of can lead
                    // a few percent away; the unknowns' ranges below are exact.
                    if (magnitude(st.value - truth) > Extended(0.05L) * truth)
                        ADD_FAILURE() << stepLine(sol, i, kWorked, ",") << " truth "
                                      << static_cast<double>(truth);
                }
                for (const auto& u : sol.unknowns()) {
                    ASSERT_NE(std::find(known.begin(), known.end(), u.segment), known.end());
                    const auto r = sol.range(u.letter);
                    EXPECT_LE(r.lo, u.worked);
                    EXPECT_GE(r.hi, u.worked);
                    EXPECT_LE(r.lo, u.exact);
                    EXPECT_GE(r.hi, u.exact);
                }
            }
        }
}

} // namespace
} // namespace strahlen
