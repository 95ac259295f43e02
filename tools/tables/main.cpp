// Prints the figure's table of values from the x87 unit's C library, so that
// every platform computes with the same values:
//   strahlen-tables degrees > src/figure/whole_degrees_table.inc
// Run it on a machine whose long double is the x87 type.
#include "figure/reals.h"
#include "figure/whole_degrees.h"
#include "platform/floating_point.h"

#include <cfloat>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    static_assert(LDBL_MANT_DIG == 64, "the tables are made with the x87 unit's long double");
    strahlen::setUpFloatingPoint();
    const char* which = argc > 1 ? argv[1] : "";
    if (std::strcmp(which, "degrees") == 0) {
        std::printf("// cos and sin of d degrees for d = %d .. %d; made by strahlen-tables.\n", 0,
                    strahlen::kDegreeTableLimit);
        for (std::int32_t d = 0; d <= strahlen::kDegreeTableLimit; ++d) {
            const strahlen::CosSin cs = strahlen::cosSinByFormula(d);
            std::printf("{%a, %a}, // %d\n", cs.C, cs.S, d);
        }
        return 0;
    }
    std::fprintf(stderr, "usage: strahlen-tables degrees\n");
    return 2;
}
