#pragma once

#include "exercise/draw/sheet_figure.h"
#include "exercise/sheet/sheet_layout.h"

#include <QByteArray>

#include <string>

namespace strahlen {

// The picture of a task (drawPicture) as a PNG (through the window's raster
// surface) or as an SVG document whose texts are texts, measured in the
// program's font; each returns the figure as drawn beside it.
QByteArray picturePng(const Solution& task, const std::string& separator,
                      SheetFigure* drawn = nullptr);
std::string pictureSvg(const Solution& task, const std::string& separator, const std::string& title,
                       SheetFigure* drawn = nullptr);
// The picture of a sheet's exercise, a task on the line figure too.
QByteArray picturePng(const SheetExercise& exercise, const std::string& separator);
std::string pictureSvg(const SheetExercise& exercise, const std::string& separator,
                       const std::string& title);

} // namespace strahlen
