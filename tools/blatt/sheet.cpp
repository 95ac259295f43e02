#include "sheet.h"

#include "exercise/sheet/moodle_xml.h"
#include "pictures.h"
#include "platform/atomic_folder.h"
#include "platform/qt/atomic_file_device.h"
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
    const std::string xml = moodleQuizXml(
        quizCategory(options),
        quizQuestions(exercises, options.separator, [&](std::size_t, const SheetExercise& ex) {
            const QByteArray png = picturePng(ex, options.separator);
            return std::string(png.constData(), static_cast<std::size_t>(png.size()));
        }));
    // A failed write shows when the file is committed.
    device.write(xml.data(), static_cast<qint64>(xml.size()));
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
            const std::string text = pictureSvg(ex, options.separator, title);
            folder.add(name, text.data(), text.size());
        } else {
            const QByteArray png = picturePng(ex, options.separator);
            folder.add(name, png.constData(), static_cast<std::size_t>(png.size()));
        }
    }
    folder.commit();
}

} // namespace

void writeSheet(const SheetOptions& options, RandomSource& random, std::ostream* out) {
    checkSheetChoices(options);
    const std::vector<std::vector<SheetExercise>> groups = sheetExercises(options, random);
    if (options.format == SheetFormat::Pdf)
        writeTarget(options, out, [&](QIODevice& device) { writePdf(device, options, groups); });
    else if (options.format == SheetFormat::Moodle)
        writeTarget(options, out,
                    [&](QIODevice& device) { writeQuiz(device, options, groups[0]); });
    else
        writePictures(options, groups[0]);
}

} // namespace strahlen
