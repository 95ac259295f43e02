#pragma once

#include "painter_surface.h"
#include "platform/page_surface.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace strahlen {

// Pages at 96 units an inch drawn with Qt's painter on a paint device (a PDF,
// a printer, an image): texts in the program's family, figures through a
// painter surface in the program's font.
class PainterPageSurface : public PageSurface {
public:
    // Starts painting on device, whose page is its width() by height();
    // nextPage turns it to a fresh page. See isActive.
    PainterPageSurface(QPaintDevice& device, std::function<void()> nextPage);
    // Whether the painting could start.
    bool isActive() const { return painter_.isActive(); }

    int pageWidth() const override { return device_.width(); }
    int pageHeight() const override { return device_.height(); }
    void newPage() override;
    void setFont(const PageFont& font) override;
    void setPen(std::uint32_t colour, bool dotted) override;
    void line(int x1, int y1, int x2, int y2) override;
    void frame(const PageRect& box) override;
    void text(int x, int baseline, const std::string& text) override;
    void textIn(const PageRect& box, PageAlign align, bool top, const std::string& text) override;
    int advance(const std::string& text) override;
    int lineSpacing() override;
    DrawingSurface& beginFigure(const PageRect& clip) override;
    void endFigure() override;

    // Ends the painting: false where the PDF could not be finished.
    bool finish() { return painter_.end(); }

private:
    QPaintDevice& device_;
    std::function<void()> nextPage_;
    QPainter painter_;
    std::optional<PainterSurface> figure_;
    bool started_ = false;
    std::map<std::pair<int, bool>, QFont> fonts_; // each new font asks fontconfig again
};

// The pages of a PDF.
class PdfPageSurface final : public PainterPageSurface {
public:
    explicit PdfPageSurface(QPdfWriter& writer)
        : PainterPageSurface(writer, [&writer] { writer.newPage(); }) {}
};

} // namespace strahlen
