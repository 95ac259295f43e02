/*
 * Works out the values a SCORM page reports and restores: score, status, time span, resume text
 * and single answers. Outcomes feed scormRaw, whose result lessonStatus compares with the mastery.
 * suspendData and readSuspendData are a pair that must agree on field order, separator and digits,
 * and assignmentKey ties the stored text to one assignment. scormAnswer stands apart and turns a
 * checked field of a practice task into an interaction. The functions keep no state, and unusable
 * input gives an empty optional rather than an exception.
 */
#include "exercise/sheet/scorm_run.h"

#include "exercise/answers/answer_check.h"
#include "exercise/sheet/moodle_xml.h"
#include "platform/zip_writer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace strahlen {

namespace {

// First field of the suspend data; readSuspendData refuses a text with another value, so a change
// of the format needs a new one here.
constexpr std::string_view kSuspendVersion = "1";

// Returns a view into the caller's text, which has to outlive it. The casts are needed because
// std::isspace is undefined for negative values.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string lowered(std::string_view s) {
    std::string t(s);
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
}

} // namespace

// Works in whole numbers: a first try counts two halves, a later success one. With 8 exercises and
// 6 halves, 600 / 16 is 37 with 8 left over, exactly half, and the odd 37 goes up to 38; with 2
// halves, 12.5 stays at the even 12. The empty list returns early, since it would divide by zero.
int scormRaw(const std::vector<Outcome>& outcomes) {
    if (outcomes.empty())
        return 0;
    // In halves, so that the sum stays whole: raw = 100 · halves / (2n),
    // rounded as every real of the program is, a half to the even neighbour.
    std::int64_t halves = 0;
    for (const Outcome o : outcomes)
        halves += o == Outcome::FirstTry ? 2 : o == Outcome::WithHints ? 1 : 0;
    const std::int64_t q = 100 * halves, d = 2 * static_cast<std::int64_t>(outcomes.size());
    std::int64_t r = q / d;
    const std::int64_t twice = 2 * (q % d);
    if (twice > d || (twice == d && r % 2 == 1))
        ++r;
    return static_cast<int>(r);
}

// The comparison uses the rounded score, so the status agrees with the number scormRaw gives.
const char* lessonStatus(const std::vector<Outcome>& outcomes, bool finished, int mastery) {
    if (!finished)
        return "incomplete";
    return scormRaw(outcomes) >= mastery ? "passed" : "failed";
}

// Negative input becomes zero. 372345 hundredths give 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3
// seconds and 45 hundredths: "0001:02:03.45". The upper limit also keeps the hours to four digits.
std::string cmiTimespan(std::int64_t centiseconds) {
    constexpr std::int64_t kMost = 9999LL * 360000 + 59 * 6000 + 5999;
    const std::int64_t c = std::clamp<std::int64_t>(centiseconds, 0, kMost);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d:%02d:%02d.%02d", static_cast<int>(c / 360000),
                  static_cast<int>(c / 6000 % 60), static_cast<int>(c / 100 % 60),
                  static_cast<int>(c % 100));
    return buffer;
}

// The sum covers the text byte for byte, so the same bytes have to be passed when saving and when
// resuming. Leading zeros are kept, which makes the key eight digits long.
std::string assignmentKey(std::string_view assignmentText) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(crc32(assignmentText)));
    return buffer;
}

// The digits are the numeric values of Outcome, so reordering that enum would change the meaning
// of data already stored. The key must not contain ";", the separator.
std::string suspendData(const ScormProgress& p) {
    std::string s = std::string(kSuspendVersion) + ";" + p.key + ";" + std::to_string(p.next) + ";";
    for (const Outcome o : p.outcomes)
        s += static_cast<char>('0' + static_cast<int>(o));
    return s;
}

// For four exercises "1;KEY;2;1200" means: go on with the third, the first two settled as 1 and 2.
// The text comes back from outside, so it is taken whole or not at all.
std::optional<ScormProgress> readSuspendData(std::string_view text, std::string_view key,
                                             std::size_t count) {
    std::vector<std::string_view> parts;
    // Keeps empty fields, also one after a last ";", so that the count of four parts tells a
    // complete text from a cut one.
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(';', from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos)
            break;
        from = at + 1;
    }
    // At most three digits for next keep the sum below within 999, without overflow.
    if (parts.size() != 4 || parts[0] != kSuspendVersion || parts[1] != key || parts[2].empty() ||
        parts[2].size() > 3 || parts[3].size() != count)
        return std::nullopt;
    std::size_t next = 0;
    for (const char c : parts[2]) {
        if (c < '0' || c > '9')
            return std::nullopt;
        next = 10 * next + static_cast<std::size_t>(c - '0');
    }
    if (next >= count) // a finished visit leaves nothing to go on with
        return std::nullopt;
    ScormProgress p{std::string(key), next, {}};
    for (std::size_t i = 0; i < count; ++i) {
        const char c = parts[3][i];
        // Exercises not yet reached cannot have settled.
        if (c < '0' || c > '3' || (i >= next && c != '0'))
            return std::nullopt;
        p.outcomes.push_back(static_cast<Outcome>(c - '0'));
    }
    return p;
}

// Reads the text again to get its value, but takes the result from the check already made. A
// verdict other than Richtig that could be read is reported as "wrong".
std::optional<ScormAnswer> scormAnswer(const PracticeTask& task, char letter) {
    const AnswerField* f = task.field(letter);
    if (f == nullptr || !f->check || f->check->verdict == Verdict::NichtLesbar)
        return std::nullopt;
    ScormAnswer a;
    a.result = f->check->verdict == Verdict::Richtig ? "correct" : "wrong";
    const std::string_view text = trimmed(f->text);
    // A yes/no question's answer is a truth value; a factor in words ("3 : 2")
    // is read as a number below.
    if (const std::string word = lowered(text); f->words && (word == "ja" || word == "nein")) {
        a.type = "true-false";
        a.response.push_back(word == "ja" ? 't' : 'f');
        return a;
    }
    // A field with a unit goes through the reader that accepts one. If reading fails, ":" is
    // replaced, so "3 : 2" is tried once more as "3 / 2", this time without a unit.
    ReadAnswer read = f->unit != LengthUnit::None ? readAnswerWithUnit(text) : readAnswer(text);
    if (!read.ok) { // a factor written as a ratio, "3 : 2"
        std::string ratio(text);
        std::replace(ratio.begin(), ratio.end(), ':', '/');
        read = readAnswer(ratio);
    }
    if (!read.ok)
        return std::nullopt;
    a.type = "numeric";
    a.response = quizNumber(read.value.value());
    return a;
}

} // namespace strahlen
