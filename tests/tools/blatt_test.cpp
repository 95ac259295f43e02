#include "blatt_run.h"
#include "common/cli.h"
#include "sheet.h"
#include "support/draws.h"
#include "support/files.h"
#include "support/locale.h"
#include "support/surface.h"
#include "trace.h"

#include "exercise/answers/answer_check.h"
#include "exercise/draw/presentation.h"
#include "exercise/draw/sheet_figure.h"
#include "exercise/solve/solver.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_number.h"
#include "figure/number_text.h"
#include "platform/decimal_separator.h"
#include "platform/floating_point.h"
#include "platform/recording_surface.h"

#include "platform/qt/headless_gui.h"
#include "platform/qt/program_font.h"
#include "platform/qt/qt_text_metric.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <map>
#include <numeric>
#include <sstream>
#include <sys/resource.h>

namespace strahlen {
namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One string field of every trace line, in order, trimmed.
std::vector<std::string> fieldOf(const QString& lines, const char* field) {
    std::vector<std::string> values;
    const QRegularExpression value(QStringLiteral("\"%1\":\"([^\"]*)\"").arg(field));
    auto it = value.globalMatch(lines);
    while (it.hasNext())
        values.push_back(it.next().captured(1).trimmed().toStdString());
    return values;
}

std::vector<std::string> traceField(const std::vector<std::string>& args, const char* field) {
    std::ostringstream out, err;
    const QtTextMetric metric(programFont());
    EXPECT_EQ(runTrace(args, out, err, metric), 0) << err.str();
    return fieldOf(QString::fromStdString(out.str()), field);
}

// "Aufgabe n: text" lines of the solution pages, in order.
std::vector<std::string> sheetSolutions(const QString& pdf) {
    std::vector<std::string> solutions;
    const QRegularExpression line(QStringLiteral("^\\s*Aufgabe (\\d+):\\s+(.*?)\\s*$"),
                                  QRegularExpression::MultilineOption);
    auto it =
        line.globalMatch(run(kPdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    while (it.hasNext()) {
        const auto m = it.next();
        EXPECT_EQ(m.captured(1).toInt(), static_cast<int>(solutions.size()) + 1);
        solutions.push_back(m.captured(2).toStdString());
    }
    return solutions;
}

int pages(const QString& pdf) {
    const QRegularExpression count(QStringLiteral("Pages:\\s+(\\d+)"));
    return count.match(run(kPdfinfo, {pdf})).captured(1).toInt();
}

// The sheet tests that read the PDF back; they skip where poppler's tools were
// not found when the build was configured.
class Blatt : public ::testing::Test {
protected:
    void SetUp() override {
        if (kPdftotext.isEmpty() || kPdfinfo.isEmpty() || kPdftoppm.isEmpty())
            GTEST_SKIP() << "pdftotext, pdfinfo or pdftoppm (poppler-utils) was not found "
                            "when the build was configured";
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir_;
};

TEST_F(Blatt, SolutionPageHoldsTheSolutionsThatTheTraceToolGivesForTheSameSeed) {
    const std::string pdf = path("blatt.pdf").toStdString();
    for (const std::vector<std::string>& selection :
         {std::vector<std::string>{"--types", "0,1,2,3,4", "--both-sides"},
          std::vector<std::string>{"--types", "3", "--one-side"}}) {
        std::vector<std::string> args{"--seed", "42", "--count", "8", "--output", pdf};
        args.insert(args.end(), selection.begin(), selection.end());
        const BlattRun r = blatt(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> traceArgs{"--blatt", "--seed", "42", "--count", "8"};
        traceArgs.insert(traceArgs.end(), selection.begin(), selection.end());
        const auto expected = traceField(traceArgs, "solution");
        ASSERT_EQ(expected.size(), 8u);
        EXPECT_EQ(sheetSolutions(QString::fromStdString(pdf)), expected);
        // Each exercise carries the task number that the trace gives it.
        const QString text = run(kPdftotext, {QString::fromStdString(pdf), QStringLiteral("-")});
        for (const std::string& number : traceField(traceArgs, "task"))
            EXPECT_TRUE(text.contains(QStringLiteral("Nr. %1").arg(QString::fromStdString(number))))
                << number;
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("blatt.pdf")}); // nothing else left behind
}

// The programs themselves under a locale: strahlen-blatt and strahlen-trace read
// the separator through the one reader, so a locale that is set but not
// installed gives "." in both, and de_DE.UTF-8 a comma in both.
TEST_F(Blatt, SheetAndTraceAgreeOnTheSeparatorUnderAnyLocale) {
    const struct {
        const char* locale;
        const char* separator;
    } cases[] = {{"fr_FR.UTF-8", testing::localeInstalled("fr_FR.UTF-8") ? "," : "."},
                 {"de_DE.UTF-8", ","}};
    for (const auto& c : cases) {
        if (!testing::localeInstalled(c.locale) && std::string(c.separator) == ",") {
            std::cout << "[   NOTE   ] " << c.locale << " is not installed: left out\n";
            continue;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
        const QStringList selection{QStringLiteral("--seed"),  QStringLiteral("42"),
                                    QStringLiteral("--count"), QStringLiteral("8"),
                                    QStringLiteral("--types"), QStringLiteral("0,1,2,3,4")};
        QProcess trace;
        trace.setProcessEnvironment(env);
        trace.start(QStringLiteral(STRAHLEN_TRACE_PROGRAM),
                    QStringList{QStringLiteral("--blatt")} + selection);
        ASSERT_TRUE(trace.waitForFinished(60000));
        const auto expected = fieldOf(QString::fromUtf8(trace.readAllStandardOutput()), "solution");
        ASSERT_EQ(expected.size(), 8u) << c.locale;

        QProcess sheet;
        sheet.setProcessEnvironment(env);
        sheet.start(QStringLiteral(STRAHLEN_BLATT_PROGRAM),
                    selection + QStringList{QStringLiteral("--output"), path("a.pdf")});
        ASSERT_TRUE(sheet.waitForFinished(60000));
        ASSERT_EQ(sheet.exitCode(), 0) << sheet.readAllStandardError().toStdString();
        EXPECT_EQ(sheetSolutions(path("a.pdf")), expected) << c.locale;

        const std::string all = std::accumulate(expected.begin(), expected.end(), std::string());
        EXPECT_TRUE(std::any_of(all.begin(), all.end() - 1,
                                [&](const char& d) {
                                    return std::isdigit(static_cast<unsigned char>(d)) &&
                                           (&d)[1] == c.separator[0];
                                }))
            << c.locale << ": no number with " << c.separator << " in " << all;
        EXPECT_EQ(all.find(c.separator[0] == '.' ? ',' : '.'), std::string::npos) << all;
    }
}

TEST_F(Blatt, ExercisesGoTwoFourOrSixToAPageWithTheSolutionsLast) {
    const struct {
        const char* perPage;
        const char* count;
        int pages;
        bool fewer; // six would leave less than four lines to work on
    } cases[] = {{"6", "6", 3, true},  {"6", "7", 3, true},   {"4", "4", 2, false},
                 {"4", "5", 3, false}, {"2", "13", 8, false}, {"6", "120", 33, true}};
    for (const auto& c : cases) {
        const BlattRun r = blatt({"--seed", "5", "--count", c.count, "--pro-seite", c.perPage,
                                  "--nur-ergebnisse", "--output", path("a.pdf").toStdString()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(pages(path("a.pdf")), c.pages) << c.count << " exercises, " << c.perPage;
        EXPECT_EQ(r.out.find("(4 statt 6 Aufgaben je Seite, damit jede mindestens 4 Zeilen zum "
                             "Rechnen hat)") != std::string::npos,
                  c.fewer)
            << r.out;
    }
    const QString text = run(kPdftotext, {path("a.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Strahlensätze – Arbeitsblatt")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lösungen")));
    EXPECT_TRUE(text.contains(QStringLiteral("Aufgabe 120")));
    EXPECT_EQ(text.count(QStringLiteral("Blatt-Nr. 5")), 2 * 33); // in every page's head and foot
    EXPECT_FALSE(text.contains(QStringLiteral("Strahlensatz:"))); // results only
}

// The text of one page.
QString pageText(const QString& pdf, int page) {
    return run(kPdftotext,
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

TEST_F(Blatt, PageOneHoldsTheNameLineAndTheInstructionOnce) {
    const struct {
        const char* types;
        const char* instruction;
    } cases[] = {
        {"0,1", "Berechne die mit einem Buchstaben bezeichnete Streckenlänge. Gib das Ergebnis "
                "auf drei geltende Ziffern genau an (z. B. 21,7 · 8,67 · 162)."},
        {"0,2", "Berechne die mit Buchstaben bezeichneten Streckenlängen. Gib die Ergebnisse "
                "auf drei geltende Ziffern genau an (z. B. 21,7 · 8,67 · 162)."},
        // Word problems answer with a unit; a converse question wants its reason.
        {"baum,lochkamera", "Berechne die mit einem Buchstaben bezeichnete Streckenlänge. Gib "
                            "das Ergebnis mit seiner Einheit auf drei geltende Ziffern genau an "
                            "(z. B. 21,7 · 8,67 · 162)."},
        {"0,2,baum,parallel",
         "Berechne die mit Buchstaben bezeichneten Streckenlängen. Begründe „ja“ oder „nein“ mit "
         "den Verhältnissen. Gib die Ergebnisse mit ihrer Einheit auf drei geltende Ziffern "
         "genau an (z. B. 21,7 · 8,67 · 162)."},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(blatt({"--seed", "3", "--count", "8", "--types", c.types, "--output",
                         path("a.pdf").toStdString()})
                      .status,
                  0);
        const QString first = pageText(path("a.pdf"), 1).simplified();
        for (const char* word : {"Name:", "Klasse:", "Datum:"})
            EXPECT_TRUE(first.contains(QString::fromUtf8(word))) << word << " on page 1";
        EXPECT_TRUE(first.contains(QString::fromUtf8(c.instruction))) << c.types;
        const QString second = pageText(path("a.pdf"), 2).simplified();
        EXPECT_TRUE(second.contains(QStringLiteral("Name:")));
        EXPECT_FALSE(second.contains(QStringLiteral("Berechne"))) << "once per sheet";
    }
}

// The worked steps stand under each solution line, and the line that makes
// the sheet again carries every option that shapes it.
TEST_F(Blatt, SolutionsGiveTheWorkedStepsAndTheCommandForTheSameSheet) {
    ASSERT_EQ(blatt({"--seed", "4", "--count", "3", "--types", "3", "--pro-seite", "6", "--gruppen",
                     "2", "--output", path("a.pdf").toStdString()})
                  .status,
              0);
    const QString text =
        run(kPdftotext, {QStringLiteral("-layout"), path("a.pdf"), QStringLiteral("-")});
    // In textbook form: the relation in point names beside the rule, then the
    // numbers put in and the rearranging, a line each.
    EXPECT_TRUE(text.contains(QStringLiteral("Summe: ZA' = ZA + AA'")));
    EXPECT_TRUE(text.contains(QStringLiteral("Strahlensatz: A'B' : AB = ZA' : ZA")));
    EXPECT_TRUE(text.contains(QStringLiteral(" · ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dasselbe Blatt noch einmal: strahlen-blatt --seed 4 "
                                             "--count 3 --types 3 --both-sides --pro-seite 6 "
                                             "--gruppen 2")));
}

TEST_F(Blatt, EveryPageOfTheSheetShowsAFigureInEveryCell) {
    for (const int perPage : {2, 4, 6}) {
        ASSERT_EQ(blatt({"--seed", "9", "--count", std::to_string(perPage), "--pro-seite",
                         std::to_string(perPage), "--output", path("a.pdf").toStdString()})
                      .status,
                  0);
        run(kPdftoppm, {QStringLiteral("-r"), QStringLiteral("48"), QStringLiteral("-f"),
                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                        QStringLiteral("-png"), path("a.pdf"), path("page")});
        QImage page(path("page-1.png"));
        ASSERT_FALSE(page.isNull());
        // At 48 dpi the cells lie below a head of 73 pixels, 349 wide in all;
        // six to a page would leave no room to work, so the page holds four.
        const int columns = perPage == 2 ? 1 : 2, rows = std::min(perPage, 4) / columns;
        const int cellW = 349 / columns, cellH = 450 / rows;
        for (int cell = 0; cell < columns * rows; ++cell) {
            const int x0 = 24 + (cell % columns) * cellW + 10,
                      y0 = 73 + (cell / columns) * cellH + 16;
            int dark = 0;
            for (int y = y0; y < y0 + std::min(cellH - 45, 120); ++y)
                for (int x = x0; x < x0 + cellW - 20; ++x)
                    dark += qGray(page.pixel(x, y)) < 128;
            EXPECT_GT(dark, 150) << "cell " << cell + 1 << " of " << perPage << " looks empty";
        }
    }
}

TEST_F(Blatt, SameSeedMakesTheSamePages) {
    ASSERT_EQ(
        blatt({"--seed", "77", "--count", "9", "--output", path("a.pdf").toStdString()}).status, 0);
    ASSERT_EQ(
        blatt({"--seed", "77", "--count", "9", "--output", path("b.pdf").toStdString()}).status, 0);
    ASSERT_EQ(
        blatt({"--seed", "78", "--count", "9", "--output", path("c.pdf").toStdString()}).status, 0);
    for (const char* name : {"a", "b", "c"})
        run(kPdftoppm, {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                        path(QString::fromLatin1(name) + ".pdf"), path(name)});
    const auto bytes = [&](const QString& f) {
        QFile file(path(f));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    for (const char* p : {"-1.png", "-2.png", "-3.png"})
        EXPECT_EQ(bytes(QStringLiteral("a") + p), bytes(QStringLiteral("b") + p)) << p;
    EXPECT_NE(bytes(QStringLiteral("a-1.png")), bytes(QStringLiteral("c-1.png")));
}

// Every page's foot counts the pages that the PDF has, also where each
// group's worked solutions run over several pages.
TEST_F(Blatt, EveryPageSaysWhichOfHowManyItIs) {
    ASSERT_EQ(blatt({"--seed", "12", "--count", "40", "--types", "2,3,4", "--gruppen", "2",
                     "--output", path("a.pdf").toStdString()})
                  .status,
              0);
    const int n = pages(path("a.pdf"));
    EXPECT_GT(n, 2 * (10 + 2)) << "each group's solutions take more than two pages";
    const QRegularExpression foot(QStringLiteral("Seite (\\d+) von (\\d+)"));
    for (int p = 1; p <= n; ++p) {
        const auto m = foot.match(pageText(path("a.pdf"), p));
        ASSERT_TRUE(m.hasMatch()) << "page " << p;
        EXPECT_EQ(m.captured(1).toInt(), p);
        EXPECT_EQ(m.captured(2).toInt(), n);
    }
}

TEST_F(Blatt, BadArgumentsAndTargetsExitTwoAndWriteNothing) {
    QFile notAFolder(path("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    QDir(dir_.path()).mkdir(QStringLiteral("sub"));
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--frobnicate"}, "unbekannte Option"},
        {{"--count", "0"}, "--count"},
        {{"--count", "121"}, "--count"},
        {{"--count", "3x"}, "keine ganze Zahl"},
        {{"--count", "9223372036854775808"},
         "--count: 9223372036854775808 liegt außerhalb von 1 bis 120"},
        {{"--output", "--count", "3"},
         "--output braucht einen Wert, „--count“ ist die nächste "
         "Option (ein Wert, der mit „--“ beginnt, steht nach „=“: "
         "--output=--count)"},
        {{"--pro-seite", "\xff\xfe"}, "nicht „\\xFF\\xFE“"},
        {{"--format", std::string(3000, 'x')}, "nicht „" + std::string(40, 'x') + "…“"},
        {{"--output", "/proc/self/mem"},
         "„/proc/self/mem“ liegt in /proc, einem Dateisystem des "
         "Kernels; geschrieben werden nur gewöhnliche Dateien"},
        {{"--format", "svg", "--output", "/proc/self/bilder"}, "liegt in /proc"},
        {{"--seed", "-4"}, "--seed"},
        {{"--types", "99"}, "--types"},
        {{"--types", "1,,2"}, "--types: in „1,,2“ ist ein Eintrag leer"},
        {{"--output", ""}, "--output"},
        {{"--output"}, "braucht einen Wert"},
        {{"--output", path("nope/a.pdf").toStdString()}, "gibt es nicht"},
        {{"--output", path("file/a.pdf").toStdString()}, "kein Ordner"},
        {{"--output", path("sub").toStdString()}, "ist ein Ordner"},
        {{"--output", "/proc/arbeitsblatt.pdf"}, "liegt in /proc"},
        {{"--output", "/sys/arbeitsblatt.pdf"}, "liegt in /sys"},
    };
    for (const auto& c : cases) {
        const BlattRun r = blatt(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 250u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("file")});
    EXPECT_TRUE(QDir(path("sub")).isEmpty());
}

TEST_F(Blatt, FailureWhileWritingLeavesAnExistingFileUntouched) {
    QFile existing(path("arbeitsblatt.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the sheet of last week");
    existing.close();

    // The draws run out in the third exercise, after two have been drawn.
    ProgramRandom program(3);
    RecordingRandom recording(program);
    SheetOptions options;
    options.selection.types = auswahl({true, true, false, false, false});
    options.count = 2;
    options.output = path("probe.pdf").toStdString();
    writeSheet(options, recording);
    std::vector<std::int32_t> results;
    for (const auto& d : recording.draws())
        results.push_back(d.second);
    results.insert(results.end(), {0, 0, 0, 0, 0}); // a third task, cut short

    ScriptedRandom script(results);
    options.count = 6;
    options.output = path("arbeitsblatt.pdf").toStdString();
    EXPECT_THROW(writeSheet(options, script), ScriptError);

    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("the sheet of last week"));
    existing.close();
    QStringList left = files();
    left.removeAll(QStringLiteral("probe.pdf"));
    EXPECT_EQ(left, QStringList{QStringLiteral("arbeitsblatt.pdf")}) << "a temporary file was left";
}

// The program as a shell runs it, with its standard output, and a test
// folder as the working folder: the exit status and what stderr got.
BlattRun blattProgram(const std::string& folder, const std::string& arguments) {
    QProcess shell;
    shell.setWorkingDirectory(QString::fromStdString(folder));
    shell.start(QStringLiteral("/bin/bash"),
                {QStringLiteral("-c"), QStringLiteral("\"%1\" %2")
                                           .arg(QStringLiteral(STRAHLEN_BLATT_PROGRAM),
                                                QString::fromStdString(arguments))});
    if (!shell.waitForFinished(60000))
        ADD_FAILURE() << "strahlen-blatt did not end: " << arguments;
    const int status =
        shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : 128 + SIGKILL;
    return {status, shell.readAllStandardOutput().toStdString(),
            shell.readAllStandardError().toStdString()};
}

// Standard output is checked as the files are: where it fails, status 1 and
// the German reason, and never the signal of a closed pipe.
TEST(BlattProgram, FailingStandardOutputEndsWithItsMessageAndStatusOne) {
    const testing::TempFolder folder;
    const std::string closed = "die Standardausgabe ist geschlossen oder nur zum Lesen geöffnet";
    const std::string full = "kein Platz mehr auf dem Datenträger";
    const std::string output = "Die Ausgabe ließ sich nicht schreiben: ";
    // Where the file is written and only the line that confirms it fails, the
    // message says that the file is there.
    const std::string confirmation = " ist geschrieben, nur die Bestätigungszeile ließ sich nicht "
                                     "schreiben: ";
    const struct {
        const char* arguments;
        std::string says;
        const char* written; // the file or folder that must be there, or nullptr
    } cases[] = {
        {"--help >/dev/full", output + full, nullptr},
        {"--help >&-", output + closed, nullptr},
        {"--seed 1 --count 1 --output a.pdf >&-", "„a.pdf“" + confirmation + closed, "a.pdf"},
        {"--seed 1 --count 1 --output b.pdf >/dev/full", "„b.pdf“" + confirmation + full, "b.pdf"},
        {"--seed 1 --count 1 --format moodle --output q.xml >/dev/full",
         "„q.xml“" + confirmation + full, "q.xml"},
        {"--seed 1 --count 1 --format svg --output bilder >&-", "„bilder“" + confirmation + closed,
         "bilder/aufgabe-01.svg"},
        {"--seed 1 --count 1 --output - >/dev/full", output + full, nullptr},
        {"--seed 1 --count 1 --format moodle --output - >&-", output + closed, nullptr},
    };
    for (const auto& c : cases) {
        const BlattRun r = blattProgram(folder.path(), c.arguments);
        EXPECT_EQ(r.status, 1) << c.arguments;
        EXPECT_EQ(r.err, "strahlen-blatt: " + c.says + "\n") << c.arguments;
        if (c.written != nullptr) {
            const QDir dir(QString::fromStdString(folder.path()));
            EXPECT_GT(QFileInfo(dir.filePath(QString::fromUtf8(c.written))).size(), 0) << c.written;
        }
    }
    EXPECT_EQ(
        blattProgram(folder.path(), "--help | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}").status,
        0);
}

// "-" is standard output, for the PDF and the quiz: the same sheet as in a
// file, and no file named "-". Pictures need a folder.
TEST_F(Blatt, DashWritesThePdfOrTheQuizToStandardOutput) {
    const bool dashBefore = QFileInfo::exists(QStringLiteral("-"));
    const std::vector<std::string> sheet{"--seed", "4", "--count", "5", "--types", "0,2"};
    for (const char* format : {"pdf", "moodle"}) {
        std::vector<std::string> toFile = sheet, toOut = sheet;
        toFile.insert(toFile.end(), {"--format", format, "--output", path("a").toStdString()});
        toOut.insert(toOut.end(), {"--format", format, "--output", "-"});
        ASSERT_EQ(blatt(toFile).status, 0);
        const BlattRun r = blatt(toOut);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string file = testing::readFile(path("a").toStdString());
        if (std::string(format) == "moodle") {
            EXPECT_EQ(r.out, file);
        } else {
            testing::writeFile(path("b").toStdString(), r.out);
            EXPECT_EQ(sheetSolutions(path("b")), sheetSolutions(path("a")));
            EXPECT_EQ(pages(path("b")), pages(path("a")));
        }
    }
    for (const char* format : {"svg", "png"}) {
        const BlattRun r = blatt({"--format", format, "--output", "-"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("nicht in die Standardausgabe"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    if (!dashBefore) {
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("-")));
    }
}

TEST_F(Blatt, HelpNamesTheOptions) {
    const BlattRun r = blatt({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option :
         {"--count", "--types", "--seed", "--output", "--one-side", "--pro-seite", "--loesungsweg",
          "--nur-ergebnisse", "--gruppen", "--format"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    // Each option that --format moodle, svg and png refuse says so.
    for (const char* option : {"--pro-seite", "--loesungsweg", "--nur-ergebnisse", "--gruppen"}) {
        const std::size_t at = r.out.find(std::string("  ") + option);
        const std::string entry = r.out.substr(at, r.out.find("\n  --", at) - at);
        EXPECT_NE(entry.find("nur PDF"), std::string::npos) << entry;
    }
}

// The line that confirms what was written, in every format, "1 Aufgabe" in
// the singular.
TEST_F(Blatt, ConfirmationNamesWhatWasWritten) {
    const struct {
        std::vector<std::string> args;
        const char* says; // before ": " and the target
    } cases[] = {
        {{"--count", "1"}, "Arbeitsblatt 3 mit 1 Aufgabe"},
        {{"--count", "2"}, "Arbeitsblatt 3 mit 2 Aufgaben"},
        {{"--count", "1", "--gruppen", "2"}, "Arbeitsblatt 3 mit 1 Aufgabe in 2 Gruppen"},
        {{"--count", "1", "--format", "moodle"}, "Quiz zu Blatt 3 mit 1 Aufgabe"},
        {{"--count", "3", "--format", "moodle"}, "Quiz zu Blatt 3 mit 3 Aufgaben"},
        {{"--count", "1", "--format", "svg"}, "Bilder zu Blatt 3 mit 1 Aufgabe"},
        {{"--count", "2", "--format", "png"}, "Bilder zu Blatt 3 mit 2 Aufgaben"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string target = path(QString::number(++n)).toStdString();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seed", "3", "--output", target});
        const BlattRun r = blatt(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, std::string(c.says) + ": " + target + "\n");
    }
}

TEST_F(Blatt, OptionsRefuseValuesAndCombinationsTheyCannotTake) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--pro-seite", "3"}, "--pro-seite"},
        {{"--gruppen", "5"}, "--gruppen"},
        {{"--gruppen", "0"}, "--gruppen"},
        {{"--format", "docx"}, "--format"},
        {{"--format", "moodle", "--gruppen", "2"}, "nur für das PDF"},
        // What shapes the PDF's pages means nothing in a quiz or pictures.
        {{"--format", "moodle", "--pro-seite", "2"}, "--pro-seite gilt nur für das PDF"},
        {{"--pro-seite", "6", "--format", "svg"}, "--pro-seite gilt nur für das PDF"},
        {{"--format", "png", "--pro-seite", "4"}, "--pro-seite gilt nur für das PDF"},
        {{"--format", "moodle", "--nur-ergebnisse"}, "--nur-ergebnisse gilt nur für das PDF"},
        {{"--nur-ergebnisse", "--format", "png"}, "--nur-ergebnisse gilt nur für das PDF"},
        {{"--format", "svg", "--loesungsweg"}, "--loesungsweg gilt nur für das PDF"},
        {{"--stufe", "4"}, "--stufe"},
        {{"--types", "3,4", "--stufe", "2"},
         "bietet „2 Strahlen, 3 Parallelen“ nicht an; es gibt sie in Stufe 3"},
        {{"--types", "1", "--one-side", "--stufe", "1"}, "es gibt sie in den Stufen 2 und 3"},
        // A chosen type or kind is never left out without a word.
        {{"--types", "0,parallel", "--stufe", "2"}, "bietet „Sind g und h parallel?“ nicht an"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--output", path("x").toStdString()});
        const BlattRun r = blatt(args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// The exercise pages of a PDF, with the task numbers on them and the group
// that each page names.
struct SheetPages {
    std::vector<QString> groups;      // per page: "Gruppe A", ... or empty
    std::vector<std::string> numbers; // the task numbers in order
};

SheetPages sheetPages(const QString& pdf) {
    SheetPages out;
    const QRegularExpression group(QStringLiteral("Gruppe [A-D]"));
    const QRegularExpression number(QStringLiteral("Nr\\. ([0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{3})"));
    for (int p = 1; p <= pages(pdf); ++p) {
        const QString text = pageText(pdf, p);
        const auto g = group.match(text);
        out.groups.push_back(g.hasMatch() ? g.captured(0) : QString());
        EXPECT_EQ(text.count(group), text.count(g.captured(0))) << "one group on page " << p;
        auto it = number.globalMatch(text);
        while (it.hasNext())
            out.numbers.push_back(it.next().captured(1).toStdString());
    }
    return out;
}

TEST_F(Blatt, GroupsHaveTheSameTypesAndPlacesWithOtherNumbersAndReproduce) {
    const std::vector<std::string> args{"--seed",  "31",        "--count",   "6",
                                        "--types", "0,1,2,3,4", "--gruppen", "3"};
    std::vector<std::string> first = args, second = args;
    first.insert(first.end(), {"--output", path("a.pdf").toStdString()});
    second.insert(second.end(), {"--output", path("b.pdf").toStdString()});
    ASSERT_EQ(blatt(first).status, 0);
    ASSERT_EQ(blatt(second).status, 0);

    const SheetPages a = sheetPages(path("a.pdf"));
    const SheetPages b = sheetPages(path("b.pdf"));
    EXPECT_EQ(a.numbers, b.numbers) << "the same seed makes the same groups";
    ASSERT_EQ(a.numbers.size(), 18u);
    // Every page names its group; each group has its own pages, A first.
    for (const QString& g : a.groups)
        EXPECT_FALSE(g.isEmpty());
    EXPECT_TRUE(std::is_sorted(a.groups.begin(), a.groups.end()));
    EXPECT_EQ(a.groups.front(), QStringLiteral("Gruppe A"));
    EXPECT_EQ(a.groups.back(), QStringLiteral("Gruppe C"));

    // Group A is the sheet without groups; B and C take its types and places.
    std::vector<std::string> traceArgs{"--blatt", "--seed",  "31",       "--count",
                                       "6",       "--types", "0,1,2,3,4"};
    const auto traced = traceField(traceArgs, "task");
    EXPECT_EQ(std::vector<std::string>(a.numbers.begin(), a.numbers.begin() + 6), traced);
    for (int n = 0; n < 6; ++n) {
        const TaskRecipe recipeA = parseTaskNumber(a.numbers[static_cast<std::size_t>(n)]);
        for (int g = 1; g < 3; ++g) {
            const TaskRecipe other =
                parseTaskNumber(a.numbers[static_cast<std::size_t>(6 * g + n)]);
            EXPECT_EQ(other.type, recipeA.type) << "exercise " << n + 1;
            EXPECT_EQ(other.cells, recipeA.cells) << "exercise " << n + 1;
            EXPECT_EQ(other.p < 0, recipeA.p < 0) << "exercise " << n + 1;
            EXPECT_NE(a.numbers[static_cast<std::size_t>(n)],
                      a.numbers[static_cast<std::size_t>(6 * g + n)]);
        }
    }
    // Each group's solutions follow its own pages.
    const QString text =
        run(kPdftotext, {QStringLiteral("-layout"), path("a.pdf"), QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("Lösungen – Gruppe")), 3);
}

// A sheet of a level holds group A's exercises as strahlen-trace --blatt --stufe
// gives them, and every group's variants fit the level too, with other
// numbers; the command for the same sheet names the level.
TEST(BlattStufe, EveryGroupsExercisesFitTheSheetsLevel) {
    for (const int stufe : {1, 2}) {
        SheetOptions options;
        options.seed = 12;
        options.count = 120;
        options.groups = 4;
        options.stufe = stufe;
        // The types that both levels offer.
        options.selection.types = auswahl({true, true, true, false, false});
        ProgramRandom random(options.seed);
        const auto groups = sheetTasks(options, random);
        ASSERT_EQ(groups.size(), 4U);
        std::vector<std::string> numbers;
        for (const TaskRecipe& r : groups[0])
            numbers.push_back(taskNumber(r));
        EXPECT_EQ(numbers, traceField({"--blatt", "--seed", "12", "--count", "120", "--types",
                                       "0,1,2", "--stufe", std::to_string(stufe)},
                                      "task"));
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t n = 0; n < groups[g].size(); ++n) {
                const TaskRecipe& r = groups[g][n];
                EXPECT_LE(stufeOf(Solution(*buildTask(r)), r.type), stufe)
                    << "Stufe " << stufe << ", group " << g << ", exercise " << n + 1;
                if (g > 0) {
                    EXPECT_NE(taskNumber(r), numbers[n]) << "a variant with other numbers";
                }
            }
        EXPECT_NE(againCommand(options).find(" --stufe " + std::to_string(stufe)),
                  std::string::npos);
    }
}

// "a=36; b=12,5; " as letter and number text.
std::map<char, std::string> piecesOf(const std::string& solution) {
    std::map<char, std::string> out;
    for (const auto& [letter, answer] : parseAnswerList(solution))
        out[letter] = answer;
    return out;
}

TEST_F(Blatt, MoodleQuizParsesBackWithTheSolutionsAsItsAnswers) {
    const std::vector<std::string> selection{"--seed", "42",      "--count",
                                             "10",     "--types", "0,1,2,3,4"};
    std::vector<std::string> args = selection;
    args.insert(args.end(), {"--format", "moodle", "--output", path("quiz.xml").toStdString()});
    const BlattRun r = blatt(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> traceArgs = selection;
    traceArgs.insert(traceArgs.begin(), "--blatt");
    const auto solutions = traceField(traceArgs, "solution");
    const auto numbers = traceField(traceArgs, "task");

    QFile file(path("quiz.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QXmlStreamReader xml(bytes);
    struct Question {
        QString type, name, text, feedback, category, idNumber;
        QMap<QString, QByteArray> files;
    };
    std::vector<Question> questions;
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            if (xml.name() == QStringLiteral("question")) {
                Question q;
                q.type = xml.attributes().value(QStringLiteral("type")).toString();
                questions.push_back(q);
            }
            if (xml.name() == QStringLiteral("file") && !questions.empty()) {
                const QString name = xml.attributes().value(QStringLiteral("name")).toString();
                questions.back().files[name] =
                    QByteArray::fromBase64(xml.readElementText().toLatin1());
                path.removeLast(); // readElementText took the end tag
            }
        } else if (xml.isEndElement()) {
            path.removeLast();
        } else if (xml.isCharacters() && !questions.empty() && path.size() >= 3 &&
                   path.last() == QStringLiteral("text")) {
            const QString& where = path[path.size() - 2];
            Question& q = questions.back();
            (where == QStringLiteral("name")              ? q.name
             : where == QStringLiteral("questiontext")    ? q.text
             : where == QStringLiteral("generalfeedback") ? q.feedback
             : where == QStringLiteral("category")        ? q.category
                                                          : q.idNumber) += xml.text().toString();
        } else if (xml.isCharacters() && !questions.empty() && !path.isEmpty() &&
                   path.last() == QStringLiteral("idnumber")) {
            questions.back().idNumber += xml.text().toString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_EQ(questions.size(), 11u);
    EXPECT_EQ(questions[0].type, QStringLiteral("category"));
    EXPECT_EQ(questions[0].category, QStringLiteral("$course$/Strahlensätze Blatt-Nr. 42"));

    const QRegularExpression image(
        QStringLiteral("<img src=\"@@PLUGINFILE@@/([^\"]+)\" alt=\"([^\"]+)\""));
    const QRegularExpression blank(QStringLiteral("([a-d]) = \\{1:NUMERICAL:([^}]*)\\}"));
    const QRegularExpression answer(QStringLiteral("^%(\\d+)%([0-9.]+):([0-9.]+)#(.*)$"));
    for (std::size_t i = 1; i < questions.size(); ++i) {
        const Question& q = questions[i];
        SCOPED_TRACE("question " + std::to_string(i));
        EXPECT_EQ(q.type, QStringLiteral("cloze"));
        EXPECT_EQ(q.idNumber.trimmed().toStdString(), numbers[i - 1]);
        EXPECT_TRUE(q.name.contains(QString::fromStdString(numbers[i - 1])));

        // The figure: a PNG in its <file> element, with the task in words.
        const auto img = image.match(q.text);
        ASSERT_TRUE(img.hasMatch()) << q.text.toStdString();
        EXPECT_EQ(img.captured(1),
                  QStringLiteral("aufgabe-%1.png").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(q.files.contains(img.captured(1)));
        QImage png;
        ASSERT_TRUE(png.loadFromData(q.files[img.captured(1)], "PNG"));
        EXPECT_EQ(png.size(), QSize(480, 360));
        const QString alt = img.captured(2);
        EXPECT_TRUE(alt.contains(QStringLiteral(" Strahlen, ")) &&
                    alt.contains(QStringLiteral("gesucht: ")))
            << alt.toStdString();
        EXPECT_TRUE(q.text.contains(
            QStringLiteral("Gib jede Länge als Dezimalzahl ohne Einheit ein, auf drei geltende "
                           "Ziffern genau (z. B. 21,7 · 8,67 · 162).")));

        // One blank per unknown whose best answer is the solution line's number.
        // The file, read back as Moodle reads it, grades the numbers near the
        // length as the checking judges them.
        const auto expected = piecesOf(solutions[i - 1]);
        const Solution solution(*buildTask(parseTaskNumber(numbers[i - 1])));
        std::map<char, std::string> found;
        auto it = blank.globalMatch(q.text);
        while (it.hasNext()) {
            const auto m = it.next();
            const char letter = m.captured(1).at(0).toLatin1();
            struct Read {
                int percent;
                double value, tolerance;
            };
            std::vector<Read> read;
            for (const QString& a : m.captured(2).split(QLatin1Char('~'))) {
                const auto parts = answer.match(a);
                ASSERT_TRUE(parts.hasMatch()) << a.toStdString();
                const int percent = parts.captured(1).toInt();
                EXPECT_EQ(parts.captured(4),
                          QString::fromUtf8(verdictWord(percent == 100  ? Verdict::Richtig
                                                        : percent == 50 ? Verdict::ZuUngenau
                                                                        : Verdict::Falsch)));
                if (percent == 50) {
                    EXPECT_EQ(parts.captured(3), QStringLiteral("0")) << "the value alone";
                }
                read.push_back(
                    {percent, parts.captured(2).toDouble(), parts.captured(3).toDouble()});
            }
            ASSERT_FALSE(read.empty());
            EXPECT_EQ(read.front().percent, 100);
            found[letter] = numberText(read.front().value, systemDecimalSeparator());
            const auto grade = [&](double x) {
                for (const Read& r : read)
                    if (r.value - r.tolerance <= x && x <= r.value + r.tolerance)
                        return r.percent;
                return 0;
            };
            // Three significant digits in the decade of the solution line's number.
            const Expected e = solution.expected(letter);
            const double best = read.front().value;
            const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(best))));
            const double unit = std::pow(10.0, -decimals);
            for (int k = -30; k <= 30; ++k) {
                const double x = best + k * unit;
                const QString full = QString::number(x, 'f', decimals);
                const auto whole = [](const QString& t) { return t.indexOf(QLatin1Char('.')); };
                if (whole(full) != whole(QString::number(best, 'f', decimals)))
                    continue; // another decade
                QString shortest = full;
                if (decimals > 0) {
                    while (shortest.endsWith(QLatin1Char('0')))
                        shortest.chop(1);
                    if (shortest.endsWith(QLatin1Char('.')))
                        shortest.chop(1);
                }
                int percent = 0;
                for (const QString& text : {full, shortest}) {
                    const Verdict v = checkAnswer(text.toStdString(), e).verdict;
                    percent = std::max(percent, v == Verdict::Richtig     ? 100
                                                : v == Verdict::ZuUngenau ? 50
                                                                          : 0);
                }
                EXPECT_EQ(grade(full.toDouble()), percent) << letter << " = " << full.toStdString();
            }
        }
        EXPECT_EQ(found, expected) << solutions[i - 1];
        EXPECT_TRUE(q.feedback.contains(QStringLiteral("Lösungsweg")));
        EXPECT_TRUE(q.feedback.contains(QStringLiteral("Strahlensatz: ")));
    }
}

// The report's case, seed 2026 and the default types, Aufgabe 3: in the old
// sheet's box "15" stood over "23". With the program's font, over many figures
// in the cells of four to a page, no two texts of a sheet figure overlap.
TEST(SheetFigureWithTheProgramsFont, NoTwoTextsOverlap) {
    const QtTextMetric metric(programFont());
    const auto overlapping = [](const std::vector<SurfaceOp>& ops) {
        std::vector<PixelRect> boxes;
        for (const SurfaceOp& op : ops)
            if (op.kind == SurfaceOp::Kind::Text)
                boxes.push_back({op.x1, op.y1, op.w, op.h});
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (overlaps(boxes[i], boxes[j]))
                    return true;
        return false;
    };
    const auto draw = [&](const TaskRecipe& recipe, const PixelRect& visible, bool sheet) {
        RecordingSurface surface(metric);
        auto figure = buildTask(recipe);
        if (sheet) {
            drawSheetFigure(Solution(*figure), visible, {surface, ","});
        } else {
            const PixelRect fit = sheetFitBox(visible);
            std::string loesung;
            drawTask(std::move(figure), FitBox{fit.w, fit.h}, {surface, ","}, loesung);
        }
        return surface.ops();
    };

    SheetOptions report;
    report.seed = 2026;
    report.count = 3;
    report.selection.types = auswahl({true, true, false, false, false});
    // The reported sheet's third task, as sheets drew their tasks then: the
    // stream's third.
    ProgramRandom stream(2026);
    GeneratorTrace made;
    for (int n = 0; n < report.count; ++n)
        generateTask(report.selection, stream, &made);
    const TaskRecipe third = made.recipe;
    const PixelRect oldCell{30, 40, 337, 246}; // figures of 271 by 198
    EXPECT_TRUE(overlapping(draw(third, oldCell, false))) << "the window's places collide";
    EXPECT_FALSE(overlapping(draw(third, oldCell, true)));

    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    const TaskSelection selection{auswahl(all), true};
    ProgramRandom random(7);
    const PixelRect cell{30, 40, 337, 250};
    for (int n = 0; n < 1500; ++n) {
        GeneratorTrace made;
        generateTask(selection, random, &made);
        ASSERT_FALSE(overlapping(draw(made.recipe, cell, true))) << taskNumber(made.recipe);
    }
}

// The labels that the window writes on a task, in its order.
std::vector<std::string> windowLabels(const std::string& number) {
    const QtTextMetric metric(programFont());
    RecordingSurface surface(metric);
    std::string loesung;
    presentTask(buildTask(parseTaskNumber(number)), WindowSizes{},
                {surface, systemDecimalSeparator()}, loesung);
    return testing::textsOf(surface);
}

// Exercise n of every group looks like group A's: as many labels written with
// the decimal separator, and as many steps that end in "≈ …; mit den genauen
// Längen …". Read back from the PDF: the task numbers and the solution pages.
TEST_F(Blatt, EveryGroupShowsAsManyDecimalsAndRoundedStepsAsGroupA) {
    const struct {
        std::vector<std::string> args;
        std::size_t groups;
    } cases[] = {// Group A whole numbers only, group B once 43,3 / 26,7 / 5,33 and two "≈".
                 {{"--seed", "2026", "--types", "2,3"}, 2},
                 {{"--seed", "5", "--count", "12", "--types", "3"}, 4},
                 {{"--seed", "77", "--count", "10", "--types", "0,1,2,3,4", "--one-side"}, 3}};
    const std::string separator = systemDecimalSeparator();
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--gruppen", std::to_string(c.groups), "--output",
                                 path("gruppen.pdf").toStdString()});
        SCOPED_TRACE(args[1]);
        ASSERT_EQ(blatt(args).status, 0);
        const SheetPages sheet = sheetPages(path("gruppen.pdf"));
        const std::size_t n = sheet.numbers.size() / c.groups;

        // The "≈" in each solution's lines, up to the next solution.
        const QString text =
            run(kPdftotext, {QStringLiteral("-layout"), path("gruppen.pdf"), QStringLiteral("-")});
        const QRegularExpression start(QStringLiteral("Aufgabe \\d+:"));
        std::vector<qsizetype> rounded;
        for (auto it = start.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const auto next = start.match(text, m.capturedEnd());
            const qsizetype end = next.hasMatch() ? next.capturedStart() : text.size();
            rounded.push_back(
                text.mid(m.capturedEnd(), end - m.capturedEnd()).count(QStringLiteral("≈")));
        }
        ASSERT_EQ(rounded.size(), sheet.numbers.size());

        std::vector<std::ptrdiff_t> decimals;
        for (const std::string& number : sheet.numbers) {
            const auto labels = windowLabels(number);
            decimals.push_back(std::count_if(labels.begin(), labels.end(), [&](const auto& l) {
                return l.find(separator) != std::string::npos;
            }));
        }
        for (std::size_t g = 1; g < c.groups; ++g)
            for (std::size_t i = 0; i < n; ++i) {
                const std::string where =
                    std::string("group ") + char('A' + g) + ", exercise " + std::to_string(i + 1);
                EXPECT_EQ(decimals[g * n + i], decimals[i]) << where;
                EXPECT_EQ(rounded[g * n + i], rounded[i]) << where;
            }
    }
}

TEST_F(Blatt, SvgPicturesHoldTheLabelsAsTextsAndPngPicturesAreImages) {
    const std::vector<std::string> selection{"--seed", "6", "--count", "5", "--types", "0,1,2,3,4"};
    for (const char* format : {"svg", "png"}) {
        std::vector<std::string> args = selection;
        args.insert(args.end(), {"--format", format, "--output", path(format).toStdString()});
        const BlattRun r = blatt(args);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    std::vector<std::string> traceArgs = selection;
    traceArgs.insert(traceArgs.begin(), "--blatt");
    const auto numbers = traceField(traceArgs, "task");
    const QString ext = QStringLiteral("svg");
    EXPECT_EQ(QDir(path(ext)).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"aufgabe-01.svg", "aufgabe-02.svg", "aufgabe-03.svg", "aufgabe-04.svg",
                           "aufgabe-05.svg"}));
    const QRegularExpression pointName(QStringLiteral("^(Z|[ABC]('*|\\**))$"));
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        QFile file(path(QStringLiteral("svg/aufgabe-%1.svg").arg(n, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        std::vector<std::string> texts;
        int paths = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QStringLiteral("text"))
                texts.push_back(xml.readElementText().toStdString());
            paths += xml.isStartElement() && xml.name() == QStringLiteral("path");
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(paths, 0) << "texts are texts, not outlines";
        const auto labels = windowLabels(numbers[static_cast<std::size_t>(n - 1)]);
        ASSERT_GT(texts.size(), labels.size());
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + labels.size()), labels);
        for (std::size_t i = labels.size(); i < texts.size(); ++i)
            EXPECT_TRUE(pointName.match(QString::fromStdString(texts[i])).hasMatch()) << texts[i];

        QImage png(path(QStringLiteral("png/aufgabe-%1.png").arg(n, 2, 10, QLatin1Char('0'))));
        EXPECT_EQ(png.size(), QSize(480, 360));
    }
}

// A folder output is new or nothing: an existing folder is refused and kept,
// and a write that fails halfway leaves neither the folder nor a temporary one.
TEST_F(Blatt, PicturesGoOnlyIntoANewFolderAndAFailedWriteLeavesNothing) {
    QDir(dir_.path()).mkdir(QStringLiteral("alt"));
    testing::writeFile(path("alt/mine.txt").toStdString(), "meins");
    const BlattRun refused = blatt({"--format", "svg", "--output", path("alt").toStdString()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("neuen Ordner"), std::string::npos) << refused.err;
    EXPECT_EQ(QDir(path("alt")).entryList(QDir::Files), QStringList{QStringLiteral("mine.txt")});

    // A file-size limit lets the first picture fail.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    testing::writeFile(path("quiz.xml").toStdString(), "ALT\n");
    rlimit limited = saved;
    limited.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const BlattRun pictures =
        blatt({"--seed", "1", "--format", "png", "--output", path("neu").toStdString()});
    const BlattRun quiz =
        blatt({"--seed", "1", "--format", "moodle", "--output", path("quiz.xml").toStdString()});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    for (const BlattRun& r : {pictures, quiz}) {
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("ließ sich nicht schreiben"), std::string::npos) << r.err;
    }
    EXPECT_EQ(testing::readFile(path("quiz.xml").toStdString()), "ALT\n");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"alt", "quiz.xml"}));
}

} // namespace
} // namespace strahlen

int main(int argc, char** argv) {
    strahlen::setUpFloatingPoint();
    const strahlen::HeadlessGui gui(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace strahlen {
namespace {

// A Klassenarbeit: its title in the head, each exercise's points, the total
// and the grading key on the first page, the points per step on the
// solution pages, and the command that makes it again.
TEST_F(Blatt, ATestCarriesItsTitlePointsTotalAndGradingKey) {
    const BlattRun r =
        blatt({"--seed", "4711", "--count", "8", "--types", "2,3,4,baum,fluss,laterne,lochkamera",
               "--gruppen", "2", "--titel", "Klassenarbeit", "--punkte", "--notenschluessel",
               "90,75,60,45,20", "--output", path("k.pdf").toStdString()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Klassenarbeit 4711 mit 8 Aufgaben in 2 Gruppen", 0), 0U) << r.out;
    SheetOptions o;
    o.seed = 4711;
    o.count = 8;
    o.groups = 2;
    o.selection.types = cli::parseTypes("2,3,4,baum,fluss,laterne,lochkamera");
    ProgramRandom random(o.seed);
    const auto groups = sheetExercises(o, random);
    int total = 0;
    for (const SheetExercise& ex : groups[0])
        total += ex.points();
    const QString first = pageText(path("k.pdf"), 1).simplified();
    EXPECT_TRUE(first.contains(QStringLiteral("Strahlensätze – Klassenarbeit – Gruppe A")));
    EXPECT_TRUE(first.contains(QStringLiteral("von %1").arg(total))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Note 1 2 3 4 5 6")));
    const std::array<int, 5> need = gradeHalfPoints({90, 75, 60, 45, 20}, total);
    QString row = QStringLiteral("Punkte");
    for (const int h : need)
        row += QStringLiteral(" ab %1%2").arg(h / 2).arg(h % 2 ? QStringLiteral(".5") : QString());
    row += QStringLiteral(" unter %1%2")
               .arg(need[4] / 2)
               .arg(need[4] % 2 ? QStringLiteral(".5") : QString());
    EXPECT_TRUE(first.contains(row)) << row.toStdString() << "\n" << first.toStdString();
    const QString text = run(kPdftotext, {path("k.pdf"), QStringLiteral("-")});
    for (const SheetExercise& ex : groups[0]) {
        EXPECT_TRUE(text.contains(QStringLiteral("/ %1 P.").arg(ex.points())));
        EXPECT_TRUE(text.contains(QString::fromStdString(ex.pointsLine()))) << ex.pointsLine();
    }
    // The long command wraps on the solution pages.
    EXPECT_TRUE(text.simplified().contains(
        QStringLiteral("--titel Klassenarbeit --punkte --notenschluessel 90,75,60,45,20")));
    // Without --punkte, a sheet has none of it.
    ASSERT_EQ(
        blatt({"--seed", "4711", "--count", "8", "--output", path("a.pdf").toStdString()}).status,
        0);
    const QString plain = run(kPdftotext, {path("a.pdf"), QStringLiteral("-")});
    EXPECT_FALSE(plain.contains(QStringLiteral(" P.")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Note")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Strahlensätze – Arbeitsblatt")));
}

} // namespace
} // namespace strahlen
