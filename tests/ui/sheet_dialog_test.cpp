// The window's sheet dialog against strahlen-blatt: what it saves and prints
// is what the command line writes with the same choices, and the command line
// it shows writes it again.
#include "app/main_window.h"
#include "app/sheet_dialog.h"
#include "app/task_type_dialog.h"
#include "exercise/task/task_kinds.h"
#include "platform/decimal_separator.h"
#include "support/window_test.h"
#include "tools/blatt_run.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <memory>

using namespace strahlen;

namespace {

// Runs the sheet dialog without showing its file and print dialogs and compares the files it
// writes with those strahlen-blatt writes. One table of sheets gives the choices twice, as values
// for the controls and as arguments; choose() sets the controls, saveAs() clicks the save button
// and blattWrites() runs the command line into the same temporary folder. The files are compared
// by content, where one that cannot be read counts as empty bytes, so a test has to rule out
// emptiness before equality means anything. The dialog's questions to the user are static hooks
// that the tests replace; they outlast the single dialog, which is built anew for each test.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF's text as pdftotext reads it, page breaks included.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(kPdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A failed or overlong run (60 seconds) returns a text with the path in it, so two failures on
    // different files never compare as equal.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed on %1)").arg(path);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What a written sheet holds: a PDF's bytes without its creation date, a
// quiz's bytes, a folder's files by name.
QByteArray contentOf(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        // The names go in with the bytes and the list is sorted by name, so two folders are equal
        // only if the same names hold the same bytes. Subfolders are not entered.
        QByteArray all;
        for (const QString& name : QDir(path).entryList(QDir::Files, QDir::Name))
            all += name.toUtf8() + '\n' + bytesOf(QDir(path).filePath(name)) + '\n';
        return all;
    }
    QByteArray bytes = bytesOf(path);
    if (path.endsWith(QStringLiteral(".pdf"))) {
        // The date entry is cut from its key up to and including the closing bracket: with from
        // 100 and to 130, 31 bytes go. Without the key, from is -1 and the condition below leaves
        // the bytes as they are, whatever to holds.
        const qsizetype from = bytes.indexOf("/CreationDate (");
        const qsizetype to = bytes.indexOf(')', from);
        if (from >= 0 && to > from)
            bytes.remove(from, to + 1 - from);
    }
    return bytes;
}

// The words of a shown command, its program left out; the tests' names need
// no quoting.
std::vector<std::string> argumentsOf(const QString& command) {
    // This splits at spaces and knows no quotes, so a quoted name with spaces would come out in
    // pieces. Callers cut such a name off first.
    std::vector<std::string> args;
    for (const QString& word : command.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        args.push_back(word.toStdString());
    // The program's name goes because blatt() is called with arguments alone, as in the table's
    // rows. The test for emptiness comes first, since front() needs an element.
    if (!args.empty() && args.front() == "strahlen-blatt")
        args.erase(args.begin());
    return args;
}

// The choices of one sheet, as the dialog's controls take them and as
// strahlen-blatt's arguments.
struct Choices {
    const char* name;
    int count;
    // Numbers below kTaskTypeCount are ticked among typeBoxes, the others among kindBoxes by their
    // "type" property. One list serves both.
    std::vector<int> types;
    bool bothSides;
    // stufe counts from 1, the list's entries from 0. perPage is 2, 4 or 6.
    int stufe, perPage;
    bool workedSteps;
    int groups;
    int format; // the list's entry: PDF, Moodle, SVG, PNG
    // The number is kept as text because it is typed into a text field; one row uses
    // 18446744073709551615, the largest value of 64 bits.
    const char* seed;
    // Choices left out here are left to strahlen-blatt's defaults, so a row also checks that those
    // agree with the values set in the dialog.
    std::vector<std::string> args; // the same for strahlen-blatt, --output aside
    const char* target;            // the name the dialog saves under
    // The members from here on have defaults, so that only the row that needs another title,
    // points or key has to name them.
    const char* title = "Arbeitsblatt";
    bool points = false;
    const char* key = "87,73,59,45,18";
};

// Two tests take rows 0 and 1 by index: row 0 for the print, with 2026 in the expected message,
// and row 1 for the text with "Gruppe B". A new row therefore belongs after these two.
const Choices kSheets[] = {
    {"the defaults", 6, {0, 1}, true, 3, 4, true, 1, 0, "2026", {"--seed", "2026"}, "blatt.pdf"},
    {"every PDF choice away from its default",
     7,
     {0, 2},
     false,
     2,
     6,
     false,
     2,
     0,
     "4711",
     {"--seed", "4711", "--count", "7", "--types", "0,2", "--one-side", "--stufe", "2",
      "--pro-seite", "6", "--nur-ergebnisse", "--gruppen", "2"},
     "arbeit.pdf"},
    {"two to a page, a level, the three types it offers",
     3,
     {0, 1, 2},
     true,
     1,
     2,
     true,
     1,
     0,
     "18446744073709551615",
     {"--seed", "18446744073709551615", "--count", "3", "--types", "0,1,2", "--stufe", "1",
      "--pro-seite", "2"},
     "zwei je seite.pdf"},
    {"word problems beside a type",
     5,
     {1, 5, 7},
     true,
     3,
     4,
     true,
     2,
     0,
     "321",
     {"--seed", "321", "--count", "5", "--types", "1,5,7", "--gruppen", "2"},
     "sach.pdf"},
    {"a Klassenarbeit with points and a key of its own",
     8,
     {2, 3, 5, 9},
     true,
     3,
     4,
     true,
     2,
     0,
     "4711",
     {"--seed", "4711", "--count", "8", "--types", "2,3,5,9", "--gruppen", "2", "--titel",
      "Klassenarbeit", "--punkte", "--notenschluessel", "90,75,60,45,20"},
     "arbeit-9b.pdf",
     "Klassenarbeit",
     true,
     "90,75,60,45,20"},
    {"word problems in a quiz, by their names",
     2,
     {6, 9},
     true,
     3,
     4,
     true,
     1,
     1,
     "8",
     {"--seed", "8", "--count", "2", "--types", "fluss,lochkamera", "--format", "moodle"},
     "sachquiz.xml"},
    {"a quiz",
     3,
     {1, 3, 4},
     true,
     3,
     4,
     true,
     1,
     1,
     "99",
     {"--seed", "99", "--count", "3", "--types", "1,3,4", "--format", "moodle"},
     "quiz.xml"},
    {"SVG pictures",
     2,
     {4},
     false,
     3,
     4,
     true,
     1,
     2,
     "5",
     {"--seed", "5", "--count", "2", "--types", "4", "--one-side", "--format", "svg"},
     "bilder"},
    {"PNG pictures",
     2,
     {2},
     true,
     2,
     4,
     true,
     1,
     3,
     "6",
     {"--seed", "6", "--count", "2", "--types", "2", "--stufe", "2", "--format", "png"},
     "pngs"},
};

class SheetDialogTest : public QObject {
    Q_OBJECT

    testing::TestSettings settings_;
    std::unique_ptr<SheetDialog> dialog_;
    // All tests share this one folder, so their file names must differ. No test may create "fehlt"
    // in it, because two of them need that folder to be missing.
    QTemporaryDir dir_;

    void choose(const Choices& c) {
        SheetDialog& d = *dialog_;
        // The format comes first because it decides which of the controls below are enabled.
        d.formatBox->setCurrentIndex(c.format);
        d.countBox->setValue(c.count);
        const auto chosen = [&c](int type) {
            return std::find(c.types.begin(), c.types.end(), type) != c.types.end();
        };
        // Each box is set to on or off, not only the chosen ones ticked, since one dialog goes
        // through many rows and a type of the row before would stay.
        for (int t = 0; t < kTaskTypeCount; ++t)
            d.typeBoxes[t]->setChecked(chosen(t));
        for (QCheckBox* box : d.kindBoxes)
            box->setChecked(chosen(box->property("type").toInt()));
        d.bothSidesBox->setChecked(c.bothSides);
        d.levelBox->setCurrentIndex(c.stufe - 1);
        // For a quiz these controls are disabled, and the row's values for them are not set. The
        // dialog must leave them out of the sheet by itself.
        if (d.perPageBox->isEnabled()) {
            // The entries are 2, 4 and 6 to a page: 2 / 2 - 1 = 0, 4 / 2 - 1 = 1, 6 / 2 - 1 = 2.
            d.perPageBox->setCurrentIndex(c.perPage / 2 - 1);
            (c.workedSteps ? d.workedStepsBox : d.resultsOnlyBox)->setChecked(true);
            d.groupsBox->setValue(c.groups);
            d.titleBox->setCurrentText(QString::fromUtf8(c.title));
            d.pointsBox->setChecked(c.points);
            d.gradeKeyBox->setText(QString::fromUtf8(c.key));
        }
        d.seedBox->setText(QString::fromUtf8(c.seed));
    }

    // Saves the dialog's sheet under name in the test's folder; its path.
    QString saveAs(const QString& name) {
        const QString path = dir_.filePath(name);
        // The path is captured by value because the hook is static and stays set after this call
        // has returned. The path is also returned when nothing was written, so the caller has to
        // look at the file.
        SheetDialog::askTarget = [path](QWidget*, const SheetOptions&) { return path; };
        dialog_->saveButton->click();
        return path;
    }

    // strahlen-blatt with args and the output path; its path.
    QString blattWrites(std::vector<std::string> args, const QString& name) {
        // args is a copy, so adding the output leaves the table's row unchanged for its next use.
        const QString path = dir_.filePath(name);
        args.push_back("--output");
        args.push_back(path.toStdString());
        const BlattRun run = blatt(args);
        // A failed run only warns here. The test fails at the caller's comparison, and this line
        // then gives the reason.
        if (run.status != 0)
            qWarning("strahlen-blatt: %s", run.err.c_str());
        return path;
    }

private slots:
    // Qt Test runs this once before the others and runs none of them if it fails, so they can rely
    // on the folder.
    void initTestCase() {
        QVERIFY(settings_.valid());
        QVERIFY(dir_.isValid());
    }
    void init() {
        // Set before the dialog is built, so that a number it draws is always 31 and a test can
        // expect it.
        SheetDialog::newSeed = [] { return std::uint64_t{31}; };
        // The system's separator, as strahlen-blatt takes it.
        dialog_ = std::make_unique<SheetDialog>([] { return systemDecimalSeparator(); });
    }
    // Qt Test calls this after a failed test too, so no dialog is carried over into the next one.
    void cleanup() { dialog_.reset(); }

    // What strahlen-blatt writes with the same choices, byte for byte (the
    // PDF's creation date aside), and again by the command the dialog shows.
    void savesWhatTheCommandLineWrites() {
        // Each row gets a folder of its own, "1/", "2/" and so on. In it lie the dialog's file,
        // the one with "cli-" and the one with "again-".
        int n = 0;
        for (const Choices& c : kSheets) {
            const QString at = QStringLiteral("%1/").arg(++n);
            QVERIFY(QDir(dir_.path()).mkpath(at));
            // The dialog is not rebuilt between rows, so this also checks that a row's sheet does
            // not depend on the choices before it.
            choose(c);
            QVERIFY2(dialog_->saveButton->isEnabled(), c.name);
            const QString saved = saveAs(at + QString::fromUtf8(c.target));
            const QString expected =
                blattWrites(c.args, at + QStringLiteral("cli-") + QString::fromUtf8(c.target));
            const QByteArray content = contentOf(saved);
            // Missing files read as empty, and two empty results would be equal, so the content is
            // checked before the comparison.
            QVERIFY2(!content.isEmpty(), c.name);
            QVERIFY2(content == contentOf(expected), c.name);

            // Where it went, as strahlen-blatt says it.
            SheetOptions written = *dialog_->options();
            written.output = saved.toStdString();
            QCOMPARE(dialog_->messageLabel->text(), QString::fromStdString(writtenLine(written)));

            // The command names the file; written elsewhere it is the same.
            const QString command = dialog_->commandText->text();
            QVERIFY2(command.contains(QStringLiteral("--output")), qPrintable(command));
            std::vector<std::string> args = argumentsOf(command);
            // This is the row "zwei je seite.pdf". The end of the command is compared as a whole,
            // and only the part before --output is split into words.
            if (command.contains(QLatin1Char('\''))) { // a name with spaces, quoted
                QVERIFY2(
                    command.endsWith(QStringLiteral(" --output '") + saved + QLatin1Char('\'')),
                    qPrintable(command));
                args = argumentsOf(command.left(command.indexOf(QStringLiteral(" --output"))));
            } else {
                // The option and its value are both removed, since blattWrites() adds an output of
                // its own. The check that a word follows comes before output[1] is read.
                const auto output = std::find(args.begin(), args.end(), "--output");
                QVERIFY(output != args.end() && output + 1 != args.end());
                QCOMPARE(QString::fromStdString(output[1]), saved);
                args.erase(output, output + 2);
            }
            // The third file closes the circle: the shown command, run again, must give the same
            // content as the dialog's save.
            QVERIFY2(contentOf(blattWrites(args, at + QStringLiteral("again-") +
                                                     QString::fromUtf8(c.target))) == content,
                     qPrintable(command));
        }
    }

    // A school projector shows 1024 × 768: the dialog with every choice in it,
    // the preview and its buttons fits, and the level's list still shows
    // each entry whole.
    void fitsASchoolProjectorsScreen() {
        // The dialog is not shown here, so adjustSize() gives it the size its layout asks for
        // before it is measured.
        dialog_->adjustSize();
        const QSize size = dialog_->frameGeometry().size();
        QVERIFY2(size.width() <= 1024, qPrintable(QString::number(size.width())));
        QVERIFY2(size.height() <= 768, qPrintable(QString::number(size.height())));
        // sizeHintForColumn(0) is the width of the widest entry. The opened list must be at least
        // that wide or the entry would be cut short.
        const QAbstractItemView* list = dialog_->levelBox->view();
        QVERIFY(list->minimumWidth() >= list->sizeHintForColumn(0));
    }

    void pdfTextEqualsTheCommandLines() {
        // Without the tool there is no text to compare, so the test is skipped and does not fail.
        if (kPdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) was not found");
        const Choices& c = kSheets[1]; // groups, results only, six to a page
        choose(c);
        const QString saved = saveAs(QStringLiteral("text.pdf"));
        const QString text = pdfText(saved);
        // Shows that the second group is really in the text, so the equality below covers both
        // groups.
        QVERIFY(text.contains(QStringLiteral("Gruppe B")));
        QCOMPARE(text, pdfText(blattWrites(c.args, QStringLiteral("text-cli.pdf"))));
    }

    // The print goes through the system's print dialog; here it prints to a
    // PDF file, whose text is the sheet's.
    void printsTheSheet() {
        if (kPdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) was not found");
        const Choices& c = kSheets[0];
        choose(c);
        const QString path = dir_.filePath(QStringLiteral("gedruckt.pdf"));
        bool asked = false;
        // Takes the place of the print dialog: it turns the printer to a PDF file, so no real
        // printer is needed, and true lets the print go on.
        SheetDialog::askPrinter = [&](QWidget*, QPrinter& printer) {
            asked = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        };
        QVERIFY(dialog_->printButton->isEnabled());
        dialog_->printButton->click();
        // Without this, a button that did nothing would only show up in the later comparisons.
        QVERIFY(asked);
        QCOMPARE(dialog_->messageLabel->text(),
                 QStringLiteral("Arbeitsblatt 2026 als PDF gedruckt: ") + path);
        QCOMPARE(pdfText(path), pdfText(blattWrites(c.args, QStringLiteral("druck-cli.pdf"))));

        // Cancelled: nothing printed, nothing said.
        dialog_->messageLabel->clear();
        SheetDialog::askPrinter = [](QWidget*, QPrinter&) { return false; };
        dialog_->printButton->click();
        QCOMPARE(dialog_->messageLabel->text(), QString());
    }

    // Each choice changes the command, and where it shows on the first page,
    // the preview.
    void previewAndCommandFollowEachChoice() {
        SheetDialog& d = *dialog_;
        // A fixed number to start from, so that the later step to 13 is a change.
        d.seedBox->setText(QStringLiteral("12"));
        // The steps build on each other, so their order matters: the level rises to Stufe 3 before
        // the word problem is ticked, and the quiz comes last because it disables pages and
        // groups.
        const struct {
            const char* name;
            std::function<void()> change;
            bool onFirstPage;
        } changes[] = {
            {"count", [&] { d.countBox->setValue(5); }, true},
            // A level refuses a type it lacks: the level before such types.
            {"the level", [&] { d.levelBox->setCurrentIndex(0); }, true},
            {"a type", [&] { d.typeBoxes[kZweiStrahlenZweiPar]->setChecked(true); }, true},
            {"every task", [&] { d.levelBox->setCurrentIndex(2); }, true},
            {"the sides", [&] { d.bothSidesBox->setChecked(false); }, true},
            {"a word problem", [&] { d.kindBoxes.back()->setChecked(true); }, true},
            {"per page", [&] { d.perPageBox->setCurrentIndex(0); }, true},
            {"results only", [&] { d.resultsOnlyBox->setChecked(true); }, false},
            {"groups", [&] { d.groupsBox->setValue(3); }, true},
            {"the number", [&] { d.seedBox->setText(QStringLiteral("13")); }, true},
            {"neu", [&] { d.newSeedButton->click(); }, true},
            {"the format", [&] { d.formatBox->setCurrentIndex(1); }, true},
        };
        for (const auto& c : changes) {
            // Taken anew before each step, so a step is compared with the one just before it and
            // not with the start.
            const QImage before = d.previewImage();
            const QString command = d.commandText->text();
            QVERIFY2(!before.isNull(), c.name);
            c.change();
            QVERIFY2(d.commandText->text() != command, c.name);
            // This checks both directions: the preview must change where onFirstPage is true and
            // must stay the same where it is false, as for "results only".
            QVERIFY2((d.previewImage() != before) == c.onFirstPage, c.name);
            QVERIFY2(d.previewLabel->pixmap().toImage() == d.previewImage(), c.name);
        }
        QCOMPARE(d.seedBox->text(), QStringLiteral("31")); // "neu"'s number
        // A quiz has neither pages nor groups, and is not printed.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.perPageBox, d.workedStepsBox, d.resultsOnlyBox, d.groupsBox, d.printButton})
            QVERIFY(!w->isEnabled());
        // The steps above chose 3 groups and 2 tasks to a page, yet the quiz's command must not
        // name them.
        QVERIFY(!d.commandText->text().contains(QStringLiteral("--gruppen")));
        QVERIFY(!d.commandText->text().contains(QStringLiteral("--pro-seite")));
    }

    // Choices that make no sheet say why, and nothing is saved or printed.
    void choicesWithoutASheet() {
        // Each case changes a fresh dialog and gives the exact text expected in place of the
        // preview. The number past 64 bits is 18446744073709551616, one more than the largest that
        // the table saves.
        const struct {
            const char* name;
            std::function<void(SheetDialog&)> change;
            const char* why;
        } cases[] = {
            {"no type",
             [](SheetDialog& d) {
                 for (QCheckBox* box : d.typeBoxes)
                     box->setChecked(false);
             },
             "Kein Aufgabentyp gewählt."},
            {"no number", [](SheetDialog& d) { d.seedBox->clear(); }, "Keine Blatt-Nr."},
            {"a number past 64 bits",
             [](SheetDialog& d) { d.seedBox->setText(QStringLiteral("18446744073709551616")); },
             "Die Blatt-Nr. ist zu groß."},
            {"a level without the types",
             [](SheetDialog& d) {
                 // Only this one type stays ticked, so the message can name no other.
                 for (int t = 0; t < kTaskTypeCount; ++t)
                     d.typeBoxes[t]->setChecked(t == kZweiStrahlenDreiPar);
                 d.levelBox->setCurrentIndex(0);
             },
             "Stufe 1 bietet „2 Strahlen, 3 Parallelen“ nicht an; es gibt sie in Stufe 3."},
            {"a kind without an easy question below Stufe 3",
             [](SheetDialog& d) {
                 for (QCheckBox* box : d.typeBoxes)
                     box->setChecked(false);
                 // kindNamed() points into taskKinds(), so subtracting its start gives the index.
                 // This needs kindBoxes to be in the same order as taskKinds().
                 d.kindBoxes[static_cast<std::size_t>(kindNamed("parallel") - taskKinds().data())]
                     ->setChecked(true);
                 d.levelBox->setCurrentIndex(1);
             },
             "Stufe 2 bietet „Sind g und h parallel?“ nicht an; es gibt sie in Stufe 3."},
            {"a grading key that does not fall",
             [](SheetDialog& d) {
                 d.pointsBox->setChecked(true);
                 // The key rises from 50 to 60 at its second number, though each number lies
                 // between 1 and 99, so the order alone is what is refused.
                 d.gradeKeyBox->setText(QStringLiteral("50,60,40,30,20"));
             },
             "Notenschlüssel: die Prozentzahlen fallen von der Note 1 zur Note 5, jede zwischen 1 "
             "und 99."},
            {"a chosen type below its level beside one it offers",
             [](SheetDialog& d) {
                 // The types ticked in a new dialog stay on, so a single type that the level lacks
                 // is enough to refuse the whole sheet.
                 d.typeBoxes[kDreiStrahlenZweiPar]->setChecked(true);
                 d.levelBox->setCurrentIndex(1);
             },
             "Stufe 2 bietet „3 Strahlen, 2 Parallelen“ nicht an; es gibt sie in Stufe 3."},
        };
        for (const auto& c : cases) {
            // Called by hand, since Qt Test runs it once for the test and not for each case.
            // Without it, one case's choices would spoil the next.
            init();
            SheetDialog& d = *dialog_;
            c.change(d);
            QVERIFY2(!d.options(), c.name);
            QCOMPARE(d.previewLabel->text(), QString::fromUtf8(c.why));
            QVERIFY2(!d.saveButton->isEnabled() && !d.printButton->isEnabled(), c.name);
            QVERIFY2(d.commandText->text().isEmpty(), c.name);
        }
    }

    // The package for the learning platform: the bytes that strahlen-blatt
    // writes with the same choices and page; where the page is missing, the
    // dialog says so as soon as the format is chosen, and saves nothing.
    void savesThePackageThatTheCommandLineWrites() {
        const QString site = dir_.filePath(QStringLiteral("seite"));
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("seite")));
        QFile page(site + QStringLiteral("/strahlensaetze.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // A minimal page with the slot for the assignment in it. The slot is copied with its size,
        // so it need not end in a null byte.
        page.write(
            QByteArray("<body>") +
            QByteArray(kAssignmentSlot.data(), static_cast<qsizetype>(kAssignmentSlot.size())) +
            "</body>");
        // Closing writes the buffered bytes out, so the dialog and strahlen-blatt find the whole
        // page.
        page.close();
        // The hook is set before a new dialog replaces the one from init(), so that the dialog
        // knows this folder from its start.
        SheetDialog::site = [site] { return site.toStdString(); };
        dialog_ = std::make_unique<SheetDialog>([] { return systemDecimalSeparator(); });
        SheetDialog& d = *dialog_;
        d.formatBox->setCurrentIndex(4);
        QVERIFY(d.packageGroupBox->isEnabled() && !d.groupsBox->isEnabled() &&
                !d.printButton->isEnabled());
        d.countBox->setValue(5);
        d.seedBox->setText(QStringLiteral("2026"));
        d.packageGroupBox->setCurrentIndex(1);
        d.passMarkBox->setValue(60);
        // The whole text is compared, so the order of the options counts too. Entry 1 of the group
        // list appears as B and the pass mark as 60.
        QCOMPARE(d.commandText->text(),
                 QStringLiteral("strahlen-blatt --seed 2026 --count 5 --types 0,1 "
                                "--both-sides --format scorm --gruppe B "
                                "--bestanden 60"));
        const QString saved = saveAs(QStringLiteral("klasse.zip"));
        QVERIFY2(QFile::exists(saved), qPrintable(d.messageLabel->text()));
        std::vector<std::string> args = argumentsOf(d.commandText->text());
        // The command compared above does not name the page's folder, so it is added for
        // strahlen-blatt to fill the same page.
        args.insert(args.end(), {"--seite", site.toStdString()});
        QCOMPARE(bytesOf(saved), bytesOf(blattWrites(args, QStringLiteral("cli.zip"))));

        // Nothing creates this folder, so the page is missing. The dialog is built again to start
        // with that.
        SheetDialog::site = [this] { return dir_.filePath(QStringLiteral("fehlt")).toStdString(); };
        dialog_ = std::make_unique<SheetDialog>([] { return systemDecimalSeparator(); });
        dialog_->formatBox->setCurrentIndex(4);
        // Checked before any save, since choosing the format alone must bring the message.
        QVERIFY(dialog_->messageLabel->text().contains(QStringLiteral("bash scripts/web.sh")));
        const QString none = saveAs(QStringLiteral("nichts.zip"));
        QVERIFY(!QFile::exists(none));
        // The hook outlasts this test, so the missing folder must not stay set for the ones that
        // follow.
        SheetDialog::site = [] { return std::string(); };
    }

    // A target that cannot be written: the message, no file; a cancelled file
    // dialog writes nothing.
    void aFailedSaveSaysWhy() {
        // The folder in this path does not exist, so the file cannot be created.
        const QString missing = dir_.filePath(QStringLiteral("fehlt/blatt.pdf"));
        SheetDialog::askTarget = [&](QWidget*, const SheetOptions&) { return missing; };
        dialog_->saveButton->click();
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!dialog_->messageLabel->text().isEmpty());
        QVERIFY(dialog_->messageLabel->text().contains(QStringLiteral("fehlt")));
        // The command names an output only after a save that worked.
        QVERIFY(!dialog_->commandText->text().contains(QStringLiteral("--output")));

        dialog_->messageLabel->clear();
        // An empty path stands for a cancelled file dialog. The message was cleared just before,
        // so text found afterwards could only come from this click.
        SheetDialog::askTarget = [](QWidget*, const SheetOptions&) { return QString(); };
        dialog_->saveButton->click();
        QCOMPARE(dialog_->messageLabel->text(), QString());
    }

    // Extras → "Arbeitsblatt …" opens the dialog, and again the same one,
    // with its choices kept.
    void theWindowsMenuOpensIt() {
        // The global pointers refer to objects on this method's stack. They are set back to null
        // at the end, before the two windows are destroyed.
        TForm2 form2;
        Form2 = &form2;
        TForm1 form1;
        Form1 = &form1;
        QCOMPARE(form1.sheetAction->text(), QStringLiteral("&Arbeitsblatt …"));
        QVERIFY(form1.extrasMenu->actions().contains(form1.sheetAction));
        form1.sheetAction->trigger();
        // The dialog is found as a child of the window, which is how the count further down can
        // tell whether a second one was made.
        auto* dialog = form1.findChild<SheetDialog*>();
        QVERIFY(dialog != nullptr && dialog->isVisible());
        dialog->countBox->setValue(9);
        dialog->close();
        form1.sheetAction->trigger();
        // Closing must only hide the dialog: one child after the second opening, visible and still
        // at 9, means that the first was used again.
        QCOMPARE(form1.findChildren<SheetDialog*>().size(), 1);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->countBox->value(), 9);
        Form1 = nullptr;
        Form2 = nullptr;
    }
};

} // namespace

// The class with Q_OBJECT stands in a .cpp file, so moc's code for it is included here at the end,
// where the class is already defined.
STRAHLEN_WINDOW_TEST_MAIN(SheetDialogTest)
#include "sheet_dialog_test.moc"
