#pragma once

#include "page_surface.h"
#include "svg_surface.h"

#include <memory>
#include <string>
#include <vector>

namespace strahlen {

// An A4 page in units of 1/96 inch, as the PDF writer gives it at that
// resolution.
inline constexpr int kA4Width = 794;
inline constexpr int kA4Height = 1123;

// Pages as SVG elements for a web page, each 210 mm by 297 mm whatever the
// screen, so that printing gives A4 pages. Texts stay texts; their widths come
// from the metrics (the page's own fonts), their heights from the font's
// proportions. Every page is an <svg class="blatt-seite"> element of its own.
class SvgPageSurface final : public PageSurface {
public:
    SvgPageSurface(const PageTextMetric& pageMetric, const TextMetric& figureMetric,
                   SvgFont figureFont = {});

    int pageWidth() const override { return kA4Width; }
    int pageHeight() const override { return kA4Height; }
    void newPage() override;
    void setFont(const PageFont& font) override { font_ = font; }
    void setPen(std::uint32_t colour, bool dotted) override;
    void line(int x1, int y1, int x2, int y2) override;
    void frame(const PageRect& box) override;
    void text(int x, int baseline, const std::string& text) override;
    void textIn(const PageRect& box, PageAlign align, bool top, const std::string& text) override;
    int advance(const std::string& text) override { return pageMetric_.advance(text, font_); }
    int lineSpacing() override;
    DrawingSurface& beginFigure(const PageRect& clip) override;
    void endFigure() override;

    // The pages drawn so far, each a complete <svg> element.
    std::vector<std::string> pages() const;

private:
    std::string& page() { return pages_.back(); }
    std::string textElement(int x, int baseline, const std::string& anchor,
                            const std::string& text) const;

    const PageTextMetric& pageMetric_;
    const TextMetric& figureMetric_;
    SvgFont figureFont_;
    PageFont font_;
    std::string colour_ = "#000000";
    bool dotted_ = false;
    std::vector<std::string> pages_;
    PageRect clip_;
    std::unique_ptr<SvgSurface> figure_;
};

} // namespace strahlen
