#pragma once

#include "sheet.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace strahlen {

// strahlen-blatt: parses the arguments and writes the sheet. Returns the exit
// status: 0, 2 for a bad argument or a target that is refused or cannot be
// written, 1 else, also where out (the help, the line that names the file
// written) fails.
int runBlatt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// againCommand, the command that makes the same sheet again: sheet_layout.h.

} // namespace strahlen
