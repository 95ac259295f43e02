#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_number.h"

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
        // The usual first step: the sum whose length the unknown needs, said
        // to be a step between.
        AnsatzCase{'a', "", "ZA' = ZA + AA'", V::Richtig, "Zwischenschritt (damit findest du ZA')"},
        AnsatzCase{'a', "", "ZA' = 20 + 20", V::Richtig, "Zwischenschritt"},
        // b : (b + 30) = ZA : ZA' follows from it as well.
        AnsatzCase{'b', "", "ZA' = ZA + AA'", V::Richtig, "Zwischenschritt"},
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
        // Wrong, with the mistake named where it is a typical one.
        AnsatzCase{'b', "", "ZB : BB' = ZA' : AA'", V::Falsch,
                   "Teilstück und ganze Strecke verwechselt: statt ZA' gehört hier ZA hin"},
        AnsatzCase{'a', "", "ZA : AA' = A'B' : AB", V::Falsch,
                   "der 2. Strahlensatz braucht Strecken ab Z, AA' beginnt nicht bei Z"},
        AnsatzCase{'b', "", "b : 30 = 25 : 20", V::Falsch, "Strecken ab Z"},
        AnsatzCase{'b', "", "ZB = BB' + ZA", V::Falsch,
                   "b und ZA liegen auf verschiedenen Strahlen: eine Summe setzt nur Stücke eines "
                   "Strahls zusammen"},
        AnsatzCase{'b', "", "ZB' = ZB + AB", V::Falsch, "AB liegt auf einer Parallele"},
        AnsatzCase{'a', "", "ZA' = ZA + ZA'", V::Falsch, "statt ZA' gehört hier AA' hin"},
        // No repair into x : y = x : y, which says nothing.
        AnsatzCase{'b', "", "ZA : ZB = ZB : ZA", V::Falsch,
                   "die Strahlensätze geben diese Gleichung nicht"},
        AnsatzCase{'b', "", "ZA : ZA = ZB : AB", V::Falsch,
                   "die Strahlensätze geben diese Gleichung nicht"},
        // Pieces of different rays on one side, the other side keeping to
        // one ray or to the parallels, or across beside the parallels.
        AnsatzCase{'a', "", "a : AB = ZA' : ZB", V::Falsch,
                   "auf einer Seite sind Strecken verschiedener Strahlen gemischt: zu ZA' gehört "
                   "ZA, nicht b"},
        AnsatzCase{'a', "", "A'B' : AB = ZB' : ZA", V::Falsch,
                   "Strecken verschiedener Strahlen gemischt: zu ZB' gehört b, nicht ZA"},
        AnsatzCase{'b', "", "ZB : ZB' = ZA : ZB'", V::Falsch,
                   "Strecken verschiedener Strahlen gemischt: zu ZA gehört ZA', nicht ZB'"},
        AnsatzCase{'b', "", "b : ZB = ZA : ZB'", V::Falsch,
                   "auf einer Seite sind Strecken verschiedener Strahlen gemischt: ZA und ZB' "
                   "liegen auf verschiedenen Strahlen"},
        AnsatzCase{'a', "", "a : ZA' = AB : ZB", V::Falsch,
                   "Strecken verschiedener Strahlen gemischt: b und ZA' liegen auf verschiedenen "
                   "Strahlen, statt ZA' gehört hier ZB' hin"},
        AnsatzCase{'b', "", "BB' : ZB = ZA : AA'", V::Falsch,
                   "eine Seite ist umgedreht: zu BB' : b passt AA' : ZA, nicht ZA : AA'"},
        AnsatzCase{'a', "", "A'B' : ZA = AB : ZA'", V::Falsch,
                   "a und ZA liegen an verschiedenen Parallelen: zu a gehört ZA', nicht ZA"},
        AnsatzCase{'b', "", "ZB : ZA' = ZB' : ZA", V::Falsch,
                   "Strecken verschiedener Strahlen gemischt: zu b gehört ZA, nicht ZA'"},
        // ZA = AA' = 20 here: AA' in place of ZA holds only by the numbers.
        AnsatzCase{'a', "", "A'B' : AB = ZA' : AA'", V::Falsch,
                   "stimmt hier nur zufällig: AA' ist so lang wie ZA, aber der 2. Strahlensatz "
                   "braucht Strecken ab Z"},
        AnsatzCase{'b', "", "ZB : BB' = AA' : ZA", V::Falsch, "stimmt hier nur zufällig"},
        // A number no known length shows and no arithmetic gives; an
        // unknown's value is not shown.
        AnsatzCase{'b', "", "b : 31 = 20 : 20", V::Falsch,
                   "keine Strecke der Figur ist 31 lang, und keine Rechnung"},
        AnsatzCase{'b', "", "b : 30 = 50 : 25", V::Falsch, "keine Strecke der Figur ist 50 lang"},
        AnsatzCase{'b', "", "b : 30,1 = 20 : 20", V::Falsch, "ist 30,1 lang"},
        // The pupil's own arithmetic: simplified and expanded ratios,
        // products, the solved form, "x" for the sought length.
        AnsatzCase{'b', "", "b : 30 = 1 : 1", V::Richtig, nullptr},
        AnsatzCase{'a', "", "a : 25 = 2 : 1", V::Richtig, nullptr},
        AnsatzCase{'a', "", "a : 25 = 4 : 2", V::Richtig, nullptr},
        AnsatzCase{'a', "", "a = 25 · 40 : 20", V::Richtig, nullptr},
        AnsatzCase{'a', "", "a = 1000 : 20", V::Richtig, nullptr},
        AnsatzCase{'a', "", "20 a = 25 · 40", V::Richtig, nullptr},
        AnsatzCase{'a', "", "20·a = 25*40", V::Richtig, nullptr},
        AnsatzCase{'a', "", "20 × a = 1000", V::Richtig, nullptr},
        AnsatzCase{'b', "", "20(b + 30) = 40b", V::Richtig, nullptr},
        AnsatzCase{'b', "", "x : (x + 30) = 20 : 40", V::Richtig, nullptr},
        AnsatzCase{'a', "", "a = 51", V::Falsch, "keine Strecke der Figur ist 51 lang"},
        // The result itself is no Ansatz.
        AnsatzCase{'a', "", "a = 50", V::HilftNicht, "schon das Ergebnis"},
        AnsatzCase{'b', "", "30 = x", V::HilftNicht, "schon das Ergebnis"},
        // Primes as keyboards give them.
        AnsatzCase{'b', "", "ZB : BB´ = ZA : AA`", V::Richtig, nullptr},
        AnsatzCase{'b', "", "ZB : BB’ = ZA : AA'", V::Richtig, nullptr},
        // Unreadable, each with its reason.
        AnsatzCase{'b', "", "ZB : BB'", V::NichtLesbar, "kein „=“"},
        AnsatzCase{'b', "", "ZB = BB' = ZA", V::NichtLesbar, "mehr als ein „=“"},
        AnsatzCase{'b', "", "ZC : BB' = ZA : AA'", V::NichtLesbar, "Punkt C"},
        AnsatzCase{'b', "", "ZB : BB' = ZA'' : AA'", V::NichtLesbar, "Punkt A''"},
        AnsatzCase{'b', "", "ZB : BB' = AB' : AA'", V::NichtLesbar, "AB' ist keine Strecke"},
        AnsatzCase{'b', "", "ZB : BB' = ZZ : AA'", V::NichtLesbar, "ZZ ist keine Strecke"},
        AnsatzCase{'b', "", "ZBB' : BB' = ZA : AA'", V::NichtLesbar, "zwei Punkten"},
        AnsatzCase{'b', "", "e : 30 = 20 : 20", V::NichtLesbar, "keine Unbekannte e"},
        // A ratio on one side only is a quotient now, as in b = 20 · 90 : 15.
        AnsatzCase{'b', "", "b : 30 = 20", V::Falsch,
                   "b : 30 ist ein Verhältnis, 20 aber eine Länge"},
        AnsatzCase{'b', "", "ZB · ZA = 20 : 20", V::Falsch, "ein Produkt von Längen"},
        // One side turned over, in any form; the pupil's own ratio named by
        // the lengths it stands for.
        AnsatzCase{'b', "", "b : (b + 30) = 40 : 20", V::Falsch,
                   "eine Seite ist umgedreht: zu b : (b + 30) passt 20 : 40, nicht 40 : 20"},
        AnsatzCase{'a', "", "25 : a = 2 : 1", V::Falsch,
                   "eine Seite ist umgedreht: 2 : 1 steht für 40 : 20 (ZA' : ZA), zu 25 : a passt "
                   "aber 20 : 40"},
        // The result alone, wrong.
        AnsatzCase{'a', "", "a = 25", V::Falsch, "das ist schon ein Ergebnis, und es stimmt nicht"},
        AnsatzCase{'b', "", "b : (30 = 20 : 20", V::NichtLesbar, "Klammer"},
        AnsatzCase{'b', "", "b : 30 = 20 : ", V::NichtLesbar, "fehlt eine Länge"},
        AnsatzCase{'b', "", "b # 30 = 20 : 20", V::NichtLesbar, "Zeichen „#“"},
        AnsatzCase{'b', "", "b = ZÁ", V::NichtLesbar, "Zeichen „Á“"},
        AnsatzCase{'b', "", "b = ZA\xff", V::NichtLesbar, "kein gültiges Zeichen"},
        AnsatzCase{'b', "", "b = ZA\xe2", V::NichtLesbar, "kein gültiges Zeichen"},
        AnsatzCase{'b', "", "b = ZA\u200b", V::NichtLesbar, "unsichtbare Zeichen U+200B"},
        AnsatzCase{'b', "", "b\u00a0=\u00a0ZB' − BB'", V::Richtig, nullptr},
        AnsatzCase{'b', "", "b = 0,0000000000000001", V::NichtLesbar, "zu viele Ziffern"}));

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

// The Lösungsweg's line of each step, typed back whole with its arrows, its
// "≈" and its remark on the exact length, is right once the other unknowns
// are found.
TEST(AnsatzOfTheSteps, TheWholeWorkedLineIsRight) {
    ProgramRandom random(2027);
    const TaskSelection all{auswahl({true, true, true, true, true}), true};
    int judged = 0;
    for (int n = 0; n < 200; ++n) {
        const Solution sol(*generateTask(all, random));
        std::string letters;
        for (const auto& u : sol.unknowns())
            letters += u.letter;
        for (std::size_t i = 0; i < sol.steps().size(); ++i) {
            const char letter = sol.letterOf(sol.steps()[i].finds);
            if (letter == 0)
                continue;
            const std::string line =
                stepLine(sol, i, {StepLine::Head::None, StepLine::Body::Textbook}, ",");
            const AnsatzCheck c = checkAnsatz(sol, letter, line, letters);
            EXPECT_EQ(c.verdict, AnsatzVerdict::Richtig)
                << letter << ": " << line << ": " << c.reason;
            EXPECT_LE(c.work.tokens, kAnsatzMaxTokens) << line;
            EXPECT_LE(c.work.readings, kAnsatzMaxReadings) << line;
            ++judged;
        }
    }
    EXPECT_GT(judged, 400);
}

// A chain of arrows or of "=", however long, stays within the reader's bounds.
TEST(AnsatzOfTheSteps, ALongChainIsBounded) {
    const Solution sol(*buildTask(parseTaskNumber("X001-0V4P-MK0")));
    std::string arrows = "b : 20 = 90 : 15", equals = "b = 20 · 90 : 15";
    for (int i = 0; i < 2000; ++i) {
        arrows += " ⇒ b = 120";
        equals += " = 120";
    }
    for (const std::string& text : {arrows, equals}) {
        const AnsatzCheck c = checkAnsatz(sol, 'b', text);
        EXPECT_EQ(c.verdict, AnsatzVerdict::NichtLesbar);
        EXPECT_NE(c.reason.find("zu lang"), std::string::npos) << c.reason;
        EXPECT_LE(c.work.tokens, kAnsatzMaxTokens);
        EXPECT_LE(c.work.readings, kAnsatzMaxReadings);
    }
}

// Reading is apart from judging: the structure without a figure.
TEST(AnsatzReading, ReadsPointsPrimesStarsAndNumbers) {
    const ReadAnsatz r = readAnsatz("ZA* : A′′B′′ = 12,5 / (d + 3.5)");
    ASSERT_TRUE(r.ok) << r.reason;
    ASSERT_EQ(r.atoms.size(), 5u);
    EXPECT_EQ(r.atoms[0].text, "ZA*");
    EXPECT_EQ(r.atoms[0].q.stars, 1);
    EXPECT_EQ(r.atoms[1].text, "A''B''");
    EXPECT_EQ(r.atoms[1].p.primes, 2);
    EXPECT_EQ(r.atoms[2].number, (Fraction{25, 2}));
    EXPECT_EQ(r.atoms[3].letter, 'd');
    EXPECT_EQ(r.atoms[4].number, (Fraction{7, 2}));
    // 12,5 / (d + 3.5): a quotient whose divisor is a sum.
    const AnsatzNode& right = r.nodes[static_cast<std::size_t>(r.side[1])];
    EXPECT_EQ(right.op, AnsatzNode::Op::Div);
    EXPECT_EQ(r.nodes[static_cast<std::size_t>(right.b)].op, AnsatzNode::Op::Add);
}

} // namespace
} // namespace strahlen

namespace strahlen {
namespace {

// Ansätze that pupils write on generated tasks, each with the verdict a
// teacher gives.
struct TaskAnsatz {
    const char* task;
    char letter;
    const char* ansatz;
    AnsatzVerdict verdict;
    const char* reason; // a part of it; nullptr for an empty one
};

TEST(AnsatzOnTasks, TheVerdictsATeacherGives) {
    using V = AnsatzVerdict;
    const TaskAnsatz cases[] = {
        // Simplified and expanded ratios, products, the solved form.
        {"X001-0V4P-MK0", 'a', "a/(a+95) = 1/6", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b', "b : 20 = 6 : 1", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b', "b = 20 · 90 : 15", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'a', "90 · a = 15 · (a + 95)", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'a', "ZB´ : ZB = ZA´ : ZA", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'a', "a : (a + 95) = 90 : 15", V::Falsch, "eine Seite ist umgedreht"},
        // The pupil's simplified ratio 1 : 6 stands for 15 : 90, turned.
        {"X001-0V4P-MK0", 'a', "(a+95)/a = 1/6", V::Falsch,
         "eine Seite ist umgedreht: 1 : 6 steht für 15 : 90 (ZA : ZA'), zu (a + 95) : a passt "
         "aber 90 : 15"},
        // Pieces of different rays mixed on one side.
        {"X001-0V4P-MK0", 'b', "b : 20 = ZA' : ZB", V::Falsch,
         "auf einer Seite sind Strecken verschiedener Strahlen gemischt: zu ZA' gehört ZA, nicht "
         "a"},
        {"X001-0V4P-MK0", 'b', "b : AB = ZB' : ZA", V::Falsch,
         "auf einer Seite sind Strecken verschiedener Strahlen gemischt: zu ZB' gehört a, nicht "
         "ZA"},
        {"X001-0V4P-MK0", 'a', "a : ZB = ZA : ZB'", V::Falsch,
         "auf einer Seite sind Strecken verschiedener Strahlen gemischt: ZA und ZB' liegen auf "
         "verschiedenen Strahlen"},
        // The same lengths in another unit throughout, and units written.
        {"Y000-03RP-703", 'a', "a : 180 = 1100 : 396", V::Richtig, nullptr},
        {"Y000-03RP-703", 'a', "a : 1,8 m = 11 m : 3,96 m", V::Richtig, nullptr},
        {"Y000-03RP-703", 'a', "a : 1,8 m = 1100 cm : 3,96 m", V::Richtig, nullptr},
        // The Lösungsweg's first step, which finds ZA'.
        {"X000-CJ4W-5JX", 'a', "ZA' : ZA = A'B' : AB", V::Richtig,
         "ein Zwischenschritt (damit findest du ZA')"},
        // The classic mistake, true here only because ZA = AA'.
        {"X001-7PQJ-R32", 'a', "AB : A'B' = AA' : ZA'", V::Falsch,
         "stimmt hier nur zufällig: AA' ist so lang wie ZA, aber der 2. Strahlensatz braucht "
         "Strecken ab Z"},
        // A unit slip: 5 m beside 7,36 cm and 23 cm.
        {"Y000-03QF-BFN", 'a', "a : 7,36 = 5 : 23", V::Falsch,
         "Einheiten gemischt: 5 steht in m, die anderen Längen in cm: 5 m = 500 cm"},
        {"Y000-03QF-BFN", 'a', "a : 7,36 = 500 : 23", V::Richtig, nullptr},
        {"Y000-03QF-BFN", 'a', "a : 7,36 cm = 5 m : 23 cm", V::Richtig, nullptr},
        // A figure task has no unit: one written stands for the figure's own,
        // and the numbers in another are converted to it.
        {"X001-0V4P-MK0", 'b', "b : 20 cm = 90 cm : 15 cm", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b', "b : 0,2 m = 90 cm : 15 cm", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b', "b : 20 cm = 90 m : 15 cm", V::Falsch, "90 m"},
        // Equal rays: 66 is ZA* and ZB*, 29,3 is ZB. The reading with the
        // plainer mistake is named, not pieces of two rays mixed.
        {"X21R-00GC-SR8", 'c', "c : 78 = 66 : 29,3", V::Falsch,
         "eine Seite ist umgedreht: zu c : A*B* passt ZB : ZB*, nicht ZB* : ZB"},
        // ZB + AA' is as long as ZA' here, but a sum keeps to one ray.
        {"X21R-00GC-SR8", 'd', "d : 78 = (29,3 + 58,7) : 66", V::Falsch,
         "ZB und AA' liegen auf verschiedenen Strahlen: eine Summe setzt nur Stücke eines "
         "Strahls zusammen"},
        {"X21R-00GC-SR8", 'd', "d : 78 = (ZB + AA') : ZA*", V::Falsch,
         "stimmt hier nur zufällig – ZB und AA' liegen auf verschiedenen Strahlen"},
        // The pupil's working after the Ansatz, as the Lösungsweg writes it.
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15 ⇒ b = 120", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b',
         "A'B' : AB = ZA' : ZA ⇒ b : 20 = 90 : 15 ⇒ b = 20 · 90 : 15 ⇒ b = 120", V::Richtig,
         nullptr},
        // The result after it is the answer field's to judge; a line on the
        // way is judged here.
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15 => b = 100", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15 ⇒ b = 20 · 15 : 90", V::Falsch,
         "der Ansatz stimmt, aber „b = 20 · 15 : 90“ nicht"},
        {"X001-0V4P-MK0", 'b', "b : 20 = 15 : 90 ⇒ b = 120", V::Falsch, "eine Seite ist umgedreht"},
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15 ⇒ b = 20 · 90 :", V::NichtLesbar,
         "nach „⇒“: am Ende fehlt eine Länge"},
        // A result at the end of the line, and the pupil's arithmetic checked.
        {"X001-0V4P-MK0", 'b', "b = 20 · 90 : 15 = 120", V::Richtig, nullptr},
        {"X000-CJ4W-5JX", 'a', "a = 68 − 34 = 34", V::Richtig, nullptr},
        {"X000-CJ4W-5JX", 'a', "a = 68 − 34 = 44", V::Falsch,
         "der Ansatz stimmt, aber „68 − 34 = 44“ nicht: verrechnet: 68 − 34 ergibt 34"},
        {"Y000-03QF-BFN", 'a', "a = 7,36 · 500 : 23 = 160 cm ⇒ 160 cm = 1,6 m", V::Richtig,
         nullptr},
        {"Y000-03QF-BFN", 'a', "a = 7,36 · 500 : 23 = 160 cm ⇒ 160 cm = 16 m", V::Falsch,
         "verrechnet: 160 cm sind 1,6 m"},
        // The piece to change is the pupil's choice beside the unknown, on
        // its own ray, not the unknown itself.
        {"X001-0V4P-MK0", 'a', "a : (a + 95) = 75 : 90", V::Falsch, "statt AA' gehört hier ZA hin"},
        // Two lengths exchanged in the solved form.
        {"X001-0V4P-MK0", 'a', "a = 95 · 75 : 15", V::Falsch,
         "75 (AA') und 15 (ZA) sind vertauscht"},
        // Brackets left out: a : a + 95 is (a : a) + 95.
        {"X001-0V4P-MK0", 'a', "a : a+95 = 15 : 90", V::Falsch,
         "Klammern fehlen: a : a + 95 heißt (a : a) + 95, gemeint ist a : (a + 95)"},
        {"X001-0V4P-MK0", 'a', "a + 95 / a = 90 / 15", V::Falsch,
         "Klammern fehlen: a + 95 : a heißt a + (95 : a), gemeint ist (a + 95) : a"},
        // A full stop or a semicolon that ends the line ends the pupil's sentence.
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15.", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15 ; ", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15 ⇒ b = 120.", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b', "b : 20 = 15 : 90.", V::Falsch, "eine Seite ist umgedreht"},
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15..", V::NichtLesbar, "„.“"},
        // Beside the working: a remark in brackets, a rearranging step's operation.
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15 (2. Strahlensatz)", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'b', "b : 20 = 15 : 90 (2. Strahlensatz)", V::Falsch,
         "eine Seite ist umgedreht"},
        {"X001-0V4P-MK0", 'b', "b : 20 = 90 : 15 | · 20 ⇒ b = 90 : 15 · 20 ⇒ b = 120", V::Richtig,
         nullptr},
        {"X001-0V4P-MK0", 'a', "a : (a + 95) = 15 : 90 (1. SS)", V::Richtig, nullptr},
        {"X001-0V4P-MK0", 'a', "15 : 90 = a : (a + 95)", V::Richtig, nullptr},
    };
    for (const TaskAnsatz& c : cases) {
        const Solution sol(*buildTask(parseTaskNumber(c.task)));
        const AnsatzCheck check = checkAnsatz(sol, c.letter, c.ansatz);
        EXPECT_EQ(std::string(ansatzVerdictWord(check.verdict)), ansatzVerdictWord(c.verdict))
            << c.task << " " << c.ansatz << ": " << check.reason;
        if (c.reason == nullptr)
            EXPECT_EQ(check.reason, "") << c.ansatz;
        else
            EXPECT_NE(check.reason.find(c.reason), std::string::npos) << check.reason;
    }
}

} // namespace
} // namespace strahlen
