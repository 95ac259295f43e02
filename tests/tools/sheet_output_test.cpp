#include "blatt_run.h"
#include "support/files.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// How the worksheet tool writes its target: complete or not at all, on a full
// disk, under a file-size limit, after a killed run, on special files, links
// and names that are bytes.

namespace strahlen {
namespace {

// Whether pdfinfo reads the file as a whole PDF. It reads a copy, since a name
// that is not UTF-8 cannot pass through QProcess. Without pdfinfo, the file's
// first and last bytes must at least be a PDF's.
bool readablePdf(const std::string& file) {
    const std::string bytes = testing::readFile(file);
    if (kPdfinfo.isEmpty())
        return bytes.rfind("%PDF-", 0) == 0 && bytes.size() > 8 &&
               bytes.find("%%EOF", bytes.size() - 8) != std::string::npos;
    const testing::TempFolder copy;
    testing::writeFile(copy / "copy.pdf", bytes);
    QProcess p;
    p.start(kPdfinfo, {QString::fromStdString(copy / "copy.pdf")});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The sheet on a disk that fills up: "ALT" in b.pdf and a filler before each
// run. Every fill level ends with a whole new sheet, or with exit status 2, a
// message and the old file as it was; nothing else is left in the folder.
TEST(BlattOutput, FullDiskLeavesTheOldSheetAndExitsTwo) {
    testing::TempFolder folder;
    const testing::TmpfsMount disk(folder.path(), "64k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const std::string target = folder / "b.pdf";
    int complete = 0;
    // 45056 is the level of the report: 16 KB of the sheet fit, the rest not.
    for (std::size_t fill = 45056; fill >= 4096; fill -= 4096) {
        for (const std::string& name : testing::namesIn(folder.path()))
            ::unlink((folder / name).c_str());
        testing::writeFile(folder / "filler", std::string(fill, '\0'));
        testing::writeFile(target, "ALT\n");
        const BlattRun r = blatt({"--seed", "1", "--count", "12", "--output", target});
        if (r.status == 0) {
            ++complete;
            EXPECT_TRUE(readablePdf(target)) << "filler " << fill;
        } else {
            EXPECT_EQ(r.status, 2) << "filler " << fill;
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find("kein Platz mehr auf dem Datenträger"), std::string::npos)
                << r.err;
            EXPECT_EQ(testing::readFile(target), "ALT\n") << "filler " << fill;
        }
        EXPECT_EQ(testing::namesIn(folder.path()), (std::vector<std::string>{"b.pdf", "filler"}));
        if (fill == 45056) {
            EXPECT_NE(r.status, 0) << "the reported case wrote a sheet that does not fit";
        }
    }
    EXPECT_GT(complete, 0) << "no fill level left room for the sheet";
}

// The same through a file-size limit, which needs no root: below the sheet's
// size every limit fails cleanly, at its size the sheet is written.
TEST(BlattOutput, FileSizeLimitLeavesTheOldSheetAndExitsTwo) {
    testing::TempFolder folder;
    const std::string target = folder / "b.pdf";
    const std::vector<std::string> args{"--seed", "1", "--count", "12", "--output", target};
    ASSERT_EQ(blatt(args).status, 0);
    const auto size = static_cast<rlim_t>(testing::readFile(target).size());

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    for (rlim_t limit : {rlim_t{1000}, size / 2, size - 1, size}) {
        testing::writeFile(target, "ALT\n");
        rlimit limited = saved;
        limited.rlim_cur = limit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const BlattRun r = blatt(args);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        if (limit == size) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(readablePdf(target));
        } else {
            EXPECT_EQ(r.status, 2) << "limit " << limit;
            EXPECT_NE(r.err.find("zu groß"), std::string::npos) << r.err;
            EXPECT_EQ(testing::readFile(target), "ALT\n") << "limit " << limit;
        }
        EXPECT_EQ(testing::namesIn(folder.path()), std::vector<std::string>{"b.pdf"});
    }
    std::signal(SIGXFSZ, savedSignal);
}

// A sheet that was killed while it wrote (SIGKILL leaves its temporaries in
// about two runs of three) is tidied by the next run that writes beside it.
TEST(BlattOutput, TheNextSheetRemovesWhatAKilledOneLeft) {
    testing::TempFolder folder;
    std::vector<std::string> written;
    for (const char* format : {"pdf", "svg"}) {
        QProcess ended; // a PID that no process has any more
        ended.start(QStringLiteral("/bin/true"));
        ASSERT_TRUE(ended.waitForStarted(60000));
        const qint64 pid = ended.processId();
        ASSERT_TRUE(ended.waitForFinished(60000));
        const std::string dead = ".strahlen-" + std::to_string(pid) + "-";
        testing::writeFile(folder / (dead + "0.tmp"), "%PDF-1.4 halb");
        ASSERT_EQ(::mkdir((folder / (dead + "Xy12Zw")).c_str(), 0700), 0);
        testing::writeFile(folder / (dead + "Xy12Zw/aufgabe-01.png"), "PNG");
        testing::writeFile(folder / (dead + "Xy12Zw/" + dead + "1.tmp"), "PN");
        const std::string target = folder / (std::string("neu.") + format);
        const BlattRun r = blatt({"--seed", "1", "--format", format, "--output", target});
        ASSERT_EQ(r.status, 0) << r.err;
        written.push_back(std::string("neu.") + format);
        EXPECT_EQ(testing::namesIn(folder.path()), written);
    }
}

TEST(BlattOutput, OnlyRegularFilesAreWritten) {
    testing::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("pipe", (folder / "link-to-pipe").c_str()), 0);
    std::vector<std::pair<std::string, const char*>> targets{
        {folder / "pipe", "benannte Pipe"}, {folder / "link-to-pipe", "benannte Pipe"}};
    // A null device of our own: the system's /dev/null must not be at stake.
    if (::mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets.emplace_back(folder / "null", "Gerät");
    else
        std::cout << "[   NOTE   ] no character device: mknod is not permitted here\n";
    for (const auto& [target, kind] : targets) {
        const mode_t type = testing::typeOf(target);
        const BlattRun r = blatt({"--seed", "1", "--output", target});
        EXPECT_EQ(r.status, 2) << target;
        EXPECT_NE(r.err.find(kind), std::string::npos) << r.err;
        EXPECT_EQ(testing::typeOf(target), type) << target;
    }
    EXPECT_EQ(testing::namesIn(folder.path()).size(), targets.size()) << "a temporary was left";
}

// chmod 444 says "leave it": the sheet is refused with status 2, the file
// stays as it was.
TEST(BlattOutput, AWriteProtectedFileIsRefused) {
    testing::TempFolder folder;
    testing::writeFile(folder / "blatt.pdf", "ALT\n");
    ASSERT_EQ(::chmod((folder / "blatt.pdf").c_str(), 0444), 0);
    const BlattRun r = blatt({"--seed", "1", "--output", folder / "blatt.pdf"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("ist schreibgeschützt"), std::string::npos) << r.err;
    EXPECT_EQ(testing::readFile(folder / "blatt.pdf"), "ALT\n");
    struct stat st {};
    ASSERT_EQ(::stat((folder / "blatt.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(testing::namesIn(folder.path()).size(), 1U) << "a temporary was left";
}

// The names of standard output are standard output, as "-"; other names in
// /dev and /proc stay refused, wherever they lead.
TEST(BlattOutput, StandardOutputsNamesAreTheStandardOutput) {
    const BlattRun dash = blatt({"--seed", "1", "--output", "-"});
    ASSERT_EQ(dash.status, 0) << dash.err;
    for (const char* name : {"/dev/stdout", "/proc/self/fd/1", "/dev/fd/1"}) {
        const BlattRun r = blatt({"--seed", "1", "--output", name});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        // The same sheet; only the PDF's creation date may differ.
        EXPECT_EQ(r.out.rfind("%PDF-", 0), 0U) << name;
        EXPECT_EQ(r.out.size(), dash.out.size()) << name;
    }
    const struct {
        const char* name;
        const char* mentions;
    } refused[] = {{"/dev/stderr", "liegt in /dev"},
                   {"/proc/self/fd/2", "Dateisystem des Kernels"},
                   {"/proc/self/fd/0", "Dateisystem des Kernels"}};
    for (const auto& c : refused) {
        const BlattRun r = blatt({"--seed", "1", "--output", c.name});
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST(BlattOutput, ALinkIsFollowedAndTheSheetKeepsTheTargetsMode) {
    testing::TempFolder folder;
    testing::writeFile(folder / "klasse8a.pdf", "ALT\n");
    ASSERT_EQ(::chmod((folder / "klasse8a.pdf").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("klasse8a.pdf", (folder / "aktuell.pdf").c_str()), 0);
    const BlattRun r = blatt({"--seed", "1", "--output", folder / "aktuell.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testing::typeOf(folder / "aktuell.pdf"), S_IFLNK);
    EXPECT_TRUE(readablePdf(folder / "klasse8a.pdf"));
    struct stat st {};
    ASSERT_EQ(::stat((folder / "klasse8a.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A name is bytes: one that is not UTF-8 is kept as given, and an existing file
// whose name takes all 255 bytes is replaced like any other.
TEST(BlattOutput, NamesAreKeptAsBytesUpToTheLongest) {
    testing::TempFolder folder;
    const std::string notUtf8 = "blatt-\xff\xfe.pdf";
    const std::string longest = std::string(251, 'b') + ".pdf";
    testing::writeFile(folder / longest, "ALT\n");
    for (const std::string& name : {notUtf8, longest}) {
        const BlattRun r = blatt({"--seed", "1", "--output", folder / name});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(name), std::string::npos) << r.out;
        EXPECT_TRUE(readablePdf(folder / name));
    }
    EXPECT_EQ(testing::namesIn(folder.path()), (std::vector<std::string>{longest, notUtf8}));
}

} // namespace
} // namespace strahlen
