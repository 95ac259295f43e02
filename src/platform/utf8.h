#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace strahlen {

// The length in bytes of the well-formed UTF-8 character that text begins with,
// or 0 where it begins with none: an empty text, a stray continuation byte, a
// truncated or overlong sequence, a surrogate or a value beyond U+10FFFF.
std::size_t utf8CharacterLength(std::string_view text);

// Whether text is exactly one well-formed UTF-8 character.
inline bool isOneUtf8Character(std::string_view text) {
    return !text.empty() && utf8CharacterLength(text) == text.size();
}

// The code point of a well-formed UTF-8 character (utf8CharacterLength > 0).
char32_t codePoint(std::string_view character);

// text as a message may show it: each byte that is not part of a well-formed
// UTF-8 character written \xFF, and each control character (C0, DEL and C1)
// as \x0A or \u0085, so that neither a terminal nor a window gets raw bytes.
std::string printable(std::string_view text);

// printable(text), and where that has more than limit characters, its first
// limit characters and "…": a value echoed in a message stays short.
std::string shortened(std::string_view text, std::size_t limit = 40);

} // namespace strahlen
