#pragma once

#include "exercise/solve/solver.h"
#include "figure/ttriangle.h"

namespace strahlen {

// Whether a task needs its theorem: no proportion of its steps has a ratio of
// 1, where a known length stands against itself or its equal and the unknown
// is read off ("a : 51 = 17 : 51"), and no unknown piece of a ray is as long
// as the shown piece between the same parallels on another ray, which a pupil
// reads off the symmetry. Sheets, levels and
// practice keep only such tasks; the default window draws every task.
bool needsTheorem(const Solution& solution);

// The same for a figure, from the solver's plan without solving it.
bool needsTheorem(const TTriangle& figure);

namespace planning {
struct Arrangement;
}
// The same with the figure's arrangement of shown and sought lengths, where
// the caller has it already (planning::arrangementOf(figure)).
bool needsTheorem(const TTriangle& figure, const planning::Arrangement& arrangement);

// Whether the figure has room for its labels: a part beyond the centre is at
// least a fifth of the size of the part before it. Sheets, levels and
// practice keep only such figures, with needsTheorem.
bool roomBeyondCentre(const TTriangle& figure);

} // namespace strahlen
