#pragma once

#include "exercise/explore/explore.h"
#include "platform/qt/raster_surface.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace strahlen {

class ExploreArea;

// The window's "Entdecken": the figure to drag, drawn by the core onto an
// image of the area's size, a focusable handle for each of the core's handles
// (Tab selects one, the arrows move it), the ratio panel, "Parallelität
// lösen", "Neue Figur" and "Diese Figur üben". Every move goes to the core's
// Explorer; the widget only shows what it says.
class ExploreWidget final : public QWidget {
    Q_OBJECT

public:
    explicit ExploreWidget(QWidget* parent = nullptr);
    ~ExploreWidget() override;

    // The figure of the task (or a new one) to explore; numbers with separator.
    void explore(const std::optional<TaskRecipe>& task, const std::string& separator);
    // The window's zoom: text, lines and markers grow with it.
    void setScale(int percent);
    const Explorer& explorer() const { return explorer_; }

    // The handles as widgets, in the core's order (tests focus and press keys on them).
    const std::vector<QWidget*>& handleWidgets() const { return handleWidgets_; }
    QLabel* ratioPanel() const { return ratios_; }
    QCheckBox* looseBox() const { return loose_; }
    QPushButton* newFigureButton() const { return newFigure_; }
    QPushButton* practiseButton() const { return practise_; }
    const RasterSurface& surface() const { return surface_; }

    // A key or a drag on handle h, then everything redrawn.
    void keyOn(int h, ExploreKey key, bool shift);
    void dragTo(int h, QPoint pixel);
    // Draws the figure and updates handles and panel.
    void refresh();

signals:
    // "Diese Figur üben": the rounded figure's task.
    void practiseRequested(const TaskRecipe& recipe);

private:
    void rebuildHandles();
    void placeHandles();
    void showRatios();

    Explorer explorer_ = Explorer::newFigure();
    std::string separator_ = ",";
    RasterSurface surface_;
    ExploreArea* area_;
    std::vector<QWidget*> handleWidgets_;
    int selected_ = -1;
    QLabel* ratios_;
    QCheckBox* loose_;
    QPushButton* newFigure_;
    QPushButton* practise_;
    friend class ExploreArea;
    friend class HandleWidget;
};

} // namespace strahlen
