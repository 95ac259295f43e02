/*
 * Drives the window's explore mode as a user would, with focus, keys, mouse clicks and the zoom,
 * and checks what the explorer, the ratio panel and the drawn image hold afterwards. Before each
 * test function init() builds both forms anew; a test then switches the mode on with
 * setExploring(true) and reads the state back through explore(). A key press goes to a handle
 * widget, the explorer's figure changes, and panel text, picture and widget positions must follow
 * it. Two tests start from a drawn task and go on into practice mode and to the saved picture.
 */
#include "app/explore_widget.h"
#include "app/main_window.h"
#include "app/practice_pane.h"
#include "app/task_type_dialog.h"
#include "exercise/task/task_number.h"

#include "platform/decimal_separator.h"
#include "platform/recording_surface.h"
#include "support/draws.h"
#include "support/window_test.h"

#include <QtTest>

#include <memory>

using namespace strahlen;

class ExploreWindowTest : public QObject {
    Q_OBJECT

private:
    testing::TestSettings settings_;
    // Members are destroyed in reverse order, so form1_ goes before form2_, and settings_,
    // declared first, outlives both windows.
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<ScriptedRandom> script_;

    void makeWindows() { testing::makeWindows(form1_, form2_); }

    ExploreWidget& explore() { return *form1_->exploreWidget(); }

    // Asks the handle widgets in turn which one has the focus; nullptr when the focus is
    // elsewhere. The tests call it afresh for each key press, so the keys follow the focus after a
    // Tab.
    QWidget* focusedHandle() {
        for (QWidget* w : explore().handleWidgets())
            if (w->hasFocus())
                return w;
        return nullptr;
    }

private slots:
    void init() { makeWindows(); }

    // Tab goes from handle to handle, each named for what it moves; the keys
    // move what the focused handle names, Shift ten times as far.
    void keysMoveTheFocusedHandle() {
        form1_->setExploring(true);
        QVERIFY(!form1_->drawingArea()->isVisible());
        QVERIFY(!form1_->Panel1->isVisible());
        QStringList names;
        for (QWidget* w : explore().handleWidgets())
            names << w->accessibleName();
        // Fixes the order of the handles as well as their names: 0 is Z, 1 and 2 are the rays, 3
        // and 4 the parallels. Other tests here pick handles 1 and 4 by index and depend on it.
        QCOMPARE(names, (QStringList{"Z verschieben", "Strahl durch A' verschieben",
                                     "Strahl durch B' verschieben", "Parallele AB verschieben",
                                     "Parallele A'B' verschieben"}));
        QCOMPARE(focusedHandle(), explore().handleWidgets()[0]);

        // A copy, taken before the keys change the figure. Right adds 1 to x; Down with Shift adds
        // 10 to y, since y grows downwards.
        const Vec z = explore().explorer().figure().centre;
        QTest::keyClick(focusedHandle(), Qt::Key_Right);
        QTest::keyClick(focusedHandle(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(explore().explorer().figure().centre.x, z.x + 1);
        QCOMPARE(explore().explorer().figure().centre.y, z.y + 10);

        // Two Tabs lead from handle 0 to handle 2, the ray through B', which is rays[1] in the
        // figure. On a ray, Right turns it by 1 and Up lengthens it by 1.
        QTest::keyClick(focusedHandle(), Qt::Key_Tab);
        QTest::keyClick(focusedHandle(), Qt::Key_Tab);
        QCOMPARE(focusedHandle()->accessibleName(), QString("Strahl durch B' verschieben"));
        const double angle = explore().explorer().figure().rays[1].angle;
        const double length = explore().explorer().figure().rays[1].length;
        QTest::keyClick(focusedHandle(), Qt::Key_Right);
        QTest::keyClick(focusedHandle(), Qt::Key_Up);
        QVERIFY(std::fabs(explore().explorer().figure().rays[1].angle - (angle + 1)) < 1e-9);
        QVERIFY(std::fabs(explore().explorer().figure().rays[1].length - (length + 1)) < 1e-9);

        QTest::keyClick(focusedHandle(), Qt::Key_Tab);
        const double cut = explore().explorer().figure().lines[0].cut0;
        QTest::keyClick(focusedHandle(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(explore().explorer().figure().lines[0].cut0, cut + 10);
        // the panel shows the new ratios, equal and marked so
        const QString panel = explore().ratioPanel()->text();
        // Both ratios must read 1.33 followed by a check mark. The separator is taken from the
        // window, so the expected text holds with a comma as well as with a point.
        const QString third =
            QString::fromStdString("1" + form1_->decimalSeparator() + "33 ") + QChar(0x2713);
        QVERIFY2(panel.contains("ZA' : ZA = " + third), qPrintable(panel));
        QVERIFY2(panel.contains("ZB' : ZB = " + third), qPrintable(panel));
        // the selected handle is drawn in its own colour
        const QImage image = explore().surface().image();
        bool orange = false;
        // The condition !orange ends both loops at the first hit. The match is exact and includes
        // full opacity, so a blended edge pixel does not count.
        for (int y = 0; y < image.height() && !orange; ++y)
            for (int x = 0; x < image.width() && !orange; ++x)
                orange = image.pixel(x, y) == 0xffd05a00;
        QVERIFY(orange);
        // each handle widget sits on its handle
        const auto handles = explore().explorer().handles();
        // Widget positions and the halved sizes are whole pixels (a widget 15 wide has its middle
        // at 7), hence a tolerance of 1.5 instead of equality.
        for (std::size_t h = 0; h < handles.size(); ++h) {
            const QWidget* w = explore().handleWidgets()[h];
            const QPoint c = w->pos() + QPoint(w->width() / 2, w->height() / 2);
            QVERIFY(std::abs(c.x() - handles[h].at.x) <= 1.5 &&
                    std::abs(c.y() - handles[h].at.y) <= 1.5);
        }
    }

    // The window's zoom reaches the figure, on entering and while it is shown.
    void theZoomScalesTheFigure() {
        form1_->setZoom(150);
        form1_->setExploring(true);
        QCOMPARE(explore().surface().scale(), 150);
        form1_->setZoom(200);
        QCOMPARE(explore().surface().scale(), 200);
        // init() does not clear the settings, and the zoom is remembered from one window to the
        // next, so it is set back for the tests that follow.
        form1_->setZoom(100);
    }

    void aLooseLineTurnsAndThePanelSaysSo() {
        form1_->setExploring(true);
        explore().looseBox()->setChecked(true);
        QCOMPARE(explore().handleWidgets().back()->accessibleName(),
                 QString("Punkt B' verschieben"));
        // The same place in the list held "Parallele A'B' verschieben" while the lines were kept
        // parallel; the box renames the handle and makes a point handle the last one.
        QWidget* line = explore().handleWidgets()[4];
        QCOMPARE(line->accessibleName(), QString("Gerade A'B' verschieben"));
        line->setFocus();
        QTest::keyClick(line, Qt::Key_Left, Qt::ShiftModifier);
        QVERIFY(explore().ratioPanel()->text().contains("sind nicht parallel"));
        QVERIFY(!explore().practiseButton()->isEnabled());
        explore().looseBox()->setChecked(false);
        QVERIFY(explore().ratioPanel()->text().contains("Die Verhältnisse sind gleich"));
        QVERIFY(explore().practiseButton()->isEnabled());
    }

    // The task on screen is explored, and "Diese Figur üben" practises the
    // figure as changed; the default window comes back as it was.
    void theTaskIsExploredAndPractised() {
        script_ = std::make_unique<ScriptedRandom>(testing::resultsOf(testing::kWorkedExample));
        form1_->useRandomSource(*script_);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->Button2Click();
        // Copied before exploring, so that the comparisons below are made with the task as it was,
        // whatever the window puts in its place.
        const TaskRecipe task = *form1_->currentTask();
        form1_->setExploring(true);
        QCOMPARE(*explore().explorer().source(), task);
        QTest::mouseClick(explore().practiseButton(), Qt::LeftButton);
        QVERIFY(!form1_->exploring());
        QVERIFY(form1_->practising());
        QVERIFY(form1_->drawingArea()->isVisible());
        QCOMPARE(*form1_->currentTask(), task); // unchanged, the same task
        QCOMPARE(form1_->practicePane()->numberLabel->text(),
                 QString("Aufgabe Nr. %1").arg(QString::fromStdString(taskNumber(task))));

        form1_->setExploring(true);
        QWidget* ray = explore().handleWidgets()[1];
        ray->setFocus();
        // Six presses with Shift ask for 60 units of length, a change large enough that the
        // practised recipe must differ from the task while its type stays the same.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(ray, Qt::Key_Up, Qt::ShiftModifier);
        QTest::mouseClick(explore().practiseButton(), Qt::LeftButton);
        QVERIFY(form1_->practiceTask() != nullptr);
        QCOMPARE(form1_->practiceTask()->type(), task.type);
        QVERIFY(!(*form1_->currentTask() == task));
        QVERIFY(form1_->loesung.find('=') != std::string::npos);
    }

    // "Bild speichern" in Entdecken saves the figure as Entdecken shows it.
    void thePictureInEntdeckenIsTheExploredFigure() {
        form1_->Button2Click();
        const QByteArray task = form1_->picture(TForm1::Picture::Svg);
        form1_->setExploring(true);
        QVERIFY(form1_->savePictureAction->isEnabled());
        QWidget* ray = explore().handleWidgets()[1];
        ray->setFocus();
        QTest::keyClick(ray, Qt::Key_Up, Qt::ShiftModifier);
        const QByteArray explored = form1_->picture(TForm1::Picture::Svg);
        QVERIFY(!explored.isEmpty());
        QVERIFY(explored != task);
        // Its lengths are the explored figure's, as the core draws them.
        FixedTextMetric metric;
        // The recording surface keeps the drawing calls instead of painting them. Drawing the
        // explorer's figure onto it gives the texts expected, and each of them must be found in
        // the saved SVG.
        RecordingSurface surface(metric);
        explore().explorer().draw(surface, systemDecimalSeparator());
        for (const SurfaceOp& op : surface.ops())
            if (op.kind == SurfaceOp::Kind::Text)
                QVERIFY2(explored.contains(QByteArray::fromStdString(op.text)), op.text.c_str());
        form1_->setExploring(false);
        QCOMPARE(form1_->picture(TForm1::Picture::Svg), task);
    }
};

STRAHLEN_WINDOW_TEST_MAIN(ExploreWindowTest)
#include "explore_window_test.moc"
