#include "exercise/kinds/converse_kinds.h"
#include "exercise/kinds/converse_task.h"
#include "exercise/practice/practice.h"
#include "exercise/sheet/scorm_package.h"
#include "exercise/sheet/scorm_run.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "platform/random_source.h"

#include "support/draws.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace strahlen {
namespace {

using O = Outcome;

SheetChoices sheet2026() {
    SheetChoices c;
    c.seed = 2026;
    c.count = 8;
    return c;
}

ScormAssignment assignmentOf(const SheetChoices& c, int group, int mastery = kDefaultMastery) {
    ProgramRandom random(c.seed);
    return scormAssignment(c, group, mastery, groupExercises(c, group, random));
}

// A page as the build makes it, reduced to what the package touches.
const std::string kPage = std::string("<!DOCTYPE html><body>\n") + std::string(kAssignmentSlot) +
                          "\n<script>…</script></body>";

TEST(ScormPackage, TitleNamesTheSheetAndAGroupBeyondA) {
    EXPECT_EQ(packageTitle(2026, 8, 0), "Strahlensätze – 8 Aufgaben – Blatt 2026");
    EXPECT_EQ(packageTitle(7, 1, 1), "Strahlensätze – 1 Aufgabe – Blatt 7, Gruppe B");
}

TEST(ScormPackage, GroupsAreTheSheetsGroupsWhateverNumberItNames) {
    SheetChoices c = sheet2026();
    c.groups = 4;
    ProgramRandom random(c.seed);
    const auto groups = sheetExercises(c, random);
    for (int g = 0; g < 4; ++g) {
        SheetChoices one = sheet2026(); // one group named, as the class link has
        const ScormAssignment a = assignmentOf(one, g);
        ASSERT_EQ(a.numbers.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(a.numbers[i], groups[static_cast<std::size_t>(g)][i].number) << g << i;
    }
    EXPECT_NE(assignmentOf(sheet2026(), 0).numbers, assignmentOf(sheet2026(), 1).numbers);
}

TEST(ScormPackage, RefusesGroupsAndMasteriesOutsideTheirRange) {
    ProgramRandom random(1);
    EXPECT_THROW(groupExercises(sheet2026(), 4, random), std::invalid_argument);
    EXPECT_THROW(groupExercises(sheet2026(), -1, random), std::invalid_argument);
    EXPECT_THROW(assignmentOf(sheet2026(), 0, 101), std::invalid_argument);
    EXPECT_THROW(assignmentOf(sheet2026(), 0, -1), std::invalid_argument);
    EXPECT_NO_THROW(assignmentOf(sheet2026(), 0, 100));
}

TEST(ScormPackage, AssignmentGoesIntoThePagesSlotAsJson) {
    const ScormAssignment a = assignmentOf(sheet2026(), 1, 60);
    const std::string json = assignmentJson(a);
    EXPECT_EQ(json.rfind("{\"version\":1,\"titel\":\"Strahlensätze – 8 Aufgaben – Blatt 2026, "
                         "Gruppe B\",\"blatt\":\"2026\",\"gruppe\":\"B\",\"bestanden\":60,"
                         "\"stufe\":3,\"aufgaben\":[\"" +
                             a.numbers[0] + "\",",
                         0),
              0u)
        << json;
    const std::string page = assignmentPage(kPage, a);
    EXPECT_EQ(page, "<!DOCTYPE html><body>\n<script type=\"application/json\" "
                    "id=\"strahlen-paket\">" +
                        json + "</script>\n<script>…</script></body>");
    // A title with "</script" cannot end the element early.
    ScormAssignment odd = a;
    odd.title = "</script><b>\"x\"";
    EXPECT_EQ(assignmentJson(odd).find('<'), std::string::npos);
}

TEST(ScormPackage, APageWithoutExactlyOneSlotIsRefused) {
    const ScormAssignment a = assignmentOf(sheet2026(), 0);
    EXPECT_THROW(assignmentPage("<html>kein Platz</html>", a), std::invalid_argument);
    EXPECT_THROW(assignmentPage(kPage + kPage, a), std::invalid_argument);
}

TEST(ScormPackage, ManifestNamesTheSoleScoItsFileAndTheMasteryScore) {
    const std::string m = scormManifest(assignmentOf(sheet2026(), 0, 75));
    for (const char* part : {
             "<manifest identifier=\"strahlensaetze-blatt-2026-a\" version=\"1.2\"",
             "<schemaversion>1.2</schemaversion>",
             "<organizations default=\"aufgaben\">",
             "<title>Strahlensätze – 8 Aufgaben – Blatt 2026</title>",
             "<item identifier=\"uebung\" identifierref=\"seite\" isvisible=\"true\">",
             "<adlcp:masteryscore>75</adlcp:masteryscore>",
             "<resource identifier=\"seite\" type=\"webcontent\" adlcp:scormtype=\"sco\" "
             "href=\"index.html\">",
             "<file href=\"index.html\"/>",
         })
        EXPECT_NE(m.find(part), std::string::npos) << part << "\n" << m;
    EXPECT_EQ(m.find("<organization "), m.rfind("<organization ")) << "one organisation";
    EXPECT_EQ(m.find("<file "), m.rfind("<file ")) << "the package holds one file besides";
}

TEST(ScormPackage, SameChoicesMakeTheSameBytes) {
    const std::string a = scormPackage(kPage, assignmentOf(sheet2026(), 0));
    EXPECT_EQ(a, scormPackage(kPage, assignmentOf(sheet2026(), 0)));
    EXPECT_NE(a, scormPackage(kPage, assignmentOf(sheet2026(), 0, 51)));
    EXPECT_EQ(a.rfind("PK\x03\x04", 0), 0u);
    EXPECT_NE(a.find("imsmanifest.xml"), std::string::npos);
}

TEST(ScormRun, RawCountsFirstTriesWholeAndHelpHalf) {
    const struct {
        std::vector<O> outcomes;
        int raw;
    } rows[] = {
        {{O::FirstTry, O::FirstTry, O::FirstTry, O::GivenUp}, 75},
        {{O::FirstTry, O::WithHints, O::FirstTry, O::FirstTry}, 88}, // 87,5 to the even 88
        {{O::WithHints, O::Open, O::Open, O::Open}, 12},             // 12,5 to the even 12
        {{O::FirstTry, O::FirstTry, O::Open}, 67},
        {{O::GivenUp}, 0},
        {{}, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(scormRaw(row.outcomes), row.raw) << row.outcomes.size();
}

TEST(ScormRun, StatusIsIncompleteUntilTheLastThenByMastery) {
    const std::vector<O> three = {O::FirstTry, O::FirstTry, O::FirstTry, O::GivenUp};
    EXPECT_STREQ(lessonStatus(three, false, 50), "incomplete");
    EXPECT_STREQ(lessonStatus(three, true, 75), "passed");
    EXPECT_STREQ(lessonStatus(three, true, 76), "failed");
}

TEST(ScormRun, TimespansInScorm12Format) {
    EXPECT_EQ(cmiTimespan(0), "0000:00:00.00");
    EXPECT_EQ(cmiTimespan(123456), "0000:20:34.56");
    EXPECT_EQ(cmiTimespan(360000LL * 25 + 5), "0025:00:00.05");
    EXPECT_EQ(cmiTimespan(-3), "0000:00:00.00");
    EXPECT_EQ(cmiTimespan(360000LL * 20000), "9999:59:59.99");
}

TEST(ScormRun, SuspendDataReadsBackOnlyForItsOwnAssignment) {
    const std::string key = assignmentKey("{\"version\":1}");
    EXPECT_EQ(key.size(), 8u);
    EXPECT_NE(key, assignmentKey("{\"version\":2}"));
    const ScormProgress p{key, 2, {O::FirstTry, O::WithHints, O::Open, O::Open}};
    const std::string text = suspendData(p);
    EXPECT_EQ(text, "1;" + key + ";2;1200");
    const auto read = readSuspendData(text, key, 4);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->next, 2u);
    EXPECT_EQ(read->outcomes, p.outcomes);

    for (const std::string& bad :
         std::vector<std::string>{"", "kaputt", "2;" + key + ";2;1200", // another version
                                  std::string("1;00000000;2;1200"),     // another sheet
                                  "1;" + key + ";2;120",                // another count
                                  "1;" + key + ";4;1213",               // finished
                                  "1;" + key + ";1;1200", // an outcome where none can be yet
                                  "1;" + key + ";x;1200", "1;" + key + ";2;1900",
                                  "1;" + key + ";2;1200;", "1;" + key + ";0002;1200"})
        EXPECT_FALSE(readSuspendData(bad, key, 4)) << bad;
    // The largest sheet stays far inside SCORM 1.2's 4096 characters.
    const ScormProgress big{key, 119, std::vector<O>(120, O::GivenUp)};
    EXPECT_LE(suspendData(big).size(), 4096u);
}

TEST(ScormRun, AnswersAsInteractions) {
    ProgramRandom random(2);
    GeneratorTrace trace;
    std::array<bool, kTaskTypeCount> checked{};
    checked[kZweiStrahlenDreiPar] = true;
    generateTask({auswahl(checked), true}, random, &trace);
    PracticeTask task(trace.recipe); // b is 65/3
    const struct {
        const char* text;
        const char* response;
        const char* result;
    } rows[] = {{"21,7", "21.7", "correct"},
                {"65/3", "21.6666666667", "correct"},
                {"22", "22", "wrong"}, // too coarse is not right
                {" 21 ", "21", "wrong"}};
    for (const auto& row : rows) {
        task.setAnswer('b', row.text);
        task.check();
        const auto a = scormAnswer(task, 'b');
        ASSERT_TRUE(a) << row.text;
        EXPECT_EQ(a->type, "numeric");
        EXPECT_EQ(a->response, row.response) << row.text;
        EXPECT_EQ(a->result, row.result) << row.text;
    }
    EXPECT_FALSE(scormAnswer(task, 'a')) << "no verdict, no answer";
    task.setAnswer('b', "einundzwanzig");
    task.check();
    EXPECT_FALSE(scormAnswer(task, 'b')) << "unreadable is no answer";
}

TEST(ScormRun, JaNeinIsTrueFalse) {
    const TaskKind* kind = kindNamed("parallel");
    ASSERT_NE(kind, nullptr);
    ProgramRandom random(5);
    TaskRecipe recipe;
    recipe.type = kind->type;
    generateKindTask(recipe, random);
    PracticeTask task(recipe);
    const bool parallel = parallelByNumbers(converseTaskOf(recipe).numbers);
    task.setAnswer('a', " Ja");
    task.check();
    const auto a = scormAnswer(task, 'a');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->type, "true-false");
    EXPECT_EQ(a->response, "t");
    EXPECT_EQ(a->result, parallel ? "correct" : "wrong");
}

} // namespace
} // namespace strahlen
