#pragma once

#include <string>

namespace strahlen {

// A length as the figure shows it: three significant digits, the fourth deciding
// with halves going up (112.5 -> "113"), trailing zeros dropped, fixed form for
// decimal exponents -3..3 and scientific form ("1E3", "2,5E-5") otherwise, no
// thousands separator. printf's %g is not this: it sends 112.5 to 112.
std::string numberText(long double v, const std::string& separator);

} // namespace strahlen
