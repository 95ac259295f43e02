#pragma once

#include "exercise/draw/presentation.h"
#include "exercise/kinds/converse_task.h"
#include "figure/geometry.h"
#include "platform/recording_surface.h"

#include <string>
#include <vector>

namespace strahlen {

// What the drawing of a converse task holds: every call, in order, and the
// box of each label (a length or an unknown's letter) and name.
struct ConverseScene {
    struct Text {
        std::string text;
        PixelRect box;
        int piece = -1; // the labelled length among the task's pieces; -1 for a name
    };
    std::vector<SurfaceOp> calls;
    std::vector<Text> texts;
};

// Draws the task into area, as the figure is drawn: the rays overshooting
// their outer point by a fifth, the points' markers, each length at its
// middle with a number as the figure writes it (the unknown as its letter),
// the inner length on its ray and the outer one on a grey measuring line
// beside the ray, the point names Z, A, A', B, B' beside their points and, in
// `parallel`, the lines g and h a little longer than their pieces, with their
// names. Texts are measured by `measuring` at its scale; the calls go to any
// surface with drawCalls.
ConverseScene drawConverseTask(const ConverseTask& task, const PixelRect& area,
                               DrawingSurface& measuring, const std::string& separator);

// The window's and the page's drawing of a converse task: the drawing area
// (window) cleared, the task's question at the top of area, the task drawn
// into the rest, onto the target's surface. Returns the solution line.
std::string presentConverse(const ConverseTask& task, const PixelRect& area,
                            const WindowSizes& window, const DrawingTarget& target);

} // namespace strahlen
