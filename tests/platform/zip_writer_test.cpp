#include "platform/zip_writer.h"

#include "support/zip_read.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace strahlen {
namespace {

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
    const std::vector<testing::ZipEntry> read = testing::readZip(zip.finish());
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
    EXPECT_EQ(testing::at16(zip, 10), 0u) << "00:00";
    EXPECT_EQ(testing::at16(zip, 12), 0x21u) << "1980-01-01";
    EXPECT_EQ(testing::at16(zip, 6), 1u << 11) << "names in UTF-8";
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
