#pragma once

#include "exercise/sheet_figure.h"

#include <QByteArray>
#include <QSize>

#include <string>

namespace strahlen {

// A figure on its own, for a quiz or a teacher's own material: drawn as the
// sheet draws it, fitted into the middle eight tenths so that the rays'
// overshoot stays on the picture.
inline constexpr QSize kPictureSize{480, 360};

SheetFigure drawPicture(const Solution& task, const DrawingTarget& target,
                        QSize size = kPictureSize);

// The picture as a PNG (through the window's raster surface) or as an SVG
// document whose texts are texts; each returns the figure as drawn beside it.
QByteArray picturePng(const Solution& task, const std::string& separator,
                      SheetFigure* drawn = nullptr, QSize size = kPictureSize);
std::string pictureSvg(const Solution& task, const std::string& separator, const std::string& title,
                       SheetFigure* drawn = nullptr, QSize size = kPictureSize);

} // namespace strahlen
