#include "sheet.h"

#include "common/cli.h"
#include "exercise/practice.h"
#include "exercise/quiz_answers.h"
#include "exercise/sheet_figure.h"
#include "exercise/solution_text.h"
#include "exercise/solver.h"
#include "exercise/task_number.h"
#include "exercise/task_variant.h"
#include "exercise/task_words.h"
#include "moodle_quiz.h"
#include "pictures.h"
#include "platform/atomic_file.h"
#include "platform/atomic_folder.h"
#include "platform/decimal_separator.h"
#include "platform/qt/atomic_file_device.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/program_font.h"

#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <map>
#include <ostream>

namespace strahlen {

namespace {

// Page geometry in units of a window pixel (1/96 inch) on A4: 794 x 1123.
constexpr int kResolution = 96;
constexpr int kMargin = 48;
constexpr int kTop = 146; // below the title, the name line and the instruction
constexpr int kFooter = 28;
constexpr int kLine = 18; // a line of the solutions

// The page's fonts, made once: each new font asks fontconfig again.
const QFont& fontOf(int pixelSize, bool bold) {
    static std::map<std::pair<int, bool>, QFont> fonts;
    auto [it, added] = fonts.try_emplace({pixelSize, bold});
    if (added) {
        it->second = programFont();
        it->second.setPixelSize(pixelSize);
        it->second.setBold(bold);
        it->second.setStyleStrategy(QFont::PreferDefault);
    }
    return it->second;
}

QString typesText(const TaskTypes& types) {
    QString s;
    for (int i = 1; i <= types.anzahl; ++i)
        s += (i > 1 ? QStringLiteral(",") : QString()) + QString::number(types.typen[i]);
    return s;
}

QString groupName(int g) {
    return QStringLiteral("Gruppe ") + QChar(u'A' + g);
}

// The command that makes the same sheet again.
QString againCommand(const SheetOptions& o) {
    QString s = QStringLiteral("strahlen-blatt --seed %1 --count %2 --types %3 %4 --pro-seite %5")
                    .arg(o.seed)
                    .arg(o.count)
                    .arg(typesText(o.selection.types), o.selection.bothSides
                                                           ? QStringLiteral("--both-sides")
                                                           : QStringLiteral("--one-side"))
                    .arg(o.perPage);
    if (o.groups > 1)
        s += QStringLiteral(" --gruppen %1").arg(o.groups);
    if (!o.workedSteps)
        s += QStringLiteral(" --nur-ergebnisse");
    return s;
}

// One exercise with everything the outputs need of it.
struct Exercise {
    TaskRecipe recipe;
    std::string number;
    std::unique_ptr<Solution> solution;

    explicit Exercise(const TaskRecipe& s)
        : recipe(s), number(taskNumber(s)), solution(std::make_unique<Solution>(*buildTask(s))) {}
    std::unique_ptr<TTriangle> figure() const { return buildTask(recipe); }

    // The worked steps, each with its rule: "2. Strahlensatz: a : 24 = 15 : 10 ⇒ a = 36".
    QStringList steps(const std::string& separator) const {
        QStringList out;
        for (const std::string& line :
             stepLines(*solution, {StepLine::Head::Rule, StepLine::Body::Worked}, separator))
            out << QString::fromStdString(line);
        return out;
    }
};

// The solutions of one group as lines: the solution line of each exercise,
// then its steps, kept together on one page.
struct SolutionBlock {
    QString head, line;
    QStringList steps;
    int height() const { return kLine + 4 + static_cast<int>(steps.size()) * (kLine - 2); }
};

class SheetPainter {
public:
    SheetPainter(QPdfWriter& writer, const SheetOptions& options, int pages)
        : writer_(writer), painter_(&writer), options_(options), pages_(pages) {
        if (!painter_.isActive())
            throw SheetError("Das PDF ließ sich nicht anlegen");
        page_ = QRect(0, 0, writer.width(), writer.height());
    }

    static int columns(int perPage) { return perPage == 2 ? 1 : 2; }
    static int rows(int perPage) { return perPage / columns(perPage); }
    static int solutionHeight(int pageHeight) {
        return pageHeight - kMargin - kFooter - (kMargin + 76);
    }

    void newPage(const QString& group) {
        if (pageNumber_ > 0)
            writer_.newPage();
        ++pageNumber_;
        painter_.setPen(Qt::black);
        painter_.setFont(fontOf(11, false));
        const QRect footer(kMargin, page_.height() - kMargin - kFooter + 8,
                           page_.width() - 2 * kMargin, kFooter - 8);
        QString left = QStringLiteral("Blatt-Nr. %1").arg(options_.seed);
        if (!group.isEmpty())
            left += QStringLiteral(" · ") + group;
        painter_.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, left);
        painter_.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("Seite %1 von %2").arg(pageNumber_).arg(pages_));
    }

    void heading(const QString& title, const QString& group) {
        painter_.setFont(fontOf(20, true));
        const QRect top(kMargin, kMargin, page_.width() - 2 * kMargin, 30);
        painter_.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                          group.isEmpty() ? title : title + QStringLiteral(" – ") + group);
        painter_.setFont(fontOf(12, false));
        painter_.drawText(top, Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("Blatt-Nr. %1").arg(options_.seed));
        painter_.setPen(QPen(Qt::black, 1));
        painter_.drawLine(kMargin, kMargin + 38, page_.width() - kMargin, kMargin + 38);
    }

    // The pupil's line under the head, and the instruction on a group's first
    // page.
    void pupilLines(const QString& instruction) {
        painter_.setFont(fontOf(12, false));
        const int y = kMargin + 46;
        const int w = page_.width() - 2 * kMargin;
        const struct {
            const char* label;
            int x, end;
        } fields[] = {
            {"Name:", 0, w / 2 - 16}, {"Klasse:", w / 2, w * 3 / 4 - 16}, {"Datum:", w * 3 / 4, w}};
        for (const auto& f : fields) {
            const QString label = QString::fromUtf8(f.label);
            painter_.drawText(QPoint(kMargin + f.x, y + 14), label);
            const int from = kMargin + f.x + painter_.fontMetrics().horizontalAdvance(label) + 6;
            painter_.drawLine(from, y + 16, kMargin + f.end, y + 16);
        }
        if (!instruction.isEmpty()) {
            // A sentence a line, ending just above the exercises.
            painter_.setFont(fontOf(12, true));
            QString lines = instruction;
            lines.replace(lines.indexOf(QStringLiteral(". ")), 2, QStringLiteral(".\n"));
            const int h = 2 * painter_.fontMetrics().lineSpacing();
            painter_.drawText(QRect(kMargin, kTop - 2 - h, w, h), Qt::AlignLeft | Qt::AlignVCenter,
                              lines);
        }
    }

    // Draws exercise number n into its place on the page.
    void exercise(int n, const Exercise& ex, PainterSurface& surface) {
        const int perPage = options_.perPage;
        const int index = (n - 1) % perPage;
        const int cellW = (page_.width() - 2 * kMargin) / columns(perPage);
        const int cellH = (page_.height() - kTop - kMargin - kFooter) / rows(perPage);
        const QRect cell(kMargin + (index % columns(perPage)) * cellW,
                         kTop + (index / columns(perPage)) * cellH, cellW, cellH);
        painter_.setPen(QPen(QColor(160, 160, 160), 1));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(cell.adjusted(2, 2, -2, -2));

        painter_.setPen(Qt::black);
        painter_.setFont(fontOf(13, true));
        const QString title = QStringLiteral("Aufgabe %1").arg(n);
        painter_.drawText(cell.adjusted(10, 8, -10, 0), Qt::AlignLeft | Qt::AlignTop, title);
        // The task number calls the exercise up again in the program.
        const int after = painter_.fontMetrics().horizontalAdvance(title) + 22;
        painter_.setFont(fontOf(11, false));
        painter_.drawText(cell.adjusted(after, 10, -12, 0), Qt::AlignLeft | Qt::AlignTop,
                          QStringLiteral("Nr. %1").arg(QString::fromStdString(ex.number)));

        // The figure in the upper part, the room for the working below it.
        const int figureH = perPage == 6 ? cellH - 68 : 250;
        const QRect area(cell.left() + 6, cell.top() + 28, cell.width() - 12, figureH);
        const Box fit{area.left() + area.width() / 10, area.top() + area.height() / 10,
                      area.width() - 2 * (area.width() / 10),
                      area.height() - 2 * (area.height() / 10)};
        painter_.save();
        painter_.setClipRect(area);
        drawSheetFigure(ex.figure(), *ex.solution, fit,
                        Box{area.left(), area.top(), area.width(), area.height()},
                        {surface, options_.separator});
        painter_.restore();

        painter_.setPen(QPen(QColor(215, 215, 215), 1, Qt::DotLine));
        for (int y = area.bottom() + 24; y < cell.bottom() - 40; y += 24)
            painter_.drawLine(cell.left() + 12, y, cell.right() - 12, y);
        painter_.setPen(Qt::black);
        painter_.setFont(fontOf(12, false));
        const int lineY = cell.bottom() - 14;
        painter_.drawText(QPoint(cell.left() + 10, lineY), QStringLiteral("Lösung:"));
        painter_.drawLine(cell.left() + 62, lineY + 2, cell.right() - 12, lineY + 2);
    }

    void solutions(const std::vector<SolutionBlock>& blocks, const QString& group) {
        int y = 0;
        bool first = true;
        const int bottom = page_.height() - kMargin - kFooter;
        for (const SolutionBlock& b : blocks) {
            if (first || y + b.height() > bottom) {
                newPage(group);
                heading(first ? QStringLiteral("Lösungen")
                              : QStringLiteral("Lösungen (Fortsetzung)"),
                        group);
                painter_.setFont(fontOf(11, false));
                painter_.drawText(QRect(kMargin, kMargin + 44, page_.width() - 2 * kMargin, 18),
                                  Qt::AlignLeft | Qt::AlignVCenter,
                                  QStringLiteral("Dasselbe Blatt noch einmal: ") +
                                      againCommand(options_));
                y = kMargin + 76;
                first = false;
            }
            painter_.setFont(fontOf(13, false));
            painter_.drawText(QRect(kMargin, y, 110, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                              b.head);
            painter_.drawText(QRect(kMargin + 110, y, page_.width() - 2 * kMargin - 110, kLine),
                              Qt::AlignLeft | Qt::AlignVCenter, b.line);
            y += kLine + 2;
            painter_.setFont(fontOf(11, false));
            for (const QString& step : b.steps) {
                painter_.drawText(
                    QRect(kMargin + 126, y, page_.width() - 2 * kMargin - 126, kLine - 2),
                    Qt::AlignLeft | Qt::AlignVCenter, step);
                y += kLine - 2;
            }
            y += 2;
        }
    }

    static int solutionPages(const std::vector<SolutionBlock>& blocks, int pageHeight) {
        int pages = 0, y = 0;
        for (const SolutionBlock& b : blocks)
            if (pages == 0 || y + b.height() > solutionHeight(pageHeight)) {
                ++pages;
                y = b.height();
            } else {
                y += b.height();
            }
        return pages;
    }

    QPainter& painter() { return painter_; }
    bool finish() { return painter_.end(); }

private:
    QPdfWriter& writer_;
    QPainter painter_;
    const SheetOptions& options_;
    QRect page_;
    int pages_;
    int pageNumber_ = 0;
};

std::vector<SolutionBlock> solutionBlocks(const std::vector<Exercise>& exercises, bool workedSteps,
                                          const std::string& separator) {
    std::vector<SolutionBlock> blocks;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        SolutionBlock b;
        b.head = QStringLiteral("Aufgabe %1:").arg(i + 1);
        b.line = QString::fromStdString(solutionLine(*exercises[i].solution, separator));
        if (workedSteps)
            b.steps = exercises[i].steps(separator);
        blocks.push_back(b);
    }
    return blocks;
}

// A stream as a write-only QIODevice, for standard output. The stream keeps
// its failure for the caller to report; the writer goes on as if all went
// well, since what failed is the output, not the sheet.
class StreamDevice final : public QIODevice {
public:
    explicit StreamDevice(std::ostream& out) : out_(out) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        out_.write(data, static_cast<std::streamsize>(size));
        return size;
    }

private:
    std::ostream& out_;
};

// Lets write fill the target: a file through an AtomicFile, committed once
// write is done, or out for the name "-".
template <typename Write>
void writeTarget(const SheetOptions& options, std::ostream* out, Write&& write) {
    if (options.output == "-") {
        if (out == nullptr)
            throw std::invalid_argument("kein Strom für die Standardausgabe");
        StreamDevice device(*out);
        write(device);
        return;
    }
    AtomicFile file(options.output);
    AtomicFileDevice device(file);
    write(device);
    // Until here an error leaves the target alone: the file's destructor
    // removes the temporary file.
    file.commit(); // reports a failed write
}

void writePdf(QIODevice& device, const SheetOptions& options,
              const std::vector<std::vector<Exercise>>& groups) {
    {
        QPdfWriter writer(&device);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(kResolution);
        writer.setTitle(QStringLiteral("Strahlensätze – Arbeitsblatt %1").arg(options.seed));
        writer.setCreator(QStringLiteral("strahlen-blatt"));

        bool single = true;
        for (const Exercise& ex : groups[0])
            single = single && ex.solution->unknowns().size() == 1;
        const QString instruction = QString::fromStdString(instructionText(single, false));
        const std::string& separator = options.separator;

        // Every page count is known before the first page, for "Seite i von n".
        std::vector<std::vector<SolutionBlock>> blocks;
        int pages = 0;
        for (const auto& group : groups) {
            blocks.push_back(solutionBlocks(group, options.workedSteps, separator));
            pages += (static_cast<int>(group.size()) + options.perPage - 1) / options.perPage +
                     SheetPainter::solutionPages(blocks.back(), writer.height());
        }

        SheetPainter sheet(writer, options, pages);
        PainterSurface surface(sheet.painter(), programFont());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const QString group = options.groups > 1 ? groupName(static_cast<int>(g)) : QString();
            for (std::size_t i = 0; i < groups[g].size(); ++i) {
                const int n = static_cast<int>(i) + 1;
                if ((n - 1) % options.perPage == 0) {
                    sheet.newPage(group);
                    sheet.heading(QStringLiteral("Strahlensätze – Arbeitsblatt"), group);
                    sheet.pupilLines(n == 1 ? instruction : QString());
                }
                sheet.exercise(n, groups[g][i], surface);
            }
            sheet.solutions(blocks[g], group);
        }
        if (!sheet.finish())
            throw SheetError("Das PDF ließ sich nicht fertigstellen");
    }
}

void writeQuiz(QIODevice& device, const SheetOptions& options,
               const std::vector<Exercise>& exercises) {
    const std::string& separator = options.separator;
    std::vector<QuizQuestion> questions;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const Exercise& ex = exercises[i];
        QuizQuestion q;
        q.name =
            QStringLiteral("Aufgabe %1 (%2)").arg(i + 1).arg(QString::fromStdString(ex.number));
        q.idNumber = QString::fromStdString(ex.number);
        q.imageName = QStringLiteral("aufgabe-%1.png").arg(i + 1, 2, 10, QLatin1Char('0'));
        q.png = picturePng(ex.figure(), *ex.solution, separator);
        q.imageWidth = kPictureSize.width();
        q.imageHeight = kPictureSize.height();
        q.altText = QString::fromStdString(taskInWords(*ex.solution, separator));
        q.instruction =
            QString::fromStdString(instructionText(ex.solution->unknowns().size() == 1, true));
        for (const Solution::Unknown& u : ex.solution->unknowns())
            q.blanks.push_back({u.letter, quizAnswers(ex.solution->expected(u.letter))});
        q.steps = ex.steps(separator);
        questions.push_back(std::move(q));
    }
    writeMoodleQuiz(device, QStringLiteral("Strahlensätze Blatt-Nr. %1").arg(options.seed),
                    questions);
}

void writePictures(const SheetOptions& options, const std::vector<Exercise>& exercises) {
    AtomicFolder folder(options.output);
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const Exercise& ex = exercises[i];
        char name[32];
        const bool svg = options.format == SheetFormat::Svg;
        std::snprintf(name, sizeof name, "aufgabe-%02d.%s", static_cast<int>(i) + 1,
                      svg ? "svg" : "png");
        if (svg) {
            const std::string title = "Aufgabe " + std::to_string(i + 1) + " (" + ex.number + ")";
            const std::string text =
                pictureSvg(ex.figure(), *ex.solution, options.separator, title);
            folder.add(name, text.data(), text.size());
        } else {
            const QByteArray png = picturePng(ex.figure(), *ex.solution, options.separator);
            folder.add(name, png.constData(), static_cast<std::size_t>(png.size()));
        }
    }
    folder.commit();
}

} // namespace

std::string instructionText(bool single, bool quiz) {
    std::string s = single ? "Berechne die mit einem Buchstaben bezeichnete Streckenlänge. "
                           : "Berechne die mit Buchstaben bezeichneten Streckenlängen. ";
    if (quiz)
        // What Moodle reads: it takes "65/3" for 65 with the unit "/3".
        s += "Gib jede Länge als Dezimalzahl ohne Einheit ein, ";
    else
        s += single ? "Gib das Ergebnis " : "Gib die Ergebnisse ";
    s += std::string(kPrecisionWords) + (quiz ? " " : " an ") + "(z. B. " + kPrecisionExamples +
         ").";
    return s;
}

std::vector<std::vector<TaskRecipe>> sheetTasks(const SheetOptions& options, RandomSource& random) {
    std::vector<std::vector<TaskRecipe>> groups(1);
    for (int n = 0; n < options.count; ++n) {
        GeneratorTrace made;
        generateTask(options.selection, random, &made);
        groups[0].push_back(made.recipe);
    }
    for (int g = 1; g < options.groups; ++g) {
        // Each group's stream follows from the sheet's number alone.
        ProgramRandom stream(options.seed ^ (0x9E3779B97F4A7C15ULL * static_cast<unsigned>(g)));
        std::vector<TaskRecipe> group;
        for (const TaskRecipe& recipe : groups[0])
            group.push_back(variantOf(recipe, stream));
        groups.push_back(std::move(group));
    }
    return groups;
}

void writeSheet(const SheetOptions& options, RandomSource& random, std::ostream* out) {
    if (options.count < 1 || options.count > kMaxExercises)
        throw std::invalid_argument("Anzahl der Aufgaben außerhalb von 1 bis " +
                                    std::to_string(kMaxExercises));
    if (options.perPage != 2 && options.perPage != 4 && options.perPage != 6)
        throw std::invalid_argument("Aufgaben je Seite: 2, 4 oder 6");
    if (options.groups < 1 || options.groups > kMaxGroups)
        throw std::invalid_argument("Gruppen außerhalb 1.." + std::to_string(kMaxGroups));

    std::vector<std::vector<Exercise>> groups;
    for (const auto& recipes : sheetTasks(options, random)) {
        std::vector<Exercise> group;
        for (const TaskRecipe& recipe : recipes)
            group.emplace_back(recipe);
        groups.push_back(std::move(group));
    }
    if (options.format == SheetFormat::Pdf)
        writeTarget(options, out, [&](QIODevice& device) { writePdf(device, options, groups); });
    else if (options.format == SheetFormat::Moodle)
        writeTarget(options, out,
                    [&](QIODevice& device) { writeQuiz(device, options, groups[0]); });
    else
        writePictures(options, groups[0]);
}

namespace {

constexpr const char* kUsage = R"(Aufruf: strahlen-blatt [Optionen]
Schreibt ein A4-Arbeitsblatt mit Aufgaben zu den Strahlensätzen als PDF: oben
Name, Klasse und Datum und die Aufgabenstellung, je Aufgabe die Figur mit
Platz zum Rechnen und einer Zeile für die Lösung, danach die Lösungen mit dem
Lösungsweg. Die Blatt-Nr. steht auf jeder Seite; dieselbe Nummer mit denselben
Optionen ergibt dasselbe Blatt wieder.

  --count N           Aufgaben auf dem Blatt, 1..120 (Vorgabe 6)
  --types LISTE       Aufgabentypen, durch Kommas getrennt, 0..4 (Vorgabe 0,1):
                        0 1. Strahlensatz          1 2. Strahlensatz
                        2 2 Strahlen, 2 Parallelen 3 2 Strahlen, 3 Parallelen
                        4 3 Strahlen, 2 Parallelen
  --both-sides        Parallelen auch jenseits des Zentrums (Vorgabe)
  --one-side          Parallelen nur zwischen Zentrum und Strahlenden
  --seed N            die Blatt-Nr. (Vorgabe: aus der Uhrzeit)
  --pro-seite N       Aufgaben je Seite: 2, 4 oder 6 (Vorgabe 4; nur PDF)
  --loesungsweg       Lösungen mit dem Lösungsweg (Vorgabe; nur PDF)
  --nur-ergebnisse    Lösungen nur als Ergebniszeile (nur PDF)
  --gruppen N         N Gruppen A, B, ... für eine Arbeit, 1..4 (Vorgabe 1):
                      dieselben Aufgabentypen, andere Zahlen, ebenso viele
                      Dezimalzahlen und gerundete Schritte
  --format F          pdf (Vorgabe), moodle (Fragen als Moodle-XML), svg oder
                      png (je Aufgabe ein Bild in einem neuen Ordner)
  --output ZIEL       Datei oder neuer Ordner (Vorgabe arbeitsblatt.pdf,
                      quiz.xml, aufgaben); - für die Standardausgabe (pdf,
                      moodle)
  --help              dieser Text
)";

} // namespace

int runBlatt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SheetOptions options;
    options.selection.types = cli::parseTypes("0,1");
    options.separator = systemDecimalSeparator();
    std::optional<std::uint64_t> seed;
    std::optional<std::string> output;
    bool help = false;
    // Options that shape the PDF's pages, for the check against the format.
    bool perPageGiven = false;
    std::string stepsOption;
    try {
        cli::ArgReader reader(args);
        while (reader.next()) {
            const std::string& opt = reader.option();
            if (opt == "--help" || opt == "-h")
                help = true;
            else if (opt == "--count")
                options.count =
                    static_cast<int>(cli::parseInteger(opt, reader.value(), 1, kMaxExercises));
            else if (opt == "--types")
                options.selection.types = cli::parseTypes(reader.value());
            else if (opt == "--both-sides")
                options.selection.bothSides = true;
            else if (opt == "--one-side")
                options.selection.bothSides = false;
            else if (opt == "--seed")
                seed = cli::parseUnsigned(opt, reader.value());
            else if (opt == "--pro-seite") {
                const std::string v = reader.value();
                if (v != "2" && v != "4" && v != "6")
                    throw cli::UsageError("--pro-seite: 2, 4 oder 6, nicht " + cli::shown(v));
                options.perPage = v[0] - '0';
                perPageGiven = true;
            } else if (opt == "--loesungsweg" || opt == "--nur-ergebnisse") {
                options.workedSteps = opt == "--loesungsweg";
                stepsOption = opt;
            } else if (opt == "--gruppen")
                options.groups =
                    static_cast<int>(cli::parseInteger(opt, reader.value(), 1, kMaxGroups));
            else if (opt == "--format") {
                const std::string v = reader.value();
                if (v == "pdf")
                    options.format = SheetFormat::Pdf;
                else if (v == "moodle")
                    options.format = SheetFormat::Moodle;
                else if (v == "svg")
                    options.format = SheetFormat::Svg;
                else if (v == "png")
                    options.format = SheetFormat::Png;
                else
                    throw cli::UsageError("--format: pdf, moodle, svg oder png, nicht " +
                                          cli::shown(v));
            } else if (opt == "--output") {
                output = reader.value();
                if (output->empty())
                    throw cli::UsageError("--output braucht einen Dateinamen");
            } else
                throw cli::unknownOption(opt);
        }
        if (output == "-" &&
            (options.format == SheetFormat::Svg || options.format == SheetFormat::Png))
            throw cli::UsageError("--output -: die Bilder kommen in einen neuen Ordner, nicht "
                                  "in die Standardausgabe");
        if (options.format != SheetFormat::Pdf) {
            if (options.groups > 1)
                throw cli::UsageError(
                    "--gruppen gilt nur für das PDF; ein Quiz und die Bilder haben keine Gruppen");
            if (perPageGiven)
                throw cli::UsageError(
                    "--pro-seite gilt nur für das PDF; ein Quiz und die Bilder haben keine Seiten");
            if (!stepsOption.empty())
                throw cli::UsageError(stepsOption +
                                      " gilt nur für das PDF; ein Quiz gibt den Lösungsweg "
                                      "immer als Rückmeldung, die Bilder haben keine Lösungen");
        }
    } catch (const cli::UsageError& e) {
        cli::report(err, "strahlen-blatt", e.what(), true);
        return 2;
    }
    if (help) {
        out << kUsage;
        return cli::finishOutput(out, err, "strahlen-blatt", 0);
    }
    switch (options.format) {
    case SheetFormat::Pdf:
        options.output = output.value_or("arbeitsblatt.pdf");
        break;
    case SheetFormat::Moodle:
        options.output = output.value_or("quiz.xml");
        break;
    case SheetFormat::Svg:
    case SheetFormat::Png:
        options.output = output.value_or("aufgaben");
        break;
    }
    options.seed = seed.value_or(ProgramRandom::seedFromClock());
    ProgramRandom random(options.seed);
    try {
        writeSheet(options, random, &out);
    } catch (const FileError& e) { // the target refused or not written
        cli::report(err, "strahlen-blatt", e.what(), false);
        return 2;
    } catch (const std::exception& e) {
        cli::report(err, "strahlen-blatt", e.what(), false);
        return 1;
    }
    if (options.output == "-") // out holds the sheet itself
        return cli::finishOutput(out, err, "strahlen-blatt", 0);
    const char* what = options.format == SheetFormat::Pdf      ? "Arbeitsblatt "
                       : options.format == SheetFormat::Moodle ? "Quiz zu Blatt "
                                                               : "Bilder zu Blatt ";
    out << what << options.seed << " mit " << options.count << " Aufgaben";
    if (options.groups > 1)
        out << " in " << options.groups << " Gruppen";
    out << ": " << options.output << "\n";
    return cli::finishOutput(out, err, "strahlen-blatt", 0);
}

} // namespace strahlen
