#include "picture_output.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// The 1-bit image of a picture in pure black and white, as the raster surface
// draws it, with Qt's own table (0 white, 1 black) and its zero bits past the
// end of a line, so that the PNG is the same byte for byte; a null image at
// the first pixel of another colour. One pass, reading each pixel once.
QImage monoImage(const QImage& image) {
    constexpr QRgb kBlack = 0xff000000, kWhite = 0xffffffff;
    constexpr std::uint64_t kAlphas = 0xff000000ff000000; // of two pixels
    const int width = image.width(), height = image.height();
    QImage mono(width, height, QImage::Format_Mono);
    if (mono.isNull())
        return {};
    mono.setColorTable({kWhite, kBlack});
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = mono.scanLine(y);
        QRgb other = 0; // not 0 once a pixel of the line is neither black nor white
        // Eight pixels to a byte, the first in its highest bit.
        const auto byteOf = [&other](const QRgb* pixels, int n) {
            unsigned bits = 0;
            for (int i = 0; i < n; ++i) {
                const QRgb rgb = pixels[i] & 0xffffff; // alpha plays no part, as in Qt's conversion
                bits = bits << 1 | static_cast<unsigned>(rgb == 0);
                other |= (rgb + 1) & 0xfffffe; // 0 for 0x000000 and 0xffffff only
            }
            return static_cast<uchar>(bits << (8 - n));
        };
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            // Most of a figure is white: eight white pixels are told at once.
            std::uint64_t words[4];
            std::memcpy(words, in + x, sizeof words);
            if (((words[0] & words[1] & words[2] & words[3]) | kAlphas) == ~std::uint64_t{0})
                out[x / 8] = 0;
            else
                out[x / 8] = byteOf(in + x, 8);
        }
        if (x < width)
            out[x / 8] = byteOf(in + x, width - x);
        if (other != 0)
            return {};
    }
    return mono;
}

} // namespace

QImage compactImage(const QImage& image) {
    const QImage::Format format = image.format();
    if (format == QImage::Format_Mono || format == QImage::Format_Grayscale8)
        return image;
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)
        if (QImage mono = monoImage(image); !mono.isNull())
            return mono;
    if (image.allGray())
        return image.convertToFormat(QImage::Format_Grayscale8);
    return image;
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    compactImage(image).save(&buffer, "PNG");
    return bytes;
}

QImage rasterPicture(QSize size, const QFont& font, int scale,
                     const std::function<void(RasterSurface&)>& draw) {
    RasterSurface raster(size, font);
    raster.setScale(scale);
    draw(raster);
    return raster.image();
}

} // namespace strahlen
