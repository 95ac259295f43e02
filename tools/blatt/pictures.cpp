#include "pictures.h"

#include "platform/qt/picture_output.h"
#include "platform/qt/program_font.h"
#include "platform/qt/raster_surface.h"

namespace strahlen {

namespace {

// Looked up once: finding the font asks fontconfig every time.
const QFont& pictureFont() {
    static const QFont font = programFont();
    return font;
}

} // namespace

SheetFigure drawPicture(std::unique_ptr<TTriangle> figure, const Solution& names,
                        const DrawingTarget& target, QSize size) {
    const int w = size.width(), h = size.height();
    const Box fit{w / 10, h / 10, w - 2 * (w / 10), h - 2 * (h / 10)};
    return drawSheetFigure(std::move(figure), names, fit, Box{0, 0, w, h}, target);
}

QByteArray picturePng(std::unique_ptr<TTriangle> figure, const Solution& names,
                      const std::string& separator, SheetFigure* drawn, QSize size) {
    SheetFigure f;
    const QImage image = rasterPicture(size, pictureFont(), 100, [&](RasterSurface& surface) {
        f = drawPicture(std::move(figure), names, {surface, separator}, size);
    });
    if (drawn != nullptr)
        *drawn = std::move(f);
    return pngBytes(image);
}

std::string pictureSvg(std::unique_ptr<TTriangle> figure, const Solution& names,
                       const std::string& separator, const std::string& title, SheetFigure* drawn,
                       QSize size) {
    QtSvgSurface svg(size.width(), size.height(), pictureFont());
    SheetFigure f = drawPicture(std::move(figure), names, {svg.surface(), separator}, size);
    if (drawn != nullptr)
        *drawn = std::move(f);
    return svg.surface().document(title);
}

} // namespace strahlen
