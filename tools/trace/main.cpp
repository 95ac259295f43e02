#include "trace.h"

#include "platform/fd_output.h"
#include "platform/floating_point.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

#ifdef STRAHLEN_TRACE_WITH_QT
#include "platform/qt/headless_gui.h"
#include "platform/qt/program_font.h"
#include "platform/qt/qt_text_metric.h"
#endif

int main(int argc, char** argv) {
    strahlen::reserveStandardDescriptors(); // before Qt opens anything
    strahlen::setUpFloatingPoint();
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef STRAHLEN_TRACE_WITH_QT
    // Texts are measured with the program's own font, so the ops are what the
    // window would draw.
    const strahlen::HeadlessGui gui(argv[0]);
    const strahlen::QtTextMetric metric(strahlen::programFont());
#else
    const strahlen::FixedTextMetric metric;
#endif
    // Standard output with every write checked. A closed pipe then comes back as
    // EPIPE, which ends the run quietly, and a file-size limit as EFBIG, which
    // is reported, instead of as signals.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    strahlen::FdOutputBuffer buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    return strahlen::runTrace(args, out, std::cerr, metric);
}
