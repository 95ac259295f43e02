#pragma once

#include "exercise/sheet/sheet_layout.h"

#include <QIODevice>

#include <vector>

namespace strahlen {

// The printable sheet as a PDF (drawSheet on A4 pages): per group its exercise
// pages and its solutions. Throws SheetError where the PDF cannot be made.
void writePdf(QIODevice& device, const SheetChoices& choices,
              const std::vector<std::vector<SheetExercise>>& groups);

} // namespace strahlen
