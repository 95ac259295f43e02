#include "main_window.h"
#include "main_window_settings.h"

#include "exercise/task/task_kinds.h"
#include "kind_menu.h"

#include "exercise/explore/explore.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_number.h"
#include "exercise/task/task_words.h"
#include "explore_widget.h"
#include "manual_window.h"
#include "platform/decimal_separator.h"
#include "platform/qt/program_font.h"
#include "practice_pane.h"
#include "sheet_dialog.h"
#include "statistics_dialog.h"
#include "statistics_settings.h"
#include "task_type_dialog.h"
#include "window_geometry.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace strahlen {

TForm1* Form1 = nullptr;

std::function<void(const QString&)> TForm1::reportError = [](const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Strahlensätze"), message,
                    QMessageBox::Ok, Form1);
    box.exec();
};

std::function<void(const QString&)> TForm1::reportMessage = [](const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Strahlensätze"), message, QMessageBox::Ok,
                    Form1);
    box.exec();
};

// Shows the surface's image; drawing happens on the image, never here, so a
// repaint restores the figure as it was last drawn.
class DrawingArea final : public QWidget {
public:
    DrawingArea(RasterSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    std::function<void()> resized; // practice mode fits the figure anew

protected:
    void resizeEvent(QResizeEvent*) override {
        surface_.resize(size());
        if (resized)
            resized();
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        if (surface_.blank()) { // nothing drawn yet, as at start
            painter.fillRect(event->rect(), Qt::white);
            return;
        }
        // The image is the window's size unless memory ran out; beyond it the
        // area shows the white background.
        const QRect shown = event->rect().intersected(surface_.image().rect());
        if (!shown.isEmpty())
            painter.drawImage(shown, surface_.image(), shown);
        const QRegion rest = QRegion(event->rect()).subtracted(shown);
        for (const QRect& r : rest)
            painter.fillRect(r, Qt::white);
    }

private:
    RasterSurface& surface_;
};

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), surface_(kNormalBounds.size(), programFont()),
      separator_(systemDecimalSeparator()) {
    setWindowTitle(QStringLiteral("Strahlensätze"));
    setFont(programFont());

    MainMenu1 = menuBar();
    Aufgabentypen1 = MainMenu1->addAction(QStringLiteral("Aufgabentypen"));

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The figure and, in practice mode only, the pane beside it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    area_ = new DrawingArea(surface_, client);
    area_->setAccessibleName(QStringLiteral("Figur"));
    row->addWidget(area_, 1);
    row_ = row; // the pane joins it when practice mode is first switched on
    Panel1 = new CaptionPanel(client);
    Panel1->setFixedHeight(kPanelHeight);
    Panel1->setAccessibleName(QStringLiteral("Lösungszeile"));
    layout->addLayout(row, 1);
    layout->addWidget(Panel1);
    setCentralWidget(client);

    Button2 = new QPushButton(QStringLiteral("Start"), Panel1);
    Button2->setGeometry(0, 0, 81, 33);
    Button1 = new QPushButton(QStringLiteral("Lösung"), Panel1);
    Button1->setGeometry(88, 0, 73, 33);
    // Enter presses the button with the focus, and "Lösung" otherwise.
    Button2->setAutoDefault(true);
    Button1->setAutoDefault(true);
    Button1->setDefault(true);
    setTabOrder(Button2, Button1);

    connect(Button2, &QPushButton::clicked, this, [this] { guarded(&TForm1::Button2Click); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded(&TForm1::Button1Click); });
    connect(Aufgabentypen1, &QAction::triggered, this,
            [this] { guarded(&TForm1::Aufgabentypen1Click); });

    buildExtras();
    area_->resized = [this] {
        if (practising() || refitOnResize_)
            redraw();
    };
    // What earlier runs left, with every command in place.
    restoreSettings();

    setOuterGeometry(this, kNormalBounds);
    FormCreate();
}

void TForm1::buildPane() {
    pane_ = new PracticePane(centralWidget());
    pane_->setScale(zoom());
    pane_->hide();
    row_->addWidget(pane_);
    connect(pane_->checkButton, &QPushButton::clicked, this,
            [this] { guarded(&TForm1::checkAnswers); });
    connect(pane_->hintButton, &QPushButton::clicked, this, [this] { guarded(&TForm1::giveHint); });
    connect(pane_->workedSolutionButton, &QPushButton::clicked, this,
            [this] { guarded(&TForm1::showWorkedSolution); });
    connect(pane_, &PracticePane::answerEdited, this, [this](char letter, const QString& text) {
        if (PracticeTask* task = session_.task())
            task->setAnswer(letter, text.toStdString());
    });
    connect(pane_, &PracticePane::enterPressed, this, [this] { guarded(&TForm1::enterInField); });
    connect(pane_, &PracticePane::ansatzEdited, this, [this](char letter, const QString& text) {
        if (PracticeTask* task = session_.task())
            task->setAnsatz(letter, text.toStdString());
    });
    connect(pane_, &PracticePane::ansatzCheckRequested, this, [this](char letter) {
        PracticeTask* task = session_.task();
        if (task == nullptr)
            return;
        // Checking an Ansatz is no try: nothing is settled, only shown.
        task->checkAnsatz(letter);
        pane_->showVerdicts(*task);
    });
}

bool TForm1::practising() const {
    return practiceAction->isChecked();
}

int TForm1::stufe() const {
    for (int n = 1; n <= kStufen; ++n)
        if (levelActions[n - 1]->isChecked())
            return n;
    return kStufen;
}

void TForm1::setPractising(bool on) {
    practiceAction->setChecked(on);
    levelMenu->setEnabled(on);
    kindMenu->setShown(on);
    // Built when first needed: the default mode never shows it, and building
    // it would delay the first frame.
    if (on && pane_ == nullptr)
        buildPane();
    if (pane_ != nullptr)
        pane_->setVisible(on && !exploring());
    // The area takes its new size now, so that it is drawn at that size.
    centralWidget()->layout()->activate();
    if (!on) {
        // Switched off: the task is neither solved nor given up, and its
        // record waits in case practice comes back to it.
        session_.setAside();
        view_ = {};
        redraw();
        return;
    }
    // A task whose solution line is on screen would count as solved at the
    // first try: practice starts with a new one, and nothing is counted.
    if (shown_ && recipe_ && Panel1->caption().isEmpty())
        beginPractice();
    else if (activated_)
        guarded(&TForm1::Button2Click);
    // Otherwise the first showing draws a task.
}

bool TForm1::exploring() const {
    return exploreAction->isChecked();
}

void TForm1::setExploring(bool on) {
    exploreAction->setChecked(on);
    if (on && explore_ == nullptr) {
        explore_ = new ExploreWidget(centralWidget());
        row_->addWidget(explore_, 1);
        connect(explore_, &ExploreWidget::practiseRequested, this,
                [this](const TaskRecipe& recipe) { practiseExplored(recipe); });
    }
    // The default window's widgets stay as they were, only hidden meanwhile.
    area_->setVisible(!on);
    Panel1->setVisible(!on);
    if (pane_ != nullptr)
        pane_->setVisible(!on && practising());
    if (explore_ != nullptr)
        explore_->setVisible(on);
    centralWidget()->layout()->activate();
    updatePictureCommands();
    if (on) {
        explore_->setScale(zoom());
        explore_->explore(shown_ && task_ && task_->explorable() ? recipe_ : std::nullopt,
                          separator_);
        if (!explore_->handleWidgets().empty())
            explore_->handleWidgets().front()->setFocus(Qt::OtherFocusReason);
    } else {
        redraw();
    }
}

void TForm1::practiseExplored(const TaskRecipe& recipe) {
    setExploring(false);
    Button2->setText(QStringLiteral("weiter"));
    drawnStufe_ = 0;
    choiceChange_.clear();
    loesung.clear();
    Panel1->setCaption(QString());
    if (practising()) {
        showTask(recipe);
        return;
    }
    task_ = makeTask(recipe);
    recipe_ = recipe;
    shown_ = true;
    setPractising(true); // starts practice on it: its solution line is not shown
}

void TForm1::beginPractice() {
    // The task set aside goes on where it stood.
    session_.open(*recipe_, drawnStufe_ != 0 ? drawnStufe_ : stufe());
    storeStatistics();
    view_ = {};
    const PracticeTask& task = *session_.task();
    pane_->setTask(task, QString::fromStdString(shownTaskNumber(*recipe_)));
    // Wrong tries and hints of a task taken up again still count: the fields
    // show where it stood.
    for (const PracticePane::Row& r : pane_->rows())
        if (const AnswerField* f = task.field(r.letter))
            r.edit->setText(QString::fromStdString(f->text));
    pane_->showVerdicts(task);
    pane_->setHintAvailable(task.hintAvailable());
    showNotes();
    area_->setAccessibleDescription(QString::fromStdString(task.task().inWords(separator_)));
    redraw();
    pane_->focusFirstField();
}

void TForm1::showTask(const TaskRecipe& recipe, std::unique_ptr<TTriangle> figure) {
    task_ = makeTask(recipe, std::move(figure));
    recipe_ = recipe;
    shown_ = true;
    if (practising()) {
        beginPractice();
        return;
    }
    // A new task in the default mode: the one practice mode was switched off
    // in is left.
    session_.leave();
    storeStatistics();
    area_->setAccessibleDescription(QString::fromStdString(task_->inWords(separator_)));
    redraw();
}

void TForm1::drawCurrent(DrawingSurface& surface, std::string& solution) const {
    ShowRequest request{ShowMode::Window, area_->width(), area_->height(), sizes(), {}};
    if (session_.practised() != nullptr) {
        request.mode = ShowMode::Practice;
        request.view = view_;
    }
    solution = present(*task_, request, {surface, separator_});
}

void TForm1::redraw() {
    updatePictureCommands();
    if (!shown_ || !hasTask())
        return;
    // Repaint whatever the pass drew, also when an error ends it early.
    struct Repaint {
        QWidget* w;
        ~Repaint() { w->update(); }
    } repaint{area_};
    if (session_.practised() != nullptr)
        surface_.resize(area_->size()); // the area's new size may not have reached it yet
    drawCurrent(surface_, loesung);
}

bool TForm1::openTaskNumber(const QString& number) {
    TaskRecipe recipe;
    try {
        recipe = parseTaskNumber(number.toStdString());
    } catch (const TaskNumberError& e) {
        reportMessage(QString::fromUtf8(e.what()));
        return false;
    }
    Button2->setText(QStringLiteral("weiter"));
    loesung.clear();
    Panel1->setCaption(QString());
    drawnStufe_ = 0;
    choiceChange_.clear();
    // Before the window is shown its size is not yet known: fit again as it
    // settles, until the user does something.
    refitOnResize_ = !activated_;
    showTask(recipe);
    return true;
}

void TForm1::checkAnswers() {
    PracticeTask* task = session_.task();
    if (task == nullptr)
        return;
    for (const PracticePane::Row& r : pane_->rows())
        task->setAnswer(r.letter, r.edit->text().toStdString());
    task->check();
    pane_->showVerdicts(*task);
    pane_->setHintAvailable(task->hintAvailable());
    storeStatistics();
    if (task->allRight()) {
        view_ = {};
        redraw();
        Button2->setFocus(Qt::OtherFocusReason); // Enter goes on to the next task
    }
}

void TForm1::enterInField() {
    if (const PracticeTask* task = session_.practised(); task != nullptr && task->allRight())
        Button2->click();
    else
        checkAnswers();
}

void TForm1::giveHint() {
    PracticeTask* task = session_.task();
    if (task == nullptr)
        return;
    const std::optional<Hint> hint = task->nextHint();
    storeStatistics();
    pane_->setHintAvailable(task->hintAvailable());
    if (!hint)
        return;
    const Solution& sol = task->solution();
    view_ = hintView(sol.steps()[hint->step]);
    QStringList lines;
    for (const std::string& line : hintLines(sol, *hint, separator_))
        lines << QString::fromStdString(line);
    pane_->showHint(lines);
    redraw();
}

void TForm1::showWorkedSolution() {
    PracticeTask* task = session_.task();
    if (task == nullptr)
        return;
    QStringList lines;
    for (const std::string& line : workedSolution(*task, separator_))
        lines << QString::fromStdString(line);
    pane_->showWorkedSolution(lines);
    task->showSolution();
    pane_->setHintAvailable(task->hintAvailable());
    storeStatistics();
}

void TForm1::storeStatistics() {
    Statistics& stats = session_.statistics();
    if (stats.revision() == storedRevision_)
        return;
    // A second window of the program may have counted tasks meanwhile: both
    // windows' counts add up.
    // A text of a later version, or one that cannot be read, stays as it is
    // (the statistics dialog says so).
    // A write that fails keeps the counts in memory; the next one tries again.
    QSettings settings;
    if (const std::optional<std::string> text = stats.saveOver(storedStatistics(settings)))
        noteStoreProblem(storeStatisticsText(settings, *text));
    storedRevision_ = stats.revision();
}

void TForm1::noteStoreProblem(const QString& why) {
    if (why.isEmpty() || !storeProblem_.isEmpty())
        return;
    storeProblem_ = why;
    showNotes();
}

void TForm1::showNotes() {
    if (pane_ == nullptr)
        return;
    QStringList lines;
    if (!choiceChange_.isEmpty())
        lines << choiceChange_;
    if (!storeProblem_.isEmpty())
        lines << unstoredCountsText(storeProblem_);
    pane_->setNotes(lines);
}

void TForm1::resetStatistics() {
    session_.statistics().reset();
    storeStatistics();
}

void TForm1::setZoom(int percent) {
    if (percent == surface_.scale())
        return;
    surface_.setScale(percent);
    if (pane_ != nullptr) {
        pane_->setScale(percent);
        // The area takes the width the pane leaves it before it is drawn.
        centralWidget()->layout()->activate();
    }
    noteStoreProblem(storeSetting(kZoomKey, percent));
    if (explore_ != nullptr)
        explore_->setScale(percent);
    redraw();
}

void TForm1::zoomBy(int steps) {
    const int* at = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), zoom());
    const auto index = std::clamp<std::ptrdiff_t>(at - std::begin(kZoomSteps) + steps, 0,
                                                  std::size(kZoomSteps) - 1);
    setZoom(kZoomSteps[index]);
}

void TForm1::toggleFullScreen() {
    if (isFullScreen()) {
        setWindowState(beforeFullScreen_);
    } else {
        beforeFullScreen_ = windowState();
        setWindowState(Qt::WindowFullScreen);
    }
    fullScreenAction->setChecked(isFullScreen());
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    setWindowState(windowState() | Qt::WindowMaximized);
    ownRandom_ = ProgramRandom(ProgramRandom::seedFromClock());
}

QWidget* TForm1::drawingArea() const {
    return area_;
}

WindowSizes TForm1::sizes() const {
    return {Width(), Height(), Panel1->height()};
}

void TForm1::Button2Click() {
    refitOnResize_ = false;
    Form2->auswahl();
    Button2->setText(QStringLiteral("weiter"));
    loesung.clear();
    Panel1->setCaption(QString());
    TaskSelection selection;
    selection.types.typen = Form2->typen;
    selection.types.anzahl = Form2->anzahl;
    selection.bothSides = Form2->cb_bs->isChecked();
    GeneratorTrace trace;
    drawnStufe_ = 0;
    choiceChange_.clear();
    if (!practising()) { // the default mode draws every task
        showTask(trace.recipe, generateTask(selection, *random_, &trace));
        return;
    }
    // The level is practice mode's. A remembered choice that offers no task
    // at it is widened, then raised, so that the window never stays empty.
    std::optional<TaskSelection> wider;
    if (const std::optional<TaskTypes> types = kindMenu->widerSelection(selection.types))
        wider = TaskSelection{*types, selection.bothSides};
    selection.types = kindMenu->selection(selection.types);
    const OfferingChoice choice = offeringChoice(selection, stufe(), wider);
    drawnStufe_ = choice.stufe;
    choiceChange_ = QString::fromStdString(choice.change);
    auto figure = generateTaskAt(choice.selection, choice.stufe, *random_, &trace);
    showTask(trace.recipe, std::move(figure));
}

void TForm1::Button1Click() {
    Panel1->setCaption(QString::fromStdString(loesung));
    if (PracticeTask* task = session_.task()) {
        task->showSolution();
        pane_->setHintAvailable(task->hintAvailable());
        storeStatistics();
    }
}

void TForm1::Aufgabentypen1Click() {
    Form2->exec(); // the result does not matter: Start reads the boxes itself
    refitOnResize_ = false;
    if (session_.practised() != nullptr) {
        redraw(); // the task being practised stays
        return;
    }
    clearDrawing(surface_, sizes());
    shown_ = false;
    updatePictureCommands();
    area_->update();
}

void TForm1::guarded(void (TForm1::*handler)()) {
    try {
        (this->*handler)();
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        separator_ = systemDecimalSeparator();
    QMainWindow::changeEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Button1->click(); // no button took it: the default button does
        return;
    }
    QMainWindow::keyPressEvent(event); // Escape, among others, does nothing
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!activated_) {
        activated_ = true;
        if (!practising()) {
            Button2->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
        if (!shown_)
            guarded(&TForm1::Button2Click); // practice mode starts with a task
        pane_->focusFirstField();
    }
}

} // namespace strahlen
