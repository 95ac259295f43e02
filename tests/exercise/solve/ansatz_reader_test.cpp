#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace strahlen {
namespace {

// Whether s is valid UTF-8 throughout.
bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto u = static_cast<unsigned char>(s[i]);
        const std::size_t n = u < 0x80                 ? 1
                              : u >= 0xC2 && u <= 0xDF ? 2
                              : u >= 0xE0 && u <= 0xEF ? 3
                              : u >= 0xF0 && u <= 0xF4 ? 4
                                                       : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

const Solution& someTask() {
    static const Solution sol = [] {
        ProgramRandom random(7);
        const TaskSelection all{auswahl({true, true, true, true, true}), true};
        return Solution(*generateTask(all, random));
    }();
    return sol;
}

char someLetter() {
    return someTask().unknowns().front().letter;
}

struct BadInput {
    std::string text;
    const char* reason;
};

// Inputs that crashed, hung or took seconds: each is refused at once, with
// its reason, and the work stays within the reader's limits.
TEST(AnsatzReader, BadInputIsRefusedWithinTheLimits) {
    const BadInput cases[] = {
        {"b = " + repeated("(", 3500) + "ZA" + repeated(")", 3500), "zu viele Klammern"},
        {"b = " + repeated("(", 40000) + "ZA" + repeated(")", 40000), "zu viele Klammern"},
        {"b = 0," + std::string(63, '0') + "1", "zu viele Ziffern"},
        {"b = 1234567890123456", "zu viele Ziffern"},
        {"b = 20" + repeated(" + 20", 5000), "zu lang"},
        {"b = 20" + repeated(" + 20", 20000), "zu lang"},
        {"b = ZA\xff", "kein gültiges Zeichen"},
        // A lone first byte of three does not swallow the two after it.
        {"b = ZA\xe2"
         "AB",
         "kein gültiges Zeichen"},
        {"b = ZÁ", "„Á“"},
        {"b = ZA\xc2\xad", "U+00AD"},
        {"b = ZA\xe3\x80\x80", "U+3000"},
    };
    for (const BadInput& c : cases) {
        const AnsatzCheck check = checkAnsatz(someTask(), someLetter(), c.text);
        EXPECT_EQ(check.verdict, AnsatzVerdict::NichtLesbar) << c.text.substr(0, 40);
        EXPECT_NE(check.reason.find(c.reason), std::string::npos) << check.reason;
        EXPECT_TRUE(validUtf8(check.reason)) << check.reason;
        EXPECT_LE(check.work.tokens, kAnsatzMaxTokens);
        EXPECT_LE(check.work.depth, kAnsatzMaxDepth + 1);
    }
}

// Numbers that several lengths show do not multiply the readings beyond
// the limit.
TEST(AnsatzReader, ReadingsOfTheNumbersAreBounded) {
    const Solution& sol = someTask();
    // A shown number, as often as the tokens allow.
    const std::string n = "20";
    std::string sum = n;
    for (int i = 0; i < 50; ++i)
        sum += " + " + n;
    for (const std::string& text : {sum + " = " + sum, "b = " + sum}) {
        const AnsatzCheck check = checkAnsatz(sol, someLetter(), text);
        EXPECT_LE(check.work.readings, kAnsatzMaxReadings);
        EXPECT_LE(check.work.tokens, kAnsatzMaxTokens);
    }
}

// Random and nested inputs from the pieces pupils type and bytes that are
// none: the reader never fails to answer, its reasons are valid UTF-8 and
// never empty where it cannot read, and its work stays within the limits.
TEST(AnsatzReader, FuzzedInputsStayWithinTheLimits) {
    static const char* const pieces[] = {
        "Z",    "A",        "B",  "C", "A'",   "B'",   "ZA",   "ZB'",       "AA'",
        "A*",   "a",        "b",  "x", "c",    "d",    "1",    "20",        "0,5",
        "3.25", "m",        "cm", " ", " = ",  "=",    ":",    "/",         "+",
        "-",    "−",        "·",  "*", "×",    "(",    ")",    "((",        "))",
        "´",    "`",        "’",  "″", "\xff", "\xe2", "\xc3", "\x80",      "\xe2\x80",
        "\t",   "\xc2\xa0", "Á",  "e", "#",    ",",    ".",    "999999999", "00000000"};
    constexpr std::size_t kPieces = sizeof pieces / sizeof pieces[0];
    std::uint64_t state = 12345;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    const Solution& sol = someTask();
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const std::uint64_t length = next() % 40;
        for (std::uint64_t i = 0; i < length; ++i)
            text += pieces[next() % kPieces];
        if (n % 5 == 0) { // nested
            const int depth = static_cast<int>(next() % 30);
            text = "b = " + repeated("(", depth) + text + repeated(")", depth);
        }
        const AnsatzCheck check = checkAnsatz(sol, someLetter(), text);
        ASSERT_TRUE(validUtf8(check.reason)) << text;
        if (check.verdict == AnsatzVerdict::NichtLesbar) {
            EXPECT_FALSE(check.reason.empty()) << text;
        }
        EXPECT_LE(check.work.tokens, kAnsatzMaxTokens) << text;
        EXPECT_LE(check.work.depth, kAnsatzMaxDepth + 1) << text;
        EXPECT_LE(check.work.readings, kAnsatzMaxReadings) << text;
    }
}

// The working after a right Ansatz, random: numbers as long as they may be,
// "=", "≈", ";", arrows and bytes that are none. The same guarantees, and the
// pupil's arithmetic never fails to answer.
TEST(AnsatzReader, FuzzedWorkingStaysWithinTheLimits) {
    const Solution& sol = someTask();
    std::string letters, ansatz;
    char letter = 0;
    for (const auto& u : sol.unknowns())
        letters += u.letter;
    for (std::size_t i = 0; i < sol.steps().size() && letter == 0; ++i)
        if (const char c = sol.letterOf(sol.steps()[i].finds); c != 0) {
            letter = c;
            ansatz = textbookStep(sol, i, ",").einsetzen;
        }
    ASSERT_NE(letter, 0);
    static const char* const pieces[] = {"1",    "20",   "0,5", "999999999",  "999999999999999",
                                         "0",    " = ",  "=",   "≈",          "⇒",
                                         "=>",   ";",    ":",   "·",          "+",
                                         "−",    "(",    ")",   "cm",         " m",
                                         " ",    "x",    "a",   "b",          "ZA",
                                         "\xff", "\xe2", "/",   "0,000000001"};
    constexpr std::size_t kPieces = sizeof pieces / sizeof pieces[0];
    std::uint64_t state = 2027;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    for (int n = 0; n < 2000; ++n) {
        std::string text = ansatz + " ⇒ ";
        const std::uint64_t length = next() % 40;
        for (std::uint64_t i = 0; i < length; ++i)
            text += pieces[next() % kPieces];
        const AnsatzCheck check = checkAnsatz(sol, letter, text, letters);
        ASSERT_TRUE(validUtf8(check.reason)) << text;
        if (check.verdict == AnsatzVerdict::NichtLesbar || check.verdict == AnsatzVerdict::Falsch) {
            EXPECT_FALSE(check.reason.empty()) << text;
        }
        EXPECT_LE(check.work.tokens, kAnsatzMaxTokens) << text;
        EXPECT_LE(check.work.depth, kAnsatzMaxDepth + 1) << text;
        EXPECT_LE(check.work.readings, kAnsatzMaxReadings) << text;
    }
}

} // namespace
} // namespace strahlen
