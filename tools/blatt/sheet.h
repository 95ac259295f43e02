#pragma once

#include "exercise/task_selection.h"
#include "platform/random_source.h"

#include <QString>

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace strahlen {

// What a worksheet is made of: the exercises are the generator's tasks from one
// stream seeded with seed, in order, exactly as strahlen-trace --seed makes them.
struct SheetOptions {
    TaskSelection selection;
    std::uint64_t seed = 0;
    int count = 6;
    QString output = QStringLiteral("arbeitsblatt.pdf");
};

inline constexpr int kMaxExercises = 120;
inline constexpr int kExercisesPerPage = 6;

// A sheet that could not be written; the target is left as it was.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the A4 sheet: the exercises six to a page, then the solutions. The PDF
// goes to a temporary file beside the target that replaces it only once
// complete, so any failure leaves no partial file and an existing one untouched.
// Returns each exercise's solution text.
std::vector<std::string> writeSheet(const SheetOptions& options, RandomSource& random);

// strahlen-blatt: parses the arguments and writes the sheet. Returns the exit
// status: 0, 2 for a bad argument or a target that cannot be written, 1 else.
int runBlatt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace strahlen
