#pragma once

// A zip archive read back as an unzipping program reads it, with gtest's
// checks on the way, for the tests of the zip writer and the packages.

#include "platform/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace strahlen::testing {

inline std::uint32_t at16(const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]) | static_cast<unsigned char>(s[i + 1]) << 8;
}
inline std::uint32_t at32(const std::string& s, std::size_t i) {
    return at16(s, i) | at16(s, i + 2) << 16;
}

struct ZipEntry {
    std::string name, data;
};

// Reads an archive as an unzipping program does: from the end record to the
// central directory, and from each of its entries to the local header and
// the data; checks that both headers agree and that the data match the CRC.
inline std::vector<ZipEntry> readZip(const std::string& zip) {
    const std::size_t end = zip.size() - 22;
    EXPECT_EQ(at32(zip, end), 0x06054b50u);
    const std::uint32_t count = at16(zip, end + 10);
    std::size_t dir = at32(zip, end + 16);
    EXPECT_EQ(dir + at32(zip, end + 12), end) << "the directory ends where the end record starts";
    std::vector<ZipEntry> out;
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(at32(zip, dir), 0x02014b50u);
        EXPECT_EQ(at16(zip, dir + 10), 0u) << "stored";
        const std::uint32_t crc = at32(zip, dir + 16), size = at32(zip, dir + 24);
        EXPECT_EQ(at32(zip, dir + 20), size);
        const std::uint32_t nameLength = at16(zip, dir + 28);
        const std::size_t local = at32(zip, dir + 42);
        const std::string name = zip.substr(dir + 46, nameLength);
        EXPECT_EQ(at32(zip, local), 0x04034b50u);
        EXPECT_EQ(at32(zip, local + 14), crc);
        EXPECT_EQ(zip.substr(local + 30, at16(zip, local + 26)), name);
        EXPECT_EQ(at16(zip, dir + 12), at16(zip, local + 10)) << "the same time in both";
        const std::string data = zip.substr(local + 30 + nameLength + at16(zip, local + 28), size);
        EXPECT_EQ(crc32(data), crc) << name;
        out.push_back({name, data});
        dir += 46 + nameLength + at16(zip, dir + 30) + at16(zip, dir + 32);
    }
    return out;
}

} // namespace strahlen::testing
