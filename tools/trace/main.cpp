#include "trace.h"

#include <cfenv>
#include <iostream>

#ifdef STRAHLEN_TRACE_WITH_QT
#include "platform/qt/headless_gui.h"
#include "platform/qt/program_font.h"
#include "platform/qt/qt_text_metric.h"
#endif

int main(int argc, char** argv) {
    std::fesetround(FE_TONEAREST); // the figure's roundings rely on ties to even
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef STRAHLEN_TRACE_WITH_QT
    // Texts are measured with the program's own font, so the ops are what the
    // window would draw.
    const strahlen::HeadlessGui gui(argv[0]);
    const strahlen::QtTextMetric metric(strahlen::programFont());
#else
    const strahlen::FixedTextMetric metric;
#endif
    return strahlen::runTrace(args, std::cout, std::cerr, metric);
}
