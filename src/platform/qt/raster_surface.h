#pragma once

#include "platform/drawing_surface.h"
#include "qt_text_metric.h"

#include <QFont>
#include <QImage>

#include <functional>

namespace strahlen {

// The drawing surface of the main window: an image that the window paints in
// its paint event, so the figure survives being covered, and keeps what stays
// inside the window through a resize. Lines and rectangles are set pixel by
// pixel, without antialiasing; what falls outside the image is clipped.
class RasterSurface final : public DrawingSurface {
public:
    // Makes an RGB32 image of the size asked, or a null image where the memory
    // cannot be had.
    using ImageAllocator = std::function<QImage(QSize)>;

    RasterSurface(QSize size, const QFont& font);

    void polyline(std::span<const TPoint> points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override { return metric_.width(text); }
    int textHeight(const std::string& text) override { return metric_.height(text); }

    const QImage& image() const {
        whiten();
        return image_;
    }
    // Whether nothing has been drawn yet: the image is white, though its
    // pixels are written only when it is first drawn on or looked at. Until
    // then a new image costs no memory traffic, and the window's first frame
    // paints white without reading 8 MB.
    bool blank() const { return blank_; }
    // Makes the image size large, down as well as up, keeping the pixels of the
    // part that the old and the new size share; the rest is white. Where the
    // new image cannot be allocated the old one stays, and drawing goes on
    // into it: what falls outside it is not drawn.
    void resize(QSize size);
    // Tests hand in an allocator that fails, as a machine out of memory would.
    void setAllocator(ImageAllocator allocate) { allocate_ = std::move(allocate); }

protected:
    void scaleChanged() override;

private:
    void segment(TPoint from, TPoint to);                   // every pixel but the one of to
    void fill(int x1, int y1, int x2, int y2, QRgb colour); // x1..x2-1 by y1..y2-1, clipped
    void whiten() const;                                    // writes a blank image's white

    static constexpr QRgb kWhite = 0xffffffff;

    ImageAllocator allocate_;
    mutable QImage image_;
    mutable bool blank_ = true;
    QFont baseFont_; // at 100 %
    QFont font_;
    QtTextMetric metric_;
};

} // namespace strahlen
