#pragma once

#include "exercise/task/task_generator.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace strahlen {

// A task number: eleven characters in groups, "X001-0P2T-VAJ", that hold
// everything that makes a task (type, side factors, ratios, the placement of
// the unknowns, the angle) behind a version character and end in a check
// character. Digits and capitals without I, L, O and U, so it reads aloud
// without doubt; a mistyped character or two swapped ones are caught by the
// check.
std::string taskNumber(const TaskRecipe& recipe);

// A number that cannot be read; what() is a German message for the user.
class TaskNumberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The task of a number as a user types it: small letters, spaces and missing
// dashes are fine, O reads as 0 and I or L as 1. Numbers of ten characters,
// as printed before the version character, open their tasks as they did.
TaskRecipe parseTaskNumber(std::string_view text);

} // namespace strahlen
