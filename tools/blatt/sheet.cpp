#include "sheet.h"

#include "exercise/levels.h"
#include "exercise/practice.h"
#include "exercise/quiz_answers.h"
#include "exercise/task_variant.h"
#include "exercise/task_words.h"
#include "moodle_quiz.h"
#include "pictures.h"
#include "platform/atomic_folder.h"
#include "platform/qt/atomic_file_device.h"
#include "sheet_exercise.h"
#include "sheet_pdf.h"

#include <cstdio>
#include <ostream>

namespace strahlen {

namespace {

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

void writeQuiz(QIODevice& device, const SheetOptions& options,
               const std::vector<SheetExercise>& exercises) {
    const std::string& separator = options.separator;
    std::vector<QuizQuestion> questions;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const SheetExercise& ex = exercises[i];
        QuizQuestion q;
        q.name =
            QStringLiteral("Aufgabe %1 (%2)").arg(i + 1).arg(QString::fromStdString(ex.number));
        q.idNumber = QString::fromStdString(ex.number);
        q.imageName = QStringLiteral("aufgabe-%1.png").arg(i + 1, 2, 10, QLatin1Char('0'));
        q.png = picturePng(*ex.solution, separator);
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

void writePictures(const SheetOptions& options, const std::vector<SheetExercise>& exercises) {
    AtomicFolder folder(options.output);
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const SheetExercise& ex = exercises[i];
        char name[32];
        const bool svg = options.format == SheetFormat::Svg;
        std::snprintf(name, sizeof name, "aufgabe-%02d.%s", static_cast<int>(i) + 1,
                      svg ? "svg" : "png");
        if (svg) {
            const std::string title = "Aufgabe " + std::to_string(i + 1) + " (" + ex.number + ")";
            const std::string text = pictureSvg(*ex.solution, options.separator, title);
            folder.add(name, text.data(), text.size());
        } else {
            const QByteArray png = picturePng(*ex.solution, options.separator);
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
        generateTaskAt(options.selection, options.stufe, random, &made);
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

    std::vector<std::vector<SheetExercise>> groups;
    for (const auto& recipes : sheetTasks(options, random)) {
        std::vector<SheetExercise> group;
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

} // namespace strahlen
