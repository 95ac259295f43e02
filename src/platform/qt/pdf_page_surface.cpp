#include "pdf_page_surface.h"

#include "program_font.h"

#include <QPen>
#include <QString>

namespace strahlen {

namespace {

QRect rectOf(const PageRect& r) {
    return {r.x, r.y, r.w, r.h};
}

} // namespace

PdfPageSurface::PdfPageSurface(QPdfWriter& writer) : writer_(writer), painter_(&writer) {
    figure_.emplace(painter_, programFont());
}

void PdfPageSurface::newPage() {
    if (started_)
        writer_.newPage();
    started_ = true;
}

void PdfPageSurface::setFont(const PageFont& font) {
    auto [it, added] = fonts_.try_emplace({font.pixelSize, font.bold});
    if (added) {
        it->second = programFont();
        it->second.setPixelSize(font.pixelSize);
        it->second.setBold(font.bold);
        it->second.setStyleStrategy(QFont::PreferDefault);
    }
    painter_.setFont(it->second);
}

void PdfPageSurface::setPen(std::uint32_t colour, bool dotted) {
    painter_.setPen(QPen(QColor::fromRgba(colour), 1, dotted ? Qt::DotLine : Qt::SolidLine));
}

void PdfPageSurface::line(int x1, int y1, int x2, int y2) {
    painter_.drawLine(x1, y1, x2, y2);
}

void PdfPageSurface::frame(const PageRect& box) {
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(rectOf(box));
}

void PdfPageSurface::text(int x, int baseline, const std::string& text) {
    painter_.drawText(QPoint(x, baseline), QString::fromStdString(text));
}

void PdfPageSurface::textIn(const PageRect& box, PageAlign align, bool top,
                            const std::string& text) {
    const int flags = (align == PageAlign::Right ? Qt::AlignRight : Qt::AlignLeft) |
                      (top ? Qt::AlignTop : Qt::AlignVCenter);
    painter_.drawText(rectOf(box), flags, QString::fromStdString(text));
}

int PdfPageSurface::advance(const std::string& text) {
    return painter_.fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

int PdfPageSurface::lineSpacing() {
    return painter_.fontMetrics().lineSpacing();
}

DrawingSurface& PdfPageSurface::beginFigure(const PageRect& clip) {
    painter_.save();
    painter_.setClipRect(rectOf(clip));
    return *figure_;
}

void PdfPageSurface::endFigure() {
    painter_.restore();
}

} // namespace strahlen
