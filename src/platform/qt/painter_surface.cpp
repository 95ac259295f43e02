#include "painter_surface.h"

#include "program_font.h"

#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace strahlen {

PainterSurface::PainterSurface(QPainter& painter, const QFont& font)
    : painter_(painter), baseFont_(font), font_(font), metrics_(font, painter.device()) {}

void PainterSurface::scaleChanged() {
    font_ = scaledFont(baseFont_, scale());
    metrics_ = QFontMetrics(font_, painter_.device());
}

void PainterSurface::polyline(std::span<const TPoint> points) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (TPoint p : points)
        line << QPointF(p.x + 0.5, p.y + 0.5);
    painter_.setPen(QPen(QColor::fromRgba(pen().colour), lineWidth(), Qt::SolidLine, Qt::FlatCap,
                         Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(line);
}

void PainterSurface::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    // The inside and four frame strips side by side, not white over black: a
    // renderer's antialiasing would leave a grey seam at the inner edge.
    const int w = x2 - x1, h = y2 - y1, t = lineWidth();
    const QColor frame = QColor::fromRgba(pen().colour);
    if (w > 2 * t && h > 2 * t)
        painter_.fillRect(QRect(x1 + t, y1 + t, w - 2 * t, h - 2 * t), Qt::white);
    painter_.fillRect(QRect(x1, y1, w, std::min(t, h)), frame);
    if (h > t)
        painter_.fillRect(QRect(x1, std::max(y2 - t, y1 + t), w, std::min(t, h - t)), frame);
    if (h > 2 * t) {
        painter_.fillRect(QRect(x1, y1 + t, std::min(t, w), h - 2 * t), frame);
        if (w > t)
            painter_.fillRect(
                QRect(std::max(x2 - t, x1 + t), y1 + t, std::min(t, w - t), h - 2 * t), frame);
    }
}

void PainterSurface::textOut(int x, int y, const std::string& text) {
    const QString s = QString::fromStdString(text);
    painter_.fillRect(QRect(x, y, textWidth(text), textHeight(text)), Qt::white);
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(x, y + metrics_.ascent()), s);
}

int PainterSurface::textWidth(const std::string& text) {
    return metrics_.horizontalAdvance(QString::fromStdString(text));
}

int PainterSurface::textHeight(const std::string&) {
    return metrics_.height();
}

} // namespace strahlen
