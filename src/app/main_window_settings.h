#pragma once

// The main window's settings' keys. Nothing is written before the user
// changes one of them or practises.

#include <QString>

namespace strahlen {

inline const QString kUebenKey = QStringLiteral("ueben");
inline const QString kZoomKey = QStringLiteral("zoom");
inline const QString kStufeKey = QStringLiteral("stufe");

} // namespace strahlen
