#pragma once

#include "exercise/draw/presentation.h"
#include "figure/geometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace strahlen {

// An arrow on a parallel: a chevron of three points, drawn as one polyline.
using Arrow = std::array<TPoint, 3>;

// The pixels that an arrow's strokes cover, a pixel of room around them.
PixelRect arrowBox(const Arrow& arrow);

// Whether the labels may move out of the arrows' way (a sheet) or stay at the
// window's places (practice mode and the page).
enum class ArrowRoom : std::uint8_t { LabelsMove, LabelsStay };

// The arrows that mark the parallels of a scene's figure: on every piece of
// every parallel, m chevrons on the pieces between rays m and m + 1, all of a
// family pointing the same way, beyond the piece's own label. A piece too
// short for them beside its ends' markers goes without. Where the labels stay,
// the arrows keep clear of every label, on either side of the piece's own, or
// the piece goes without. Their size grows with scale (percent).
std::vector<Arrow> parallelArrows(const Scene& scene, int scale, ArrowRoom room);

} // namespace strahlen
