// strahlen-blatt --format scorm: the package of a sheet's group for the
// learning platform, with a small page standing in for the built one.
#include "blatt_run.h"

#include "exercise/sheet/scorm_package.h"
#include "exercise/sheet/sheet_layout.h"
#include "platform/random_source.h"
#include "support/zip_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace strahlen {
namespace {

// Runs the sheet tool through blatt() with SCORM options and checks its exit status, its messages
// and the bytes of the package it writes. The fixture gives each test its own temporary folder,
// where the subfolder "seite" holds a stub page that is passed as --seite and packages are written
// beside it. Expected task numbers come straight from sheetExercises, so the package is compared
// with the sheet generator and not with the tool's own output. The last test needs no folder or
// run, as it only compares command strings.
class BlattScorm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkdir(QStringLiteral("seite"));
        // The folder must exist first, since ofstream creates none. The unnamed stream closes at
        // the end of the statement, so the page is on disk before a test starts the tool.
        std::ofstream(site() + "/strahlensaetze.html") << "<!DOCTYPE html><body>\n"
                                                       << kAssignmentSlot << "\n</body>\n";
    }
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }
    std::string site() const { return path("seite"); }
    // Binary mode keeps the zip's bytes as they are. A file that cannot be opened reads as an
    // empty string.
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists plain files only, so the subfolder "seite" from SetUp does not count.
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files); }

    QTemporaryDir dir_;
};

// Group g's task numbers of the sheet with seed and count, as the PDF's groups
// hold them.
std::vector<std::string> groupNumbers(std::uint64_t seed, int count, int g) {
    SheetChoices c;
    c.seed = seed;
    c.count = count;
    // The fewest groups that contain index g: g = 3 asks for four and reads groups[3].
    c.groups = g + 1;
    ProgramRandom random(seed);
    const auto groups = sheetExercises(c, random);
    std::vector<std::string> numbers;
    for (const SheetExercise& ex : groups[static_cast<std::size_t>(g)])
        numbers.push_back(ex.number);
    return numbers;
}

TEST_F(BlattScorm, PackageHoldsTheManifestAndThePageWithTheGroupsTasks) {
    // Group 0 runs without --gruppe and so checks that A is the default.
    for (const int g : {0, 1, 3}) {
        const std::string out = path("klasse.zip");
        // Without this, a package left by the previous round could be read in place of a new one.
        QFile::remove(QString::fromStdString(out));
        std::vector<std::string> args = {"--seed", "2026",    "--count", "8",        "--format",
                                         "scorm",  "--seite", site(),    "--output", out};
        // The letter is passed in lower case while the message is expected in upper case: g = 1
        // passes "b" and expects "Gruppe B".
        if (g > 0)
            args.insert(args.end(), {"--gruppe", std::string(1, static_cast<char>('a' + g))});
        const BlattRun r = blatt(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, std::string("SCORM-Paket zu Blatt 2026 mit 8 Aufgaben, Gruppe ") +
                             static_cast<char>('A' + g) + ": " + out + "\n");
        const std::vector<testing::ZipEntry> entries = testing::readZip(read(out));
        // Fatal, because the lines below index both entries.
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].name, "imsmanifest.xml");
        EXPECT_NE(entries[0].data.find("<adlcp:masteryscore>50</adlcp:masteryscore>"),
                  std::string::npos);
        EXPECT_EQ(entries[1].name, "index.html");
        std::string numbers;
        // Builds a quoted list with commas from the second number on. With the brackets in the
        // search below, a missing, extra or reordered task fails.
        for (const std::string& n : groupNumbers(2026, 8, g))
            numbers += (numbers.empty() ? "\"" : ",\"") + n + "\"";
        EXPECT_NE(entries[1].data.find("\"aufgaben\":[" + numbers + "]"), std::string::npos)
            << entries[1].data;
    }
}

TEST_F(BlattScorm, SameChoicesSameBytesAlsoOnStandardOutput) {
    const std::vector<std::string> args = {"--seed",  "7",    "--format",    "scorm",
                                           "--seite", site(), "--bestanden", "80"};
    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"--output", path("a.zip")});
    ASSERT_EQ(blatt(toFile).status, 0);
    std::vector<std::string> toOut = args;
    toOut.insert(toOut.end(), {"--output", "-"});
    const BlattRun r = blatt(toOut);
    ASSERT_EQ(r.status, 0) << r.err;
    // With "-", standard output must hold the archive alone, without the message line that a run
    // to a file prints.
    EXPECT_EQ(r.out, read(path("a.zip")));
    EXPECT_NE(r.out.find("<adlcp:masteryscore>80</adlcp:masteryscore>"), std::string::npos);
    // The file of the page itself does as well as its folder.
    std::vector<std::string> byFile = toOut;
    // Index 5 is the value after --seite and must move along if the list above changes.
    byFile[5] = site() + "/strahlensaetze.html";
    EXPECT_EQ(blatt(byFile).out, r.out);
}

TEST_F(BlattScorm, AMissingOrForeignPageSaysHowToBuildItWithStatusTwo) {
    std::ofstream(path("fremd.html")) << "<html>eine andere Seite</html>";
    const struct {
        std::string site;
        const char* mentions;
    } cases[] = {
        {path("gibt-es-nicht"), "bash scripts/web.sh --no-serve"},
        {path("fremd.html"), "nicht die gebaute Seite"},
    };
    for (const auto& c : cases) {
        const BlattRun r =
            blatt({"--format", "scorm", "--seite", c.site, "--output", path("klasse.zip")});
        EXPECT_EQ(r.status, 2) << c.site;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Neither refused run may leave a package behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("klasse.zip"))));
}

TEST_F(BlattScorm, OptionsThatMakeNoPackageAreRefused) {
    // Each row needs at least two arguments, since the failure text prints args[0] and args[1].
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--gruppe", "B"}, "--gruppe gilt nur für das SCORM-Paket"},
        {{"--format", "moodle", "--bestanden", "60"}, "--bestanden gilt nur"},
        {{"--format", "pdf", "--seite", "x"}, "--seite gilt nur"},
        {{"--format", "scorm", "--gruppe", "E"}, "A, B, C oder D"},
        {{"--format", "scorm", "--gruppe", "AB"}, "A, B, C oder D"},
        {{"--format", "scorm", "--bestanden", "101"}, "--bestanden"},
        {{"--format", "scorm", "--bestanden", "-1"}, "--bestanden"},
        {{"--format", "scorm", "--gruppen", "2"}, "--gruppe A..D"},
        {{"--format", "scorm", "--pro-seite", "2"}, "--pro-seite gilt nur für das PDF"},
        {{"--format", "scorm", "--seite", ""}, "--seite braucht"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--output", path("x.zip")});
        const BlattRun r = blatt(args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
    // Every row named x.zip as its output, so an empty list shows that no refused run created it.
    EXPECT_TRUE(files().isEmpty());
}

TEST(BlattScormCommand, WritingCommandNamesGroupAndMasteryBeyondTheirDefaults) {
    SheetOptions o;
    o.seed = 5;
    o.format = SheetFormat::Scorm;
    o.output = "klasse.zip";
    // Default group and mastery are left out, and "klasse.zip" adds no --output either.
    EXPECT_EQ(writingCommand(o), againCommand(o, false) + " --format scorm");
    o.group = 2;
    o.mastery = 70;
    o.output = "b.zip";
    // Groups count from 0, so 2 is written as C.
    EXPECT_EQ(writingCommand(o),
              againCommand(o, false) + " --format scorm --gruppe C --bestanden 70 --output b.zip");
}

} // namespace
} // namespace strahlen
