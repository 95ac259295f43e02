#pragma once

#include "platform/drawing_surface.h"

#include <QFont>
#include <QFontMetrics>

namespace strahlen {

// Measures texts as the raster surface draws them: the advance width and the
// line height (ascent plus descent) of the font.
class QtTextMetric final : public TextMetric {
public:
    explicit QtTextMetric(const QFont& font) : metrics_(font) {}
    int width(const std::string& text) const override;
    int height(const std::string& text) const override;
    int ascent() const { return metrics_.ascent(); }

private:
    QFontMetrics metrics_;
};

} // namespace strahlen
