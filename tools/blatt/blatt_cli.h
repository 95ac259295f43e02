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

// The command that makes the same sheet again, as the solution pages print it:
// "strahlen-blatt --seed 5 --count 6 --types 0,1 --both-sides --pro-seite 4".
std::string againCommand(const SheetOptions& options);

} // namespace strahlen
