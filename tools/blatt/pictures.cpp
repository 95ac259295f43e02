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

SheetFigure drawPicture(const Solution& task, const DrawingTarget& target, QSize size) {
    return drawSheetFigure(task, PixelRect{0, 0, size.width(), size.height()}, target);
}

QByteArray picturePng(const Solution& task, const std::string& separator, SheetFigure* drawn,
                      QSize size) {
    SheetFigure f;
    const QImage image = rasterPicture(size, pictureFont(), 100, [&](RasterSurface& surface) {
        f = drawPicture(task, {surface, separator}, size);
    });
    if (drawn != nullptr)
        *drawn = std::move(f);
    return pngBytes(image);
}

std::string pictureSvg(const Solution& task, const std::string& separator, const std::string& title,
                       SheetFigure* drawn, QSize size) {
    QtSvgSurface svg(size.width(), size.height(), pictureFont());
    SheetFigure f = drawPicture(task, {svg.surface(), separator}, size);
    if (drawn != nullptr)
        *drawn = std::move(f);
    return svg.surface().document(title);
}

} // namespace strahlen
