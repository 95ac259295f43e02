#include "system_locale.h"

#include "platform/decimal_separator.h"

#include <QLocale>

namespace strahlen {

void readDecimalSeparatorFromSystem() {
    const QString point = QLocale::system().decimalPoint();
    DecimalSeparator::set(point.isEmpty() ? std::string(".") : point.toStdString());
}

} // namespace strahlen
