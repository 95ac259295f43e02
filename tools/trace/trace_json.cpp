#include "trace_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace strahlen {

namespace {

std::string point(TPoint p) {
    return std::string("[")
        .append(std::to_string(p.x))
        .append(",")
        .append(std::to_string(p.y))
        .append("]");
}

// Shortest text that reads back as the same double.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::string real(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
#else
// The same text as std::to_chars gives, for a library without it (Emscripten's):
// the fewest significant digits that read back, then the shorter of the fixed
// and the scientific form, the fixed one on a tie.
std::string real(double v) {
    if (v == 0)
        return std::signbit(v) ? "-0" : "0";
    char buf[40];
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
        if (std::strtod(buf, nullptr) == v)
            break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    const std::string text = buf;
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    const auto count = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1)
        scientific += "." + digits.substr(1);
    const int absExponent = exponent < 0 ? -exponent : exponent;
    scientific += std::string("e") + (exponent < 0 ? "-" : "+") + (absExponent < 10 ? "0" : "") +
                  std::to_string(absExponent);

    std::string fixed;
    if (exponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        fixed = digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return (negative ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
}
#endif

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string op(const SurfaceOp& o) {
    std::ostringstream s;
    switch (o.kind) {
    case SurfaceOp::Kind::Rectangle:
        s << "{\"op\":\"rect\",\"x1\":" << o.x1 << ",\"y1\":" << o.y1 << ",\"x2\":" << o.x2
          << ",\"y2\":" << o.y2 << "}";
        break;
    case SurfaceOp::Kind::Polyline:
        s << "{\"op\":\"polyline\",\"points\":[";
        for (std::size_t i = 0; i < o.points.size(); ++i)
            s << (i ? "," : "") << point(o.points[i]);
        s << "]}";
        break;
    case SurfaceOp::Kind::Text:
        s << "{\"op\":\"text\",\"x\":" << o.x1 << ",\"y\":" << o.y1
          << ",\"text\":" << quoted(o.text) << ",\"w\":" << o.w << ",\"h\":" << o.h << "}";
        break;
    }
    return s.str();
}

} // namespace

std::string jsonQuoted(const std::string& s) {
    return quoted(s);
}
std::string jsonReal(double v) {
    return real(v);
}
std::string jsonPoint(TPoint p) {
    return point(p);
}
std::string jsonOp(const SurfaceOp& o) {
    return op(o);
}

} // namespace strahlen
