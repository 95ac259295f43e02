#pragma once

#include <string>

namespace strahlen {

// A German text for an errno value, for messages to the user: our own words for
// the usual causes, the value's symbolic name for the rare rest.
std::string errorText(int error);

// "what ließ sich nicht schreiben: " and the reason, which is left out where
// error is 0 (the stream could not tell).
std::string notWritten(const std::string& what, int error);

} // namespace strahlen
