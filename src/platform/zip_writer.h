#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

// A zip archive in memory, every entry stored as it is (no compression) and
// dated 1 January 1980, 00:00, the earliest time the format holds: the same
// entries in the same order make the same bytes on every machine, in the
// window, the tools and the page alike.
class ZipWriter {
public:
    // Adds a file; name is its path inside the archive, with '/' between
    // folders. Throws std::invalid_argument for an empty name, one twice, or
    // an archive past what a zip without its 64-bit extension holds.
    void add(std::string_view name, std::string_view data);
    // The archive: the entries in the order added, then the central directory.
    std::string finish() const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint32_t size = 0;
        std::uint32_t offset = 0; // of its local header
    };
    std::vector<Entry> entries_;
    std::string body_; // the local headers and the data
};

// The CRC-32 that zip, PNG and gzip use (polynomial 0xEDB88320, reflected).
std::uint32_t crc32(std::string_view data, std::uint32_t crc = 0);

} // namespace strahlen
