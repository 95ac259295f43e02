#include "platform/atomic_file.h"
#include "platform/atomic_folder.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace strahlen {
namespace {

using testing::namesIn;
using testing::readFile;
using testing::TempFolder;
using testing::typeOf;
using testing::writeFile;

// Writes content to target through an AtomicFile, in pieces as a PDF writer
// would; the FileError's message, or "" on success.
std::string put(const std::string& target, const std::string& content) {
    try {
        AtomicFile file(target);
        for (std::size_t at = 0; at < content.size(); at += 1000)
            file.write(content.data() + at, std::min<std::size_t>(1000, content.size() - at));
        file.commit();
        return "";
    } catch (const FileError& e) {
        return e.what();
    }
}

struct SpecialCase {
    const char* name;
    // Makes the thing called target in folder; "" or why it cannot be made here.
    std::function<std::string(const TempFolder& folder, const std::string& target)> make;
    const char* mentions;
};

std::string made(int result) {
    return result == 0 ? "" : std::string("cannot be made here: ") + std::strerror(errno);
}

std::string nullDevice(const std::string& path) {
    return made(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)));
}

class RefusedTarget : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(RefusedTarget, IsLeftAsItIsWithAMessage) {
    const SpecialCase& c = GetParam();
    TempFolder folder;
    const std::string target = folder / "blatt.pdf";
    if (const std::string why = c.make(folder, target); !why.empty())
        GTEST_SKIP() << why;
    const mode_t type = typeOf(target);
    const auto names = namesIn(folder.path());

    const std::string message = put(target, "%PDF-1.4 ...");
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    EXPECT_EQ(typeOf(target), type);
    EXPECT_EQ(namesIn(folder.path()), names) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(
    SpecialFiles, RefusedTarget,
    ::testing::Values(
        SpecialCase{
            "Fifo",
            [](const TempFolder&, const std::string& t) { return made(::mkfifo(t.c_str(), 0666)); },
            "benannte Pipe"},
        SpecialCase{"CharacterDevice",
                    [](const TempFolder&, const std::string& t) { return nullDevice(t); }, "Gerät"},
        SpecialCase{"Socket",
                    [](const TempFolder&, const std::string& t) {
                        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                        sockaddr_un address{};
                        address.sun_family = AF_UNIX;
                        std::strncpy(address.sun_path, t.c_str(), sizeof address.sun_path - 1);
                        const int r =
                            ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
                        ::close(s);
                        return made(r);
                    },
                    "Socket"},
        SpecialCase{"LinkToFifo",
                    [](const TempFolder& f, const std::string& t) {
                        ::mkfifo((f / "pipe").c_str(), 0666);
                        return made(::symlink("pipe", t.c_str()));
                    },
                    "benannte Pipe"},
        SpecialCase{"LinkToDevice",
                    [](const TempFolder& f, const std::string& t) {
                        if (std::string why = nullDevice(f / "null"); !why.empty())
                            return why;
                        return made(::symlink((f / "null").c_str(), t.c_str()));
                    },
                    "Gerät"},
        SpecialCase{"DanglingLink",
                    [](const TempFolder&, const std::string& t) {
                        return made(::symlink("nowhere.pdf", t.c_str()));
                    },
                    "Verweis"},
        SpecialCase{
            "Folder",
            [](const TempFolder&, const std::string& t) { return made(::mkdir(t.c_str(), 0755)); },
            "ist ein Ordner"},
        SpecialCase{"WriteProtected",
                    [](const TempFolder&, const std::string& t) {
                        writeFile(t, "ALT");
                        return made(::chmod(t.c_str(), 0444));
                    },
                    "ist schreibgeschützt"},
        SpecialCase{"LinkToWriteProtected",
                    [](const TempFolder& f, const std::string& t) {
                        writeFile(f / "alt.pdf", "ALT");
                        ::chmod((f / "alt.pdf").c_str(), 0444);
                        return made(::symlink("alt.pdf", t.c_str()));
                    },
                    "ist schreibgeschützt"},
        SpecialCase{"LinkToFolder",
                    [](const TempFolder& f, const std::string& t) {
                        ::mkdir((f / "sub").c_str(), 0755);
                        return made(::symlink("sub", t.c_str()));
                    },
                    "ist ein Ordner"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, FollowsALinkToARegularFileWhichKeepsItsMode) {
    TempFolder folder;
    writeFile(folder / "real.pdf", "ALT");
    ::chmod((folder / "real.pdf").c_str(), 0640);
    ASSERT_EQ(::symlink("real.pdf", (folder / "link.pdf").c_str()), 0);

    EXPECT_EQ(put(folder / "link.pdf", "NEU"), "");
    EXPECT_EQ(typeOf(folder / "link.pdf"), S_IFLNK);
    EXPECT_EQ(readFile(folder / "real.pdf"), "NEU");
    struct stat st {};
    ASSERT_EQ(::stat((folder / "real.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"link.pdf", "real.pdf"}));
}

TEST(AtomicFile, NamesAreBytesAndMayUseTheWholeNameLength) {
    TempFolder folder;
    const std::string notUtf8 = "blatt-\xff\xfe.pdf";
    const std::string longest = std::string(251, 'x') + ".pdf"; // 255 bytes, NAME_MAX
    writeFile(folder / longest, "ALT");

    EXPECT_EQ(put(folder / notUtf8, "NEU"), "");
    EXPECT_EQ(put(folder / longest, "NEU"), "");
    EXPECT_EQ(readFile(folder / longest), "NEU");
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{notUtf8, longest}));

    const std::string message = put(folder / ("x" + longest), "NEU");
    EXPECT_NE(message.find("Name ist zu lang"), std::string::npos) << message;
}

TEST(AtomicFile, MissingFolderOrAFileInThePathIsNamed) {
    TempFolder folder;
    writeFile(folder / "file", "");
    const struct {
        std::string target;
        const char* mentions;
    } cases[] = {
        {folder / "nope/a.pdf", "gibt es nicht"},
        {folder / "file/a.pdf", "kein Ordner"},
        {folder / "file/x/a.pdf", "wo ein Ordner sein müsste"},
        {"", "Kein Dateiname"},
    };
    for (const auto& c : cases) {
        const std::string message = put(c.target, "NEU");
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.target << ": " << message;
    }
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"file"});
}

TEST(AtomicFile, UncommittedFileLeavesTheTargetAndNoTemporary) {
    TempFolder folder;
    writeFile(folder / "b.pdf", "ALT");
    {
        AtomicFile file(folder / "b.pdf");
        file.write("NEU", 3);
    }
    EXPECT_EQ(readFile(folder / "b.pdf"), "ALT");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"b.pdf"});
}

// A disk that fills up while the file is written: at every fill level the file
// is either complete or the old one stays, and nothing else is left.
TEST(AtomicFile, FullDiskLeavesTheOldFileAtEveryFillLevel) {
    TempFolder folder;
    const testing::TmpfsMount disk(folder.path(), "64k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const std::string content(24 * 1024, 'P');
    int complete = 0, refused = 0;
    for (std::size_t fill = 0; fill <= 60 * 1024; fill += 4096) {
        for (const std::string& name : namesIn(folder.path()))
            ::unlink((folder / name).c_str());
        writeFile(folder / "b.pdf", "ALT");
        writeFile(folder / "filler", std::string(fill, '\0'));

        const std::string message = put(folder / "b.pdf", content);
        if (message.empty()) {
            ++complete;
            EXPECT_EQ(readFile(folder / "b.pdf"), content) << "filler " << fill;
        } else {
            ++refused;
            EXPECT_NE(message.find("kein Platz mehr"), std::string::npos) << message;
            EXPECT_EQ(readFile(folder / "b.pdf"), "ALT") << "filler " << fill;
        }
        EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"b.pdf", "filler"}))
            << "filler " << fill;
    }
    EXPECT_GT(complete, 0);
    EXPECT_GT(refused, 0);
}

TEST(AtomicFile, ReadOnlyFileSystemIsNamed) {
    TempFolder folder;
    const testing::TmpfsMount disk(folder.path(), "64k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.remountReadOnly());
    const std::string message = put(folder / "b.pdf", "NEU");
    EXPECT_NE(message.find("schreibgeschützt"), std::string::npos) << message;
}

// The file-size limit needs no root: the same guarantee, through EFBIG.
TEST(AtomicFile, FileSizeLimitLeavesTheOldFile) {
    TempFolder folder;
    writeFile(folder / "b.pdf", "ALT");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 10000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string message = put(folder / "b.pdf", std::string(24 * 1024, 'P'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_NE(message.find("zu groß"), std::string::npos) << message;
    EXPECT_EQ(readFile(folder / "b.pdf"), "ALT");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"b.pdf"});
}

// A child that runs what and ends at once, as a SIGKILL would end it: no
// destructor runs. Its PID, which no process has once it is waited for.
pid_t killedChild(const std::function<void()>& what) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            what();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

// A run that was killed while writing leaves its temporaries; the next run
// that writes beside them removes them, and only them: not those of a process
// that still runs, of another user or of another name, and it follows no link.
TEST(AtomicFile, TheNextRunRemovesWhatAKilledRunLeft) {
    TempFolder folder;
    writeFile(folder / "keep.txt", "meins");
    const pid_t killed = killedChild([&] {
        AtomicFile file(folder / "b.pdf");
        file.write("HALB", 4);
        AtomicFolder pictures(folder / "bilder");
        pictures.add("aufgabe-01.svg", "<svg/>", 6);
        ::_exit(0);
    });
    const std::string dead = ".strahlen-" + std::to_string(killed) + "-";
    const auto left = namesIn(folder.path());
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].substr(0, dead.size()), dead);
    EXPECT_EQ(left[0].substr(left[0].size() - 4), ".tmp");
    EXPECT_EQ(left[1].substr(0, dead.size()), dead) << "the folder's name carries the PID";
    EXPECT_EQ(left[1].size(), dead.size() + 6);
    const std::string leftFolder = left[1];

    // What must stay, under names of the same pattern.
    const std::vector<std::string> kept{
        dead + "7.tmp",                                        // a link
        dead + "zZ9aB1",                                       // a folder with a link in it
        ".strahlen-" + std::to_string(::getpid()) + "-3.tmp",  // a process that runs
        ".strahlen-" + std::to_string(::getpid()) + "-Ab12Cd", // its folder
        ".strahlen-AbC123",                                    // no PID
        dead + "x.tmp",                                        // another name
        "keep.txt",
    };
    ASSERT_EQ(::symlink("keep.txt", (folder / kept[0]).c_str()), 0);
    ASSERT_EQ(::mkdir((folder / kept[1]).c_str(), 0700), 0);
    ASSERT_EQ(::symlink((folder / "keep.txt").c_str(), (folder / (kept[1] + "/x")).c_str()), 0);
    writeFile(folder / (kept[1] + "/aufgabe-01.svg"), "<svg/>");
    writeFile(folder / kept[2], "");
    ASSERT_EQ(::mkdir((folder / kept[3]).c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((folder / kept[4]).c_str(), 0700), 0);
    writeFile(folder / kept[5], "");
    std::vector<std::string> expected = kept;
    // Another user's leftover, where this user may give a file away (root).
    const std::string others = dead + "5.tmp";
    writeFile(folder / others, "");
    if (::chown((folder / others).c_str(), ::geteuid() + 1, ::getegid()) == 0)
        expected.push_back(others);
    else
        ::unlink((folder / others).c_str());

    EXPECT_EQ(put(folder / "c.pdf", "NEU"), "");
    expected.push_back("c.pdf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);
    EXPECT_EQ(readFile(folder / "keep.txt"), "meins");
    EXPECT_EQ(namesIn(folder / kept[1]), std::vector<std::string>{"x"})
        << "the user's own file goes, the link stays and so does the folder";
}

} // namespace
} // namespace strahlen
