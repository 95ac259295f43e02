#include "program_font.h"

#include "platform/drawing_surface.h"

#include <QFontDatabase>
#include <QStringList>

namespace strahlen {

namespace {
QString chooseFamily() {
    // The installed families, not hasFamily(): that asks fontconfig for a
    // missing family's aliases first, which costs more than the list.
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")})
        if (installed.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    return QStringLiteral("DejaVu Sans");
}
} // namespace

QFont programFont() {
    // Looked up once: the answer does not change while the program runs.
    static const QString family = chooseFamily();
    QFont font(family);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont scaledFont(const QFont& base, int percent) {
    QFont font = base;
    if (base.pixelSize() > 0)
        font.setPixelSize(scaledLength(base.pixelSize(), percent));
    else
        font.setPointSizeF(base.pointSizeF() * percent / 100.0);
    return font;
}

} // namespace strahlen
