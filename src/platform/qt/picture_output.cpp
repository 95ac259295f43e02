#include "picture_output.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>

namespace strahlen {

SvgFont svgFontOf(const QFont& font) {
    SvgFont svg;
    const QString family = QFontInfo(font).family();
    svg.family = std::string("'").append(family.toStdString()).append("', sans-serif");
    svg.pixelSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    svg.ascent = QFontMetrics(font).ascent();
    return svg;
}

namespace {

// Whether every pixel is pure black or pure white, as the raster surface draws.
bool blackAndWhite(const QImage& image) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xff000000) != 0xff000000 && (line[x] | 0xff000000) != 0xffffffff)
                return false;
    }
    return true;
}

} // namespace

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A figure is black on white: one bit a pixel (or one byte where there are
    // greys) instead of four makes the file small and quick to write.
    if (blackAndWhite(image))
        image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).save(&buffer, "PNG");
    else if (image.allGray())
        image.convertToFormat(QImage::Format_Grayscale8).save(&buffer, "PNG");
    else
        image.save(&buffer, "PNG");
    return bytes;
}

} // namespace strahlen
