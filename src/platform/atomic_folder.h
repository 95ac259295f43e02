#pragma once

#include "atomic_file.h"

#include <string>
#include <vector>

namespace strahlen {

// A new folder of files that ends up complete or not at all. The files go into
// a temporary folder beside the target, ".strahlen-PID-XXXXXX" (what a killed
// process left there is removed first), each written as an AtomicFile (checked
// writes, synced); commit syncs the folder and renames it to the target, which
// must not exist: an existing folder or file of that name is refused before
// anything is written, and a name that appears meanwhile is refused at the
// rename, never replaced. Until commit succeeds nothing of the target exists,
// and whatever fails removes the temporary folder with its files.
class AtomicFolder {
public:
    explicit AtomicFolder(const std::string& target); // FileError
    ~AtomicFolder();
    AtomicFolder(const AtomicFolder&) = delete;
    AtomicFolder& operator=(const AtomicFolder&) = delete;

    // Writes one file into the folder; name is a plain file name.
    void add(const std::string& name, const char* data, std::size_t size); // FileError
    void commit();                                                         // FileError

    const std::string& target() const { return target_; }

private:
    void discard();

    std::string target_;
    std::string temporary_;
    std::vector<std::string> files_;
    bool committed_ = false;
};

} // namespace strahlen
