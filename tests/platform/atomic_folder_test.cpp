#include "platform/atomic_folder.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace strahlen {
namespace {

using testing::namesIn;
using testing::readFile;
using testing::TempFolder;

void add(AtomicFolder& folder, const std::string& name, const std::string& content) {
    folder.add(name, content.data(), content.size());
}

// A folder of pictures comes whole or not at all: what fails on the way,
// however many files were written before, leaves nothing behind.
TEST(AtomicFolder, ComesWholeOrLeavesNothing) {
    const TempFolder parent;
    const std::string target = parent.path() + "/bilder";
    {
        AtomicFolder folder(target);
        add(folder, "a.svg", "<svg/>");
        add(folder, "b.svg", "<svg></svg>");
        EXPECT_EQ(namesIn(target), std::vector<std::string>{}) << "nothing before commit";
        folder.commit();
    }
    EXPECT_EQ(namesIn(parent.path()), std::vector<std::string>{"bilder"});
    EXPECT_EQ(namesIn(target), (std::vector<std::string>{"a.svg", "b.svg"}));
    EXPECT_EQ(readFile(target + "/b.svg"), "<svg></svg>");

    // The third file fails: the two before it go too.
    const std::string second = parent.path() + "/zwei";
    try {
        AtomicFolder folder(second);
        add(folder, "a.svg", "<svg/>");
        add(folder, "b.svg", "<svg/>");
        add(folder, "fehlt/c.svg", "<svg/>");
        ADD_FAILURE() << "a file in a missing subfolder was written";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("„" + second + "/fehlt/c.svg“"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(namesIn(parent.path()), std::vector<std::string>{"bilder"});

    // Left without commit: nothing either.
    {
        AtomicFolder folder(second);
        add(folder, "a.svg", "<svg/>");
    }
    EXPECT_EQ(namesIn(parent.path()), std::vector<std::string>{"bilder"});
}

TEST(AtomicFolder, NeverReplacesAFolderOfThatName) {
    const TempFolder parent;
    const std::string target = parent.path() + "/bilder";
    // There before: refused before anything is written.
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    EXPECT_THROW(AtomicFolder{target}, FileError);
    EXPECT_EQ(namesIn(parent.path()), std::vector<std::string>{"bilder"});
    ASSERT_EQ(::rmdir(target.c_str()), 0);

    // Made meanwhile: the rename is refused, and the written files go.
    AtomicFolder folder(target);
    add(folder, "a.svg", "<svg/>");
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    try {
        folder.commit();
        ADD_FAILURE() << "committed over a new folder";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("inzwischen entstanden"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(namesIn(parent.path()), std::vector<std::string>{"bilder"});
    EXPECT_EQ(namesIn(target), std::vector<std::string>{});
}

// A folder that cannot be made says why, in the words a single file's writer
// uses.
TEST(AtomicFolder, AMissingPlaceIsNamed) {
    const TempFolder parent;
    testing::writeFile(parent / "datei", "x");
    const struct {
        std::string target;
        const char* says;
    } cases[] = {
        {parent / "fehlt/neu", "Den Ordner „"},
        {parent / "datei/x/neu", "steht eine Datei, wo ein Ordner sein müsste"},
        {parent / "datei/neu", "ist kein Ordner"},
    };
    for (const auto& c : cases) {
        try {
            AtomicFolder folder(c.target);
            ADD_FAILURE() << c.target << " was made";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(namesIn(parent.path()), std::vector<std::string>{"datei"});
}

} // namespace
} // namespace strahlen
