// Program start: the command line, the main window, then the hidden dialog,
// then the event loop until the main window closes. Settings are read at
// start and written only when the user changes one or practises.
#include "app/first_frame.h"
#include "app/main_window.h"
#include "app/qt_translations.h"
#include "app/start_options.h"
#include "app/task_type_dialog.h"
#include "platform/error_text.h"
#include "platform/fd_output.h"
#include "platform/floating_point.h"

#include <QApplication>
#include <QIcon>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    strahlen::setUpFloatingPoint();
    // --help needs no display, so it is answered before Qt starts.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            // Checked as the tools' help is: a full disk or a closed standard
            // output gets its message and status 1; a reader that closed the
            // pipe has all it wanted.
            std::signal(SIGPIPE, SIG_IGN);
            const QByteArray text = strahlen::helpText().toUtf8();
            const int error = strahlen::writeAll(STDOUT_FILENO, text.constData(),
                                                 static_cast<std::size_t>(text.size()));
            if (error == 0 || error == EPIPE)
                return 0;
            std::fprintf(stderr, "strahlensaetze: %s\n",
                         strahlen::notWritten("Die Ausgabe", error).c_str());
            return 1;
        }
    // A mistake in our own options is told before Qt starts, so it needs no
    // display either.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const strahlen::StartOptions early =
            strahlen::parseStartOptions(strahlen::ownArguments(arguments));
        !early.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", early.error.toUtf8().constData(),
                     strahlen::helpText().toUtf8().constData());
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("strahlensaetze"));
    QApplication::setOrganizationName(QStringLiteral("strahlensaetze"));
    QApplication::setDesktopFileName(QStringLiteral("strahlensaetze"));
    strahlen::installQtTranslations(QLocale::system()); // "Strg+G", not "Ctrl+G"

    const strahlen::StartOptions options = strahlen::parseStartOptions(app.arguments().mid(1));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", options.error.toUtf8().constData(),
                     strahlen::helpText().toUtf8().constData());
        return 2;
    }

    strahlen::TForm1 form1;
    strahlen::Form1 = &form1;
    strahlen::TForm2 form2;
    strahlen::Form2 = &form2;

    if (options.ueben)
        form1.setPractising(true); // for this run; the menu command remembers
    if (options.aufgabe)
        form1.openTaskNumber(*options.aufgabe); // a bad number: its message, then as usual

    // Looking the icon up in the theme costs about a third of the start; the
    // window takes it once its first frame is on the screen.
    strahlen::afterFirstFrame(form1.drawingArea(), [] {
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("strahlensaetze")));
    });
    if (std::getenv("STRAHLEN_FIRST_FRAME_EXIT") != nullptr)
        strahlen::reportFirstFrameAndQuit(form1.drawingArea());
    form1.show();
    return app.exec();
}
