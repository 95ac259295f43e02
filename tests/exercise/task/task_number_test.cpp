#include "exercise/draw/presentation.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_number.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <string>

namespace strahlen {
namespace {

TEST(TaskNumber, RoundTripsEveryTypeAndRebuildsTheSameFigure) {
    ProgramRandom random(9);
    for (int type = 0; type < kTaskTypeCount; ++type) {
        std::array<bool, kTaskTypeCount> checked{};
        checked[static_cast<std::size_t>(type)] = true;
        for (int n = 0; n < 300; ++n) {
            GeneratorTrace trace;
            const auto fig = generateTask({auswahl(checked), n % 2 == 0}, random, &trace);
            const std::string number = taskNumber(trace.recipe);
            ASSERT_EQ(number.size(), 13u) << number;
            EXPECT_EQ(number[0], 'X'); // the version
            EXPECT_EQ(number[4], '-');
            EXPECT_EQ(number[9], '-');
            const TaskRecipe back = parseTaskNumber(number);
            EXPECT_EQ(back, trace.recipe) << number;
            const auto rebuilt = buildTask(back);
            EXPECT_EQ(rebuilt->pt, fig->pt);
            EXPECT_EQ(rebuilt->lbl, fig->lbl);
            EXPECT_EQ(rebuilt->factor, fig->factor);
        }
    }
}

// The symbols of a number, without its dashes.
std::string symbolsOf(const std::string& number) {
    std::string symbols;
    for (char c : number)
        if (c != '-')
            symbols += c;
    return symbols;
}

// Every single wrong symbol and every swap of two neighbouring symbols (across
// the dashes too) of a printed number is refused, for tasks of every type and
// for the old form's blind spot, a 0 beside a Z. A symbol left out or added,
// anywhere after the version, is refused as well.
TEST(TaskNumber, EveryWrongSymbolAndEverySwapOfNeighboursIsCaught) {
    std::vector<std::string> numbers{taskNumber(parseTaskNumber("0000-Z622-BZ")),
                                     taskNumber(parseTaskNumber("000Z-0622-BZ"))};
    ProgramRandom random(4);
    for (int type = 0; type < kTaskTypeCount; ++type) {
        std::array<bool, kTaskTypeCount> checked{};
        checked[static_cast<std::size_t>(type)] = true;
        for (int n = 0; n < 100; ++n) {
            GeneratorTrace trace;
            generateTask({auswahl(checked), n % 2 == 0}, random, &trace);
            numbers.push_back(taskNumber(trace.recipe));
        }
    }
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    const auto refused = [](const std::string& text) {
        try {
            parseTaskNumber(text);
            return false;
        } catch (const TaskNumberError&) {
            return true;
        }
    };
    int tried = 0, swaps = 0;
    std::vector<std::string> accepted;
    for (const std::string& number : numbers) {
        const std::string good = symbolsOf(number);
        ASSERT_EQ(good.size(), 11u) << number;
        std::vector<std::string> wrong;
        for (std::size_t i = 0; i < good.size(); ++i) {
            for (char c : alphabet)
                if (c != good[i]) {
                    wrong.push_back(good);
                    wrong.back()[i] = c;
                }
            if (i + 1 < good.size() && good[i] != good[i + 1]) {
                wrong.push_back(good);
                std::swap(wrong.back()[i], wrong.back()[i + 1]);
                ++swaps;
            }
            if (i > 0) {
                wrong.push_back(good.substr(0, i) + good.substr(i + 1));
                for (char c : alphabet)
                    wrong.push_back(good.substr(0, i) + c + good.substr(i));
            }
        }
        for (const std::string& w : wrong) {
            ++tried;
            if (!refused(w))
                accepted.push_back(number + " as " + w);
        }
    }
    EXPECT_TRUE(accepted.empty()) << accepted.size() << " of " << tried << ", first "
                                  << accepted.front();
    EXPECT_GT(swaps, 8 * static_cast<int>(numbers.size())); // most neighbours differ
    // The blind spot of the old check is a swap of neighbours in today's form.
    EXPECT_EQ(numbers[0], "X000-0Z62-2BK");
}

// Numbers printed before today's form (12 characters) open their tasks as
// they did, and the program now writes those tasks' numbers in today's form.
// Their check stays, with its blind spot: 0 and Z swapped open another task.
TEST(TaskNumber, NumbersOfTheOldFormStillOpenTheirTasks) {
    const struct {
        const char* printed;
        const char* today;
        const char* solution;
    } cases[] = {
        {"0010-P2TV-AB", "X001-0P2T-VAJ", "b=45; a=20; "},
        {"0011-YSRS-3Q", "X001-1YSR-S3K", "b=90; a=162; "},
        {"0515-7Q5P-9X", "X051-57Q5-P9N", "a=11; c=14,7; b=9,33; d=18; "},
        {"2A70-ZFN1-QV", "X2A7-0ZFN-1Q0", "d=13; b=21,7; c=80; a=120; "},
        {"0006-PXY1-Q3", "X000-6PXY-1Q4", "a=14; "},
        {"0000-Z622-BZ", "X000-0Z62-2BK", "a=24; "},
        {"000Z-0622-BZ", "X000-Z062-2B7", "a=28; b=58; "},
    };
    for (const auto& c : cases) {
        const TaskRecipe recipe = parseTaskNumber(c.printed);
        EXPECT_EQ(parseTaskNumber(c.today), recipe) << c.printed;
        EXPECT_EQ(taskNumber(recipe), c.today) << c.printed;
        FixedTextMetric metric;
        RecordingSurface surface(metric);
        std::string line;
        presentTask(buildTask(recipe), WindowSizes{}, {surface, ","}, line);
        EXPECT_EQ(line, c.solution) << c.printed;
    }
}

TEST(TaskNumber, TypedAndCopiedNumbersAreRead) {
    ProgramRandom random(4);
    std::array<bool, kTaskTypeCount> all{true, true, true, true, true};
    GeneratorTrace trace;
    generateTask({auswahl(all), true}, random, &trace);
    const std::string number = taskNumber(trace.recipe);

    // How people type it: small letters, no dashes, O for 0, I for 1.
    std::string typed;
    for (char c : number)
        if (c != '-')
            typed += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    EXPECT_EQ(parseTaskNumber(typed), trace.recipe);

    // As copied from a sheet or a word processor: "Nr." in front, en dashes.
    std::string copied = "Nr. " + number;
    EXPECT_EQ(parseTaskNumber(copied), trace.recipe);
    std::string dashed;
    for (char c : number)
        dashed += c == '-' ? std::string("–") : std::string(1, c);
    EXPECT_EQ(parseTaskNumber(dashed), trace.recipe);
    try {
        parseTaskNumber(number + "€");
        ADD_FAILURE() << "accepted a euro sign";
    } catch (const TaskNumberError& e) {
        EXPECT_NE(std::string(e.what()).find("„€“"), std::string::npos) << e.what();
    }
}

TEST(TaskNumber, BadNumbersGiveGermanMessages) {
    const struct {
        const char* number;
        const char* says;
    } cases[] = {
        {"", "keine Aufgabennummer angegeben"},
        {" Nr. ", "keine Aufgabennummer angegeben"},
        {"X001", "elf Zeichen"},
        {"X001-0P2T-VA", "ein Zeichen fehlt"}, // not the old form, which never begins with X
        {"X01-0P2T-VAJ", "ein Zeichen fehlt"},
        {"Y001-0P2T-VA", "ein Zeichen fehlt"},
        {"X001-0P2T-VAJJ", "elf Zeichen"},
        {"X001-0P2T-VAU", "„U“"},
        {"X001-0P2T-VAK", "vertippt"},
        {"XZZZ-ZZZZ-ZZ3", "keine Aufgabe"}, // checks out, but past the last task type
        {"Y001-0P2T-VA4", "keine Aufgabe"}, // checks out, but a later version
        {"ZZZZ-ZZZZ-ZZ", "ein Zeichen fehlt"},
        {"WZZZ-ZZZZ-ZZ", "vertippt"},      // the old form
        {"WZZZ-ZZZZ-ZF", "keine Aufgabe"}, // checks out, but past the last task type
    };
    for (const auto& c : cases) {
        try {
            parseTaskNumber(c.number);
            ADD_FAILURE() << c.number << " was accepted";
        } catch (const TaskNumberError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.number << ": " << e.what();
        }
    }
}

// O and o are read as 0, I, i, L and l as 1, as people copy numbers by hand.
TEST(TaskNumber, LettersThatLookLikeDigits) {
    const TaskRecipe recipe = parseTaskNumber("0006-PXY1-Q3");
    EXPECT_EQ(parseTaskNumber("ooo6 pxyl q3"), recipe);
    EXPECT_EQ(parseTaskNumber("OOO6-PXYI-Q3"), recipe);
    EXPECT_EQ(parseTaskNumber("0006-PXYi-Q3"), recipe);
    EXPECT_EQ(parseTaskNumber("0006-PXYL-Q3"), recipe);
}

} // namespace
} // namespace strahlen
