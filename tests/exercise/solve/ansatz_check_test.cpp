#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"

#include <gtest/gtest.h>

#include <string>

namespace strahlen {
namespace {

// Two rays from Z with the parallels at 1/2 and 1: ZA = AA' = 20, ZB = b = 30
// and BB' = 30, AB = 25, A'B' = a = 50. 20 is shown twice; ZA' = 40 follows
// from a sum and ZB' = 60 from a proportion, without a or b.
TTriangle knownFigure() {
    TTriangle t(40, nullptr);
    t.addbeam(60, 50);
    t.addfactor(0.5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            t.lbl[r][c] = 'M';
    t.lbl[1][2] = 'b'; // ZB
    t.lbl[2][3] = 'a'; // A'B'
    return t;
}

struct AnsatzCase {
    char letter;
    const char* found;
    const char* ansatz;
    AnsatzVerdict verdict;
    const char* reason; // a part of it; nullptr for an empty one
};

void PrintTo(const AnsatzCase& c, std::ostream* os) {
    *os << c.letter << ": '" << c.ansatz << "'";
}

class Ansatz : public ::testing::TestWithParam<AnsatzCase> {};

TEST_P(Ansatz, JudgedOnTheExactLengths) {
    const TTriangle fig = knownFigure();
    const Solution sol(fig);
    ASSERT_TRUE(sol.complete());
    const AnsatzCase& c = GetParam();
    const AnsatzCheck check = checkAnsatz(sol, c.letter, c.ansatz, c.found);
    EXPECT_EQ(std::string(ansatzVerdictWord(check.verdict)), ansatzVerdictWord(c.verdict))
        << c.ansatz << ": " << check.reason;
    if (c.reason == nullptr)
        EXPECT_EQ(check.reason, "") << c.ansatz;
    else
        EXPECT_NE(check.reason.find(c.reason), std::string::npos) << check.reason;
}

using V = AnsatzVerdict;
INSTANTIATE_TEST_SUITE_P(
    Table, Ansatz,
    ::testing::Values(
        // Right, in names, letters and numbers, either ratio order, ":" or "/".
        AnsatzCase{'b', "", "ZB : BB' = ZA : AA'", V::Richtig, nullptr},
        AnsatzCase{'b', "", "BB' : ZB = AA' : ZA", V::Richtig, nullptr},
        AnsatzCase{'b', "", "ZB : BB′ = ZA : AA′", V::Richtig, nullptr},
        AnsatzCase{'b', "", "b : 30 = 20 : 20", V::Richtig, nullptr},
        AnsatzCase{'b', "", "b/30 = 20,0/20", V::Richtig, nullptr},
        AnsatzCase{'b', "", "20 : 20 = b : BB'", V::Richtig, nullptr},
        AnsatzCase{'b', "", "ZB : ZA = BB' : AA'", V::Richtig, nullptr},
        // A length that follows from a sum may be used as its number.
        AnsatzCase{'b', "", "b : (b + 30) = 20 : 40", V::Richtig, nullptr},
        AnsatzCase{'b', "", "b : (b + 30) = ZA : ZA'", V::Richtig, nullptr},
        AnsatzCase{'a', "", "A'B' : AB = ZA' : ZA", V::Richtig, nullptr},
        AnsatzCase{'a', "", "a : 25 = 40 : 20", V::Richtig, nullptr},
        // The usual first step: the sum whose length the unknown needs.
        AnsatzCase{'a', "", "ZA' = ZA + AA'", V::Richtig, nullptr},
        AnsatzCase{'a', "", "ZA' = 20 + 20", V::Richtig, nullptr},
        // b : (b + 30) = ZA : ZA' follows from it as well.
        AnsatzCase{'b', "", "ZA' = ZA + AA'", V::Richtig, nullptr},
        // ZB' = 60 follows without b (ZB' : BB' = ZA' : AA'), so it is known.
        AnsatzCase{'b', "", "ZB' - BB' = ZB", V::Richtig, nullptr},
        AnsatzCase{'b', "", "b = 60 - 30", V::Richtig, nullptr},
        AnsatzCase{'b', "", "ZB : ZB' = ZA : ZA'", V::Richtig, nullptr},
        // True but no help: without the unknown, a second unknown, or the
        // unknown cancelling.
        AnsatzCase{'b', "", "ZB : ZB' = AB : A'B'", V::HilftNicht, "mit a,"},
        AnsatzCase{'b', "", "b + 20 = ZA + b", V::HilftNicht, "fällt heraus"},
        AnsatzCase{'b', "", "AB : a = b : (b + 30)", V::HilftNicht, "mit a,"},
        AnsatzCase{'b', "", "ZA : ZA' = AB : A'B'", V::HilftNicht, "b kommt nicht vor"},
        AnsatzCase{'c', "", "ZA' = ZA + AA'", V::NichtLesbar, "keine Unbekannte c"},
        AnsatzCase{'b', "", "b : b = 20 : 20", V::HilftNicht, "fällt heraus"},
        // A length found counts as known, and so do the sums it gives.
        AnsatzCase{'a', "b", "A'B' : AB = ZB' : ZB", V::Richtig, nullptr},
        AnsatzCase{'a', "", "A'B' : AB = ZB' : ZB", V::HilftNicht, "mit b,"},
        AnsatzCase{'a', "b", "a : 25 = (b + 30) : b", V::Richtig, nullptr},
        AnsatzCase{'a', "b", "a : 25 = 60 : 30", V::Richtig, nullptr},
        // Wrong.
        AnsatzCase{'b', "", "ZB : BB' = ZA' : AA'", V::Falsch, nullptr},
        AnsatzCase{'a', "", "ZA : AA' = A'B' : AB", V::Falsch, nullptr},
        AnsatzCase{'b', "", "b : 30 = 25 : 20", V::Falsch, nullptr},
        AnsatzCase{'b', "", "ZB = BB' + ZA", V::Falsch, nullptr},
        // A number no known length shows; an unknown's value is not shown.
        AnsatzCase{'b', "", "b : 31 = 20 : 20", V::Falsch, "keine Strecke der Figur ist 31 lang"},
        AnsatzCase{'b', "", "b : 30 = 50 : 50", V::Falsch, "keine Strecke der Figur ist 50 lang"},
        // Unreadable, each with its reason.
        AnsatzCase{'b', "", "ZB : BB'", V::NichtLesbar, "kein „=“"},
        AnsatzCase{'b', "", "ZB = BB' = ZA", V::NichtLesbar, "mehr als ein „=“"},
        AnsatzCase{'b', "", "ZC : BB' = ZA : AA'", V::NichtLesbar, "Punkt C"},
        AnsatzCase{'b', "", "ZB : BB' = ZA'' : AA'", V::NichtLesbar, "Punkt A''"},
        AnsatzCase{'b', "", "ZB : BB' = AB' : AA'", V::NichtLesbar, "AB' ist keine Strecke"},
        AnsatzCase{'b', "", "ZB : BB' = ZZ : AA'", V::NichtLesbar, "ZZ ist keine Strecke"},
        AnsatzCase{'b', "", "ZBB' : BB' = ZA : AA'", V::NichtLesbar, "zwei Punkten"},
        AnsatzCase{'b', "", "e : 30 = 20 : 20", V::NichtLesbar, "keine Unbekannte e"},
        AnsatzCase{'b', "", "b : 30 = 20", V::NichtLesbar, "nur auf einer Seite"},
        AnsatzCase{'b', "", "b : (30 = 20 : 20", V::NichtLesbar, "Klammer"},
        AnsatzCase{'b', "", "b : 30 = 20 : ", V::NichtLesbar, "fehlt eine Länge"},
        AnsatzCase{'b', "", "b ⋅ 30 = 20 : 20", V::NichtLesbar, "Zeichen „⋅“"}));

// The worked solution's own Ansatz for each unknown, in point names and
// with the numbers put in, is right once the other unknowns are found.
TEST(AnsatzOfTheSteps, IsRightForEveryGeneratedTask) {
    ProgramRandom random(2026);
    const TaskSelection all{auswahl({true, true, true, true, true}), true};
    int judged = 0;
    for (int n = 0; n < 300; ++n) {
        const Solution sol(*generateTask(all, random));
        std::string letters;
        for (const auto& u : sol.unknowns())
            letters += u.letter;
        for (std::size_t i = 0; i < sol.steps().size(); ++i) {
            const char letter = sol.letterOf(sol.steps()[i].finds);
            if (letter == 0)
                continue;
            const TextbookStep t = textbookStep(sol, i, ",");
            for (const std::string& text : {t.ansatz, t.einsetzen}) {
                const AnsatzCheck c = checkAnsatz(sol, letter, text, letters);
                EXPECT_EQ(c.verdict, AnsatzVerdict::Richtig)
                    << letter << ": " << text << ": " << c.reason;
                ++judged;
            }
        }
    }
    EXPECT_GT(judged, 1000);
}

// Reading is apart from judging: the structure without a figure.
TEST(AnsatzReading, ReadsPointsPrimesStarsAndNumbers) {
    const ReadAnsatz r = readAnsatz("ZA* : A′′B′′ = 12,5 / (d + 3.5)");
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(r.ratio);
    ASSERT_EQ(r.atoms.size(), 5u);
    EXPECT_EQ(r.atoms[0].text, "ZA*");
    EXPECT_EQ(r.atoms[0].q.stars, 1);
    EXPECT_EQ(r.atoms[1].text, "A''B''");
    EXPECT_EQ(r.atoms[1].p.primes, 2);
    EXPECT_EQ(r.atoms[2].number, (Fraction{25, 2}));
    EXPECT_EQ(r.atoms[3].letter, 'd');
    EXPECT_EQ(r.atoms[4].number, (Fraction{7, 2}));
    ASSERT_EQ(r.side[1][1].parts.size(), 2u);
}

} // namespace
} // namespace strahlen
