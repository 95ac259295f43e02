#include "qt_text_metric.h"

#include <QString>

namespace strahlen {

int QtTextMetric::width(const std::string& text) const {
    return metrics_.horizontalAdvance(QString::fromStdString(text));
}

int QtTextMetric::height(const std::string&) const {
    return metrics_.height();
}

} // namespace strahlen
