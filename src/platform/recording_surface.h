#pragma once

#include "drawing_surface.h"

#include <vector>

namespace strahlen {

// One call on a drawing surface, as the recording surface keeps it.
struct SurfaceOp {
    enum class Kind { Polyline, Rectangle, Text };

    Kind kind = Kind::Polyline;
    std::vector<TPoint> points;         // polyline
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // rectangle; x1, y1 is also a text's position
    std::string text;
    int w = 0, h = 0; // a text's measured box
    Pen pen;          // polyline and rectangle
    int lineWidth = 1;

    friend bool operator==(const SurfaceOp&, const SurfaceOp&) = default;
};

// Measures with a surface, so that what is recorded holds the boxes that the
// surface will draw (at its scale).
class SurfaceTextMetric final : public TextMetric {
public:
    explicit SurfaceTextMetric(DrawingSurface& surface) : surface_(&surface) {}
    int width(const std::string& text) const override { return surface_->textWidth(text); }
    int height(const std::string& text) const override { return surface_->textHeight(text); }

private:
    DrawingSurface* surface_;
};

// Logs every drawing call in order, measuring texts with the given metric,
// grown by the scale.
class RecordingSurface final : public DrawingSurface {
public:
    explicit RecordingSurface(const TextMetric& metric) : metric_(metric) {}

    void polyline(std::span<const TPoint> points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override { return scaled(metric_.width(text)); }
    int textHeight(const std::string& text) override { return scaled(metric_.height(text)); }

    const std::vector<SurfaceOp>& ops() const { return ops_; }
    void clear() { ops_.clear(); }

private:
    const TextMetric& metric_;
    std::vector<SurfaceOp> ops_;
};

} // namespace strahlen
