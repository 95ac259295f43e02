#include "svg_surface.h"

#include <cstdio>

namespace strahlen {

namespace {

// A pixel coordinate as the centre of its pixel: "12.5".
std::string centre(int v) {
    return std::to_string(v) + ".5";
}

} // namespace

std::string xmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

SvgSurface::SvgSurface(int width, int height, const TextMetric& metric, SvgFont font)
    : width_(width), height_(height), metric_(metric), font_(std::move(font)) {}

std::string SvgSurface::stroke() const {
    if (pen() == Pen{} && lineWidth() == 1)
        return {};
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(pen().colour & 0xFFFFFFu));
    return " style=\"stroke: " + std::string(colour) +
           "; stroke-width: " + std::to_string(lineWidth()) + "\"";
}

void SvgSurface::polyline(std::span<const TPoint> points) {
    if (points.size() < 2)
        return;
    body_ += "<polyline" + stroke() + " points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            body_ += ' ';
        body_ += centre(points[i].x) + ',' + centre(points[i].y);
    }
    body_ += "\"/>\n";
}

void SvgSurface::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    // The frame's stroke runs through the centres of the outermost pixels.
    body_ += "<rect class=\"m\"" + stroke() + " x=\"" + centre(x1) + "\" y=\"" + centre(y1) +
             "\" width=\"" + std::to_string(x2 - x1 - 1) + "\" height=\"" +
             std::to_string(y2 - y1 - 1) + "\"/>\n";
}

void SvgSurface::textOut(int x, int y, const std::string& text) {
    const int w = textWidth(text);
    const int h = textHeight(text);
    body_ += "<rect class=\"t\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
             "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>\n";
    body_ += "<text x=\"" + std::to_string(x) + "\" y=\"" +
             std::to_string(y + scaled(font_.ascent)) + "\">" + xmlEscaped(text) + "</text>\n";
}

std::string SvgSurface::styleRules(const std::string& scope) const {
    return scope + "polyline { fill: none; stroke: black; stroke-width: 1; }\n" + scope +
           "rect.m { fill: white; stroke: black; stroke-width: 1; }\n" + scope +
           "rect.t { fill: white; stroke: none; }\n" + scope +
           "text { font-family: " + xmlEscaped(font_.family) +
           "; font-size: " + std::to_string(scaled(font_.pixelSize)) +
           "px; fill: black; white-space: pre; }\n";
}

std::string SvgSurface::document(const std::string& title) const {
    const std::string w = std::to_string(width_), h = std::to_string(height_);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
    if (!title.empty())
        out += "<title>" + xmlEscaped(title) + "</title>\n";
    out += "<style>\n" + styleRules() + "</style>\n<rect width=\"" + w + "\" height=\"" + h +
           "\" fill=\"white\"/>\n";
    out += body_;
    out += "</svg>\n";
    return out;
}

} // namespace strahlen
