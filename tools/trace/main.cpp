#include "trace.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const strahlen::FixedTextMetric metric;
    return strahlen::runTrace(args, std::cout, std::cerr, metric);
}
