#pragma once

#include "platform/svg_surface.h"
#include "qt_text_metric.h"
#include "raster_surface.h"

#include <QByteArray>
#include <QFont>
#include <QImage>

#include <functional>

namespace strahlen {

// The font of an SVG picture as Qt lays it out: its family first, then the
// usual fallbacks, at its pixel size, with its ascent.
SvgFont svgFontOf(const QFont& font);

// The same pixels in the smallest image that holds them: a figure in black
// and white as one bit a pixel, one in greys as one byte a pixel, any other as
// it is. What the clipboard keeps and the PNG files hold.
QImage compactImage(const QImage& image);
// An image as the bytes of a PNG file, of its compact image.
QByteArray pngBytes(const QImage& image);

// What draw puts on a raster surface of its own, of the size given, at the
// scale given in percent.
QImage rasterPicture(QSize size, const QFont& font, int scale,
                     const std::function<void(RasterSurface&)>& draw);

// An SVG surface that measures texts with the given font, as the raster
// surface does.
class QtSvgSurface {
public:
    QtSvgSurface(int width, int height, const QFont& font)
        : metric_(font), surface_(width, height, metric_, svgFontOf(font)) {}
    SvgSurface& surface() { return surface_; }

private:
    QtTextMetric metric_;
    SvgSurface surface_;
};

} // namespace strahlen
