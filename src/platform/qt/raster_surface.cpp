#include "raster_surface.h"

#include "program_font.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace strahlen {

RasterSurface::RasterSurface(QSize size, const QFont& font)
    : allocate_([](QSize s) { return QImage(s, QImage::Format_RGB32); }),
      image_(allocate_(size.expandedTo(QSize(1, 1)))), baseFont_(font), font_(font), metric_(font) {
}

void RasterSurface::whiten() const {
    if (!blank_)
        return;
    blank_ = false;
    if (!image_.isNull())
        image_.fill(kWhite);
}

void RasterSurface::resize(QSize size) {
    size = size.expandedTo(QSize(1, 1));
    if (size == image_.size())
        return;
    QImage resized = allocate_(size);
    if (resized.isNull())
        return; // out of memory: keep drawing into the image there is
    if (blank_) {
        image_ = std::move(resized); // white once it is drawn on
        return;
    }
    resized.fill(kWhite);
    const int width = std::min(image_.width(), resized.width());
    const int height = std::min(image_.height(), resized.height());
    for (int y = 0; y < height; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), width,
                    reinterpret_cast<QRgb*>(resized.scanLine(y)));
    image_ = std::move(resized); // the old image's memory goes back at once
}

void RasterSurface::scaleChanged() {
    font_ = scaledFont(baseFont_, scale());
    metric_ = QtTextMetric(font_);
}

void RasterSurface::segment(TPoint from, TPoint to) {
    // Bresenham; the end pixel is left to the next segment or left unset.
    const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    int x = from.x, y = from.y;
    uchar* const bits = image_.bits(); // detaches once, not per pixel
    const qsizetype stride = image_.bytesPerLine();
    const int width = image_.width(), height = image_.height();
    const QRgb colour = pen().colour;
    const int thick = lineWidth();
    const int before = (thick - 1) / 2; // a wide line is a square pen run along it
    while (x != to.x || y != to.y) {
        if (thick > 1)
            fill(x - before, y - before, x - before + thick, y - before + thick, colour);
        else if (x >= 0 && y >= 0 && x < width && y < height)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void RasterSurface::polyline(std::span<const TPoint> points) {
    whiten();
    for (std::size_t i = 1; i < points.size(); ++i)
        segment(points[i - 1], points[i]);
}

void RasterSurface::fill(int x1, int y1, int x2, int y2, QRgb colour) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image_.width());
    y2 = std::min(y2, image_.height());
    if (x1 >= x2 || y1 >= y2)
        return;
    uchar* const bits = image_.bits(); // detaches once, not per row
    const qsizetype stride = image_.bytesPerLine();
    const auto count = static_cast<std::size_t>(x2 - x1);
    if (colour == kWhite) { // every byte 0xff: memset, the fastest fill there is
        if (x1 == 0 && x2 == image_.width() && stride == image_.width() * 4) {
            std::memset(bits + y1 * stride, 0xff, count * 4 * static_cast<std::size_t>(y2 - y1));
            return;
        }
        for (int y = y1; y < y2; ++y)
            std::memset(bits + y * stride + x1 * 4, 0xff, count * 4);
        return;
    }
    for (int y = y1; y < y2; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + x1, count, colour);
}

void RasterSurface::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    if (x1 <= 0 && y1 <= 0 && x2 >= image_.width() && y2 >= image_.height())
        blank_ = false; // a clearing: this rectangle writes every pixel itself
    else
        whiten();
    const QRgb colour = pen().colour;
    const int t = lineWidth();
    fill(x1, y1, x2, y1 + t, colour);         // top
    fill(x1, y2 - t, x2, y2, colour);         // bottom
    fill(x1, y1 + t, x1 + t, y2 - t, colour); // left
    fill(x2 - t, y1 + t, x2, y2 - t, colour); // right
    fill(x1 + t, y1 + t, x2 - t, y2 - t, kWhite);
}

void RasterSurface::textOut(int x, int y, const std::string& text) {
    if (image_.isNull())
        return; // no memory for even the first image: nothing to draw on
    whiten();
    const QString s = QString::fromStdString(text);
    const int w = metric_.width(text);
    const int h = metric_.height(text);
    fill(x, y, x + w, y + h, kWhite); // the opaque box hides the line beneath
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(QRect(x, y, w, h));
    painter.setFont(font_);
    painter.setPen(QColor(Qt::black));
    painter.drawText(x, y + metric_.ascent(), s);
}

} // namespace strahlen
