#include "platform/qt/system_locale.h"
#include "sheet.h"

#include <QGuiApplication>

#include <cfenv>
#include <iostream>

int main(int argc, char** argv) {
    std::fesetround(FE_TONEAREST); // the figure's roundings rely on ties to even
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Fonts and PDF output need Qt's GUI module, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << message.toStdString() << "\n";
    });
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    strahlen::readDecimalSeparatorFromSystem(); // numbers as in the window
    return strahlen::runBlatt(args, std::cout, std::cerr);
}
