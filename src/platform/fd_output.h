#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

namespace strahlen {

// Writes all of data to fd, going on after a signal: 0, or the errno of the
// first failure.
int writeAll(int fd, const char* data, std::size_t size);

// A stream buffer on a file descriptor (standard output, say) that checks every
// write. The first failure ends all writing: the stream goes bad and error()
// keeps its errno, so a tool can say why, and tell a reader that closed the pipe
// from a full disk.
class FdOutputBuffer final : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd);
    ~FdOutputBuffer() override;
    FdOutputBuffer(const FdOutputBuffer&) = delete;
    FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool drain();

    int fd_;
    int error_ = 0;
    std::array<char, 64 * 1024> buffer_;
};

// Opens /dev/null, read-only, on each of the descriptors 0, 1 and 2 that is
// closed. A file or an event channel that the program opens later then cannot
// take the number and receive its output, and a write to a closed standard
// output fails with EBADF, which errorText names, instead of going somewhere.
// Call it first in main.
void reserveStandardDescriptors();

} // namespace strahlen
