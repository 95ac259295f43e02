#include "svg_page_surface.h"

#include <cmath>
#include <cstdio>

namespace strahlen {

namespace {

// The proportions of the program's sans-serif family (Liberation Sans): what a
// text rises above its baseline and sinks below it, and the gap of two lines,
// in thousandths of the font size.
constexpr int kAscent = 905, kDescent = 212, kGap = 33;

int ofSize(int size, int thousandths) {
    return static_cast<int>(std::lround(size * thousandths / 1000.0));
}

std::string half(int v) {
    return std::to_string(v) + ".5";
}

} // namespace

SvgPageSurface::SvgPageSurface(const PageTextMetric& pageMetric, const TextMetric& figureMetric,
                               SvgFont figureFont)
    : pageMetric_(pageMetric), figureMetric_(figureMetric), figureFont_(std::move(figureFont)) {}

void SvgPageSurface::newPage() {
    pages_.emplace_back();
}

void SvgPageSurface::setPen(std::uint32_t colour, bool dotted) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
    colour_ = text;
    dotted_ = dotted;
}

int SvgPageSurface::lineSpacing() {
    return ofSize(font_.pixelSize, kAscent) + ofSize(font_.pixelSize, kDescent) +
           ofSize(font_.pixelSize, kGap);
}

void SvgPageSurface::line(int x1, int y1, int x2, int y2) {
    page() += "<line x1=\"" + half(x1) + "\" y1=\"" + half(y1) + "\" x2=\"" + half(x2) +
              "\" y2=\"" + half(y2) + "\" stroke=\"" + colour_ + "\"" +
              (dotted_ ? " stroke-dasharray=\"1 2\"" : "") + "/>\n";
}

void SvgPageSurface::frame(const PageRect& box) {
    page() += "<rect x=\"" + half(box.x) + "\" y=\"" + half(box.y) + "\" width=\"" +
              std::to_string(box.w) + "\" height=\"" + std::to_string(box.h) +
              "\" fill=\"none\" stroke=\"" + colour_ + "\"/>\n";
}

std::string SvgPageSurface::textElement(int x, int baseline, const std::string& anchor,
                                        const std::string& text) const {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(baseline) +
           "\" style=\"font-size: " + std::to_string(font_.pixelSize) + "px" +
           (font_.bold ? "; font-weight: bold" : "") + "\" fill=\"" + colour_ + "\"" + anchor +
           ">" + xmlEscaped(text) + "</text>\n";
}

void SvgPageSurface::text(int x, int baseline, const std::string& text) {
    page() += textElement(x, baseline, "", text);
}

void SvgPageSurface::textIn(const PageRect& box, PageAlign align, bool top,
                            const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        const std::size_t to = text.find('\n', from);
        lines.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos)
            break;
        from = to + 1;
    }
    const int ascent = ofSize(font_.pixelSize, kAscent);
    const int height = ascent + ofSize(font_.pixelSize, kDescent) +
                       static_cast<int>(lines.size() - 1) * lineSpacing();
    int baseline = (top ? box.y : box.y + (box.h - height) / 2) + ascent;
    const bool right = align == PageAlign::Right;
    const int x = right ? box.x + box.w : box.x;
    for (const std::string& line : lines) {
        page() += textElement(x, baseline, right ? " text-anchor=\"end\"" : "", line);
        baseline += lineSpacing();
    }
}

DrawingSurface& SvgPageSurface::beginFigure(const PageRect& clip) {
    clip_ = clip;
    figure_ = std::make_unique<SvgSurface>(kA4Width, kA4Height, figureMetric_, figureFont_);
    return *figure_;
}

void SvgPageSurface::endFigure() {
    // A nested viewport cuts the figure off at its box, in the page's units.
    const std::string x = std::to_string(clip_.x), y = std::to_string(clip_.y),
                      w = std::to_string(clip_.w), h = std::to_string(clip_.h);
    page() += "<svg x=\"" + x + "\" y=\"" + y + "\" width=\"" + w + "\" height=\"" + h +
              "\" viewBox=\"" + x + ' ' + y + ' ' + w + ' ' + h + "\">\n" + figure_->body() +
              "</svg>\n";
    figure_.reset();
}

std::vector<std::string> SvgPageSurface::pages() const {
    const std::string w = std::to_string(kA4Width), h = std::to_string(kA4Height);
    // The figures' rules only inside their own viewports, not on the page's texts.
    SvgSurface rules(kA4Width, kA4Height, figureMetric_, figureFont_);
    const std::string head =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"blatt-seite\" width=\"210mm\" "
        "height=\"297mm\" viewBox=\"0 0 " +
        w + ' ' + h +
        "\">\n<style>\nsvg.blatt-seite > text { font-family: " + xmlEscaped(figureFont_.family) +
        "; white-space: pre; }\n" + rules.styleRules("svg.blatt-seite svg ") +
        "</style>\n<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"white\"/>\n";
    std::vector<std::string> out;
    for (const std::string& p : pages_)
        out.push_back(head + p + "</svg>\n");
    return out;
}

} // namespace strahlen
