#pragma once

// What the package's page reports to the learning platform (SCORM 1.2's data
// model), worked out here so that every value is the core's: the score from
// how the exercises settled, the lesson's status, the suspend data that lets
// a second visit go on where the first stopped, the times, and each answer as
// an interaction.

#include "exercise/practice/practice.h"
#include "exercise/practice/practice_statistics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

// cmi.core.score.raw: 100 × (sum ÷ exercises), rounded to a whole number, an
// exercise counting as the statistics count it: 1 right at the first try, ½
// right later or with hints, 0 given up, still wrong or not reached.
int scormRaw(const std::vector<Outcome>& outcomes);

// cmi.core.lesson_status: "incomplete" while exercises remain, then "passed"
// where raw reaches mastery, else "failed".
const char* lessonStatus(const std::vector<Outcome>& outcomes, bool finished, int mastery);

// A time span in SCORM 1.2's CMITimespan, "HHHH:MM:SS.SS", from hundredths of
// a second; past 9999 hours it stays there.
std::string cmiTimespan(std::int64_t centiseconds);

// What a visit leaves for the next: the assignment it belongs to, the
// exercise to go on with (from 0) and how those before it settled.
struct ScormProgress {
    std::string key; // assignmentKey of the package's assignment
    std::size_t next = 0;
    std::vector<Outcome> outcomes; // one per exercise; Open from next on
};

// The key of an assignment's text (the JSON in the page): its CRC-32 in hex,
// which tells one sheet, group or version of the program from another.
std::string assignmentKey(std::string_view assignmentText);

// cmi.suspend_data: "1;KEY;NEXT;OUTCOMES", a digit per exercise; 120
// exercises take 136 characters of the 4096 that SCORM 1.2 allows.
std::string suspendData(const ScormProgress& progress);

// The progress in suspend data, if it is this version's, of the assignment
// with key and count exercises, and holds together; none otherwise (another
// sheet, another version, damaged), which the page then ignores.
std::optional<ScormProgress> readSuspendData(std::string_view text, std::string_view key,
                                             std::size_t count);

// One answer as cmi.interactions.n: its type ("numeric", or "true-false" for
// ja/nein), the value read (a decimal with a point; "t" or "f") and the
// result ("correct" or "wrong"). None for a field without a verdict or whose
// text could not be read, which is no answer.
struct ScormAnswer {
    std::string type;
    std::string response;
    std::string result;
};
std::optional<ScormAnswer> scormAnswer(const PracticeTask& task, char letter);

} // namespace strahlen
