#pragma once

#include "exercise/sheet/sheet_layout.h"
#include "platform/atomic_file.h"
#include "platform/random_source.h"

#include <iosfwd>
#include <stdexcept>
#include <string>

namespace strahlen {

// What the tool writes: the printable sheet, a quiz for the learning
// platform, or each exercise's figure as a picture in a new folder.
enum class SheetFormat { Pdf, Moodle, Svg, Png };

// The sheet's choices (sheet_layout.h) and where it goes.
struct SheetOptions : SheetChoices {
    SheetFormat format = SheetFormat::Pdf;
    std::string output = "arbeitsblatt.pdf"; // bytes, as given; "-" standard output
};

// A sheet that could not be made; the target is left as it was.
class SheetError : public FileError {
public:
    using FileError::FileError;
};

// Writes what options ask for. The PDF (sheet_pdf.h): per group its exercise
// pages and its solutions. A quiz or a folder of pictures holds group A.
// Every output goes through an AtomicFile or an AtomicFolder: complete or not
// at all, an existing file untouched by any failure, a folder only where none
// is (FileError otherwise). With the output "-" the PDF or the quiz goes to
// out instead, whose failure the caller reports.
void writeSheet(const SheetOptions& options, RandomSource& random, std::ostream* out = nullptr);

} // namespace strahlen
