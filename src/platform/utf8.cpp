#include "utf8.h"

#include <cstdio>

namespace strahlen {

std::size_t utf8CharacterLength(std::string_view text) {
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    char32_t value;
    char32_t least; // the smallest value this length may carry; below it is overlong
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

char32_t codePoint(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    return value;
}

namespace {

// Each character of text in turn, a byte that begins none as a character of
// its own: its bytes, and whether they are well-formed.
template <typename F> void eachCharacter(std::string_view text, F&& f) {
    while (!text.empty()) {
        const std::size_t n = utf8CharacterLength(text);
        f(text.substr(0, n == 0 ? 1 : n), n != 0);
        text.remove_prefix(n == 0 ? 1 : n);
    }
}

} // namespace

std::string printable(std::string_view text) {
    std::string out;
    eachCharacter(text, [&](std::string_view c, bool wellFormed) {
        const auto first = static_cast<unsigned char>(c[0]);
        char buf[8];
        if (!wellFormed || first < 0x20 || first == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\x%02X", first);
            out += buf;
        } else if (first == 0xC2 && static_cast<unsigned char>(c[1]) < 0xA0) { // C1
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned char>(c[1]));
            out += buf;
        } else {
            out += c;
        }
    });
    return out;
}

std::string shortened(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t characters = 0;
    bool cut = false;
    eachCharacter(text, [&](std::string_view c, bool) {
        cut = cut || characters == limit;
        if (!cut) {
            out += printable(c);
            ++characters;
        }
    });
    return cut ? out + "…" : out;
}

} // namespace strahlen
