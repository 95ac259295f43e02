#include "exercise/draw/presentation.h"
#include "exercise/task/task_generator.h"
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
    const Scene pass = presentTask(std::move(t), WindowSizes{601, 428, 33}, target_, loesung);
    EXPECT_EQ(pass.box.W, 561);
    EXPECT_EQ(pass.box.H, 315);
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
    const Scene windowPass =
        presentTask(twoRays(0.25), WindowSizes{601, 428, 33}, target_, windowSolution);
    const std::vector<SurfaceOp> windowOps = surface_.ops();
    surface_.clear();

    std::string loesung;
    Scene pass = drawTask(twoRays(0.25), FitBox{561, 315}, target_, loesung);
    EXPECT_EQ(pass.figure.pt, windowPass.figure.pt);
    ASSERT_FALSE(surface_.ops().empty());
    EXPECT_EQ(surface_.ops()[0].kind, Kind::Polyline);
    EXPECT_EQ(surface_.ops(), std::vector<SurfaceOp>(windowOps.begin() + 1, windowOps.end()));
    EXPECT_EQ(loesung, windowSolution);

    surface_.clear();
    pass = drawTask(twoRays(0.25), FitBox{200, 100}, target_, loesung);
    EXPECT_EQ(pass.box.W, 200);
    EXPECT_EQ(pass.box.H, 100);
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

// The scene holds what the pass drew: every label with its segment, its text
// and the box it was written into, in segment order, and the figure's bounds.
TEST_F(Presentation, SceneNamesEachLabelsSegmentAndBox) {
    auto t = twoRays(-1.0 / 3); // factors -1/3, 0, 1
    t->lbl[1][3] = 'a';         // the parallel at -1/3
    t->lbl[2][2] = ' ';         // ray 2 from 0 to 1: bare
    std::string loesung;
    const Scene scene = presentTask(std::move(t), WindowSizes{}, target_, loesung);
    std::vector<SurfaceOp> texts;
    for (const SurfaceOp& op : surface_.ops())
        if (op.kind == Kind::Text)
            texts.push_back(op);
    ASSERT_EQ(scene.labels.size(), texts.size());
    const Segment expected[] = {Segment::rayPiece(1, 0, 1), Segment::rayPiece(1, 1, 2),
                                Segment::rayPiece(2, 0, 1), Segment::parallelPiece(0, 1),
                                Segment::parallelPiece(2, 1)};
    ASSERT_EQ(scene.labels.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const SceneLabel& l = scene.labels[i];
        EXPECT_EQ(l.segment, expected[i]) << i;
        EXPECT_EQ(l.text, texts[i].text);
        EXPECT_EQ(l.box, (PixelRect{texts[i].x1, texts[i].y1, texts[i].w, texts[i].h}));
        // Centred on its own segment, by beschrifte's rule.
        const auto [a, b] = labelEnds(scene.figure, l.segment);
        EXPECT_EQ(l.box.x, (a.x + b.x - l.box.w) / 2);
        EXPECT_EQ(l.box.y, (a.y + b.y - l.box.h) / 2);
    }
    EXPECT_EQ(scene.labels[3].text, "a");
    EXPECT_EQ(scene.bounds, scene.figure.bounds());
    EXPECT_EQ(scene.bounds.x, 20);
    EXPECT_EQ(scene.bounds.y, 20);
    EXPECT_TRUE(scene.calls.empty()) << "drawn straight onto the surface";
}

// Recorded, the pass keeps its calls, measured by the target at its scale; drawn
// from the scene, they are what the pass draws on the target itself.
TEST_F(Presentation, RecordedSceneDrawsWhatThePassDraws) {
    surface_.setScale(150);
    std::string direct, recorded;
    presentTask(twoRays(0.25), WindowSizes{}, target_, direct);
    const std::vector<SurfaceOp> drawn = surface_.ops();
    surface_.clear();
    const TTriangle figure = *twoRays(0.25);
    const Scene scene =
        recordTask(figure, {windowBox(WindowSizes{}), {}, WindowSizes{}}, target_, recorded);
    EXPECT_TRUE(surface_.ops().empty());
    EXPECT_EQ(scene.calls, drawn);
    EXPECT_EQ(recorded, direct);
    // Every call but the clearing one, which is drawn at 100 %.
    drawCalls(std::span(scene.calls).subspan(1), surface_);
    EXPECT_EQ(surface_.ops(), std::vector<SurfaceOp>(drawn.begin() + 1, drawn.end()));
    surface_.clear();
    drawCalls(std::span(scene.calls).subspan(1, 1), surface_, {5, -7});
    ASSERT_EQ(surface_.ops().size(), 1u);
    EXPECT_EQ(surface_.ops()[0].points[0],
              (TPoint{drawn[1].points[0].x + 5, drawn[1].points[0].y - 7}));
}

// Practice mode asks for the figure centred in its area before it is drawn.
TEST_F(Presentation, LayoutCentresTheFittedFigureBeforeDrawing) {
    const TTriangle figure = *twoRays(0.25);
    std::string loesung;
    const FitBox box{400, 300};
    const Scene plain = recordTask(figure, {box, {}, {}}, target_, loesung);
    const PixelRect area{30, 40, 501, 401};
    const Scene centred = recordTask(figure, {box, area, {}}, target_, loesung);
    const TPoint d = centringOffset(plain.bounds, area);
    EXPECT_NE(d, (TPoint{0, 0}));
    EXPECT_EQ(centred.bounds, (PixelRect{plain.bounds.x + d.x, plain.bounds.y + d.y, plain.bounds.w,
                                         plain.bounds.h}));
    for (int k = 0; k <= figure.nbeam; ++k)
        EXPECT_EQ(centred.figure.pt[k],
                  (TPoint{plain.figure.pt[k].x + d.x, plain.figure.pt[k].y + d.y}));
    EXPECT_EQ(centred.labels.size(), plain.labels.size());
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
