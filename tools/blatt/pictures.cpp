#include "pictures.h"

#include "exercise/sheet/sheet_layout.h"

#include "platform/qt/picture_output.h"
#include "platform/qt/program_font.h"
#include "platform/qt/qt_text_metric.h"
#include "platform/qt/raster_surface.h"

namespace strahlen {

namespace {

// Looked up once: finding the font asks fontconfig every time.
const QFont& pictureFont() {
    static const QFont font = programFont();
    return font;
}

} // namespace

QByteArray picturePng(const Solution& task, const std::string& separator, SheetFigure* drawn) {
    SheetFigure f;
    const QImage image = rasterPicture(QSize(kPictureWidth, kPictureHeight), pictureFont(), 100,
                                       [&](RasterSurface& surface) {
                                           f = drawPicture(task, {surface, separator});
                                       });
    if (drawn != nullptr)
        *drawn = std::move(f);
    return pngBytes(image);
}

std::string pictureSvg(const Solution& task, const std::string& separator, const std::string& title,
                       SheetFigure* drawn) {
    const QtTextMetric metric(pictureFont());
    return strahlen::pictureSvg(task, separator, title, metric, svgFontOf(pictureFont()), drawn);
}

QByteArray picturePng(const SheetExercise& ex, const std::string& separator) {
    return pngBytes(rasterPicture(
        QSize(kPictureWidth, kPictureHeight), pictureFont(), 100, [&](RasterSurface& surface) {
            ex.task->drawPicture({surface, separator}, kPictureWidth, kPictureHeight);
        }));
}

std::string pictureSvg(const SheetExercise& ex, const std::string& separator,
                       const std::string& title) {
    const QtTextMetric metric(pictureFont());
    return ex.task->pictureSvg(separator, title, metric, svgFontOf(pictureFont()));
}

} // namespace strahlen
