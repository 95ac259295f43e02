#include "program_font.h"

#include <QFontDatabase>

namespace strahlen {

QFont programFont() {
    QString family = QStringLiteral("DejaVu Sans");
    for (const QString& candidate :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
        if (QFontDatabase::hasFamily(candidate)) {
            family = candidate;
            break;
        }
    }
    QFont font(family);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace strahlen
