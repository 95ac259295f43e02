#pragma once

#include <QGuiApplication>

namespace strahlen {

// Qt's GUI module without a display, for the command-line tools: fonts, text
// measurement and PDF output work on the offscreen platform. Qt's own start-up
// notes (a missing runtime folder, say) are kept off the tools' output; only
// critical messages reach stderr.
class HeadlessGui {
public:
    explicit HeadlessGui(char* programName);

private:
    static int prepare();
    int argc_;
    char* argv_[2];
    QGuiApplication app_;
};

} // namespace strahlen
