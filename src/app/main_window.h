#pragma once

#include "caption_panel.h"
#include "exercise/draw/practice_drawing.h"
#include "exercise/draw/presentation.h"
#include "exercise/practice/practice_session.h"
#include "exercise/task/task.h"
#include "figure_picture.h"
#include "platform/qt/raster_surface.h"
#include "platform/random_source.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <functional>
#include <optional>
#include <string>

namespace strahlen {

class DrawingArea;
class ExploreWidget;
class KindMenu;
class PracticePane;
class SheetDialog;

// The main window "Strahlensätze": the drawing area, and a bar at the bottom
// with Start, "Lösung" and the solution line; the menu bar holds the command
// "Aufgabentypen" and the menu "Extras". Everything in "Extras" is switched on
// by the user; until then the window draws and behaves as it always has.
// Practice mode adds its pane beside the figure.
class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    // The outer bounds in the normal (not maximised) state, frame included.
    static constexpr QRect kNormalBounds{243, -5, kNormalWindowWidth, kNormalWindowHeight};

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    CaptionPanel* Panel1;
    QPushButton* Button2; // Start
    QPushButton* Button1; // "Lösung"
    QMenuBar* MainMenu1;
    QAction* Aufgabentypen1;
    QMenu* extrasMenu;
    QAction* practiceAction;      // "Üben", checkable and remembered
    QAction* exploreAction;       // "Entdecken": the figure to drag, for this run
    QAction* openNumberAction;    // "Aufgabe Nr. …"
    QMenu* levelMenu;             // "Stufe": the level of practice mode's tasks
    KindMenu* kindMenu = nullptr; // practice mode's word problems
    QAction* levelActions[3];     // "Stufe 1" to "Stufe 3", one checked, remembered
    QAction* zoomInAction;        // zoom in, Ctrl+Plus
    QAction* zoomOutAction;       // zoom out, Ctrl+Minus
    QAction* zoomResetAction;     // 100 %, Ctrl+0
    QAction* fullScreenAction;    // full screen, F11
    QAction* statisticsAction;    // "Statistik …"
    QAction* sheetAction;         // "Arbeitsblatt …": sheets, quizzes and pictures
    QAction* savePictureAction;   // "Bild speichern…"
    QAction* copyPictureAction;   // copy the figure, Ctrl+C
    QAction* manualAction;        // "Handbuch", F1
    QAction* aboutAction;         // "Über Strahlensätze"
    std::string loesung;          // the solution text of the last task drawn

    // The figure on the drawing area, drawn again from the task kept since it
    // was shown (figure_picture.h). Empty when no figure is shown.
    using Picture = PictureKind;
    QByteArray picture(Picture kind) const;
    // The image of the PNG picture at the window's size, drawn again.
    QImage windowImage() const;
    // Writes the picture to a file, whole or not at all; a German message if not.
    void savePicture(const std::string& path, Picture kind) const;
    // Asks where "Bild speichern…" writes and in which form; a test answers in
    // place of the file dialog. An empty name cancels.
    static std::function<QString(QWidget*, Picture*)> askPictureFile;

    // The outer size, frame, title and menu bar included.
    int Width() const { return frameGeometry().width(); }
    int Height() const { return frameGeometry().height(); }

    // The drawing surface; the window paints its image into the drawing area.
    RasterSurface& canvas() { return surface_; }
    QWidget* drawingArea() const;

    // The decimal separator of the labels, as read at start and at a locale change.
    const std::string& decimalSeparator() const { return separator_; }

    // Tests hand in a scripted source; the program keeps the one FormCreate seeded.
    void useRandomSource(RandomSource& random) { random_ = &random; }

    // Where an error that escapes a handler goes; by default a standard error box.
    static std::function<void(const QString&)> reportError;
    // Where a message for the user goes (a bad task number); by default a box.
    static std::function<void(const QString&)> reportMessage;

    // Practice mode. The menu command remembers the choice; --ueben and tests
    // set it for the run only.
    bool practising() const;
    bool hasTask() const { return task_ != nullptr; }
    void setPractising(bool on);
    // "Entdecken": the current task's figure (or a new one) to drag, in place
    // of the drawing, the pane and the bottom bar. None until first switched on.
    bool exploring() const;
    void setExploring(bool on);
    ExploreWidget* exploreWidget() const { return explore_; }
    // "Diese Figur üben": practice mode on the task made of the figure.
    void practiseExplored(const TaskRecipe& recipe);
    // The level checked under "Stufe", 1 to 3; Start draws from it in
    // practice mode.
    int stufe() const;
    // None until practice mode is first switched on.
    PracticePane* practicePane() const { return pane_; }
    const PracticeTask* practiceTask() const { return session_.practised(); }
    const Statistics& statistics() const { return session_.statistics(); }
    void resetStatistics();
    // Why this run's counts cannot be stored, where a write of the settings
    // failed; said once, in the pane and the statistics dialog.
    const QString& storeProblem() const { return storeProblem_; }

    // Shows the task of a number as Start would; a bad number gives its German
    // message and changes nothing. Returns whether it was shown.
    bool openTaskNumber(const QString& number);
    // The task on screen: its recipe, and whether it is drawn (the dialog's
    // clearing erases it).
    const std::optional<TaskRecipe>& currentTask() const { return recipe_; }
    bool figureShown() const { return shown_; }

    // The scale in percent of the drawing and of the practice pane, remembered.
    int zoom() const { return surface_.scale(); }
    void setZoom(int percent);
    static constexpr int kZoomSteps[] = {50, 75, 100, 125, 150, 175, 200, 250, 300};

    // "Prüfen", "Tipp", "Lösungsweg" of practice mode.
    void checkAnswers();
    void giveHint();
    void showWorkedSolution();
    void askAndSavePicture();
    void copyPicture();

public slots:
    void Button2Click();
    void FormCreate();
    void Button1Click();
    void Aufgabentypen1Click();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Runs a handler; an error ends it and is reported, and the program goes on.
    void guarded(void (TForm1::*handler)());
    WindowSizes sizes() const;
    // The menu "Extras", built concept by concept (main_window_menu.cpp), and
    // the choices of earlier runs taken up.
    void buildExtras();
    void addPracticeEntries();
    void addViewEntries();
    void addToolEntries();
    void restoreSettings();
    void buildPane();
    // Puts a new task on screen, in the mode the window is in; figure: the
    // one the generator built for it, where it built one.
    void showTask(const TaskRecipe& recipe, std::unique_ptr<TTriangle> figure = {});
    void beginPractice();
    // Draws the kept task again: after a hint, a zoom, a resize in practice mode.
    void redraw();
    void enterInField();
    void storeStatistics();
    // A failed write of the settings: the first one's reason is kept and shown.
    void noteStoreProblem(const QString& why);
    // The pane's lines beneath the task number.
    void showNotes();
    void zoomBy(int steps);
    void toggleFullScreen();
    // What redraw draws, onto any surface of the area's size.
    void drawCurrent(DrawingSurface& surface, std::string& solution) const;
    void updatePictureCommands();
    // Whether there is a figure for "Bild speichern": the task's, or Entdecken's.
    bool pictureShown() const;
    // What the pictures are drawn from: the figure on the area, as it stands.
    FigureDrawing currentDrawing() const;

    RasterSurface surface_;
    std::string separator_;
    DrawingArea* area_;
    QHBoxLayout* row_; // the area, and the pane beside it
    PracticePane* pane_ = nullptr;
    SheetDialog* sheetDialog_ = nullptr; // made when first asked for
    ExploreWidget* explore_ = nullptr;   // made when first switched on
    std::unique_ptr<const Task> task_;   // the last task shown
    std::optional<TaskRecipe> recipe_;
    bool shown_ = false;
    bool refitOnResize_ = false; // a task from the command line, until the window settles
    // Where the chosen types offered no task at the chosen level: the level
    // the task was drawn at instead (0: the chosen one), and what was changed.
    int drawnStufe_ = 0;
    QString choiceChange_;
    QString storeProblem_;
    // The task practised, and the one practice mode was switched off in with
    // its tries and hints: switched on again for the same task, it goes on
    // from there.
    PracticeSession session_;
    PracticeView view_;
    std::uint64_t storedRevision_ = 0;
    Qt::WindowStates beforeFullScreen_ = Qt::WindowMaximized;
    ProgramRandom ownRandom_{0};
    RandomSource* random_ = &ownRandom_;
    bool activated_ = false;
};

// The main window, created at program start and kept until it ends.
extern TForm1* Form1;

} // namespace strahlen
