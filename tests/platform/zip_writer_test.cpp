#include "platform/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace strahlen {
namespace {

std::uint32_t at16(const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]) | static_cast<unsigned char>(s[i + 1]) << 8;
}
std::uint32_t at32(const std::string& s, std::size_t i) {
    return at16(s, i) | at16(s, i + 2) << 16;
}

struct Read {
    std::string name, data;
};

// Reads an archive as an unzipping program does: from the end record to the
// central directory, and from each of its entries to the local header and
// the data; checks that both headers agree and that the data match the CRC.
std::vector<Read> readZip(const std::string& zip) {
    const std::size_t end = zip.size() - 22;
    EXPECT_EQ(at32(zip, end), 0x06054b50u);
    const std::uint32_t count = at16(zip, end + 10);
    std::size_t dir = at32(zip, end + 16);
    EXPECT_EQ(dir + at32(zip, end + 12), end) << "the directory ends where the end record starts";
    std::vector<Read> out;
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

TEST(Crc32, KnownValues) {
    EXPECT_EQ(crc32(""), 0u);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u); // the check value of the standard
    EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    // In pieces as in one.
    EXPECT_EQ(crc32("56789", crc32("1234")), 0xCBF43926u);
}

TEST(ZipWriter, ReadsBackEveryEntryInOrder) {
    ZipWriter zip;
    const std::string binary("\0\x01\xff\x80 zwei\r\n", 10);
    zip.add("imsmanifest.xml", "<manifest/>");
    zip.add("ordner/ü.txt", binary);
    zip.add("leer", "");
    const std::vector<Read> read = readZip(zip.finish());
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "imsmanifest.xml");
    EXPECT_EQ(read[0].data, "<manifest/>");
    EXPECT_EQ(read[1].name, "ordner/ü.txt");
    EXPECT_EQ(read[1].data, binary);
    EXPECT_EQ(read[2].data, "");
}

TEST(ZipWriter, SameEntriesMakeSameBytesDatedTheFormatsFirstDay) {
    const auto make = [] {
        ZipWriter zip;
        zip.add("a.txt", "hi");
        return zip.finish();
    };
    const std::string zip = make();
    EXPECT_EQ(zip, make());
    // Header, name, data; directory entry, name; end record.
    EXPECT_EQ(zip.size(), 30u + 5 + 2 + 46 + 5 + 22);
    EXPECT_EQ(at16(zip, 10), 0u) << "00:00";
    EXPECT_EQ(at16(zip, 12), 0x21u) << "1980-01-01";
    EXPECT_EQ(at16(zip, 6), 1u << 11) << "names in UTF-8";
}

TEST(ZipWriter, RefusesAnEmptyOrRepeatedName) {
    ZipWriter zip;
    zip.add("index.html", "x");
    EXPECT_THROW(zip.add("index.html", "y"), std::invalid_argument);
    EXPECT_THROW(zip.add("", "y"), std::invalid_argument);
    EXPECT_EQ(zip.size(), 1u);
}

} // namespace
} // namespace strahlen
