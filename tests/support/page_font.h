#pragma once

#include "platform/drawing_surface.h"

#include <array>
#include <cstdint>
#include <string>

namespace strahlen::testing {

// The page's label font as the browser measures it (web/surface.js): 15 CSS
// pixels of Liberation Sans, the characters' advance widths summed and
// rounded up, 17 pixels high (its ascent and descent). Widths in 2048ths of
// the font's size, as the font stores them; the browser's kerning takes a
// pixel off here and there, so this is never narrower than the page's text.
class PageFontMetric final : public TextMetric {
public:
    int width(const std::string& text) const override {
        std::int64_t units = 0;
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80) {
                units += c >= 32 && c < 127 ? kAscii[c - 32] : kDigit;
                ++i;
                continue;
            }
            // A character of two or three bytes: its code point.
            const std::size_t n = c >= 0xe0 ? 3 : 2;
            char32_t point = c & (n == 3 ? 0x0f : 0x1f);
            for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
                point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
            units += wide(point);
            i += n;
        }
        return static_cast<int>((units * 15 + 2047) / 2048);
    }
    int height(const std::string&) const override { return 17; }

private:
    static constexpr int kDigit = 1139;
    static constexpr std::array<int, 95> kAscii = {
        569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,
        569,  569,  1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,
        1196, 1196, 1196, 1139, 2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569,
        1024, 1366, 1139, 1706, 1479, 1593, 1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933,
        1366, 1366, 1251, 569,  569,  569,  961,  1139, 682,  1139, 1139, 1024, 1139, 1139,
        569,  1139, 1139, 455,  455,  1024, 455,  1706, 1139, 1139, 1139, 1139, 682,  1024,
        569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196};

    static int wide(char32_t c) {
        switch (c) {
        case U'Ä':
            return 1366;
        case U'Ö':
            return 1593;
        case U'Ü':
            return 1479;
        case U'ß':
            return 1251;
        case U'·':
            return 569;
        case U'’':
            return 455;
        case U'„':
        case U'“':
            return 682;
        case U'−':
            return 1196;
        default:
            return kDigit; // ä, ö, ü, –, and what else a story holds
        }
    }
};

} // namespace strahlen::testing
