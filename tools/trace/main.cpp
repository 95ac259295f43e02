#include "trace.h"

#include <cfenv>
#include <iostream>

#ifdef STRAHLEN_TRACE_WITH_QT
#include "platform/qt/program_font.h"
#include "platform/qt/qt_text_metric.h"

#include <QGuiApplication>
#endif

int main(int argc, char** argv) {
    std::fesetround(FE_TONEAREST); // the figure's roundings rely on ties to even
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef STRAHLEN_TRACE_WITH_QT
    // Texts are measured with the program's own font, so the ops are what the
    // window would draw. No display is needed for that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's start-up notes (a missing runtime folder, say) are not the tool's output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << message.toStdString() << "\n";
    });
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const strahlen::QtTextMetric metric(strahlen::programFont());
#else
    const strahlen::FixedTextMetric metric;
#endif
    return strahlen::runTrace(args, std::cout, std::cerr, metric);
}
