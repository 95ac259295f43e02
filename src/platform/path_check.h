#pragma once

// What the atomic file and folder writers share about names and folders.
#include <string>

namespace strahlen {

std::string quoted(const std::string& name); // „name“
std::string folderOf(const std::string& path);
[[noreturn]] void cannotWrite(const std::string& target, int error); // FileError
// The folder a new name goes into must exist and be a folder (FileError).
void checkFolderOf(const std::string& target);
// A folder in a file system of the kernel (/proc, /sys) takes no new files,
// whatever its entries look like: FileError, naming target.
void refuseKernelFileSystem(const std::string& target, const std::string& folder);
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
// Flushes a folder's entries to the disk: 0 or the errno.
int syncFolder(const std::string& folder);

} // namespace strahlen
