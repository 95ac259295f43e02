#include "cli.h"

#include "exercise/task/task_kinds.h"

#include "platform/error_text.h"
#include "platform/fd_output.h"
#include "platform/utf8.h"

#include <cerrno>
#include <charconv>
#include <limits>
#include <ostream>

namespace strahlen::cli {

namespace {

// Whether text is written as a whole number, a sign and digits, however large.
bool looksWhole(const std::string& text, bool sign) {
    std::size_t at = sign && !text.empty() && text[0] == '-' ? 1 : 0;
    if (at == text.size())
        return false;
    for (; at < text.size(); ++at)
        if (text[at] < '0' || text[at] > '9')
            return false;
    return true;
}

} // namespace

std::string shown(const std::string& value) {
    return "„" + shortened(value) + "“";
}

std::int64_t parseInteger(const std::string& option, const std::string& text, std::int64_t min,
                          std::int64_t max) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // A number beyond the type's range is still a number, only out of range.
    const bool outOfRange = ec == std::errc::result_out_of_range && looksWhole(text, true);
    if (!outOfRange && (text.empty() || ec != std::errc() || ptr != end))
        throw UsageError(option + ": " + shown(text) + " ist keine ganze Zahl");
    if (outOfRange || value < min || value > max)
        throw UsageError(option + ": " + shortened(text) + " liegt außerhalb von " +
                         std::to_string(min) + " bis " + std::to_string(max));
    return value;
}

std::uint64_t parseUnsigned(const std::string& option, const std::string& text) {
    std::uint64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    const std::string range = "0 bis " + std::to_string(std::numeric_limits<std::uint64_t>::max());
    if (looksWhole(text, true) && (ec == std::errc::result_out_of_range || text[0] == '-'))
        throw UsageError(option + ": " + shortened(text) + " liegt außerhalb von " + range);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw UsageError(option + ": " + shown(text) + " ist keine ganze Zahl von " + range);
    return value;
}

std::vector<std::int64_t> parseIntegerList(const std::string& option, const std::string& text,
                                           std::int64_t min, std::int64_t max) {
    std::vector<std::int64_t> values;
    if (text.empty())
        return values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        if (comma == start || start == text.size()) // "1,,2", ",1" or "1,"
            throw UsageError(option + ": in " + shown(text) + " ist ein Eintrag leer");
        values.push_back(parseInteger(option, text.substr(start, comma - start), min, max));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

UsageError unknownOption(const std::string& option) {
    return UsageError("unbekannte Option " + shown(option));
}

TaskTypes parseTypes(const std::string& text) {
    std::array<bool, kTaskTypeCount> checked{};
    std::vector<std::int32_t> kinds;
    // Names of kinds and numbers, mixed: "0,baum,7". The numbers go by the
    // integer list's rules and messages; any other word must be a kind's name.
    std::string numbers;
    for (std::size_t start = 0; !text.empty();) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma - start);
        const bool word = !piece.empty() && ((piece[0] >= 'a' && piece[0] <= 'z') ||
                                             (piece[0] >= 'A' && piece[0] <= 'Z'));
        if (const TaskKind* kind = kindNamed(piece)) {
            kinds.push_back(kind->type);
        } else if (word) {
            std::string names;
            for (const TaskKind& k : taskKinds())
                names += std::string(", ") + k.name;
            throw UsageError("--types: " + shown(piece) + " ist kein Aufgabentyp (0 bis " +
                             std::to_string(kTaskTypeCount - 1) + names + ")");
        } else if (piece.empty()) {
            throw UsageError("--types: in " + shown(text) + " ist ein Eintrag leer");
        } else {
            numbers += (numbers.empty() ? "" : ",") + piece;
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    const std::int64_t last = taskKinds().empty() ? kTaskTypeCount - 1 : taskKinds().back().type;
    for (std::int64_t type : parseIntegerList("--types", numbers, 0, last)) {
        if (type < kTaskTypeCount)
            checked[static_cast<std::size_t>(type)] = true;
        else
            kinds.push_back(static_cast<std::int32_t>(type));
    }
    return auswahl(checked, kinds);
}

void report(std::ostream& err, const char* tool, const std::string& message, bool usage) {
    err << tool << ": " << printable(message) << "\n";
    if (usage)
        err << "Hilfe: " << tool << " --help\n";
}

int finishOutput(std::ostream& out, std::ostream& err, const char* tool, int status,
                 const std::string& what) {
    out.flush();
    if (out)
        return status;
    // Why out went bad: the errno that a checked descriptor buffer keeps, 0
    // where the stream cannot tell.
    const auto* buffer = dynamic_cast<const FdOutputBuffer*>(out.rdbuf());
    const int error = buffer != nullptr ? buffer->error() : 0;
    if (error == EPIPE) // | head
        return status;
    report(err, tool, notWritten(what, error), false);
    return status != 0 ? status : 1;
}

bool ArgReader::next() {
    if (inlineValue_)
        throw UsageError(option_ + " nimmt keinen Wert");
    if (index_ >= args_.size())
        return false;
    option_ = args_[index_++];
    inlineValue_.reset();
    const std::size_t eq = option_.find('=');
    if (option_.rfind("--", 0) == 0 && eq != std::string::npos) {
        inlineValue_ = option_.substr(eq + 1);
        option_.resize(eq);
    }
    return true;
}

std::string ArgReader::value() {
    if (inlineValue_) {
        std::string v = *inlineValue_;
        inlineValue_.reset();
        return v;
    }
    if (index_ >= args_.size())
        throw UsageError(option_ + " braucht einen Wert");
    // "--output --count 3" forgot the name; a value that does begin with two
    // dashes can follow "=".
    const std::string& next = args_[index_];
    if (next.size() > 2 && next.rfind("--", 0) == 0)
        throw UsageError(option_ + " braucht einen Wert, " + shown(next) +
                         " ist die nächste Option (ein Wert, der mit „--“ beginnt, steht nach "
                         "„=“: " +
                         option_ + "=" + shortened(next) + ")");
    return args_[index_++];
}

} // namespace strahlen::cli
