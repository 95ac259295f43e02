/*
 * Builds a zip archive in memory as one string. Adding an entry appends its local header and data
 * to the body and keeps a record of name, checksum, size and offset. Finishing turns those records
 * into the central directory and puts it, with the end record, behind the body. Both places must
 * give an entry the same values in the format's fixed field order, since nothing marks where a
 * field begins.
 */
#include "zip_writer.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace strahlen {

namespace {

// Each entry is its index taken through eight steps of the bitwise division, so crc32 can handle a
// byte at a time. Index 128 becomes 1 after seven shifts, and the eighth step makes it 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = crcTable();

// Little-endian fields, as the format writes every number.
void put16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& s, std::uint32_t v) {
    // The low half goes first, so 0x04034b50 comes out as the bytes 50 4B 03 04, which begin with
    // "PK".
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

// 1 January 1980, 00:00 in MS-DOS's fields: day 1 of month 1 of year 0.
constexpr std::uint32_t kDosTime = 0;
constexpr std::uint32_t kDosDate = (1u << 5) | 1u;
constexpr std::uint32_t kVersion = 10; // 1.0: stored entries need nothing later
// This flag declares names to be UTF-8. Their bytes are copied unconverted, so callers must pass
// UTF-8.
constexpr std::uint32_t kUtf8Names = 1u << 11;

constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();

} // namespace

// The inversions at both ends cancel between calls, so crc32(b, crc32(a)) equals the checksum of a
// followed by b.
std::uint32_t crc32(std::string_view data, std::uint32_t crc) {
    crc = ~crc;
    for (const char ch : data)
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void ZipWriter::add(std::string_view name, std::string_view data) {
    if (name.empty())
        throw std::invalid_argument("zip: ein Eintrag ohne Namen");
    for (const Entry& e : entries_)
        if (e.name == name)
            throw std::invalid_argument("zip: " + std::string(name) + " steht schon im Archiv");
    // The 30 is the length of the local header's fixed fields. The checks come before the first
    // write, so a refused entry leaves the archive as it was.
    if (name.size() > 0xffff || data.size() > kLimit || entries_.size() >= 0xffff ||
        body_.size() + 30 + name.size() + data.size() > kLimit)
        throw std::invalid_argument("zip: das Archiv wird zu groß");
    // The offset is the body's length before the header is appended, so this must come before the
    // writes below.
    Entry e{std::string(name), crc32(data), static_cast<std::uint32_t>(data.size()),
            static_cast<std::uint32_t>(body_.size())};
    put32(body_, 0x04034b50);
    put16(body_, kVersion);
    put16(body_, kUtf8Names);
    put16(body_, 0); // stored
    put16(body_, kDosTime);
    put16(body_, kDosDate);
    put32(body_, e.crc);
    put32(body_, e.size); // compressed
    put32(body_, e.size);
    put16(body_, static_cast<std::uint32_t>(e.name.size()));
    put16(body_, 0); // no extra field
    body_ += e.name;
    body_ += data;
    entries_.push_back(std::move(e));
}

std::string ZipWriter::finish() const {
    std::string directory;
    for (const Entry& e : entries_) {
        put32(directory, 0x02014b50);
        put16(directory, kVersion); // made by: MS-DOS, no Unix modes to differ
        put16(directory, kVersion);
        put16(directory, kUtf8Names);
        put16(directory, 0);
        put16(directory, kDosTime);
        put16(directory, kDosDate);
        put32(directory, e.crc);
        put32(directory, e.size);
        put32(directory, e.size);
        put16(directory, static_cast<std::uint32_t>(e.name.size()));
        put16(directory, 0); // extra
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, e.offset);
        directory += e.name;
    }
    // Only here is the directory's size known: 46 bytes and the name for each entry.
    if (body_.size() + directory.size() > kLimit)
        throw std::invalid_argument("zip: das Archiv wird zu groß");
    std::string s = body_ + directory;
    put32(s, 0x06054b50);
    put16(s, 0);
    put16(s, 0);
    put16(s, static_cast<std::uint32_t>(entries_.size()));
    put16(s, static_cast<std::uint32_t>(entries_.size()));
    put32(s, static_cast<std::uint32_t>(directory.size()));
    // The directory starts where the body ends, so the body's length is its offset.
    put32(s, static_cast<std::uint32_t>(body_.size()));
    put16(s, 0); // no comment
    return s;
}

} // namespace strahlen
