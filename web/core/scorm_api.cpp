// The package for the learning platform and what the package's page reports
// to it (src/exercise/scorm_package.h, scorm_run.h). Outcomes travel as a
// digit per exercise, as the session's leave returns them: "1203".
#include "exercise/sheet/scorm_package.h"
#include "exercise/sheet/scorm_run.h"
#include "exercise/sheet/sheet_address.h"
#include "web_state.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace strahlen;

struct Scorm {
    std::string bytes; // the last package, or the last text handed out
    std::string error;
};

Scorm& scorm() {
    static Scorm s;
    return s;
}

const char* handOut(std::string text) {
    scorm().bytes = std::move(text);
    return scorm().bytes.c_str();
}

std::vector<Outcome> outcomesOf(const char* digits) {
    std::vector<Outcome> out;
    for (const char* c = digits; *c != '\0'; ++c)
        out.push_back(*c >= '0' && *c <= '3' ? static_cast<Outcome>(*c - '0') : Outcome::Open);
    return out;
}

} // namespace

extern "C" {

// The package of group (0 for A) of the sheet whose address is given (after
// "#blatt="), passing at mastery per cent, carrying page (the built single
// file, length bytes). Returns the package's length, its bytes at
// strahlen_scorm_bytes(); or -1 with strahlen_scorm_error().
EMSCRIPTEN_KEEPALIVE int strahlen_scorm_package(const char* address, const char* page, int length,
                                                int group, int mastery) {
    Scorm& s = scorm();
    s.error.clear();
    try {
        const SheetAddress a = readSheetAddress(address);
        ProgramRandom random(a.choices.seed);
        const std::vector<SheetExercise> exercises = groupExercises(a.choices, group, random);
        s.bytes = scormPackage(std::string_view(page, static_cast<std::size_t>(length)),
                               scormAssignment(a.choices, group, mastery, exercises));
        return static_cast<int>(s.bytes.size());
    } catch (const std::exception& e) {
        s.error = e.what();
        s.bytes.clear();
        return -1;
    }
}

EMSCRIPTEN_KEEPALIVE const char* strahlen_scorm_bytes() {
    return scorm().bytes.data();
}

EMSCRIPTEN_KEEPALIVE const char* strahlen_scorm_error() {
    return scorm().error.c_str();
}

// cmi.core.score.raw of the outcomes.
EMSCRIPTEN_KEEPALIVE int strahlen_scorm_raw(const char* outcomes) {
    return scormRaw(outcomesOf(outcomes));
}

// cmi.core.lesson_status.
EMSCRIPTEN_KEEPALIVE const char* strahlen_scorm_status(const char* outcomes, int finished,
                                                       int mastery) {
    return lessonStatus(outcomesOf(outcomes), finished != 0, mastery);
}

// A CMITimespan of hundredths of a second.
EMSCRIPTEN_KEEPALIVE const char* strahlen_scorm_timespan(double centiseconds) {
    return handOut(cmiTimespan(static_cast<std::int64_t>(centiseconds)));
}

// The key of the assignment's text, as the page holds it.
EMSCRIPTEN_KEEPALIVE const char* strahlen_scorm_key(const char* assignment) {
    return handOut(assignmentKey(assignment));
}

EMSCRIPTEN_KEEPALIVE const char* strahlen_scorm_suspend(const char* key, int next,
                                                        const char* outcomes) {
    return handOut(suspendData({key, static_cast<std::size_t>(next), outcomesOf(outcomes)}));
}

// The progress in suspend data: the exercise to go on with, the outcomes
// before it in strahlen_scorm_text (as handed out last); -1 where the data
// are not this assignment's.
EMSCRIPTEN_KEEPALIVE int strahlen_scorm_resume(const char* text, const char* key, int count) {
    const auto p = readSuspendData(text, key, static_cast<std::size_t>(count));
    if (!p)
        return -1;
    std::string digits;
    for (const Outcome o : p->outcomes)
        digits += static_cast<char>('0' + static_cast<int>(o));
    handOut(digits);
    return static_cast<int>(p->next);
}

EMSCRIPTEN_KEEPALIVE const char* strahlen_scorm_text() {
    return scorm().bytes.c_str();
}

// The current task's answer in field letter as an interaction,
// "numeric\t21.7\tcorrect"; "" where the field holds no answer.
EMSCRIPTEN_KEEPALIVE const char* strahlen_scorm_answer(int letter) {
    const PracticeTask* task = web::currentPractice();
    const auto a = task ? scormAnswer(*task, static_cast<char>(letter)) : std::nullopt;
    return handOut(a ? a->type + "\t" + a->response + "\t" + a->result : std::string());
}

} // extern "C"
