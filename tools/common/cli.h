#pragma once

#include "exercise/task/task_selection.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace strahlen::cli {

// A command-line mistake, in German; the tools print it and exit with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value echoed in a message: quoted, shortened, with bytes that are not
// UTF-8 and control characters written out.
std::string shown(const std::string& value);

// Whole decimal numbers, the whole text and nothing else, within the type's range.
std::int64_t parseInteger(const std::string& option, const std::string& text, std::int64_t min,
                          std::int64_t max);
std::uint64_t parseUnsigned(const std::string& option, const std::string& text);
std::vector<std::int64_t> parseIntegerList(const std::string& option, const std::string& text,
                                           std::int64_t min, std::int64_t max);

// The mistake of an option that the tool does not know.
UsageError unknownOption(const std::string& option);

// --types: the task-type boxes that are checked, turned into the selection by
// the dialog's rule.
TaskTypes parseTypes(const std::string& text);

// Writes "tool: message" to err, the message made printable; a usage error
// adds the line that points to the help.
void report(std::ostream& err, const char* tool, const std::string& message, bool usage);

// Flushes out and reports on err, after "tool: ", why it failed if it did. The
// status to end with: status, or 1 where out failed and status was 0. A reader
// that closed the pipe (EPIPE on an FdOutputBuffer) has all it wanted and is
// no failure. what names what out was for, in the message "what ließ sich
// nicht schreiben".
int finishOutput(std::ostream& out, std::ostream& err, const char* tool, int status,
                 const std::string& what = "Die Ausgabe");

// Walks an argument list: options with a value take it from the next argument
// or after "=".
class ArgReader {
public:
    explicit ArgReader(std::vector<std::string> args) : args_(std::move(args)) {}
    bool next(); // advances to the next option, false at the end
    const std::string& option() const { return option_; }
    std::string value(); // the current option's value; UsageError if none

private:
    std::vector<std::string> args_;
    std::size_t index_ = 0;
    std::string option_;
    std::optional<std::string> inlineValue_;
};

} // namespace strahlen::cli
