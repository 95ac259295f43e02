#pragma once

// Exploring a figure by dragging it, before the theorems are used: the centre,
// each ray's end and each line can be moved, the ratios of the first and the
// second theorem are shown live, and one line can be let loose from the
// others and turned. Window and page forward keys and drags here and draw
// what this draws, so both show the same figure, lengths and ratios.

#include "exercise/task/task_generator.h"
#include "figure/line_figure.h"
#include "figure/segments.h"
#include "platform/drawing_surface.h"

#include <optional>
#include <string>
#include <vector>

namespace strahlen {

// What a handle moves: the centre Z, the end of ray `index`, line `index`
// along the rays (and turns it, where it is the loose one), or the loose
// line's point on the second ray.
struct ExploreHandle {
    enum class Kind { Centre, RayEnd, Line, LinePoint };
    Kind kind = Kind::Centre;
    int index = 0;
    std::string name; // the accessible name: "Z verschieben", "Parallele A'B' verschieben"
    Vec at;           // in pixels of the drawing area
};

enum class ExploreKey { Left, Right, Up, Down };

// One ratio of the panel: "ZA' : ZA = 1,50", and whether it equals the first
// ratio of its group, as the model decides (not the two decimals shown).
struct RatioRow {
    std::string text;
    double value = 0;
    bool equal = false;
};
// The ratios of one line against the line nearest to Z on the rays' side:
// one per ray (first theorem), one per gap between two rays (second).
struct RatioGroup {
    std::vector<RatioRow> rows;
    bool parallel = true;
    std::string
        verdict; // "AB und A'B' sind parallel: Die Verhältnisse sind gleich." or "… nicht …"
};

class Explorer {
public:
    // The figure of a task, as its recipe builds it (turned), in task units.
    static Explorer ofTask(const TaskRecipe& recipe);
    // A new figure of two rays and two parallels, for exploring without a task.
    static Explorer newFigure();

    const LineFigure& figure() const { return figure_; }
    // The task it was made from, if any.
    const std::optional<TaskRecipe>& source() const { return source_; }

    // The drawing area in pixels; the figure is fitted into it anew (here only,
    // so that a drag does not rescale what is being dragged).
    void setArea(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    Vec toPixels(Vec units) const;
    Vec toUnits(Vec pixels) const;

    // Tab order: Z, the rays' ends, the lines from Z outwards, the loose line's point.
    std::vector<ExploreHandle> handles() const;

    // A key on handle h, ten times the step with shift: Z moves by a unit,
    // a ray's end turns by 1° (Left, Right) or changes its length by a unit
    // (Up, Down), a line moves along the rays by a unit of the first ray (Up
    // away from Z), the loose line also turns by 1° (Left, Right), and its
    // point moves along the second ray. A move that would fold the figure
    // (a ray past its neighbour, a line through Z or past another, a point
    // outside the area) is refused: false, and nothing changes.
    bool key(int h, ExploreKey key, bool shift);
    // A drag of handle h to a pixel of the area, by the same rules.
    bool drag(int h, Vec pixel);

    // "Parallelität lösen": the outermost line can be turned. Tied again, it
    // becomes parallel to the others through its point on the first ray.
    void setLoose(bool loose);
    bool loose() const { return loose_; }
    int looseLine() const;

    // Point names as the tasks name them: Z; A, B, C on the line nearest to Z
    // on the rays' side, A', A'' beyond; A* beyond the centre.
    std::string pointName(int line, int ray) const;
    bool allParallel() const;
    std::vector<RatioGroup> ratios(const std::string& separator) const;

    // Draws the figure with its lengths (three significant digits, as the
    // tasks write them), the point names and the handles, handle `selected`
    // marked (none for -1), after whitening the area.
    void draw(DrawingSurface& surface, const std::string& separator, int selected = -1) const;

    // "Diese Figur üben": the figure rounded to whole lengths as a task of the
    // type that fits (the source task's type where it still fits), with
    // unknowns that the shown lengths fix. None while the lines are not all
    // parallel: no theorem holds then. Unmoved, the source task itself.
    std::optional<TaskRecipe> practice() const;
    // Whether a key or a drag has changed the figure since it was made.
    bool moved() const { return moved_; }

private:
    // The drawing's parts, in the order they are drawn.
    void drawLines(DrawingSurface& surface, const std::vector<ExploreHandle>& handleList) const;
    // The lengths' boxes, which the names keep clear of.
    std::vector<PixelRect> drawLengths(DrawingSurface& surface, const std::string& separator,
                                       const std::vector<ExploreHandle>& handleList) const;
    void drawNames(DrawingSurface& surface, const std::vector<ExploreHandle>& handleList,
                   const std::vector<PixelRect>& lengths) const;
    void drawHandles(DrawingSurface& surface, const std::vector<ExploreHandle>& handleList,
                     int selected) const;
    bool accept(const LineFigure& f) const;
    bool apply(const LineFigure& f);
    LineFigure moved(const ExploreHandle& h, Vec toUnits) const;
    // The source task's labelled pieces with their texts (a number as the
    // task writes it, with its unit, or an unknown's letter) and lengths,
    // while the figure is unmoved; none otherwise.
    struct TaskLabel {
        Segment piece;
        std::string text;
        double length = 0;
    };
    std::vector<TaskLabel> taskLabels(const std::string& separator) const;

    LineFigure figure_;
    std::optional<TaskRecipe> source_;
    std::vector<int> sides_;       // per line: +1 on the rays' side, -1 beyond Z
    std::vector<int> factorIndex_; // per line of a task's figure: its factor index there
    bool moved_ = false;
    bool loose_ = false;
    int width_ = 0, height_ = 0;
    double scale_ = 1; // pixels per unit
    Vec origin_;       // the pixel of the model's origin
};

// A ratio to two decimals with the separator: "1,50".
std::string ratioText(double value, const std::string& separator);

// A task's number, or "ohne Nummer" where the recipe lies outside the space
// of task numbers (a figure rounded from exploring).
std::string shownTaskNumber(const TaskRecipe& recipe);
bool hasTaskNumber(const TaskRecipe& recipe);

} // namespace strahlen
