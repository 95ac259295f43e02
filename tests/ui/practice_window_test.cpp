/*
 * Plays practice mode through the real windows: it types answers, presses the pane's buttons and
 * the shortcuts, and compares verdicts, hints, picture, statistics and stored settings. init()
 * empties the settings, sends the window's messages into messages_ and builds both forms, so a
 * test starts without stored choices. Many tests begin with practiseWorkedExample(), whose
 * scripted draws give a known task, and then work through field(), verdict() and type(). A restart
 * of the program is played by calling makeWindows() again: what was stored comes back, what
 * belonged to the session does not. Where the settings must hold something special at the start, a
 * test calls cleanup() first, writes them and then builds the windows.
 */
#include "app/kind_menu.h"
#include "app/main_window.h"
#include "app/practice_pane.h"
#include "app/qt_translations.h"
#include "app/start_options.h"
#include "app/statistics_dialog.h"
#include "app/statistics_settings.h"
#include "app/task_type_dialog.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "platform/decimal_separator.h"
#include "platform/drawing_surface.h"
#include "platform/qt/program_font.h"

#include "support/draws.h"
#include "support/window_test.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <QtTest>

#include <functional>
#include <memory>

using namespace strahlen;

namespace {

// Type 2 only: "b=45; a=20; ". Steps: ZB' = 18 + 54; b : 15 = 54 : 18;
// a : 80 = 18 : 72.
const std::vector<std::int32_t> kWorkedExample = testing::resultsOf(testing::kWorkedExample);

// Adds 1 for each pixel equal to the colour, alpha included. Pixels blended at an edge are left
// out, so the tests compare counts with each other or with generous bounds.
int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Opaque black serves as the measure of the plain drawing: above zero once a figure is drawn, and
// lower when a highlight covers part of it.
int countBlack(const QImage& image) {
    return countColour(image, 0xff000000);
}

} // namespace

class PracticeWindowTest : public QObject {
    Q_OBJECT

private:
    testing::TestSettings settings_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm1> form1_;
    // Takes what goes to reportMessage as well as to reportError, so an empty list shows that the
    // window reported nothing by either way.
    std::vector<QString> messages_;
    // The window is handed a reference to the source. Kept as a member, the script is still there
    // for later draws after practiseWorkedExample() has returned.
    std::unique_ptr<ScriptedRandom> script_;

    void makeWindows() { testing::makeWindows(form1_, form2_); }

    // Practice mode on, the worked example on screen.
    void practiseWorkedExample() {
        // Script and task type must be in place before practice goes on, because switching it on
        // draws from them. The solution line is compared at once, so draws that no longer give
        // this task show up here and not as puzzling verdicts later.
        script_ = std::make_unique<ScriptedRandom>(kWorkedExample);
        form1_->useRandomSource(*script_);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->setPractising(true); // shows a task at once
        QCOMPARE(form1_->loesung, std::string("b=45; a=20; "));
    }

    // Searches the rows of the task now on screen, so a pointer from an earlier task is not used
    // again by mistake. nullptr means the task has no such letter; the shared script's test uses
    // that to tell an answer from an unknown action.
    AnswerEdit* field(char letter) {
        for (const PracticePane::Row& r : form1_->practicePane()->rows())
            if (r.letter == letter)
                return r.edit;
        return nullptr;
    }
    QLabel* verdict(char letter) {
        for (const PracticePane::Row& r : form1_->practicePane()->rows())
            if (r.letter == letter)
                return r.verdict;
        return nullptr;
    }
    // Empties the field with select-all and Backspace and then sends single key presses, so the
    // edit passes through the same events as a user's typing. The letter must belong to the
    // current task, as the field is used unchecked.
    void type(char letter, const QString& text) {
        AnswerEdit* edit = field(letter);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // A reference to the canvas's own image. A test that compares it with a later state has to
    // keep a copy() of it first.
    const QImage& image() { return form1_->canvas().image(); }

private slots:
    // When initTestCase() fails, Qt Test runs none of the test functions, so the
    // QSettings().clear() in init() is not reached without valid test settings.
    void initTestCase() { QVERIFY(settings_.valid()); }
    void init() {
        // The settings are emptied before the windows are built because a new window takes
        // practice mode, zoom, level and statistics from them. The message hooks too are set
        // before makeWindows(), so that a message raised during the start is caught.
        QSettings().clear();
        messages_.clear();
        TForm1::reportMessage = [this](const QString& m) { messages_.push_back(m); };
        TForm1::reportError = [this](const QString& m) { messages_.push_back(m); };
        makeWindows();
    }
    // Tests call this themselves as well, so it must bear being run twice: resetting an empty
    // unique_ptr does nothing. The two globals are cleared so that they do not go on pointing at
    // destroyed windows.
    void cleanup() {
        form1_.reset();
        form2_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
    }

    // Practice mode's menu of word problems lists the core's kinds; a checked
    // kind is drawn by Start, with "Nur Sachaufgaben" alone.
    void sachaufgabenMenuDrawsTheCheckedKinds() {
        // The third menu is there in practice mode and gone again afterwards: the bar counts 3
        // here and 2 once practice is switched off below.
        form1_->setPractising(true);
        QCOMPARE(form1_->MainMenu1->actions().size(), 3);
        QMenu* menu = form1_->MainMenu1->actions().back()->menu();
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("&Sachaufgaben"));
        const QList<QAction*> boxes = menu->actions();
        int i = 0;
        // i ends as the number of kinds, so the size check after the loop also proves that nothing
        // but the separator and the last box follows them.
        for (const TaskKind& k : taskKinds())
            QCOMPARE(boxes[i++]->text(), QString::fromUtf8(k.title));
        QCOMPARE(boxes.size(), i + 2); // a separator, "Nur Sachaufgaben"
        boxes[0]->trigger();           // baum
        boxes.back()->trigger();       // Nur Sachaufgaben
        // Several draws, as a single word problem could also come up by chance from a wider
        // choice. The unit in the solution line marks the task as one.
        for (int n = 0; n < 5; ++n) {
            form1_->Button2->click();
            QVERIFY2(form1_->loesung.find(" m; ") != std::string::npos, form1_->loesung.c_str());
            // Its field reads "a = ____ m".
            const PracticePane::Row& a = form1_->practicePane()->rows().front();
            QCOMPARE(a.unit->text(), QStringLiteral("m"));
            QVERIFY(!a.unit->isHidden());
            // An answer typed with its unit shows the unit once.
            QTest::keyClicks(a.edit, QStringLiteral("62,2 m"));
            QVERIFY(a.unit->isHidden());
            // Backspace takes the "m" away and leaves "62,2 ", a number without its unit, so the
            // label with the unit has to come back.
            QTest::keyClick(a.edit, Qt::Key_Backspace);
            QVERIFY(!a.unit->isHidden());
            a.edit->clear();
            // The story is the task in words for a screen reader.
            QVERIFY(form1_->drawingArea()->accessibleDescription().contains(
                QStringLiteral("Stab senkrecht")));
        }
        form1_->setPractising(false);
        QCOMPARE(form1_->MainMenu1->actions().size(), 2);
        boxes[0]->trigger();
        boxes.back()->trigger();
    }

    void extrasMenuHoldsTheNewCommands() {
        QCOMPARE(form1_->MainMenu1->actions().size(), 2);
        QCOMPARE(form1_->extrasMenu->title(), QStringLiteral("&Extras"));
        QVERIFY(form1_->practiceAction->isCheckable());
        QVERIFY(!form1_->practiceAction->isChecked());
        QVERIFY(form1_->practiceAction->shortcuts().contains(
            QKeySequence(Qt::CTRL | Qt::Key_Udiaeresis)));
        // The default mode does without the pane: it is built when practice
        // mode is first switched on, beside the figure, and only hidden after.
        QCOMPARE(form1_->practicePane(), nullptr);
        QCOMPARE(form1_->zoom(), 100);
        form1_->setPractising(true);
        PracticePane* pane = form1_->practicePane();
        QVERIFY(pane != nullptr && pane->isVisible());
        QCOMPARE(pane->parentWidget(), form1_->drawingArea()->parentWidget());
        // QRect::right() is left + width - 1, hence the + 1: a figure at 0 with a width of 500
        // ends at 499, and a pane that touches it starts at 500.
        QCOMPARE(pane->geometry().left(), form1_->drawingArea()->geometry().right() + 1);
        QCOMPARE(pane->geometry().top(), form1_->drawingArea()->geometry().top());
        form1_->setPractising(false);
        // The same pointer as before: switching off hides the pane and keeps it, and the figure
        // gets the full width back.
        QCOMPARE(form1_->practicePane(), pane);
        QVERIFY(pane->isHidden());
        QCOMPARE(form1_->drawingArea()->width(), form1_->centralWidget()->width());
    }

    // "Stufe" is practice mode's: there Start keeps the generator's tasks that
    // fit the checked level, in the default mode it draws every task as before;
    // each entry names the types it offers; a level that offers none of the
    // checked types says so; the choice is remembered.
    void stufeMenuDrawsPracticeTasksOfTheLevel() {
        for (QCheckBox* box :
             {form2_->cb_S1, form2_->cb_S2, form2_->cb_S2P2, form2_->cb_S2P3, form2_->cb_S3P2})
            box->setChecked(true);
        QVERIFY(!form1_->levelMenu->isEnabled());
        QCOMPARE(form1_->stufe(), 3);
        form1_->levelActions[0]->trigger();
        QCOMPARE(form1_->stufe(), 1);
        // Two generators with the same seed: the window draws from random, the test from plain.
        // Equal recipes show that the checked level neither drops a task nor uses up a draw in the
        // default mode.
        ProgramRandom plain(3), random(3);
        form1_->useRandomSource(random);
        for (int i = 0; i < 5; ++i) { // the default mode: today's stream
            form1_->Button2->click();
            // The lambda draws one task from plain with the five types checked and returns the
            // recipe noted in the trace. Each call moves plain on by one task, so round i is
            // compared with round i.
            QCOMPARE(*form1_->currentTask(), [&] {
                GeneratorTrace t;
                TaskSelection all;
                all.types = auswahl({true, true, true, true, true});
                generateTask(all, plain, &t);
                return t.recipe;
            }());
        }
        form1_->setPractising(true);
        QVERIFY(form1_->levelMenu->isEnabled());
        // Twenty draws, each judged by stufeOf() from its solution and type, since a single
        // fitting task could be luck. They are only looked at and so add nothing to the counts
        // checked below.
        for (int i = 0; i < 20; ++i) {
            form1_->Button2->click();
            const PracticeTask* task = form1_->practiceTask();
            QVERIFY(task != nullptr);
            QCOMPARE(stufeOf(task->solution(), task->type()), 1);
        }
        // Counted at its level as well.
        const std::int32_t type = form1_->practiceTask()->type();
        // A Tally lists first try, with hints, given up. The one task given up must appear once at
        // Stufe 1 and once in the count for its type.
        form1_->Button1->click(); // Lösung: given up
        QCOMPARE(form1_->statistics().overallAt(1, type), (Tally{0, 0, 1}));
        QCOMPARE(form1_->statistics().overall(type), (Tally{0, 0, 1}));
        // The signal is sent by hand in place of opening the menu; the entries are read
        // afterwards, when they have to name the types on offer.
        emit form1_->levelMenu->aboutToShow();
        QCOMPARE(form1_->levelActions[0]->text(),
                 QStringLiteral("Stufe &1 (ganze Zahlen, ein Schritt, ab hier leichte "
                                "Sachaufgaben): 1. Strahlensatz, 2. Strahlensatz, 2 Strahlen, "
                                "2 Parallelen"));
        QCOMPARE(form1_->levelActions[2]->text(),
                 QStringLiteral("Stufe &3 (alles, ab hier alle Sachaufgaben): alle Aufgabentypen"));
        // A type the level lacks: a task of Stufe 3, and the pane says why.
        testing::selectOnly(*form2_, form2_->cb_S2P3);
        messages_.clear();
        form1_->Button2->click();
        QVERIFY(messages_.empty());
        QCOMPARE(form1_->practiceTask()->type(), kZweiStrahlenDreiPar);
        QCOMPARE(form1_->practicePane()->notesLabel->text(),
                 QStringLiteral("Stufe 1 bietet keinen der gewählten Aufgabentypen: Aufgaben der "
                                "Stufe 3"));
        QCOMPARE(form1_->stufe(), 1); // the choice stays as it was
        // New windows on the same settings stand for a restart. The stored level is still 1,
        // although the task before was taken from Stufe 3.
        makeWindows();
        QCOMPARE(form1_->stufe(), 1);
    }

    void keyboardReachesTheCommands() {
        testing::selectOnly(*form2_, form2_->cb_S2P2); // two unknowns
        // Shortcuts reach the active window, so without this wait the key below could be lost on a
        // slow display.
        form1_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1_.get()));
        QTest::keyClick(form1_.get(), Qt::Key_Udiaeresis, Qt::ControlModifier);
        QVERIFY(form1_->practising());
        QVERIFY(form1_->figureShown()); // practice mode shows a task
        QCOMPARE(QApplication::focusWidget(), form1_->practicePane()->rows().front().edit);
        // Tab goes through the answer fields first, then Prüfen, then the
        // "Ansatz" buttons (their fields behind them closed), then the rest.
        const std::vector<PracticePane::Row>& rows = form1_->practicePane()->rows();
        QCOMPARE(rows.size(), std::size_t{2});
        // The list starts at the second field because the focus is already on the first, as
        // checked above.
        const std::vector<QWidget*> order = {rows[1].edit,
                                             form1_->practicePane()->checkButton,
                                             rows[0].ansatzButton,
                                             rows[1].ansatzButton,
                                             form1_->practicePane()->hintButton,
                                             form1_->practicePane()->workedSolutionButton};
        for (QWidget* next : order) {
            // Each Tab goes to the widget that holds the focus at that moment, so the loop follows
            // the real chain and stops at the first widget out of order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QVERIFY(rows[0].ansatz->isHidden() && rows[1].ansatz->isHidden());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the worked solution is hidden
        QCOMPARE(QApplication::focusWidget(), form1_->Button2);
        // The Tabs have left the pane. The focus is put back into an answer field so that the zoom
        // and full-screen keys are tried from there, where a text field could swallow them.
        form1_->practicePane()->focusFirstField();

        // The zoom moves in steps: one plus goes from 100 to 125, two minuses go back over 100 to
        // 75, and 0 returns to 100.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form1_->zoom(), 125);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form1_->zoom(), 75);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(form1_->zoom(), 100);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        QVERIFY(form1_->windowState() & Qt::WindowFullScreen);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        QVERIFY(!(form1_->windowState() & Qt::WindowFullScreen));
        // From inside an answer field too.
        QVERIFY(qobject_cast<AnswerEdit*>(QApplication::focusWidget()) != nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Udiaeresis, Qt::ControlModifier);
        QVERIFY(!form1_->practising());
        QVERIFY(form1_->practicePane()->isHidden());
    }

    // Enter on a focused button of the pane presses that button; it must not
    // reach "Lösung", which would show the answers and count the task as given up.
    void enterPressesTheFocusedPaneButton() {
        practiseWorkedExample();
        PracticePane* pane = form1_->practicePane();
        const PracticePane::Row& b = pane->rows()[1];
        // Focus is set directly and Return sent to the button itself, one button after the other.
        // The effect of each press shows in the pane: the field opens, the hint appears, the steps
        // appear.
        b.ansatzButton->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(b.ansatzButton, Qt::Key_Return);
        QVERIFY(b.ansatz->isVisible());
        pane->hintButton->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(pane->hintButton, Qt::Key_Return);
        QVERIFY(pane->hintText->isVisible());
        pane->checkButton->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(pane->checkButton, Qt::Key_Return);
        // Checked before the last button is pressed, because the worked solution itself gives the
        // task up and would hide a wrong press of "Lösung" here.
        QVERIFY(form1_->practiceTask()->outcome() != Outcome::GivenUp);
        pane->workedSolutionButton->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(pane->workedSolutionButton, Qt::Key_Return);
        QVERIFY(pane->stepsText->isVisible());
        QCOMPARE(form1_->Panel1->caption(), QString()); // "Lösung" was not pressed
    }

    // The Ansatz opens from the keyboard beneath its answer, beside the figure;
    // Enter judges it, and that is no try.
    void ansatzFieldIsJudgedFromTheKeyboard() {
        practiseWorkedExample();
        PracticePane* pane = form1_->practicePane();
        // The fields of this task stand in the order a, b, although the solution line names b
        // first; row 1 is therefore b.
        const PracticePane::Row& b = pane->rows()[1];
        QCOMPARE(b.letter, 'b');
        b.ansatzButton->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(b.ansatzButton, Qt::Key_Space);
        QVERIFY(b.ansatz->isVisible());
        QCOMPARE(QApplication::focusWidget(), b.ansatz);
        // The opened field must lie above the check button, and the pane to the right of the
        // figure, so that opening it covers neither.
        QVERIFY(b.ansatz->geometry().bottom() < pane->checkButton->geometry().top());
        QVERIFY(pane->geometry().left() > form1_->drawingArea()->geometry().right());
        // The right proportion is b : 15 = 54 : 18, which gives 45. The first row turns one side
        // over and would give 15 · 18 : 54 = 5. The second is a true sum, 72 = 18 + 54, but has no
        // b in it. The third mixes a point name with numbers, and the fourth lacks the equals
        // sign.
        const struct {
            const char* ansatz;
            const char* words;
            const char* colour;
        } rows[] = {
            {"b : 15 = 18 : 54",
             "falsch: eine Seite ist umgedreht: zu b : ZA passt BB' : ZB, nicht ZB : BB'",
             "#c0152f"},
            {"ZB' = ZB + BB'", "stimmt, hilft aber nicht: b kommt nicht vor", "#b35900"},
            {"b : ZA = 54 : 18", "richtig", "#1a7f37"},
            {"b : ZA", "nicht lesbar: kein „=“", "#c0152f"},
        };
        // The field is emptied before each entry, so the verdict belongs to the new text alone.
        // The colour is read from the palette, where the pane sets it.
        for (const auto& row : rows) {
            b.ansatz->selectAll();
            QTest::keyClick(b.ansatz, Qt::Key_Backspace);
            QTest::keyClicks(b.ansatz, QString::fromUtf8(row.ansatz));
            QTest::keyClick(b.ansatz, Qt::Key_Return);
            QCOMPARE(b.ansatzVerdict->text(), QString::fromUtf8(row.words));
            QVERIFY(b.ansatzVerdict->isVisible());
            QCOMPARE(b.ansatzVerdict->palette().color(QPalette::WindowText),
                     QColor(QLatin1String(row.colour)));
            // Judging the Ansatz must leave the verdict on the answer itself empty; the field for
            // b has not been filled in yet.
            QCOMPARE(verdict('b')->text(), QString());
        }
        // Closed, the verdict goes with the field; the answers then count as
        // later, since an Ansatz was wrong.
        QTest::keyClick(b.ansatzButton, Qt::Key_Space);
        QVERIFY(b.ansatz->isHidden() && b.ansatzVerdict->isHidden());
        type('b', QStringLiteral("45"));
        type('a', QStringLiteral("20"));
        pane->checkButton->click();
        QCOMPARE(form1_->practiceTask()->outcome(), Outcome::WithHints);
    }

    void scriptedTaskShowsEachVerdict() {
        // "2 Strahlen, 3 Parallelen" from seed 323: a 46, b 65/3, c 13, d 18.
        ProgramRandom random(323);
        // Source and type are set before practice is switched on, since that draws the task. With
        // this seed the value of b is a fraction, which the rounding cases below need.
        form1_->useRandomSource(random);
        testing::selectOnly(*form2_, form2_->cb_S2P3);
        form1_->setPractising(true);
        PracticePane* pane = form1_->practicePane();
        QCOMPARE(pane->rows().size(), std::size_t{4});
        QString letters;
        for (const auto& r : pane->rows())
            letters += QLatin1Char(r.letter);
        QCOMPARE(letters, QStringLiteral("abcd"));
        // text() returns a copy, so replacing the no-break spaces in it leaves the label alone and
        // lets the expected words be written with plain spaces.
        QVERIFY(
            pane->instructionLabel->text()
                .replace(QChar::Nbsp, QLatin1Char(' '))
                .contains(QStringLiteral("auf drei geltende Ziffern genau (21,7 · 8,67 · 162)")));

        // b is 65/3 = 21.666…: 21,7 is that to three significant figures and counts as right, 22
        // is rounded too far, 21 is no rounding of it, and x1 is not a number.
        const struct {
            const char* answer;
            const char* words;
            const char* colour;
        } rows[] = {
            {"21,7", "richtig", "#1a7f37"},
            {"22", "zu ungenau", "#b35900"},
            {"21", "falsch", "#c0152f"},
            {"x1", "nicht lesbar: keine Zahl", "#c0152f"},
        };
        for (const auto& row : rows) {
            type('b', QString::fromUtf8(row.answer));
            QTest::keyClick(field('b'), Qt::Key_Return); // Enter checks
            QCOMPARE(verdict('b')->text(), QString::fromUtf8(row.words));
            QCOMPARE(verdict('b')->palette().color(QPalette::WindowText),
                     QColor(QLatin1String(row.colour)));
            // Every verdict in the program font, whatever came before it.
            QCOMPARE(QFontInfo(verdict('b')->font()).pixelSize(), 11);
            QCOMPARE(verdict('a')->text(), QString()); // empty fields are not judged
        }
        QVERIFY(!pane->allRightLabel->isVisible());
        // Corrected and checked again, every field right.
        type('a', QStringLiteral("46"));
        // A fraction is taken as an exact answer, and further down "18 cm" shows that a unit after
        // the number does no harm.
        type('b', QStringLiteral("65/3"));
        type('c', QStringLiteral("13"));
        type('d', QStringLiteral("18 cm"));
        pane->checkButton->click();
        for (char c : {'a', 'b', 'c', 'd'}) {
            QCOMPARE(verdict(c)->text(), QStringLiteral("richtig"));
            // An empty style sheet shows that the colour does not come from one. A style sheet on
            // the label could change its font too, which the size check beside it would catch.
            QCOMPARE(verdict(c)->styleSheet(), QString());
            QCOMPARE(QFontInfo(verdict(c)->font()).pixelSize(), 11);
        }
        QVERIFY(!pane->allRightLabel->isHidden());
        QCOMPARE(QFontInfo(pane->allRightLabel->font()).pixelSize(), 11);
        QVERIFY(!pane->hintButton->isEnabled());
        // All four answers are right now, but wrong checks came before, so the task counts as
        // solved with hints and not at the first try.
        QCOMPARE(form1_->practiceTask()->outcome(), Outcome::WithHints);
        // Enter now goes on to the next task.
        QTest::keyClick(field('d'), Qt::Key_Return);
        // The message is gone and the verdict empty because Return, pressed with every field
        // right, brought a new task. The finished one is counted once.
        QVERIFY(pane->allRightLabel->isHidden());
        QCOMPARE(verdict('a')->text(), QString());
        QCOMPARE(form1_->statistics().sessionTotal().withHints, 1);
        QVERIFY(messages_.empty());
    }

    void hintLadderShowsFourRungsAndHighlightsInThePicture() {
        practiseWorkedExample();
        PracticePane* pane = form1_->practicePane();
        QCOMPARE(countColour(image(), kUsedColour), 0);
        // Taken before the first hint, as the highlight is painted over black lines and so must
        // lower this count.
        const int before = countBlack(image());

        pane->hintButton->click(); // rung 1: ZB and BB' highlighted, ZB' beneath them
        QCOMPARE(pane->hintText->text(),
                 QStringLiteral("Schritt 1: Die markierten Strecken ZB und BB' führen zu ZB'."));
        // The counts are kept because the next rungs add text only: the highlight of step 1 has to
        // stay as it is until step 2 marks other segments.
        const int used = countColour(image(), kUsedColour);
        const int sought = countColour(image(), kSoughtColour);
        QVERIFY2(used > 100, qPrintable(QString::number(used)));
        QVERIFY2(sought > 50, qPrintable(QString::number(sought))); // its border shows
        QVERIFY(countBlack(image()) < before);

        pane->hintButton->click(); // rung 2: rule and the Ansatz in point names
        QCOMPARE(pane->hintText->text(),
                 QStringLiteral("Schritt 1: Die markierten Strecken ZB und BB' führen zu ZB'.\n"
                                "Summe: ZB' = ZB + BB'"));
        QCOMPARE(countColour(image(), kUsedColour), used); // the highlight stays
        pane->hintButton->click();                         // rung 3: the numbers put in
        QVERIFY(pane->hintText->text().endsWith(QStringLiteral("\nZB' = 18 + 54")));
        pane->hintButton->click(); // rung 4: the result
        // The fourth rung shows the result, 18 + 54 = 72. A further press leaves this step and
        // starts the next one at its first rung.
        QVERIFY(pane->hintText->text().endsWith(QStringLiteral("\nZB' = 72")));
        pane->hintButton->click(); // the next step
        QVERIFY(pane->hintText->text().startsWith(QStringLiteral("Schritt 2:")));
        QVERIFY(countColour(image(), kUsedColour) != used);

        // b answered right: the ladder skips to a's step.
        type('b', QStringLiteral("45"));
        // The steps are 1 for ZB', 2 for b and 3 for a. With b already right, nothing is left to
        // find in step 2, so the next hint must come from step 3.
        pane->checkButton->click();
        pane->hintButton->click();
        QVERIFY2(pane->hintText->text().startsWith(QStringLiteral("Schritt 3:")),
                 qPrintable(pane->hintText->text()));
        // The press above opened the first rung of step 3; these three open the second, third and
        // fourth. No step follows, so the ladder has given away the last result and the button
        // goes off.
        pane->hintButton->click();
        pane->hintButton->click();
        pane->hintButton->click(); // the last rung: given up
        QCOMPARE(form1_->practiceTask()->outcome(), Outcome::GivenUp);
        QVERIFY(!pane->hintButton->isEnabled());
    }

    void loesungswegShowsEveryStepInACopyablePane() {
        practiseWorkedExample();
        PracticePane* pane = form1_->practicePane();
        QVERIFY(pane->stepsText->isHidden());
        pane->workedSolutionButton->click();
        QVERIFY(!pane->stepsText->isHidden());
        QVERIFY(pane->stepsText->isReadOnly());
        // The numbers follow from one another: 18 + 54 = 72, then 15 · 54 : 18 = 45, then 80 · 18
        // : 72 = 20. toPlainText() turns no-break spaces into plain ones, so this comparison
        // covers the words and not the line breaking.
        QCOMPARE(pane->stepsText->toPlainText(),
                 QStringLiteral("Schritt 1 (Summe): ZB' = ZB + BB' ⇒ ZB' = 18 + 54 ⇒ ZB' = 72\n"
                                "Schritt 2 (1. Strahlensatz): AA' : ZA = BB' : ZB ⇒ b : 15 = 54 : "
                                "18 ⇒ b = 15 · 54 : 18 ⇒ b = 45\n"
                                "Schritt 3 (2. Strahlensatz): AB : A'B' = ZB : ZB' ⇒ a : 80 = 18 : "
                                "72 ⇒ a = 80 · 18 : 72 ⇒ a = 20"));
        // A narrow pane breaks a step before its "⇒" only, never inside "a = 20".
        QVERIFY(pane->stepsText->document()->toRawText().contains(QStringLiteral(
            "a\u00a0:\u00a080\u00a0=\u00a018\u00a0:\u00a072 ⇒\u00a0a\u00a0=\u00a080\u00a0·"
            "\u00a018\u00a0:\u00a072 ⇒\u00a0a\u00a0=\u00a020")));
        // The number of the theorem stays with the words that follow it, by the same means.
        QVERIFY(
            pane->stepsText->document()->toRawText().contains(QStringLiteral("Schritt 3 (2. ")));
        QCOMPARE(form1_->practiceTask()->outcome(), Outcome::GivenUp);
        // "Lösung" still shows the solution line.
        form1_->Button1->click();
        QCOMPARE(form1_->Panel1->caption(), QStringLiteral("b=45; a=20; "));
    }

    void taskNumberTypedInReproducesTheTask() {
        ProgramRandom random(9);
        form1_->useRandomSource(random);
        form2_->cb_S3P2->setChecked(true);
        form1_->setPractising(true);
        form1_->Button2->click();
        const QString shown = form1_->practicePane()->numberLabel->text();
        QVERIFY(shown.startsWith(QStringLiteral("Aufgabe Nr. ")));
        // "Aufgabe Nr. " is 12 characters long, so mid(12) leaves the bare number.
        const QString number = shown.mid(12);
        QCOMPARE(number.toStdString(), taskNumber(*form1_->currentTask()));
        const std::string loesung = form1_->loesung;
        // A copy, because the canvas goes on being drawn to and the window itself is replaced
        // below.
        const QImage picture = image().copy();

        // A new run, in either mode, opens the same task from its number.
        makeWindows();
        // The seeded source was given to the old window, so the new one can have this task from
        // its number alone. Small letters are accepted.
        QVERIFY(form1_->openTaskNumber(number.toLower()));
        QCOMPARE(form1_->loesung, loesung);
        QCOMPARE(form1_->Button2->text(), QStringLiteral("weiter"));
        form1_->setPractising(true);
        QCOMPARE(form1_->loesung, loesung);
        // The picture was kept in practice mode, where the pane narrows the figure. It is
        // therefore compared after practice has been switched on again.
        QCOMPARE(image(), picture);

        // A mistyped number: the German message, and the task stays.
        QVERIFY(!form1_->openTaskNumber(QStringLiteral("K7Q9-ZT2X-4N")));
        // A refused number gives false and exactly one message; the solution line is compared next
        // to show that the task on screen was not touched.
        QCOMPARE(messages_.size(), std::size_t{1});
        QVERIFY(messages_[0].contains(QStringLiteral("Aufgabennummer")) ||
                messages_[0].contains(QStringLiteral("Nummer")));
        QCOMPARE(form1_->loesung, loesung);

        // A number printed before the version character opens its task as
        // today's does, and the pane shows today's number.
        for (const QString& typed :
             {QStringLiteral("0010-P2TV-AB"), QStringLiteral("x001 0p2t vaj")}) {
            // Both spellings show as X001-0P2T-VAJ: one lacks the leading X and ends in another
            // character, the other has small letters and spaces in place of hyphens.
            QVERIFY(form1_->openTaskNumber(typed));
            QCOMPARE(form1_->loesung, std::string("b=45; a=20; "));
            QCOMPARE(form1_->practicePane()->numberLabel->text(),
                     QStringLiteral("Aufgabe Nr. X001-0P2T-VAJ"));
        }
    }

    // A task on the line figure by its number, in either mode: drawn, its
    // solution line, and in practice its own field judged, without hints.
    void converseTaskOpensAndIsPractised() {
        // The answer to this task is a word, yes or no, and not a length, so the solution line
        // reads "a=nein".
        QVERIFY(form1_->openTaskNumber(QStringLiteral("Y000-TGZT-5S6"))); // not parallel
        QCOMPARE(form1_->loesung, std::string("a=nein; "));
        int dark = 0;
        // Counts pixels darker than mid-grey instead of exact black, so that blended edges and
        // coloured lines count as drawn too.
        for (int y = 0; y < image().height(); ++y)
            for (int x = 0; x < image().width(); ++x)
                dark += qGray(image().pixel(x, y)) < 128;
        QVERIFY(dark > 500); // rays, lines, markers and texts
        form1_->setPractising(true);
        PracticePane* pane = form1_->practicePane();
        QCOMPARE(pane->rows().size(), std::size_t{1});
        QVERIFY(!pane->hintButton->isEnabled());
        QVERIFY(pane->rows()[0].ansatzButton->isHidden()); // no Ansatz to check
        // "Ja" is a readable answer that happens to be wrong, which is why the verdict is "falsch"
        // and not "nicht lesbar".
        type('a', QStringLiteral("Ja"));
        pane->checkButton->click();
        QCOMPARE(verdict('a')->text(), QStringLiteral("falsch"));
        type('a', QStringLiteral("nein"));
        pane->checkButton->click();
        QCOMPARE(verdict('a')->text(), QStringLiteral("richtig"));
        QVERIFY(!pane->allRightLabel->isHidden());
        // Start draws them from the menu Sachaufgaben too.
        const QList<QAction*> boxes = form1_->kindMenu->boxes();
        // The kind is looked up by its title, so the test does not depend on its place in the
        // menu. The last box then limits the draw to the checked kinds.
        for (QAction* box : boxes)
            if (box->text() == QStringLiteral("Streckfaktor k"))
                box->trigger();
        boxes.back()->trigger(); // Nur Sachaufgaben
        form1_->Button2->click();
        QString letters;
        for (const auto& r : pane->rows())
            letters += QLatin1Char(r.letter);
        // The rows here come as k, then a; they are not sorted by letter, and the solution line
        // begins with k as well.
        QCOMPARE(letters, QStringLiteral("ka"));
        QVERIFY2(form1_->loesung.starts_with("k="), form1_->loesung.c_str());
        QVERIFY(messages_.empty());
    }

    void statisticsAreCountedAndKeptAcrossARestart() {
        // Nothing is written before the user practises.
        form1_->Button2->click();
        form1_->Button1->click();
        // The whole list of keys must be empty: drawing a task and showing its solution in the
        // default mode stores neither counts nor choices.
        QVERIFY2(QSettings().allKeys().isEmpty(), qPrintable(QSettings().allKeys().join(' ')));

        makeWindows();
        practiseWorkedExample();
        // setPractising() changes the mode without storing it, unlike the menu action, so after
        // the restart below the window is not practising.
        QVERIFY(QSettings().allKeys().isEmpty()); // switched on for the run only
        type('a', QStringLiteral("20"));
        type('b', QStringLiteral("45"));
        form1_->practicePane()->checkButton->click();
        QCOMPARE(form1_->statistics().session(kZweiStrahlenZweiPar), (Tally{1, 0, 0}));
        ProgramRandom random(4);
        form1_->useRandomSource(random);
        // The first press leaves the finished task, which was counted when it was checked. The
        // second leaves one that was not begun. Both must keep the total at one first try.
        form1_->Button2->click(); // a new task: nothing more counted yet
        form1_->Button2->click(); // only looked at: it counts nothing
        QCOMPARE(form1_->statistics().sessionTotal(), (Tally{1, 0, 0}));
        // The task is random, so its first row supplies the letter. One typed character is enough
        // to make it begun, and leaving it then counts as given up.
        type(form1_->practicePane()->rows().front().letter, QStringLiteral("7"));
        form1_->Button2->click(); // begun and left before it was right: given up
        QCOMPARE(form1_->statistics().sessionTotal(), (Tally{1, 0, 1}));

        makeWindows(); // the program again
        // The new window reads the stored counts into the overall figures, while its session
        // starts at zero.
        QCOMPARE(form1_->statistics().overall(kZweiStrahlenZweiPar), (Tally{1, 0, 1}));
        QCOMPARE(form1_->statistics().overall(kErsterStrahlensatz), Tally{});
        QCOMPARE(form1_->statistics().sessionTotal(), Tally{});
        QVERIFY(!form1_->practising());

        // The statistics dialog shows them and resets them.
        StatisticsDialog dialog(form1_->statistics(), [this] { form1_->resetStatistics(); });
        // Columns 0 to 2 hold the session's counts and 3 to 5 the overall ones, in the order first
        // try, with hints, given up. Row kTaskTypeCount is the sum over the types.
        QCOMPARE(dialog.table->item(kZweiStrahlenZweiPar, 3)->text(), QStringLiteral("1"));
        QCOMPARE(dialog.table->item(kTaskTypeCount, 5)->text(), QStringLiteral("1"));
        // confirmReset is static and would stay replaced for the tests that follow, so the
        // original is kept and put back after the second press.
        const auto original = StatisticsDialog::confirmReset;
        int asked = 0;
        // Stands in for the question box: the first call finds asked raised to 1 and answers no,
        // the second finds 2 and answers yes.
        StatisticsDialog::confirmReset = [&asked](QWidget*) { return ++asked > 1; };
        dialog.resetButton->click(); // "Nein": nothing is lost
        QCOMPARE(dialog.table->item(kZweiStrahlenZweiPar, 3)->text(), QStringLiteral("1"));
        QCOMPARE(form1_->statistics().overall(kZweiStrahlenZweiPar), (Tally{1, 0, 1}));
        dialog.resetButton->click(); // "Ja"
        StatisticsDialog::confirmReset = original;
        QCOMPARE(dialog.table->item(kZweiStrahlenZweiPar, 3)->text(), QStringLiteral("0"));
        makeWindows();
        QCOMPARE(form1_->statistics().overallTotal(), Tally{});
    }

    // Beneath "Zusammen", a row for each of Stufe 1 and 2: the counts of the
    // tasks practised there over all types, from the stored text and from this
    // session; Stufe 3 keeps no counts of its own.
    void statisticsDialogShowsTheLevelsCounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("stufe1"); // session, then overall
        QTest::addColumn<QStringList>("stufe2");
        // Turns the expected numbers into cell texts, so that a row can be compared with what the
        // table displays.
        const auto row = [](std::initializer_list<int> v) {
            QStringList r;
            for (int n : v)
                r << QString::number(n);
            return r;
        };
        // The test adds one first try at Stufe 1 to each stored text. Nothing is stored for the
        // levels here, so session and overall both show 1.
        QTest::addRow("no levels yet") << QStringLiteral("2;0=4,1,0;1=0,0,0")
                                       << row({1, 0, 0, 1, 0, 0}) << row({0, 0, 0, 0, 0, 0});
        // Stufe 1 adds up 3,0,0 and 2,0,1 from the text to 5,0,1, and the first try of this
        // session makes it 6,0,1. Stufe 2 adds 0,4,0 and 0,0,2 to 0,4,2 and has nothing in the
        // session.
        QTest::addRow("both levels, several types")
            << QStringLiteral("2;0=4,1,0;1=2,0,3;2=0,5,0;0/stufe1=3,0,0;1/stufe1=2,0,1;"
                              "2/stufe2=0,4,0;1/stufe2=0,0,2")
            << row({1, 0, 0, 6, 0, 1}) << row({0, 0, 0, 0, 4, 2});
        QTest::addRow("version 1, read as version 2")
            << QStringLiteral("1;2,0,0;0,0,0;0,0,0;0,0,0;0,0,0") << row({1, 0, 0, 1, 0, 0})
            << row({0, 0, 0, 0, 0, 0});
    }
    void statisticsDialogShowsTheLevelsCounts() {
        QFETCH(QString, text);
        QFETCH(QStringList, stufe1);
        QFETCH(QStringList, stufe2);
        // The text is loaded before anything is recorded, so the two records count for the session
        // while the loaded numbers appear in the overall columns alone.
        Statistics stats;
        QCOMPARE(stats.load(text.toStdString()), StoredText::Readable);
        stats.record(kErsterStrahlensatz, Outcome::FirstTry, 1); // this session, Stufe 1
        stats.record(kZweiterStrahlensatz, Outcome::GivenUp, 3); // Stufe 3: in no level's row
        StatisticsDialog dialog(stats, [] {});
        const auto rowOf = [&](int row) {
            QStringList cells;
            for (int c = 0; c < dialog.table->columnCount(); ++c)
                cells << dialog.table->item(row, c)->text();
            return cells;
        };
        // One row for each type, one for the sum and two for the levels. No kind of word problem
        // has counts here, so none adds a row.
        QCOMPARE(dialog.table->rowCount(), kTaskTypeCount + 3);
        QCOMPARE(dialog.table->verticalHeaderItem(kTaskTypeCount)->text(),
                 QStringLiteral("Zusammen"));
        for (int stufe = 1; stufe <= 2; ++stufe)
            QCOMPARE(dialog.table->verticalHeaderItem(kTaskTypeCount + stufe)->text(),
                     QStringLiteral("Stufe %1").arg(stufe));
        QCOMPARE(rowOf(kTaskTypeCount + 1), stufe1);
        QCOMPARE(rowOf(kTaskTypeCount + 2), stufe2);
    }

    // A kind of task that has counts, stored or of this session, gets a row
    // with its title beneath the five types, and its counts are in
    // "Zusammen"; a kind without counts has none, and a reset takes them away.
    void statisticsDialogShowsARowPerKindThatHasCounts() {
        const TaskKind* baum = kindNamed("baum");
        const TaskKind* parallel = kindNamed("parallel");
        QVERIFY(baum != nullptr && parallel != nullptr);
        Statistics stats;
        // The kind's number is taken from the table of kinds and put into the text, so the test
        // goes on working should the numbers change.
        std::string stored = "2;0=1,0,0;";
        stored.append(std::to_string(parallel->type)).append("=0,2,1");
        QCOMPARE(stats.load(stored), StoredText::Readable);
        stats.record(baum->type, Outcome::FirstTry);
        const auto original = StatisticsDialog::confirmReset;
        // Says yes without opening a box, which would wait for a click. The original is put back
        // straight after the reset.
        StatisticsDialog::confirmReset = [](QWidget*) { return true; };
        StatisticsDialog dialog(stats, [&stats] { stats.reset(); });
        const auto header = [&](int row) { return dialog.table->verticalHeaderItem(row)->text(); };
        const auto rowOf = [&](int row) {
            QStringList cells;
            for (int c = 0; c < dialog.table->columnCount(); ++c)
                cells << dialog.table->item(row, c)->text();
            return cells.join(' ');
        };
        // Two kinds have counts, baum from the session and parallel from the stored text, so two
        // rows come between the types and the three rows for sum and levels.
        QCOMPARE(dialog.table->rowCount(), kTaskTypeCount + 2 + 3);
        QCOMPARE(header(kTaskTypeCount - 1), QString::fromUtf8(kTaskTypeNames[kTaskTypeCount - 1]));
        QCOMPARE(header(kTaskTypeCount), QString::fromUtf8(baum->title));
        QCOMPARE(rowOf(kTaskTypeCount), QStringLiteral("1 0 0 1 0 0"));
        QCOMPARE(header(kTaskTypeCount + 1), QString::fromUtf8(parallel->title));
        QCOMPARE(rowOf(kTaskTypeCount + 1), QStringLiteral("0 0 0 0 2 1"));
        QCOMPARE(header(kTaskTypeCount + 2), QStringLiteral("Zusammen"));
        // Over all rows the session has baum's one first try. Overall that is 1 stored for type 0
        // plus 1 for baum, so 2, followed by the 2 with hints and 1 given up of parallel.
        QCOMPARE(rowOf(kTaskTypeCount + 2), QStringLiteral("1 0 0 2 2 1"));
        QCOMPARE(header(kTaskTypeCount + 3), QStringLiteral("Stufe 1"));

        dialog.resetButton->click();
        StatisticsDialog::confirmReset = original;
        QCOMPARE(dialog.table->rowCount(), kTaskTypeCount + 3);
        QCOMPARE(header(kTaskTypeCount), QStringLiteral("Zusammen"));
        QCOMPARE(rowOf(kTaskTypeCount), QStringLiteral("0 0 0 0 0 0"));
    }

    void statisticsDialogShowsItsWholeTableAndAsksInGerman() {
        const auto original = StatisticsDialog::confirmReset;
        QStringList buttons;
        QString question;
        // Starts as true, so the check at the end also fails if the timer's function has not run.
        bool scrolls = true;
        QFont font;
        // Queued before the action is triggered, because the modal dialog holds up the test until
        // it is closed. The timer fires inside the dialog's own event loop, where the dialog can
        // be examined.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<StatisticsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QTableWidget* table = dialog->table;
            // A scroll bar whose maximum is 0 has nowhere to go, so the table fits as a whole.
            // This is read after the window is exposed, when the layout has its real size.
            scrolls = table->horizontalScrollBar()->maximum() > 0 ||
                      table->verticalScrollBar()->maximum() > 0;
            font = dialog->font();
            // The same arrangement one level deeper: confirmReset() waits for its box, so the
            // function that reads the box and closes it has to be queued beforehand.
            QTimer::singleShot(0, this, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                question = box->text();
                for (QAbstractButton* b : box->buttons())
                    buttons << b->text();
                box->reject();
            });
            StatisticsDialog::confirmReset(dialog);
            // Closes the dialog, which lets statisticsAction->trigger() return to the checks
            // below.
            dialog->accept();
        });
        form1_->statisticsAction->trigger();
        QVERIFY(!scrolls);
        QCOMPARE(font, programFont());
        QCOMPARE(question, QStringLiteral("Statistik wirklich löschen?"));
        // The order of buttons in a message box depends on the platform's style, so the texts are
        // sorted before they are compared.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
        StatisticsDialog::confirmReset = original;
    }

    void taskNumberDialogAndKeyNamesAreGerman() {
        const auto dialogButtons = [this] {
            QStringList texts;
            // openNumberAction opens a modal dialog and waits for it, so the function that reads
            // and rejects it is queued first and runs in the dialog's event loop. The "&" that
            // marks a key is removed from the texts.
            QTimer::singleShot(0, this, [&texts] {
                auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog != nullptr);
                for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                    texts << b->text().remove(QLatin1Char('&'));
                QCOMPARE(dialog->font(), programFont());
                dialog->reject();
            });
            form1_->openNumberAction->trigger();
            texts.sort();
            return texts;
        };
        const QStringList german{QStringLiteral("Abbrechen"), QStringLiteral("OK")};
        QCOMPARE(dialogButtons(), german); // without Qt's translation too

        // English needs no translator, so nullptr is the expected answer here, whereas for German
        // it means that the file was not found.
        QVERIFY(installQtTranslations(QLocale(QLocale::English)) == nullptr);
        QTranslator* translator = installQtTranslations(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY2(translator != nullptr, "qtbase_de.qm missing: run scripts/install-deps.sh");
        // Key names such as "Strg" come from Qt's own translation, which is why this is checked
        // after the translator is installed.
        QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_G).toString(QKeySequence::NativeText),
                 QStringLiteral("Strg+G"));
        QCOMPARE(form1_->practiceAction->shortcut().toString(QKeySequence::NativeText),
                 QStringLiteral("Strg+Ü"));
        QCOMPARE(dialogButtons(), german);
        // Taken out again, so that the tests after this one run without the translation; the
        // caller owns the translator and deletes it.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }

    void switchingPracticeOnWithTheSolutionShownGivesANewTask() {
        script_ = std::make_unique<ScriptedRandom>(kWorkedExample);
        form1_->useRandomSource(*script_);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->Button2->click();
        form1_->Button1->click(); // the solution line of the worked example
        QCOMPARE(form1_->Panel1->caption(), QStringLiteral("b=45; a=20; "));
        // The script has served for the first task. Another source is set before practice goes on,
        // since the switch must draw a new task with the old solution still on screen.
        ProgramRandom random(4);
        form1_->useRandomSource(random);
        form1_->setPractising(true);
        QCOMPARE(form1_->Panel1->caption(), QString());
        QVERIFY(form1_->loesung != "b=45; a=20; ");
        // The first task was drawn and solved in the default mode, so replacing it counts nothing.
        QCOMPARE(form1_->statistics().sessionTotal(), Tally{});

        // Without the solution on screen the task stays.
        form1_->setPractising(false);
        // Practice is now off and the solution line empty. Switching on again has no reason to
        // draw, and the solution of the task must be the same.
        const std::string kept = form1_->loesung;
        form1_->setPractising(true);
        QCOMPARE(form1_->loesung, kept);
    }

    void switchingPracticeOffAndOnKeepsTheTasksTries() {
        practiseWorkedExample();
        type('a', QStringLiteral("21"));
        // The wrong try made here has to survive the switch: text and verdict come back below, and
        // the right answers afterwards count as one task solved with hints, not as a first try.
        form1_->practicePane()->checkButton->click(); // falsch
        form1_->setPractising(false);
        form1_->setPractising(true);
        QCOMPARE(field('a')->text(), QStringLiteral("21"));
        QCOMPARE(verdict('a')->text(), QStringLiteral("falsch"));
        type('a', QStringLiteral("20"));
        type('b', QStringLiteral("45"));
        form1_->practicePane()->checkButton->click();
        QVERIFY(form1_->practiceTask()->allRight());
        QCOMPARE(form1_->statistics().sessionTotal(), (Tally{0, 1, 0}));
    }

    void twoWindowsCountingAtOnceAddUp() {
        practiseWorkedExample();
        type('a', QStringLiteral("20"));
        type('b', QStringLiteral("45"));
        form1_->practicePane()->checkButton->click(); // first try
        // The stored text begins with its version, 2, followed by type=first try,with hints,given
        // up for each of the five types. The one first try stands under type 2.
        QCOMPARE(QSettings().value(QStringLiteral("statistik")).toString(),
                 QStringLiteral("2;0=0,0,0;1=0,0,0;2=1,0,0;3=0,0,0;4=0,0,0"));
        // Meanwhile a window of an older version counted two first tries and
        // one given up.
        QSettings().setValue(QStringLiteral("statistik"),
                             QStringLiteral("1;0,0,1;0,0,0;3,0,0;0,0,0;0,0,0"));
        ProgramRandom random(4);
        form1_->useRandomSource(random);
        form1_->Button2->click(); // a new task
        // Read before the task is left, because the type depends on the draw and the expected text
        // below must count it in the right place.
        const std::int32_t type = form1_->practiceTask()->type();
        form1_->practicePane()->hintButton->click();
        form1_->Button2->click(); // given up
        // The expectation is built from the other window's text plus this window's new event. It
        // holds only if the window reads the store again before it writes, since writing its own
        // old counts would lose the other's.
        Statistics expected;
        QCOMPARE(expected.load("1;0,0,1;0,0,0;3,0,0;0,0,0;0,0,0"), StoredText::Readable);
        expected.record(type, Outcome::GivenUp);
        QCOMPARE(QSettings().value(QStringLiteral("statistik")).toString().toStdString(),
                 expected.save());
        // The foreign text has 3 first tries and 1 given up, and the task just left makes that 2.
        // The session still counts what was done in this window alone.
        QCOMPARE(form1_->statistics().overallTotal(), (Tally{3, 0, 2}));
        QCOMPARE(form1_->statistics().sessionTotal(), (Tally{1, 0, 1}));
        // A reset clears the other window's counts too.
        form1_->resetStatistics();
        QCOMPARE(QSettings().value(QStringLiteral("statistik")).toString(),
                 QStringLiteral("2;0=0,0,0;1=0,0,0;2=0,0,0;3=0,0,0;4=0,0,0"));
    }

    void aStoreThatCannotBeTakenStaysAndTheDialogSaysSo() {
        // A later version's text, one that cannot be read, and one edited by
        // hand that the settings read as a list.
        const QVariant kept[] = {QStringLiteral("3;0=5,0,0;neu=1"),
                                 QStringLiteral("1;0,0,-1;0,0,0;0,0,0;0,0,0;0,0,0"),
                                 QStringList{QStringLiteral("2;0=1"), QStringLiteral("0")}};
        for (const QVariant& stored : kept) {
            // The windows go first, so that none of them is left with counts from the round
            // before; then the store is set and read by the new ones.
            cleanup();
            QSettings().setValue(QStringLiteral("statistik"), stored);
            makeWindows();
            practiseWorkedExample();
            type('a', QStringLiteral("20"));
            type('b', QStringLiteral("45"));
            form1_->practicePane()->checkButton->click();
            // Compared as a QVariant, so the third case must still be a list and not merely hold
            // similar text.
            QCOMPARE(QSettings().value(QStringLiteral("statistik")), stored);
            // Counted in memory, and said once, in the statistics dialog.
            QCOMPARE(form1_->statistics().overallTotal(), (Tally{1, 0, 0}));
            StatisticsDialog dialog(form1_->statistics(), [this] { form1_->resetStatistics(); });
            QVERIFY(!dialog.messageLabel->isHidden());
            QVERIFY2(dialog.messageLabel->text().contains(QStringLiteral("wurde nicht verändert")),
                     qPrintable(dialog.messageLabel->text()));
            // The total shows the one task of this session: nothing was taken over from the text
            // that could not be used.
            QCOMPARE(dialog.table->item(kTaskTypeCount, 3)->text(), QStringLiteral("1"));
            QVERIFY(messages_.empty());
        }
        // Where the store is taken, the dialog says nothing of it.
        cleanup();
        QSettings().clear();
        makeWindows();
        StatisticsDialog dialog(form1_->statistics(), [] {});
        QVERIFY(dialog.messageLabel->isHidden());
    }

    // A remembered choice that offers no task at the remembered level: the
    // program, started again, shows no box and draws a task, widened or at a
    // higher level, and the pane says in one line what it changed.
    void aStoredChoiceWithoutATaskNeverBlocksTheStart_data() {
        // The columns are the stored level, the stored "Nur Sachaufgaben", the note expected in
        // the pane (empty for none), whether a word problem must come up, and the checked kind.
        QTest::addColumn<int>("stufe");
        QTest::addColumn<bool>("only");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("wordProblem");
        QTest::addColumn<QString>("kind");
        // "parallel" has no easy question: Stufe 3 alone.
        QTest::addRow("Stufe 1, Nur Sachaufgaben")
            << 1 << true
            << QStringLiteral("Stufe 1 hat keine Sachaufgaben: Aufgaben ohne „Nur Sachaufgaben“")
            << false << QStringLiteral("parallel");
        QTest::addRow("Stufe 2, Nur Sachaufgaben")
            << 2 << true
            << QStringLiteral("Stufe 2 hat keine Sachaufgaben: Aufgaben ohne „Nur Sachaufgaben“")
            << false << QStringLiteral("parallel");
        // The same level and setting as in the first case, but "baum" does have a question easy
        // enough for Stufe 1, so the choice can be met and no note appears.
        QTest::addRow("Stufe 1, Nur Sachaufgaben with an easy question")
            << 1 << true << QString() << true << QStringLiteral("baum");
        QTest::addRow("Stufe 3, Nur Sachaufgaben")
            << 3 << true << QString() << true << QStringLiteral("baum");
        QTest::addRow("Stufe 1, with the dialog's types")
            << 1 << false << QString() << false << QStringLiteral("parallel");
    }
    void aStoredChoiceWithoutATaskNeverBlocksTheStart() {
        QFETCH(int, stufe);
        QFETCH(bool, only);
        QFETCH(QString, change);
        QFETCH(bool, wordProblem);
        QFETCH(QString, kind);
        cleanup();
        // The settings are written while no window exists and are read when makeWindows() builds
        // the new one. With practice mode stored as on, the task is drawn during that start.
        QSettings().setValue(QStringLiteral("ueben"), true);
        QSettings().setValue(QStringLiteral("stufe"), stufe);
        QSettings().setValue(QStringLiteral("sachaufgaben"), kind);
        QSettings().setValue(QStringLiteral("nurSachaufgaben"), only);
        makeWindows();
        QVERIFY2(messages_.empty(), messages_.empty() ? "" : qPrintable(messages_.front()));
        QVERIFY(form1_->practising());
        QVERIFY(form1_->figureShown());
        const PracticeTask* task = form1_->practiceTask();
        QVERIFY(task != nullptr);
        // isKind() tells word problems from the five plain types, which shows whether the choice
        // was kept or widened.
        QCOMPARE(isKind(task->type()), wordProblem);
        QCOMPARE(form1_->practicePane()->notesLabel->text(), change);
        QCOMPARE(form1_->practicePane()->notesLabel->isHidden(), change.isEmpty());
        QCOMPARE(form1_->stufe(), stufe); // the choice stays as it was
        // The figure is drawn and the commands work.
        QVERIFY(countBlack(image()) > 0);
        form1_->practicePane()->workedSolutionButton->click();
        QVERIFY(!form1_->practicePane()->stepsText->toPlainText().isEmpty());
        // The stored choice has not changed, so the next draw has to be widened in the same way,
        // again with the note in the pane and without a message.
        form1_->Button2->click();
        QVERIFY(messages_.empty());
        QCOMPARE(form1_->practicePane()->notesLabel->text(), change);
    }

    // A settings file that cannot be written: the counts go on in memory, and
    // the pane and the statistics dialog say once why they are not kept.
    void countsThatCannotBeStoredAreSaidOnce() {
        cleanup();
        QSettings().clear();
        // The name is asked for before the file is removed, as a folder of exactly that name has
        // to take its place.
        const QString fileName = QSettings().fileName();
        QFile::remove(fileName);
        // A folder where the file should be: no write reaches it, as root too.
        QVERIFY(QDir().mkpath(fileName));
        // Its destructor removes the folder even when a failed check returns early. Left behind,
        // the folder would keep the following tests from storing their settings.
        struct Remove {
            QString path;
            ~Remove() { QDir(path).removeRecursively(); }
        } remove{fileName};
        makeWindows();
        practiseWorkedExample();
        type('a', QStringLiteral("20"));
        type('b', QStringLiteral("45"));
        form1_->practicePane()->checkButton->click();
        QCOMPARE(form1_->statistics().overallTotal(), (Tally{1, 0, 0}));
        form1_->setZoom(125); // another write that fails
        ProgramRandom random(5);
        form1_->useRandomSource(random);
        // The note belongs to the pane of the new task. Two writes have failed by then, the count
        // and the zoom, and the text must still be there once.
        form1_->Button2->click();
        const QString said =
            QStringLiteral("Die Zählung dieser Sitzung kann nicht gespeichert werden: die Datei "
                           "%1 ließ sich nicht schreiben (voller Speicher?).")
                .arg(fileName);
        QCOMPARE(form1_->practicePane()->notesLabel->text(), said);
        QVERIFY2(messages_.empty(), messages_.empty() ? "" : qPrintable(messages_.front()));
        StatisticsDialog dialog(form1_->statistics(), [] {});
        // The dialog knows the statistics but not the file, so the window's store problem is
        // turned into text and handed to it.
        dialog.setStoreProblem(unstoredCountsText(form1_->storeProblem()));
        QCOMPARE(dialog.messageLabel->text(), said);
        QVERIFY(!dialog.messageLabel->isHidden());
        // Closes the windows before the guard above removes the folder at the end of the function,
        // so none of them writes in between.
        cleanup();
    }

    // Qt reads an unquoted ";" in the settings file as the start of a comment,
    // so a text edited by hand there read as "1" or "3", and the next write of
    // any setting wrote that back: the counts were lost.
    void aTextEditedByHandWithoutQuotesIsNeverLost_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        // The last column tells whether Statistics can take the text. A later version and a
        // negative count are both refused, and such a text must then stay in the file unchanged.
        QTest::addRow("readable") << QStringLiteral("1;0,0,1;0,0,0;0,0,0;0,0,0;0,0,0") << true;
        QTest::addRow("spaces") << QStringLiteral("2; 0=1,0,0 ;1=0,0,0") << true;
        QTest::addRow("later") << QStringLiteral("3;0=5,1,2;1=0,0,0") << false;
        QTest::addRow("unreadable") << QStringLiteral("1;0,0,-1;0,0,0;0,0,0;0,0,0;0,0,0") << false;
    }
    void aTextEditedByHandWithoutQuotesIsNeverLost() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        cleanup();
        const QString fileName = QSettings().fileName();
        // The folder of the settings file may not exist yet, and QFile does not create folders.
        QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
        {
            // Written as raw bytes, since QSettings would put the text in quotes and the case
            // would be lost. The block closes the file before the window reads it.
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[General]\nstatistik=" + text.toUtf8() + "\nzoom=100\n");
        }
        makeWindows();
        Statistics expected;
        // A second Statistics object reads the same text directly and serves as the measure: the
        // window, which gets it through the settings file, must arrive at the same totals.
        QCOMPARE(expected.load(text.toStdString()) == StoredText::Readable, readable);
        QCOMPARE(form1_->statistics().overallTotal(), expected.overallTotal());
        script_ = std::make_unique<ScriptedRandom>(kWorkedExample);
        form1_->useRandomSource(*script_);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->practiceAction->trigger(); // writes the settings
        // Another setting has just been written, and with it the whole file. The statistics text
        // must come through that character for character.
        QCOMPARE(QSettings().value(QStringLiteral("statistik")).toString(), text);
        type('a', QStringLiteral("20"));
        type('b', QStringLiteral("45"));
        form1_->practicePane()->checkButton->click(); // first try
        expected.record(kZweiStrahlenZweiPar, Outcome::FirstTry);
        QCOMPARE(form1_->statistics().overallTotal(), expected.overallTotal());
        // The first count settles it: a text that could be read is replaced by the new counts in
        // the current form, one that could not is left as it was. In memory the task is counted
        // either way.
        QCOMPARE(QSettings().value(QStringLiteral("statistik")).toString().toStdString(),
                 readable ? expected.save() : text.toStdString());
        StatisticsDialog dialog(form1_->statistics(), [] {});
        QCOMPARE(dialog.messageLabel->isHidden(), readable);
    }

    void practiceModeAndZoomAreRemembered() {
        // The action is used here and not setPractising(), because it is the user's choice in the
        // menu that is stored for the next start.
        form1_->practiceAction->trigger();
        QVERIFY(form1_->practising());
        form1_->zoomInAction->trigger();
        QCOMPARE(form1_->zoom(), 125);
        makeWindows();
        QVERIFY(form1_->practising());
        QCOMPARE(form1_->zoom(), 125);
    }

    void hundredPercentIsTodaysPictureAndTwoHundredGrowsTheLabels() {
        script_ = std::make_unique<ScriptedRandom>(kWorkedExample);
        form1_->useRandomSource(*script_);
        testing::selectOnly(*form2_, form2_->cb_S2P2);
        form1_->Button2->click();
        // Kept as a copy, since the canvas is drawn anew for each zoom and the last check wants
        // this very picture back.
        const QImage today = image().copy();
        const int labelHeight = form1_->canvas().textHeight("45");

        form1_->setZoom(200);
        QVERIFY(form1_->canvas().textHeight("45") >= 20);
        QVERIFY(form1_->canvas().textHeight("45") > labelHeight);
        // Half as many black pixels again is a low bound for a figure at twice the size; it fails
        // if the labels grow and the lines do not.
        QVERIFY(countBlack(image()) > countBlack(today) * 3 / 2);
        QCOMPARE(form1_->loesung, std::string("b=45; a=20; "));

        form1_->setZoom(100);
        QCOMPARE(image(), today);
        QCOMPARE(form1_->canvas().textHeight("45"), labelHeight);
    }

    // For the projector the pane grows with the figure: every text of it, the
    // fields, the verdicts' room and the pane's width; Normalgröße gives back
    // the pane as it was, to the pixel.
    void zoomScalesThePaneToo() {
        // QFontInfo gives the size of the font really used, after inheritance from the parent,
        // where the widget's own QFont might merely ask for one.
        const auto pixels = [](const QWidget* w) { return QFontInfo(w->font()).pixelSize(); };
        // Collects the geometry of the pane and of every widget inside it, and their font sizes,
        // so that two states of the pane can be compared as a whole.
        const auto layoutOf = [this] {
            QCoreApplication::processEvents(); // the scroll bars follow the text's layout
            QList<QRect> geometry{form1_->practicePane()->geometry()};
            QList<int> sizes;
            for (const QWidget* w : form1_->practicePane()->findChildren<QWidget*>()) {
                geometry << w->geometry();
                sizes << QFontInfo(w->font()).pixelSize();
            }
            return std::pair(geometry, sizes);
        };
        practiseWorkedExample();
        PracticePane* pane = form1_->practicePane();
        // A verdict, a hint and the worked solution are brought up first, so the comparison covers
        // these texts as well and not just an empty pane.
        type('a', QStringLiteral("21"));
        pane->checkButton->click(); // a verdict
        pane->hintButton->click();  // a hint
        pane->workedSolutionButton->click();
        const auto atHundred = layoutOf();
        const int fieldHeight = field('a')->height();

        for (int i = 0; i < 5; ++i) // 125, 150, 175, 200, 250
            form1_->zoomInAction->trigger();
        QCOMPARE(form1_->zoom(), 250);
        // 11 · 250 : 100 = 27.5, which scaledLength() rounds up to 28. The room for a verdict
        // grows from 110 to 275 and the pane from 290 to 725.
        const int big = scaledLength(11, 250);
        QCOMPARE(big, 28);
        const PracticePane::Row& a = pane->rows().front();
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 pane->numberLabel, pane->instructionLabel, a.name, a.edit, a.verdict,
                 pane->checkButton, pane->hintButton, pane->workedSolutionButton, pane->hintText,
                 pane->stepsText, pane->allRightLabel})
            QVERIFY2(pixels(w) == big, qPrintable(w->accessibleName()));
        // The document of a text field has a default font of its own, which could stay small while
        // the widget's font grows.
        QCOMPARE(QFontInfo(pane->stepsText->document()->defaultFont()).pixelSize(), big);
        QVERIFY(field('a')->height() > fieldHeight * 3 / 2);
        QCOMPARE(a.verdict->minimumWidth(), scaledLength(110, 250));
        QCOMPARE(pane->width(), scaledLength(290, 250));
        // The figure takes the rest of the row, and is drawn at that width.
        QCOMPARE(form1_->drawingArea()->width() + pane->width(), form1_->centralWidget()->width());
        // The image must have the new width too; a figure drawn for the old one would be cut off
        // or leave a gap.
        QCOMPARE(image().width(), form1_->drawingArea()->width());

        form1_->zoomResetAction->trigger();
        QCOMPARE(layoutOf(), atHundred);

        // Zoomed in the default mode, before the pane is built, and a new task's
        // rows: all at the scale set.
        makeWindows();
        // Zoomed while there is no pane: it is built later, by practiseWorkedExample(), and has to
        // start at 300 percent, where 11 becomes 33.
        form1_->setZoom(300);
        practiseWorkedExample();
        pane = form1_->practicePane();
        type('a', QStringLiteral("20"));
        type('b', QStringLiteral("45"));
        pane->checkButton->click();
        QVERIFY(!pane->allRightLabel->isHidden());
        QCOMPARE(pixels(pane->allRightLabel), scaledLength(11, 300));
        QVERIFY(pane->allRightLabel->font().bold());
        ProgramRandom random(4);
        form1_->useRandomSource(random);
        form1_->Button2->click();
        // The rows of a new task must take the scale as well, though no zoom command was given
        // after they appeared.
        for (const PracticePane::Row& r : pane->rows()) {
            QCOMPARE(pixels(r.edit), scaledLength(11, 300));
            QCOMPARE(pixels(r.verdict), scaledLength(11, 300));
            QCOMPARE(r.verdict->minimumWidth(), scaledLength(110, 300));
        }
        QVERIFY(messages_.empty());
    }

    // The script that the page plays too (browser_test.py): the same presses
    // store the same statistics text.
    void theSharedScriptStoresWhatThePageStores() {
        QFile file(QStringLiteral(STRAHLEN_PRACTICE_SCRIPT));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // Fixes the draws behind "weiter", so that the tasks between the numbered ones are the
        // same in every run.
        ProgramRandom random(1);
        form1_->useRandomSource(random);
        form1_->setPractising(true);
        PracticePane* pane = form1_->practicePane();
        QString expected;
        int actions = 0;
        for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // What follows a "#" is a remark. A line with nothing before it is skipped and not
            // counted as an action.
            const QString line = raw.section(QLatin1Char('#'), 0, 0).trimmed();
            if (line.isEmpty())
                continue;
            // The first word names the action and the rest is its argument, as in "aufgabe" with a
            // number. An answer such as "a=20" is one word and is recognised further down by "="
            // in second place and a field of that letter.
            const QString word = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
            ++actions;
            if (word == QLatin1String("aufgabe"))
                QVERIFY(form1_->openTaskNumber(rest));
            else if (word == QLatin1String("pruefen"))
                pane->checkButton->click();
            else if (word == QLatin1String("tipp"))
                pane->hintButton->click();
            else if (word == QLatin1String("loesungsweg"))
                pane->workedSolutionButton->click();
            else if (word == QLatin1String("loesung"))
                form1_->Button1->click();
            else if (word == QLatin1String("weiter"))
                form1_->Button2->click();
            else if (word == QLatin1String("statistik"))
                expected = rest;
            else if (line.size() >= 2 && line[1] == QLatin1Char('=') && field(line[0].toLatin1()))
                type(line[0].toLatin1(), line.mid(2));
            else
                QFAIL(qPrintable(QStringLiteral("unknown action: ") + line));
        }
        // A script that was empty or cut short would otherwise pass without having pressed much.
        QVERIFY(actions > 30);
        QVERIFY(!expected.isEmpty());
        // "statistik" merely notes the expected text while the script runs; the comparison is made
        // here, after the last action.
        QCOMPARE(QSettings().value(QStringLiteral("statistik")).toString(), expected);
        QVERIFY(messages_.empty());
    }

    // What leaving a task counts, in every way the window leaves one: given
    // up once begun, nothing when only looked at. Switched off, practice sets
    // the task aside; it is left when another task takes its place.
    void aTaskLeftCountsOnlyWhenItWasBegun() {
        // The ways to leave a task. The last one works because switching practice on with the
        // solution line showing draws a new task.
        const std::function<void(TForm1&)> leaves[] = {
            [](TForm1& w) { w.Button2->click(); },                                // weiter
            [](TForm1& w) { w.openTaskNumber(QStringLiteral("X000-7X1Y-NCP")); }, // a number
            [](TForm1& w) { // practice off, and a new task in the default mode
                w.setPractising(false);
                w.Button2->click();
            },
            [](TForm1& w) { // practice off, the solution line, practice on
                w.setPractising(false);
                w.Button1->click();
                w.setPractising(true);
            },
        };
        // What the user did before leaving. Entry 0 does nothing; each of the others counts as
        // having begun, even a check with empty fields.
        const std::function<void(TForm1&)> touches[] = {
            [](TForm1&) {}, // only looked at
            [this](TForm1&) { type('a', QStringLiteral("7")); },
            [](TForm1& w) { w.practicePane()->checkButton->click(); },
            [](TForm1& w) { w.practicePane()->hintButton->click(); },
            [](TForm1& w) { w.Button1->click(); },
            [](TForm1& w) { w.practicePane()->workedSolutionButton->click(); },
        };
        // Pairs every way of leaving with every touch, 4 times 6 cases, each with emptied settings
        // and new windows so that no count carries over.
        for (std::size_t l = 0; l < std::size(leaves); ++l)
            for (std::size_t t = 0; t < std::size(touches); ++t) {
                // The two indexes go into the failure message: "2 0" is practice switched off with
                // the task only looked at.
                const QByteArray at = QByteArray::number(int(l)) + " " + QByteArray::number(int(t));
                cleanup();
                QSettings().clear();
                makeWindows();
                practiseWorkedExample();
                ProgramRandom random(4); // the tasks that follow
                form1_->useRandomSource(random);
                touches[t](*form1_);
                leaves[l](*form1_);
                // Nothing counted for entry 0, otherwise exactly one task given up. A task given
                // up by "Lösung" or by the worked solution must not be counted a second time when
                // it is left.
                QVERIFY2(form1_->statistics().sessionTotal() == (Tally{0, 0, t == 0 ? 0 : 1}),
                         at.constData());
                QVERIFY(messages_.empty());
            }
        // Switched off and on again on the same task, it is not left.
        cleanup();
        makeWindows();
        practiseWorkedExample();
        type('a', QStringLiteral("7"));
        form1_->setPractising(false);
        form1_->setPractising(true);
        QCOMPARE(form1_->statistics().sessionTotal(), Tally{});
        QCOMPARE(field('a')->text(), QStringLiteral("7"));
    }

    void controlsHaveAccessibleNamesAndTheFigureADescription() {
        practiseWorkedExample();
        PracticePane* pane = form1_->practicePane();
        const QList<QWidget*> controls = pane->findChildren<QWidget*>();
        // Buttons are left out because their caption serves as the accessible name. Other widgets
        // that take the focus need a name set for them.
        for (QWidget* w : controls)
            if (w->focusPolicy() != Qt::NoFocus && qobject_cast<QAbstractButton*>(w) == nullptr)
                QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        for (const auto& r : pane->rows())
            QCOMPARE(r.edit->accessibleName(),
                     QStringLiteral("Antwort %1").arg(QLatin1Char(r.letter)));
        QCOMPARE(form1_->drawingArea()->accessibleName(), QStringLiteral("Figur"));
        // The description names what is given and what is sought, but no result, so it does not
        // give the answers away.
        QCOMPARE(form1_->drawingArea()->accessibleDescription(),
                 QStringLiteral("Zwei Strahlen, zwei Parallelen. Gegeben: ZA = 15, ZB = 18, "
                                "BB' = 54, A'B' = 80; gesucht: b, a."));
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("ueben");
        QTest::addColumn<QString>("aufgabe");
        QTest::addColumn<bool>("bad");
        QTest::addRow("nothing") << QStringList{} << false << QString() << false;
        QTest::addRow("ueben") << QStringList{"--ueben"} << true << QString() << false;
        // The option takes the argument after it as its value, and a further option behind that is
        // still read.
        QTest::addRow("aufgabe") << QStringList{"--aufgabe", "K7Q9-ZT2X-4M", "--ueben"} << true
                                 << "K7Q9-ZT2X-4M" << false;
        QTest::addRow("aufgabe=") << QStringList{"--aufgabe=AB"} << false << "AB" << false;
        QTest::addRow("no number") << QStringList{"--aufgabe"} << false << QString() << true;
        QTest::addRow("unknown") << QStringList{"--uebung"} << false << QString() << true;
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, ueben);
        QFETCH(QString, aufgabe);
        QFETCH(bool, bad);
        const StartOptions o = parseStartOptions(arguments);
        QCOMPARE(o.error.isEmpty(), !bad);
        // After an error the other members are not compared, as the rows with bad set promise
        // nothing about them.
        if (bad)
            return;
        QCOMPARE(o.ueben, ueben);
        // aufgabe is optional; value_or() turns a missing number into the null string used in the
        // data.
        QCOMPARE(o.aufgabe.value_or(QString()), aufgabe);
        QVERIFY(helpText().contains(QStringLiteral("--aufgabe NUMMER")));
    }

    // What the program reads itself before Qt starts: its own options, not
    // Qt's (with one dash or two) nor the values they take.
    void ownArgumentsLeaveQtItsOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("own");
        // "-platform" stays because it stands where "--aufgabe" expects its value; it is not read
        // as Qt's option there. An unknown "--x" stays too.
        QTest::addRow("ours") << QStringList{"--ueben", "--aufgabe", "-platform", "--x"}
                              << QStringList{"--ueben", "--aufgabe", "-platform", "--x"};
        // The reverse case: "--style" takes the next argument, so this "--ueben" is a value of
        // Qt's option and is dropped with it.
        QTest::addRow("Qt's with a value")
            << QStringList{"-platform", "offscreen", "--style", "--ueben", "--aufgabe=AB"}
            << QStringList{"--aufgabe=AB"};
        // These options of Qt take no value, so the "--ueben" behind them is the program's own and
        // must be kept.
        QTest::addRow("Qt's flags")
            << QStringList{"--reverse", "-sync", "--ueben"} << QStringList{"--ueben"};
        // An argument without a dash is dropped, while the misspelt option is kept, so that
        // parseStartOptions() can report it as an error.
        QTest::addRow("a file name")
            << QStringList{"aufgabe.txt", "--uebung"} << QStringList{"--uebung"};
    }
    void ownArgumentsLeaveQtItsOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, own);
        QCOMPARE(ownArguments(arguments), own);
    }
};

STRAHLEN_WINDOW_TEST_MAIN(PracticeWindowTest)
#include "practice_window_test.moc"
