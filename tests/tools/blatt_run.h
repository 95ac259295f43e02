#pragma once

// The worksheet tool as its tests run it, and poppler's tools that read its
// PDFs back.

#include "blatt_cli.h"

#include <QString>

#include <sstream>
#include <string>
#include <vector>

namespace strahlen {

// poppler's tools as CMake found them; an empty path where it did not.
#ifndef STRAHLEN_PDFTOTEXT
#define STRAHLEN_PDFTOTEXT ""
#endif
#ifndef STRAHLEN_PDFINFO
#define STRAHLEN_PDFINFO ""
#endif
#ifndef STRAHLEN_PDFTOPPM
#define STRAHLEN_PDFTOPPM ""
#endif
inline const QString kPdftotext = QStringLiteral(STRAHLEN_PDFTOTEXT);
inline const QString kPdfinfo = QStringLiteral(STRAHLEN_PDFINFO);
inline const QString kPdftoppm = QStringLiteral(STRAHLEN_PDFTOPPM);

struct BlattRun {
    int status;
    std::string out, err;
};

inline BlattRun blatt(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runBlatt(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace strahlen
