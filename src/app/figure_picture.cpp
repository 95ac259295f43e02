#include "figure_picture.h"

#include "platform/atomic_file.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/picture_output.h"
#include "platform/qt/program_font.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

namespace strahlen {

QImage figureImage(const FigureDrawing& drawing) {
    return rasterPicture(drawing.size, programFont(), drawing.scale,
                         [&](RasterSurface& raster) { drawing.draw(raster); });
}

QByteArray figurePicture(const FigureDrawing& drawing, PictureKind kind) {
    const QSize size = drawing.size;
    if (kind == PictureKind::Svg) {
        QtSvgSurface svg(size.width(), size.height(), programFont());
        svg.surface().setScale(drawing.scale);
        drawing.draw(svg.surface());
        return QByteArray::fromStdString(svg.surface().document(drawing.title));
    }
    if (kind == PictureKind::Png)
        return pngBytes(figureImage(drawing));
    // For print: the same drawing as vectors, three times the size.
    QImage image(size * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(3, 3);
        QFont font = programFont();
        font.setStyleStrategy(QFont::PreferAntialias);
        PainterSurface surface(painter, font);
        surface.setScale(drawing.scale);
        drawing.draw(surface);
    }
    return pngBytes(image);
}

void writePicture(const std::string& path, const QByteArray& bytes) {
    AtomicFile file(path);
    file.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    file.commit(); // reports a failed write
}

void copyFigurePicture(const FigureDrawing& drawing) {
    auto* data = new QMimeData;
    // The PNG's pixels, in as little memory, without writing and reading a PNG.
    data->setImageData(compactImage(figureImage(drawing)));
    data->setData(QStringLiteral("image/svg+xml"), figurePicture(drawing, PictureKind::Svg));
    QGuiApplication::clipboard()->setMimeData(data);
}

QString askPictureFileName(QWidget* parent, PictureKind* kind) {
    const QString svg = QStringLiteral("SVG-Bild (*.svg)");
    const QString png = QStringLiteral("PNG-Bild in Fenstergröße (*.png)");
    const QString triple = QStringLiteral("PNG-Bild in dreifacher Größe, zum Drucken (*.png)");
    QString filter = png;
    const QString name = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Bild speichern"), QStringLiteral("aufgabe.png"),
        png + QStringLiteral(";;") + triple + QStringLiteral(";;") + svg, &filter);
    *kind = filter == svg      ? PictureKind::Svg
            : filter == triple ? PictureKind::PngTriple
                               : PictureKind::Png;
    if (name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        *kind = PictureKind::Svg;
    return name;
}

} // namespace strahlen
