#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace strahlen {

// Why a file was not written, in German for the user; the target is as it was.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a file that ends up complete or not at all, and touches nothing that is
// not a regular file.
//
// The name is taken as bytes, so one that is not UTF-8 stays as given. Only a
// regular file or a new name is written: a folder, a device, a pipe or a socket
// is refused before anything is written; a symbolic link is followed to the
// regular file it names, which is replaced and keeps its mode. The data go to a
// temporary file with a short name of its own in the target's folder (so a
// target name of 255 bytes still leaves room), ".strahlen-PID-N.tmp", created
// with O_EXCL; every write is checked, and commit syncs the file to the disk
// and renames it over the target. Until commit succeeds the target stays as it
// was, and whatever fails removes the temporary file. What a killed process
// left in the folder is removed first (removeLeftovers in path_check.h).
//
// A file-size limit raises SIGXFSZ, which ends the process unless it is
// ignored; programs that want the error instead ignore the signal.
class AtomicFile {
public:
    // Checks the target and creates the temporary file. Throws FileError.
    explicit AtomicFile(const std::string& target);
    ~AtomicFile(); // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends data. After the first failure nothing more is written and false is
    // returned; commit then reports that failure.
    bool write(const char* data, std::size_t size);

    // Puts the complete file in the target's place. Throws FileError.
    void commit();

    const std::string& target() const { return target_; }

private:
    [[noreturn]] void fail(int error);
    void discard();

    std::string target_;   // as given, for messages
    std::string resolved_; // where the file goes: the target, with a link followed
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
};

} // namespace strahlen
