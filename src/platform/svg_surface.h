#pragma once

#include "drawing_surface.h"

#include <string>

namespace strahlen {

// The font that an SVG picture names for its texts, with the ascent that puts a
// text's baseline below the top of its box.
struct SvgFont {
    std::string family = "Liberation Sans, DejaVu Sans, Arial, sans-serif";
    int pixelSize = 11;
    int ascent = 10;
};

// A drawing surface that writes an SVG picture of width x height pixels. Texts
// stay texts (<text> elements, selectable and searchable, not outlines), each
// on a white box of the size that metric measures, as on the window. The pixel
// rules become their vector equivalents: lines run through pixel centres, a
// rectangle is a one-unit black frame around a white inside; what lies outside
// the picture is cut off by its edges.
class SvgSurface final : public DrawingSurface {
public:
    SvgSurface(int width, int height, const TextMetric& metric, SvgFont font = {});

    void polyline(std::span<const TPoint> points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override { return scaled(metric_.width(text)); }
    int textHeight(const std::string& text) override { return scaled(metric_.height(text)); }

    // The whole document, with the XML declaration and a title.
    std::string document(const std::string& title = {}) const;
    // The drawing's elements, and the style rules they need, each rule's
    // selector starting with scope (such as "svg.seite ") where the picture
    // is part of a larger document.
    const std::string& body() const { return body_; }
    std::string styleRules(const std::string& scope = {}) const;

private:
    int width_, height_;
    const TextMetric& metric_;
    SvgFont font_;
    std::string stroke() const; // the pen, where it is not the default one
    std::string body_;
};

// text with &, <, > and " written as XML entities.
std::string xmlEscaped(const std::string& text);

} // namespace strahlen
