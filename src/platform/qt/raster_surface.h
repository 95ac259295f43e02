#pragma once

#include "platform/drawing_surface.h"
#include "qt_text_metric.h"

#include <QFont>
#include <QImage>

namespace strahlen {

// The drawing surface of the main window: an image that the window paints in
// its paint event, so the figure survives being covered or resized. Lines and
// rectangles are set pixel by pixel, without antialiasing; what falls outside
// the image is clipped.
class RasterSurface final : public DrawingSurface {
public:
    RasterSurface(QSize size, const QFont& font);

    void polyline(std::span<const TPoint> points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override { return metric_.width(text); }
    int textHeight(const std::string& text) override { return metric_.height(text); }

    const QImage& image() const { return image_; }
    // Grows the image to cover at least size, keeping what is drawn; new parts
    // are white. It never shrinks, so making a window smaller and larger again
    // loses nothing.
    void cover(QSize size);

private:
    void segment(TPoint from, TPoint to);                   // every pixel but the one of to
    void fill(int x1, int y1, int x2, int y2, QRgb colour); // x1..x2-1 by y1..y2-1, clipped

    static constexpr QRgb kBlack = 0xff000000;
    static constexpr QRgb kWhite = 0xffffffff;

    QImage image_;
    QFont font_;
    QtTextMetric metric_;
};

} // namespace strahlen
