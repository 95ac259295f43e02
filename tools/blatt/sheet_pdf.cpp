#include "sheet_pdf.h"

#include "platform/qt/pdf_page_surface.h"
#include "sheet.h"

#include <QPdfWriter>

namespace strahlen {

void writePdf(QIODevice& device, const SheetChoices& choices,
              const std::vector<std::vector<SheetExercise>>& groups) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(96); // a unit of the layout is a window pixel
    writer.setTitle(QString::fromStdString(sheetTitle(choices)));
    writer.setCreator(QStringLiteral("strahlen-blatt"));
    PdfPageSurface pages(writer);
    if (!pages.isActive())
        throw SheetError("Das PDF ließ sich nicht anlegen");
    drawSheet(pages, choices, groups);
    if (!pages.finish())
        throw SheetError("Das PDF ließ sich nicht fertigstellen");
}

} // namespace strahlen
