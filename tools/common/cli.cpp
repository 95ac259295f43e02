#include "cli.h"

#include "platform/error_text.h"
#include "platform/fd_output.h"

#include <cerrno>
#include <charconv>
#include <limits>
#include <ostream>

namespace strahlen::cli {

std::int64_t parseInteger(const std::string& option, const std::string& text, std::int64_t min,
                          std::int64_t max) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw UsageError(option + ": „" + text + "“ ist keine ganze Zahl");
    if (value < min || value > max)
        throw UsageError(option + ": " + text + " liegt außerhalb von " + std::to_string(min) +
                         " bis " + std::to_string(max));
    return value;
}

std::uint64_t parseUnsigned(const std::string& option, const std::string& text) {
    std::uint64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw UsageError(option + ": „" + text + "“ ist keine ganze Zahl von 0 bis " +
                         std::to_string(std::numeric_limits<std::uint64_t>::max()));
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
        values.push_back(parseInteger(option, text.substr(start, comma - start), min, max));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

UsageError unknownOption(const std::string& option) {
    return UsageError("unbekannte Option „" + option + "“");
}

TaskTypes parseTypes(const std::string& text) {
    std::array<bool, kTaskTypeCount> checked{};
    for (std::int64_t type : parseIntegerList("--types", text, 0, kTaskTypeCount - 1))
        checked[static_cast<std::size_t>(type)] = true;
    return auswahl(checked);
}

int finishOutput(std::ostream& out, std::ostream& err, const char* tool, int status) {
    out.flush();
    if (out)
        return status;
    // Why out went bad: the errno that a checked descriptor buffer keeps, 0
    // where the stream cannot tell.
    const auto* buffer = dynamic_cast<const FdOutputBuffer*>(out.rdbuf());
    const int error = buffer != nullptr ? buffer->error() : 0;
    if (error == EPIPE) // | head
        return status;
    err << tool << ": Die Ausgabe ließ sich nicht schreiben"
        << (error != 0 ? ": " + errorText(error) : std::string()) << "\n";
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
    return args_[index_++];
}

} // namespace strahlen::cli
