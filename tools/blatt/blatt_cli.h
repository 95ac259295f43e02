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

// The command that writes what options describe, in their format and to their
// target (left out where it is the format's default, quoted for the shell
// where it needs it): "strahlen-blatt --seed 5 --count 6 --types 0,1
// --both-sides --format moodle --output /tmp/quiz.xml".
std::string writingCommand(const SheetOptions& options);

// Where a sheet's file goes unless told: arbeitsblatt.pdf, quiz.xml, aufgaben.
const char* defaultOutput(SheetFormat format);

// What was written and where: "Arbeitsblatt 5 mit 6 Aufgaben: blatt.pdf",
// "Quiz zu Blatt 5 mit 1 Aufgabe: quiz.xml", "... in 2 Gruppen: ...".
std::string writtenLine(const SheetOptions& options);

} // namespace strahlen
