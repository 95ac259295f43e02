#pragma once

// The window's pictures of its figure: "Bild speichern…" and "Bild kopieren".
// Each is drawn again, as the window draws it, from what is on the drawing
// area: at the area's size (PNG from the raster surface, pixel for pixel),
// three times as large for print, or as SVG with its texts as texts.

#include "platform/drawing_surface.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace strahlen {

enum class PictureKind { Png, PngTriple, Svg };

// What a picture is drawn from: the drawing area's size and scale (percent),
// the SVG's title, and the window's drawing onto a surface of that size.
struct FigureDrawing {
    QSize size;
    int scale = 100;
    std::string title;
    std::function<void(DrawingSurface&)> draw;
};

// The image of the PNG picture at the area's size.
QImage figureImage(const FigureDrawing& drawing);
QByteArray figurePicture(const FigureDrawing& drawing, PictureKind kind);
// Writes a picture's bytes to a file, whole or not at all; a German message if not.
void writePicture(const std::string& path, const QByteArray& bytes);
// Puts the PNG's pixels and the SVG on the clipboard.
void copyFigurePicture(const FigureDrawing& drawing);
// The save dialog: where the picture goes and in which form (an .svg name
// takes SVG whatever the filter said). An empty name cancels.
QString askPictureFileName(QWidget* parent, PictureKind* kind);

} // namespace strahlen
