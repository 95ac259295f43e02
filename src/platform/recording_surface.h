#pragma once

#include "drawing_surface.h"

#include <utility>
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

// Logs every drawing call in order. Texts are measured either with a metric,
// grown by the scale, or with the surface that the calls will go to, as that
// surface measures them at its own scale, which the recording takes on: then
// the recorded boxes are the boxes that it will draw.
class RecordingSurface final : public DrawingSurface {
public:
    explicit RecordingSurface(const TextMetric& metric) : metric_(&metric) {}
    explicit RecordingSurface(DrawingSurface& measuring) : measuring_(&measuring) {
        setScale(measuring.scale());
    }

    void polyline(std::span<const TPoint> points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override {
        return measuring_ != nullptr ? measuring_->textWidth(text) : scaled(metric_->width(text));
    }
    int textHeight(const std::string& text) override {
        return measuring_ != nullptr ? measuring_->textHeight(text) : scaled(metric_->height(text));
    }

    const std::vector<SurfaceOp>& ops() const { return ops_; }
    // Hands the calls over, leaving the log empty.
    std::vector<SurfaceOp> take() { return std::exchange(ops_, {}); }
    void clear() { ops_.clear(); }

private:
    const TextMetric* metric_ = nullptr;
    DrawingSurface* measuring_ = nullptr;
    std::vector<SurfaceOp> ops_;
};

} // namespace strahlen
