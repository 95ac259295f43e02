#include "decimal_separator.h"

#include "utf8.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <langinfo.h>
#include <locale.h>

namespace strahlen {

std::string systemDecimalSeparator() {
    // A locale object of its own leaves the process's C locale untouched.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr))
        return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    const std::string text = radix != nullptr ? radix : "";
    freelocale(loc);
    const std::size_t n = utf8CharacterLength(text);
    return n == 0 ? std::string(".") : text.substr(0, n);
}

namespace {

struct Range {
    char32_t lo, hi;
};

// Sorted, disjoint; from Python's Unicode database by scripts/punctuation-table.py.
constexpr Range kPunctuationAndSymbols[] = {
#include "punctuation_table.inc"
};

bool isPunctuationOrSymbol(char32_t c) {
    const auto* end = std::end(kPunctuationAndSymbols);
    const auto* r = std::upper_bound(std::begin(kPunctuationAndSymbols), end, c,
                                     [](char32_t v, const Range& range) { return v < range.lo; });
    return r != std::begin(kPunctuationAndSymbols) && c <= std::prev(r)->hi;
}

// What c is, for the message, where it is no punctuation mark or symbol and
// the kind is a usual one; nullptr for the rest.
const char* kindOf(char32_t c) {
    if (c >= '0' && c <= '9')
        return "eine Ziffer";
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return "ein Buchstabe";
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return "ein Steuerzeichen";
    if (c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
        c == 0x205F || c == 0x3000)
        return "ein Leerzeichen";
    return nullptr;
}

} // namespace

std::string separatorProblem(std::string_view text) {
    const std::string shown = "„" + shortened(text) + "“";
    if (!isOneUtf8Character(text))
        return shown + " ist nicht genau ein Zeichen (in UTF-8)";
    if (text == ";")
        return shown + " trennt die Antworten der Lösungszeile";
    if (text == "=")
        return shown + " steht in der Lösungszeile zwischen Buchstabe und Zahl";
    if (text == "/")
        return shown + " schreibt Brüche wie 65/3";
    if (text == "+" || text == "-" || text == "−")
        return shown + " ist ein Vorzeichen";
    const char32_t c = codePoint(text);
    if (isPunctuationOrSymbol(c))
        return "";
    std::string what;
    if (const char* kind = kindOf(c)) {
        what = std::string("ist ") + kind;
    } else {
        char number[16]; // the code point, for a character that may not show
        std::snprintf(number, sizeof number, "(U+%04X)", static_cast<unsigned>(c));
        what = std::string(number) + " ist kein Satz- oder Sonderzeichen";
    }
    return shown + " " + what +
           "; ein Dezimaltrennzeichen ist ein Satz- oder Sonderzeichen wie „,“ oder „.“";
}

} // namespace strahlen
