// The menu "Extras" of the main window: practice mode and its level, the
// zoom and full screen, the statistics, the worksheets and the pictures, and
// what earlier runs left in the settings.
#include "main_window.h"
#include "main_window_settings.h"

#include "exercise/task/levels.h"
#include "kind_menu.h"
#include "manual_window.h"
#include "platform/qt/program_font.h"
#include "sheet_dialog.h"
#include "statistics_dialog.h"
#include "statistics_settings.h"
#include "task_type_dialog.h"

#include <QActionGroup>
#include <QInputDialog>
#include <QSettings>

#include <algorithm>

namespace strahlen {

namespace {

// The same key twice on one command would make it ambiguous, and then it
// triggers nothing.
QList<QKeySequence> distinctKeys(const QList<QKeySequence>& keys) {
    // The order of the list is kept, because the first shortcut of an action is the one its menu
    // entry shows. Empty sequences go too, since a standard key may have no binding on a platform.
    // Where ZoomIn is Ctrl+Plus, the three keys passed for "Größer" come out as two: Ctrl+Plus and
    // Ctrl+Equal.
    QList<QKeySequence> out;
    for (const QKeySequence& k : keys)
        if (!k.isEmpty() && !out.contains(k))
            out << k;
    return out;
}

} // namespace

// The order of the calls is the order of the entries in the menu. The loop over the actions has to
// come last, as it reaches just the entries that exist by then; the levels inside the submenu are
// not among them.
void TForm1::buildExtras() {
    extrasMenu = MainMenu1->addMenu(QStringLiteral("&Extras"));
    addPracticeEntries();
    extrasMenu->addSeparator();
    addViewEntries();
    extrasMenu->addSeparator();
    addToolEntries();
    for (QAction* a : extrasMenu->actions())
        a->setShortcutContext(Qt::WindowShortcut);
}

void TForm1::addPracticeEntries() {
    // Hangs on the menu bar rather than on "Extras", so MainMenu1 must exist before this runs.
    kindMenu = new KindMenu(MainMenu1, [this](const QString& why) { noteStoreProblem(why); });
    practiceAction = extrasMenu->addAction(QStringLiteral("&Üben"));
    practiceAction->setCheckable(true);
    // Ü has its own key on German keyboards.
    practiceAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Udiaeresis));
    exploreAction = extrasMenu->addAction(QStringLiteral("&Entdecken"));
    exploreAction->setCheckable(true);
    // The signal triggered comes from the user's choice and not from setChecked, so code may set
    // the check mark without running the handler again.
    connect(exploreAction, &QAction::triggered, this, [this](bool on) { setExploring(on); });
    openNumberAction = extrasMenu->addAction(QStringLiteral("Aufgabe &Nr. …"));
    openNumberAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // Practice mode's level; each entry says which types it offers, by the
    // sides that the dialog allows.
    levelMenu = extrasMenu->addMenu(QStringLiteral("S&tufe"));
    // An action group is exclusive by default: checking one level unchecks the one before.
    auto* levels = new QActionGroup(levelMenu);
    // A missing key gives the highest level, and text that is no number gives 0, which the range
    // test in the loop turns into the highest level as well.
    const int stored = QSettings().value(kStufeKey, kStufen).toInt();
    for (int n = 1; n <= kStufen; ++n) {
        // Level n sits in slot n - 1, and the array has three slots, so kStufen must not exceed 3.
        levelActions[n - 1] = levelMenu->addAction(QStringLiteral("Stufe %1").arg(n));
        levelActions[n - 1]->setCheckable(true);
        levelActions[n - 1]->setActionGroup(levels);
        levelActions[n - 1]->setChecked(n == (stored >= 1 && stored <= kStufen ? stored : kStufen));
        // Choosing a level stores it and draws no new task here. The lambda copies n, since the
        // loop variable is gone when it runs.
        connect(levelActions[n - 1], &QAction::triggered, this,
                [this, n] { noteStoreProblem(storeSetting(kStufeKey, n)); });
    }
    // The texts are made anew at each opening because they depend on a check box of the type
    // dialog, which may have changed since. The replacement puts the mnemonic before the digit:
    // "Stufe 2" becomes "Stufe &2", so that the key 2 picks it.
    connect(levelMenu, &QMenu::aboutToShow, this, [this] {
        for (int n = 1; n <= kStufen; ++n)
            levelActions[n - 1]->setText(
                QString::fromStdString(stufeText(n, Form2->cb_bs->isChecked()))
                    .replace(QStringLiteral("Stufe %1").arg(n),
                             QStringLiteral("Stufe &%1").arg(n)));
    });
    levelMenu->setEnabled(false); // practice mode only

    // The choice is stored in this handler, so restoreSettings can call setPractising directly
    // without writing the key back.
    connect(practiceAction, &QAction::triggered, this, [this](bool on) {
        noteStoreProblem(storeSetting(kUebenKey, on));
        setPractising(on);
    });
    connect(openNumberAction, &QAction::triggered, this, [this] {
        QInputDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Aufgabe Nr."));
        dialog.setLabelText(QStringLiteral("Aufgabennummer:"));
        // German also where Qt's own translation is not installed.
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
        dialog.setFont(programFont());
        // Blank input counts as cancelling and gives no message. Other text is passed on as typed,
        // and openTaskNumber reports a bad number.
        if (dialog.exec() == QDialog::Accepted && !dialog.textValue().trimmed().isEmpty())
            openTaskNumber(dialog.textValue());
    });
}

void TForm1::addViewEntries() {
    zoomInAction = extrasMenu->addAction(QStringLiteral("&Größer"));
    // Ctrl+Equal lets keyboards with plus on the shifted equals key zoom in without Shift.
    zoomInAction->setShortcuts(
        distinctKeys({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                      QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    zoomOutAction = extrasMenu->addAction(QStringLiteral("&Kleiner"));
    zoomOutAction->setShortcuts(distinctKeys(
        {QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::CTRL | Qt::Key_Minus)}));
    zoomResetAction = extrasMenu->addAction(QStringLiteral("Normal&größe"));
    zoomResetAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    fullScreenAction = extrasMenu->addAction(QStringLiteral("&Vollbild"));
    fullScreenAction->setCheckable(true);
    fullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));

    connect(zoomInAction, &QAction::triggered, this, [this] { zoomBy(1); });
    connect(zoomOutAction, &QAction::triggered, this, [this] { zoomBy(-1); });
    connect(zoomResetAction, &QAction::triggered, this, [this] { setZoom(100); });
    connect(fullScreenAction, &QAction::triggered, this, [this] { toggleFullScreen(); });
}

void TForm1::addToolEntries() {
    statisticsAction = extrasMenu->addAction(QStringLiteral("&Statistik …"));
    sheetAction = extrasMenu->addAction(QStringLiteral("&Arbeitsblatt …"));
    extrasMenu->addSeparator();
    savePictureAction = extrasMenu->addAction(QStringLiteral("&Bild speichern…"));
    copyPictureAction = extrasMenu->addAction(QStringLiteral("Bild k&opieren"));
    copyPictureAction->setShortcut(QKeySequence::Copy);
    extrasMenu->addSeparator();
    manualAction = extrasMenu->addAction(QStringLiteral("&Handbuch"));
    manualAction->setShortcut(QKeySequence(Qt::Key_F1));
    aboutAction = extrasMenu->addAction(QStringLiteral("Übe&r Strahlensätze"));
    connect(manualAction, &QAction::triggered, this, [this] { openManual(this); });
    connect(aboutAction, &QAction::triggered, this, [this] { openAbout(this); });

    // Both picture commands run through guarded, so an error while drawing or writing is reported
    // and does not escape into Qt's event loop.
    connect(savePictureAction, &QAction::triggered, this,
            [this] { guarded(&TForm1::askAndSavePicture); });
    connect(copyPictureAction, &QAction::triggered, this,
            [this] { guarded(&TForm1::copyPicture); });
    // Must follow the creation of both picture actions, which it dereferences. While no task is
    // shown and no explore widget exists, it leaves them disabled.
    updatePictureCommands();
    connect(statisticsAction, &QAction::triggered, this, [this] {
        // The dialog lives on the stack and exec blocks until it closes, so the statistics and the
        // window it refers to outlast it.
        StatisticsDialog dialog(
            session_.statistics(), [this] { resetStatistics(); }, this);
        dialog.setStoreProblem(storeProblem_.isEmpty() ? QString()
                                                       : unstoredCountsText(storeProblem_));
        dialog.exec();
    });

    // The separator is handed over as a function, so the kept dialog can read the current one
    // after a change of locale.
    connect(sheetAction, &QAction::triggered, this, [this] {
        // Kept, with its choices, until the window closes.
        if (sheetDialog_ == nullptr)
            sheetDialog_ = new SheetDialog([this] { return separator_; }, this);
        sheetDialog_->show();
        sheetDialog_->raise();
        sheetDialog_->activateWindow();
    });
}

void TForm1::restoreSettings() {
    // What earlier runs left; reading writes nothing, but for a statistics
    // text that Qt would cut (see storedStatistics).
    QSettings settings;
    // Only a listed step is taken up. A stored 110, or text that reads as 0, leaves the surface at
    // the scale it has.
    const int zoom = settings.value(kZoomKey, 100).toInt();
    if (std::find(std::begin(kZoomSteps), std::end(kZoomSteps), zoom) != std::end(kZoomSteps))
        surface_.setScale(zoom);
    if (hasStoredStatistics(settings))
        session_.statistics().load(storedStatistics(settings));
    // Read after the load, so that the revision kept is that of the counts just taken from the
    // settings.
    storedRevision_ = session_.statistics().revision();
    // Comes last, so that practice mode starts with the scale and the statistics already in place.
    if (settings.value(kUebenKey, false).toBool())
        setPractising(true);
}

} // namespace strahlen
