#include "exercise/kinds/converse_kinds.h"
#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "figure/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace strahlen {
namespace {

// Tasks of every figure type and of every kind on the figure model, from
// one stream each.
std::vector<Solution> everyTypeAndKind(int perType) {
    std::vector<std::int32_t> types{0, 1, 2, 3, 4};
    for (const TaskKind& kind : taskKinds())
        if (!converseKindOf(kind.type))
            types.push_back(kind.type);
    std::vector<Solution> out;
    for (std::int32_t type : types) {
        TaskSelection selection;
        selection.types.typen[1] = type;
        selection.types.anzahl = 1;
        ProgramRandom random(static_cast<std::uint64_t>(2027 + type));
        for (int n = 0; n < perType; ++n)
            out.emplace_back(*generateTask(selection, random));
    }
    return out;
}

// What the Lösungsweg and the hints write, typed back into the Ansatz field
// for the unknown the step leads to, with the unknowns of the steps before
// found: the relation, its numbers put in and its rearranging lines (the
// result aside, which states no relation).
TEST(AnsatzProperty, TheStepsOwnLinesAreNeverFalschUnreadableOrNoHelp) {
    int judged = 0;
    for (const Solution& sol : everyTypeAndKind(60)) {
        const auto& steps = sol.steps();
        std::string found;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The unknown that the length it finds goes into, step by step.
            char leadsTo = sol.letterOf(steps[i].finds);
            std::vector<Segment> chain{steps[i].finds};
            for (std::size_t j = i + 1; j < steps.size() && leadsTo == 0; ++j)
                for (int u = 0; u < steps[j].nuses; ++u)
                    if (std::find(chain.begin(), chain.end(), steps[j].uses[u]) != chain.end()) {
                        leadsTo = sol.letterOf(steps[j].finds);
                        chain.push_back(steps[j].finds);
                        break;
                    }
            if (leadsTo == 0)
                continue;
            const TextbookStep t = textbookStep(sol, i, ",");
            std::vector<std::string> lines{
                t.ansatz, t.einsetzen,
                stepLine(sol, i, {StepLine::Head::Rule, StepLine::Body::Ansatz}, ","),
                stepLine(sol, i, {StepLine::Head::None, StepLine::Body::Equation}, ",")};
            lines.insert(lines.end(), t.umformen.begin(), t.umformen.end() - 1);
            for (const std::string& line : lines) {
                const AnsatzCheck c = checkAnsatz(sol, leadsTo, line, found);
                EXPECT_EQ(c.verdict, AnsatzVerdict::Richtig)
                    << leadsTo << " after " << found << ": " << line << ": "
                    << ansatzVerdictWord(c.verdict) << ": " << c.reason << "\n"
                    << solutionLine(sol, ",") << "\n"
                    << [&] {
                           std::string s;
                           for (const auto& l : stepLines(sol, {}, ","))
                               s += l + "\n";
                           return s;
                       }();
                ++judged;
            }
            if (const char c = sol.letterOf(steps[i].finds); c != 0)
                found += c;
        }
    }
    EXPECT_GT(judged, 3000);
}

// Every segment of the figure.
std::vector<Segment> segmentsOf(const TTriangle& fig) {
    std::vector<Segment> out;
    for (int k = 1; k <= fig.nbeam; ++k)
        for (int i = 0; i <= fig.nfactor; ++i)
            for (int j = i + 1; j <= fig.nfactor; ++j)
                out.push_back(Segment::rayPiece(k, i, j));
    for (int j = 0; j <= fig.nfactor; ++j)
        for (int m = 1; m < fig.nbeam && j != fig.zeroIndex(); ++m)
            out.push_back(Segment::parallelPiece(j, m));
    return out;
}

// A step's relation with one segment exchanged for another of the same
// length in this figure (a parallel halfway, equal rays): true here, false
// in the figure's shape. It must never pass as right.
TEST(AnsatzProperty, WrongSegmentsThatHoldByTheNumbersAreNeverRichtig) {
    int judged = 0;
    for (const Solution& sol : everyTypeAndKind(80)) {
        std::string letters;
        for (const auto& u : sol.unknowns())
            letters += u.letter;
        const std::vector<Segment> all = segmentsOf(sol.figure());
        for (const Step& step : sol.steps()) {
            const char letter = sol.letterOf(step.finds);
            if (step.kind != StepKind::Proportion || letter == 0)
                continue;
            std::vector<Segment> four{step.finds, step.uses[0], step.uses[1], step.uses[2]};
            for (std::size_t pos = 0; pos < 4; ++pos)
                for (const Segment& other : all) {
                    const Extended was = sol.exactLength(four[pos]);
                    if (other == four[pos] ||
                        magnitude(sol.exactLength(other) - was) > Extended(1e-9) * was)
                        continue;
                    std::vector<Segment> wrong = four;
                    wrong[pos] = other;
                    const auto n = [&](int i) { return pointSegmentName(sol, wrong[i]); };
                    const std::string text = n(0) + " : " + n(1) + " = " + n(2) + " : " + n(3);
                    const AnsatzCheck c = checkAnsatz(sol, letter, text, letters);
                    EXPECT_NE(c.verdict, AnsatzVerdict::Richtig) << letter << ": " << text;
                    if (c.verdict == AnsatzVerdict::Falsch) {
                        EXPECT_NE(c.reason.find("zufällig"), std::string::npos) << c.reason;
                    }
                    ++judged;
                }
        }
    }
    EXPECT_GT(judged, 200);
}

// Relations built at random from the figure's segments, in point names or
// with their shown numbers: proportions, sums and differences, the x : (x +
// s) form and products. Whatever is wrong among them says why.
TEST(AnsatzProperty, WrongRelationsAlwaysSayWhy) {
    ProgramRandom random(27);
    int falsch = 0;
    for (const Solution& sol : everyTypeAndKind(40)) {
        const std::vector<Segment> all = segmentsOf(sol.figure());
        const auto pick = [&]() -> std::string {
            const Segment& s =
                all[static_cast<std::size_t>(random.draw(static_cast<std::int32_t>(all.size())))];
            if (sol.shown(s) && random.draw(2) == 0)
                return numberText(sol.shownValue(s), ",");
            return pointSegmentName(sol, s);
        };
        const std::vector<Solution::Unknown> unknowns = sol.unknowns();
        for (int n = 0; n < 12; ++n) {
            const std::string p = pick(), q = pick(), r = pick(), t = pick();
            std::string text;
            switch (random.draw(5)) {
            case 0:
            case 1:
                text = p + " : " + q + " = " + r + " : " + t;
                break;
            case 2:
                text = p + (random.draw(2) == 0 ? " = " + q + " + " + r : " = " + q + " − " + r);
                break;
            case 3:
                text = p + " : (" + p + " + " + q + ") = " + r + " : " + t;
                break;
            default:
                text = p + " · " + q + " = " + r + " · " + t;
                break;
            }
            const char letter = unknowns[static_cast<std::size_t>(random.draw(
                                             static_cast<std::int32_t>(unknowns.size())))]
                                    .letter;
            const AnsatzCheck c = checkAnsatz(sol, letter, text);
            if (c.verdict != AnsatzVerdict::Falsch)
                continue;
            ++falsch;
            EXPECT_FALSE(c.reason.empty()) << letter << ": " << text << "\n"
                                           << solutionLine(sol, ",");
        }
    }
    EXPECT_GT(falsch, 1000);
}

} // namespace
} // namespace strahlen
