#pragma once

#include "platform/decimal_separator.h"
#include "platform/recording_surface.h"

#include <string>
#include <vector>

namespace strahlen::testing {

// The texts written on a recording surface, in order.
inline std::vector<std::string> textsOf(const RecordingSurface& surface) {
    std::vector<std::string> out;
    for (const SurfaceOp& op : surface.ops())
        if (op.kind == SurfaceOp::Kind::Text)
            out.push_back(op.text);
    return out;
}

// Sets the decimal separator for the life of a test and restores it after.
class SeparatorScope {
public:
    explicit SeparatorScope(const std::string& separator) : saved_(DecimalSeparator::current()) {
        DecimalSeparator::set(separator);
    }
    ~SeparatorScope() { DecimalSeparator::set(saved_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    std::string saved_;
};

} // namespace strahlen::testing
