#pragma once

// The temporary names of the atomic writers, and tidying what a killed
// process left under them.
#include <string>

namespace strahlen {

// Removes what the atomic writers of a process that was killed left in
// folder: files ".strahlen-PID-N.tmp" and folders ".strahlen-PID-XXXXXX" with
// the files in them, where the entry belongs to this user and no process PID
// runs any more. Nothing is followed: a link of such a name stays, and so does
// anything in such a folder but the user's regular files, and with it the
// folder. A PID that runs again (reused) keeps its leftovers until it ends.
// Failures are ignored; the leftovers are only tidied.
void removeLeftovers(const std::string& folder);
// The start of the temporary names: ".strahlen-PID-".
std::string temporaryPrefix();

} // namespace strahlen
