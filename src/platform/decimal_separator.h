#pragma once

#include <string>
#include <string_view>

namespace strahlen {

// The decimal separator of shown numbers, read through the C library: the first
// character of the numeric decimal point of the locale that the environment
// selects (LC_ALL, else LC_NUMERIC, else LANG). A locale that is set but not
// installed, or a separator that is not UTF-8, gives ".". The window,
// strahlen-blatt and strahlen-trace all read it here, at start, and hand it on
// as a value; the window reads it again when Qt reports a locale change.
std::string systemDecimalSeparator();

// Why text cannot be the decimal separator of shown numbers, in German, or ""
// where it can. A separator is one UTF-8 character, a punctuation mark or a
// symbol (Unicode's general categories P and S, as Unicode 14.0 assigns them:
// no digit, letter, space, control or format character, combining mark or
// unassigned code point), other than the solution line's and the steps' own
// ";", "=", "/" and ":", the signs "+", "-" and "−", and the characters that
// look like one of them (fraction slashes, full-width forms, dashes, "∶").
std::string separatorProblem(std::string_view text);

} // namespace strahlen
