#include "exercise/presentation.h"
#include "exercise/task_generator.h"
#include "platform/recording_surface.h"
#include "support/draws.h"

#include "support/surface.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace strahlen {
namespace {

using Kind = SurfaceOp::Kind;

class Presentation : public ::testing::Test {
protected:
    // Two rays of 60 and 72 whose ends lie 80 apart, as the generator builds them.
    std::unique_ptr<TTriangle> twoRays(double ratio) {
        auto t = TTriangle::create(60, nullptr); // the pass hands out the canvas
        t->addbeam(72, 80);
        t->addfactor(ratio);
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                t->lbl[r][c] = 'M';
        return t;
    }

    std::vector<std::string> texts() const { return testing::textsOf(surface_); }

    FixedTextMetric metric_;
    RecordingSurface surface_{metric_};
    DrawingTarget target_{surface_, ","};
};

TEST_F(Presentation, SolutionFollowsSegmentOrderNotLetterOrder) {
    auto t = twoRays(0.25);
    t->lbl[1][3] = 'a'; // the parallel at 1/4, placed first
    t->lbl[2][1] = 'b'; // ray 1 from 1/4 to 1
    std::string loesung;
    presentTask(std::move(t), WindowSizes{}, target_, loesung);
    EXPECT_EQ(loesung, "b=45; a=20; ");
}

TEST_F(Presentation, ClearsFirstThenDrawsThenLabelsRaysBeforeParallels) {
    auto t = twoRays(0.25);
    std::string loesung;
    PassTrace pass;
    presentTask(std::move(t), WindowSizes{601, 428, 33}, target_, loesung, &pass);
    EXPECT_EQ(pass.W, 561);
    EXPECT_EQ(pass.H, 315);
    const auto& ops = surface_.ops();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, Kind::Rectangle);
    EXPECT_EQ((std::vector{ops[0].x1, ops[0].y1, ops[0].x2, ops[0].y2}),
              (std::vector{-1, -1, 602, 429}));
    // ray 1: 15, 45; ray 2: 18, 54; parallels at 1/4 and 1: 20, 80
    EXPECT_EQ(texts(), (std::vector<std::string>{"15", "45", "18", "54", "20", "80"}));
    EXPECT_EQ(loesung, "");
}

// A worksheet hands in its cell's box: the same figure, fitted into that box,
// and nothing cleared.
TEST_F(Presentation, DrawingStepTakesItsBoxAndClearsNothing) {
    EXPECT_EQ(windowBox(WindowSizes{601, 428, 33}).W, 561);
    EXPECT_EQ(windowBox(WindowSizes{601, 428, 33}).H, 315);
    std::string windowSolution;
    PassTrace windowPass;
    presentTask(twoRays(0.25), WindowSizes{601, 428, 33}, target_, windowSolution, &windowPass);
    const std::vector<SurfaceOp> windowOps = surface_.ops();
    surface_.clear();

    std::string loesung;
    PassTrace pass;
    drawTask(twoRays(0.25), FitBox{561, 315}, target_, loesung, &pass);
    EXPECT_EQ(pass.fitted, windowPass.fitted);
    ASSERT_FALSE(surface_.ops().empty());
    EXPECT_EQ(surface_.ops()[0].kind, Kind::Polyline);
    EXPECT_EQ(surface_.ops(), std::vector<SurfaceOp>(windowOps.begin() + 1, windowOps.end()));
    EXPECT_EQ(loesung, windowSolution);

    surface_.clear();
    drawTask(twoRays(0.25), FitBox{200, 100}, target_, loesung, &pass);
    EXPECT_EQ(pass.W, 200);
    EXPECT_EQ(pass.H, 100);
}

TEST_F(Presentation, FarSideParallelTakesRowOneAndTheCentreNoRow) {
    auto t = twoRays(-1.0 / 3); // factors -1/3, 0, 1
    t->lbl[1][3] = 'a';         // the parallel at -1/3
    t->lbl[2][3] = 'b';         // the parallel at 1
    t->lbl[1][1] = 'c';         // ray 1 from -1/3 to 0
    std::string loesung;
    presentTask(std::move(t), WindowSizes{}, target_, loesung);
    EXPECT_EQ(loesung, "c=20; a=26,7; b=80; ");
    EXPECT_EQ(texts(), (std::vector<std::string>{"c", "60", "24", "72", "a", "b"}));
}

TEST_F(Presentation, NearSideParallelsTakeTheRowOfTheirIndex) {
    auto t = twoRays(1.0 / 3); // factors 0, 1/3, 1
    t->lbl[1][3] = 'a';        // the parallel at 1/3
    t->lbl[2][3] = ' ';        // the parallel at 1: bare
    std::string loesung;
    presentTask(std::move(t), WindowSizes{}, target_, loesung);
    EXPECT_EQ(loesung, "a=26,7; ");
    EXPECT_EQ(texts(), (std::vector<std::string>{"20", "40", "24", "48", "a"}));
}

TEST_F(Presentation, TypeFourLabelsBothGapsOfAParallelBeforeTheNext) {
    // Three rays; the parallel at 1/2 gives gap 1 and gap 2 before the parallel at 1.
    auto t = TTriangle::create(60, &surface_);
    t->addbeam(72, 80);
    t->addfactor(0.5);
    t->addbeam(50, 40);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            t->lbl[r][c] = 'M';
    t->lbl[1][5] = 'a'; // parallel at 1/2, gap 2
    t->lbl[2][4] = 'b'; // parallel at 1, gap 1
    std::string loesung;
    presentTask(std::move(t), WindowSizes{}, target_, loesung);
    EXPECT_EQ(loesung, "a=20; b=80; ");
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"30", "30", "36", "36", "25", "25", "40", "a", "b", "40"}));
}

// A surface that fails on the n-th text, as a faulting platform call would.
class FailingSurface final : public DrawingSurface {
public:
    explicit FailingSurface(int failAt) : failAt_(failAt) {}
    void polyline(std::span<const TPoint>) override {}
    void rectangle(int, int, int, int) override {}
    void textOut(int, int, const std::string&) override {
        if (++texts_ == failAt_)
            throw std::runtime_error("surface failed");
    }
    int textWidth(const std::string&) override { return 6; }
    int textHeight(const std::string&) override { return 13; }

private:
    int failAt_;
    int texts_ = 0;
};

TEST_F(Presentation, ErrorEndsThePassAndKeepsThePiecesSoFar) {
    FailingSurface failing(3);
    auto t = twoRays(0.25);
    t->lbl[1][1] = 'a';
    t->lbl[2][2] = 'b'; // the fourth text: never reached
    std::string loesung;
    EXPECT_THROW(presentTask(std::move(t), WindowSizes{}, {failing, ","}, loesung),
                 std::runtime_error);
    EXPECT_EQ(loesung, "a=15; "); // the figure itself is released by the pass
}

// Over many generated tasks and window sizes: every unknown is drawn as its
// letter and has its piece in the solution, every shown length lies between 2.8
// and 174, and no size makes anything fail.
TEST_F(Presentation, EveryGeneratedTaskLabelsItsUnknownsInAnyWindow) {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    const TaskSelection selection{auswahl(all), true};
    const WindowSizes windows[] = {{601, 428, 33}, {3840, 2160, 33}, {1, 1, 33},   {0, 0, 0},
                                   {40, 113, 33},  {41, 114, 33},    {-5, -5, 33}, {200, 4000, 33}};
    ProgramRandom random(2024);
    for (int i = 0; i < 4000; ++i) {
        const WindowSizes& window = windows[i % std::size(windows)];
        surface_.clear();
        GeneratorTrace trace;
        auto t = generateTask(selection, random, &trace);
        ASSERT_EQ(t->cv, nullptr) << "the generator draws nothing";
        std::string loesung;
        presentTask(std::move(t), window, target_, loesung);

        const auto lbl = buildTask(trace.recipe, false)->lbl;
        std::string letters;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                if (lbl[r][c] >= 'a' && lbl[r][c] <= 'd')
                    letters += lbl[r][c];
        const std::vector<std::string> shownTexts = texts();
        for (char letter : letters) {
            const std::string shown(1, letter);
            ASSERT_EQ(std::count(shownTexts.begin(), shownTexts.end(), shown), 1) << "task " << i;
            ASSERT_NE(loesung.find(shown + "="), std::string::npos) << loesung;
        }
        ASSERT_EQ(std::count(loesung.begin(), loesung.end(), ';'),
                  static_cast<long>(letters.size()));

        std::vector<std::string> numbers;
        for (const std::string& text : shownTexts)
            if (text.size() > 1 || std::isdigit(static_cast<unsigned char>(text[0])))
                numbers.push_back(text);
        for (std::size_t at = 0; (at = loesung.find('=', at)) != std::string::npos; ++at)
            numbers.push_back(loesung.substr(at + 1, loesung.find(';', at) - at - 1));
        for (std::string n : numbers) {
            std::replace(n.begin(), n.end(), ',', '.');
            const double v = std::strtod(n.c_str(), nullptr);
            ASSERT_GE(v, 2.8) << n << " in task " << i;
            ASSERT_LE(v, 174) << n << " in task " << i;
        }
    }
}

} // namespace
} // namespace strahlen
