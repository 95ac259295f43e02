#include "headless_gui.h"

#include <iostream>

namespace strahlen {

int HeadlessGui::prepare() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << message.toStdString() << "\n";
    });
    return 1;
}

HeadlessGui::HeadlessGui(char* programName)
    : argc_(prepare()), argv_{programName, nullptr}, app_(argc_, argv_) {}

} // namespace strahlen
