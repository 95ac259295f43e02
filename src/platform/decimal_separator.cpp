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

// The signs that the solution line and the steps already write, and why each
// cannot stand inside a number.
struct Sign {
    const char* text;
    const char* own;   // after the sign itself: "„;“ trennt …"
    const char* alike; // after "„；“ sieht aus wie „;“"
};

constexpr Sign kSigns[] = {
    {";", "trennt die Antworten der Lösungszeile", ", das die Antworten der Lösungszeile trennt"},
    {"=", "steht in der Lösungszeile zwischen Buchstabe und Zahl",
     ", das in der Lösungszeile zwischen Buchstabe und Zahl steht"},
    {"/", "schreibt Brüche wie 65/3", ", das Brüche wie 65/3 schreibt"},
    {":", "ist das Verhältniszeichen der Lösungsschritte (c : 28 = 24 : 36)",
     ", das Verhältniszeichen der Lösungsschritte"},
    {"+", "ist ein Vorzeichen", ", ein Vorzeichen"},
    {"-", "ist ein Vorzeichen", ", ein Vorzeichen"},
    {"(", "klammert in den Lösungsschritten (c : (c + 28) = 24 : 36)",
     ", das in den Lösungsschritten klammert"},
    {")", "klammert in den Lösungsschritten (c : (c + 28) = 24 : 36)",
     ", das in den Lösungsschritten klammert"},
    {"≈", "steht in den Lösungsschritten vor einem gerundeten Ergebnis",
     ", das in den Lösungsschritten vor einem gerundeten Ergebnis steht"},
};

enum SignIndex { kSemicolon, kEquals, kSlash, kColon, kPlus, kMinus, kOpen, kClose, kAbout };

// The signs themselves, and the characters that a reader takes for one of them:
// "7⁄33" reads as a fraction, "7∶33" as a ratio, "7–33" as a difference.
constexpr struct {
    char32_t c;
    SignIndex sign;
    bool itself;
} kSignCharacters[] = {
    {U';', kSemicolon, true},
    {U'=', kEquals, true},
    {U'/', kSlash, true},
    {U':', kColon, true},
    {U'+', kPlus, true},
    {U'-', kMinus, true},
    {U'\u2212', kMinus, true}, // the minus sign that the steps write
    {U'(', kOpen, true},
    {U')', kClose, true},
    {U'\u2248', kAbout, true},
    {U'\u037E', kSemicolon, false}, // Greek question mark
    {U'\uFE54', kSemicolon, false},
    {U'\uFF1B', kSemicolon, false},
    {U'\uA78A', kEquals, false},
    {U'\uFE66', kEquals, false},
    {U'\uFF1D', kEquals, false},
    {U'\u2044', kSlash, false},
    {U'\u2215', kSlash, false},
    {U'\u29F8', kSlash, false},
    {U'\uFF0F', kSlash, false},
    {U'\u2236', kColon, false},
    {U'\uA789', kColon, false},
    {U'\uFE13', kColon, false},
    {U'\uFE55', kColon, false},
    {U'\uFF1A', kColon, false},
    {U'\u02D6', kPlus, false},
    {U'\uFE62', kPlus, false},
    {U'\uFF0B', kPlus, false},
    {U'\u02D7', kMinus, false},
    {U'\u2010', kMinus, false},
    {U'\u2011', kMinus, false},
    {U'\u2012', kMinus, false},
    {U'\u2013', kMinus, false},
    {U'\u2014', kMinus, false},
    {U'\u2015', kMinus, false},
    {U'\uFE58', kMinus, false},
    {U'\uFE63', kMinus, false},
    {U'\uFF0D', kMinus, false},
};

} // namespace

std::string separatorProblem(std::string_view text) {
    const std::string shown = "„" + shortened(text) + "“";
    if (!isOneUtf8Character(text))
        return shown + " ist nicht genau ein Zeichen (in UTF-8)";
    const char32_t c = codePoint(text);
    for (const auto& s : kSignCharacters) {
        if (s.c != c)
            continue;
        const Sign& sign = kSigns[s.sign];
        if (s.itself)
            return shown + " " + sign.own;
        return shown + " sieht aus wie „" + sign.text + "“" + sign.alike;
    }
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
