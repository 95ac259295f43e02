#pragma once

#include <QFont>

namespace strahlen {

// The font of both windows and of every label: "MS Sans Serif" at 11 pixels
// where it is installed, else Liberation Sans, else DejaVu Sans, at the same
// pixel size and without antialiasing.
QFont programFont();

// The font at 100 % grown to a scale in percent.
QFont scaledFont(const QFont& base, int percent);

} // namespace strahlen
