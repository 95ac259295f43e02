#pragma once

// What the atomic file and folder writers share about names and folders.
#include "leftovers.h"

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
// Flushes a folder's entries to the disk: 0 or the errno.
int syncFolder(const std::string& folder);

} // namespace strahlen
