#include "blatt_cli.h"
#include "platform/fd_output.h"
#include "platform/floating_point.h"
#include "platform/qt/headless_gui.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    strahlen::reserveStandardDescriptors(); // before Qt opens anything
    strahlen::setUpFloatingPoint();
    // Past a file-size limit a write then fails with EFBIG, which the sheet
    // reports, instead of the signal ending the program mid-file; a closed pipe
    // comes back as EPIPE.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const strahlen::HeadlessGui gui(argv[0]); // fonts and PDF output, no display
    // Standard output with every write checked, as the sheet's files are.
    strahlen::FdOutputBuffer buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    return strahlen::runBlatt(args, out, std::cerr);
}
