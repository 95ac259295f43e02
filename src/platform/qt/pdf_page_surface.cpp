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

PainterPageSurface::PainterPageSurface(QPaintDevice& device, std::function<void()> nextPage)
    : device_(device), nextPage_(std::move(nextPage)), painter_(&device) {
    figure_.emplace(painter_, programFont());
}

void PainterPageSurface::newPage() {
    if (started_)
        nextPage_();
    started_ = true;
}

void PainterPageSurface::setFont(const PageFont& font) {
    auto [it, added] = fonts_.try_emplace({font.pixelSize, font.bold});
    if (added) {
        it->second = programFont();
        it->second.setPixelSize(font.pixelSize);
        it->second.setBold(font.bold);
        it->second.setStyleStrategy(QFont::PreferDefault);
    }
    painter_.setFont(it->second);
}

void PainterPageSurface::setPen(std::uint32_t colour, bool dotted) {
    painter_.setPen(QPen(QColor::fromRgba(colour), 1, dotted ? Qt::DotLine : Qt::SolidLine));
}

void PainterPageSurface::line(int x1, int y1, int x2, int y2) {
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterPageSurface::frame(const PageRect& box) {
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(rectOf(box));
}

void PainterPageSurface::text(int x, int baseline, const std::string& text) {
    painter_.drawText(QPoint(x, baseline), QString::fromStdString(text));
}

void PainterPageSurface::textIn(const PageRect& box, PageAlign align, bool top,
                                const std::string& text) {
    const int flags = (align == PageAlign::Right ? Qt::AlignRight : Qt::AlignLeft) |
                      (top ? Qt::AlignTop : Qt::AlignVCenter);
    painter_.drawText(rectOf(box), flags, QString::fromStdString(text));
}

int PainterPageSurface::advance(const std::string& text) {
    return painter_.fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

int PainterPageSurface::lineSpacing() {
    return painter_.fontMetrics().lineSpacing();
}

DrawingSurface& PainterPageSurface::beginFigure(const PageRect& clip) {
    painter_.save();
    painter_.setClipRect(rectOf(clip));
    return *figure_;
}

void PainterPageSurface::endFigure() {
    painter_.restore();
}

} // namespace strahlen
