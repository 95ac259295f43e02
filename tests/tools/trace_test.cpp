/*
 * Feeds argument lists to runTrace and compares the exit status, standard output and standard
 * error with expected text. A run answers with one JSON object per task, each on its own line, and
 * the checks search that text for fragments rather than parse it. Status 0 covers judged answers,
 * wrong ones included, and a reader that went away; 1 means the output could not be written, 2
 * that the arguments were refused with nothing on standard output. Several tests go round in a
 * circle: a task number printed by one run is given to --task, and both lines must agree from
 * "type" on. The later tests swap in their own metric, stream buffer or descriptor to watch when
 * output is written, and native builds also start the finished program through bash.
 */
#include "trace.h"

#include "platform/fd_output.h"
#include "platform/utf8.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace strahlen {
namespace {

// trace() fills this by position in a braced return, so the order status, out, err must stay as it
// is.
struct TraceRun {
    int status;
    std::string out, err;
};

// The arguments come without a program name: the first element is already an option. Both streams
// are strings in memory, so tests about pipes, full devices and write order call runTrace with
// their own stream instead.
TraceRun trace(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const FixedTextMetric metric;
    const int status = runTrace(args, out, err, metric);
    return {status, out.str(), err.str()};
}

// Twelve values, one for each draw of a single task. Each counts from 0 and stays below the bound
// of its draw; the first has bound 1 where one type is chosen, so only 0 fits there. The last, 90
// of 360, comes back as the angle in "turned".
const char* kWorkedDraws = "0,5,8,10,2,0,0,2,0,0,1,90";

TEST(Trace, WorkedExamplePrintsItsDrawsTypeAndBuiltFigure) {
    const TraceRun r = trace({"--types", "2", "--draws", kWorkedDraws, "--separator", ","});
    // Stops here if the run was refused, since r.out would be empty and the searches below would
    // just repeat the failure; r.err then names the cause.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Each pair is [bound, value], so [20,5] is the value 5 drawn below 20. With one type listed,
    // the pair of the first draw is [1,0].
    EXPECT_NE(r.out.find("{\"draws\":[[1,0],[20,5],[20,8],[20,10],[5,2],[3,0],[2,0],[3,2],[2,0],"
                         "[3,0],[2,1],[360,90]],\"type\":2,"),
              std::string::npos)
        << r.out;
    // The solution follows from these numbers. The factor 0.25 cuts the beams 60 and 72 at 15 and
    // 18, so b = 60 - 15 = 45, and it shortens the distance 80 to a = 0.25 · 80 = 20.
    EXPECT_NE(r.out.find("\"built\":{\"nbeam\":2,\"nfactor\":2,\"beam\":[60,72],\"dist\":[80],"
                         "\"factor\":[0,0.25,1],\"pt\":[[0,0],"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"lbl\":[\"MMaMM\",\"bMMMM\",\"MMMMM\",\"MMMMM\",\"MMMMM\"]}"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"turned\":{\"angle\":90,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"fitted\":{\"W\":561,\"H\":315,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"ops\":[{\"op\":\"rect\",\"x1\":-1,\"y1\":-1,\"x2\":602,\"y2\":429},"
                         "{\"op\":\"polyline\""),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"op\":\"text\",\"x\":"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"solution\":\"b=45; a=20; \","), std::string::npos) << r.out;
    // One task is one line: a raw line break inside a field would raise this count and break
    // readers that split the output by lines.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

TEST(Trace, WorkedExampleCarriesItsTaskNumberAndSteps) {
    const TraceRun r = trace({"--types", "2", "--draws", kWorkedDraws, "--separator", ","});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"task\":\"X001-0P2T-VAJ\""), std::string::npos) << r.out;
    // "from" and "to" are point indexes on a ray, with 0 for Z, and they match the "names" list
    // checked below: ray 2 from 0 to 2 is ZB', made of ZB (0 to 1) and BB' (1 to 2), 18 + 54 = 72.
    EXPECT_NE(
        r.out.find("\"steps\":[{\"finds\":{\"ray\":2,\"from\":0,\"to\":2},\"uses\":[{\"ray\":2,"
                   "\"from\":0,\"to\":1},{\"ray\":2,\"from\":1,\"to\":2}],\"rule\":\"Summe\","
                   "\"text\":\"ZB' = 18 + 54 = 72\",\"value\":72,\"ansatz\":\"ZB' = ZB + BB'\","
                   "\"einsetzen\":\"ZB' = 18 + 54\",\"umformen\":[\"ZB' = 72\"]},"),
        std::string::npos)
        << r.out;
    // The colon is division and ratio alike: b : 15 = 54 : 18 gives b = 15 · 54 : 18 = 45. The
    // letter stands in for AA' once numbers are put in.
    EXPECT_NE(r.out.find("\"ansatz\":\"AA' : ZA = BB' : ZB\",\"einsetzen\":\"b : 15 = 54 : 18\","
                         "\"umformen\":[\"b = 15 · 54 : 18\",\"b = 45\"]}"),
              std::string::npos)
        << r.out;
    // After the steps the level (a sum: Stufe 2), then each ray's point names
    // by factor index.
    EXPECT_NE(r.out.find("}],\"stufe\":2,\"names\":[[\"Z\",\"A\",\"A'\"],[\"Z\",\"B\",\"B'\"]]"),
              std::string::npos)
        << r.out;
    // The step for a starts from the same gap on the second parallel, the 80 of the figure: a : 80
    // = 15 : 60 gives a = 20.
    EXPECT_NE(
        r.out.find("{\"finds\":{\"parallel\":1,\"gap\":1,\"label\":\"a\"},\"uses\":[{\"parallel\":"
                   "2,\"gap\":1},"),
        std::string::npos)
        << r.out;

    // The number alone makes the same task again, with no draws; so does the
    // number printed for it before the version character, and the line gives
    // today's number.
    const auto tail = [](const std::string& line) { return line.substr(line.find("\"type\"")); };
    // Whole lines cannot be compared, because a task opened by its number has an empty draws list;
    // the comparison starts at "type", which follows it. Both spellings must give the same "task"
    // field too, as it lies within the compared part.
    for (const char* number : {"X001-0P2T-VAJ", "0010-P2TV-AB"}) {
        const TraceRun again = trace({"--task", number, "--separator", ","});
        ASSERT_EQ(again.status, 0) << again.err;
        // 12 is the length of the expected prefix, from the opening brace to the comma after the
        // empty list.
        EXPECT_EQ(again.out.substr(0, 12), "{\"draws\":[],");
        EXPECT_EQ(tail(again.out), tail(r.out)) << number;
    }
}

TEST(Trace, AnswersAreCheckedAndTheSolutionLinePasses) {
    // The answers are the solution line as it was printed, with its closing "; ", so an empty rest
    // after the last semicolon has to be accepted. "check" keeps the order in which the answers
    // were given, b before a, while "ranges" starts with a.
    const TraceRun r = trace({"--task", "0010-P2TV-AB", "--answers", "b=45; a=20; "});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"check\":{\"b\":\"richtig\",\"a\":\"richtig\"},\"reasons\":{},"
                         "\"ranges\":{\"a\":{"),
              std::string::npos)
        << r.out;
    // The 2o ends in the letter o, not in a zero. An answer that cannot be read is a verdict with
    // a reason and leaves the status at 0; an answer for a letter that the task lacks is misuse
    // and gives 2. The plainly wrong 46 gets no reason.
    const TraceRun mixed =
        trace({"--draws", kWorkedDraws, "--types", "2", "--answers", "a=2o; b=46"});
    ASSERT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_NE(mixed.out.find("\"check\":{\"a\":\"nicht lesbar\",\"b\":\"falsch\"},"
                             "\"reasons\":{\"a\":\"keine Zahl\"}"),
              std::string::npos)
        << mixed.out;
    // The numbers' own separator is read, as are "," and ".", wherever
    // --separator stands.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--separator", "\xc2\xb7", "--answers",
                                   "b=45\xc2\xb7"
                                   "0; a=20.0"},
          {"--answers", "b=45,0; a=20'0", "--separator", "'"}}) {
        // Putting the task first leaves the two rows free to place --separator before or after
        // --answers. In the first row the literal is cut after the middle dot because a hex escape
        // takes in all hex digits that follow it, and the 0 would become part of it.
        std::vector<std::string> all{"--task", "0010-P2TV-AB"};
        all.insert(all.end(), args.begin(), args.end());
        // Hides the r of the first run for the length of the loop body.
        const TraceRun r = trace(all);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"check\":{\"b\":\"richtig\",\"a\":\"richtig\"}"), std::string::npos)
            << r.out;
    }
    // A fraction says what is wrong with its parts where that is more than
    // its form.
    const TraceRun fractions =
        trace({"--task", "0010-P2TV-AB", "--answers", "a=1234567890123456789012/3; b=-90/2"});
    // The numerator for a has 22 digits, and -90/2 has the right size, 45, with the wrong sign.
    // Both are judged with a reason instead of being refused, so the status stays 0.
    ASSERT_EQ(fractions.status, 0) << fractions.err;
    EXPECT_NE(fractions.out.find("\"reasons\":{\"a\":\"zu viele Ziffern\","
                                 "\"b\":\"eine Länge ist nicht negativ\"}"),
              std::string::npos)
        << fractions.out;
}

// The Ansatz is judged by the core for the unknown before the colon; it comes
// last, after the answers and the ranges, and --bekannt counts letters found.
TEST(Trace, AnsatzIsJudgedAfterTheAnswers) {
    // Returns the line from "ansatz_check" to its end, closing brace and newline included.
    // Comparing that rest for equality is what proves that the field comes last. Without the field
    // the whole line comes back, so a failure shows what was printed instead. EXPECT is used
    // because an ASSERT cannot leave a lambda that returns a value.
    const auto field = [](const std::vector<std::string>& args) {
        std::vector<std::string> all{"--task", "0010-P2TV-AB"};
        all.insert(all.end(), args.begin(), args.end());
        const TraceRun r = trace(all);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::size_t at = r.out.find(",\"ansatz_check\":");
        return at == std::string::npos ? r.out : r.out.substr(at + 1);
    };
    // Each row starts with --ansatz, so args[1] is the equation and names the case in a failure.
    // In this task ZA = 15, ZB = 18, BB' = 54, b = 45 and a = 20. So a : 80 = 15 : (15 + b) is
    // true, 20 : 80 = 15 : 60, but it leads to a only once b is known; the same equation passes
    // when --bekannt names b.
    const struct {
        std::vector<std::string> args;
        const char* field;
    } cases[] = {
        {{"--ansatz", "b: AA' : ZA = BB' : ZB"},
         "\"ansatz_check\":{\"verdict\":\"richtig\",\"reason\":\"\"}}\n"},
        {{"--ansatz", "b:b : 15 = 54 : 18", "--answers", "b=45"},
         "\"ansatz_check\":{\"verdict\":\"richtig\",\"reason\":\"\"}}\n"},
        // The sum gives ZB', which a needs but b does not.
        {{"--ansatz", "a: ZB' = ZB + BB'"},
         "\"ansatz_check\":{\"verdict\":\"richtig\",\"reason\":\"ein Zwischenschritt (damit "
         "findest du ZB')\"}}\n"},
        {{"--ansatz", "b: ZB' = ZB + BB'"},
         "\"ansatz_check\":{\"verdict\":\"stimmt, hilft aber nicht\",\"reason\":\"b kommt "
         "nicht vor\"}}\n"},
        {{"--ansatz", "a: a : 80 = 15 : (15 + b)"},
         "\"ansatz_check\":{\"verdict\":\"stimmt, hilft aber nicht\",\"reason\":\"mit b, das "
         "noch nicht bekannt ist\"}}\n"},
        {{"--ansatz", "a: a : 80 = 15 : (15 + b)", "--bekannt", "b"},
         "\"ansatz_check\":{\"verdict\":\"richtig\",\"reason\":\"\"}}\n"},
        {{"--ansatz", "b: AA' : ZA = ZB : BB'"},
         "\"ansatz_check\":{\"verdict\":\"falsch\",\"reason\":\"eine Seite ist umgedreht: zu "
         "b : ZA passt BB' : ZB, nicht ZB : BB'\"}}\n"},
        {{"--ansatz", "b: ZB : ZB'"},
         "\"ansatz_check\":{\"verdict\":\"nicht lesbar\",\"reason\":\"kein „=“\"}}\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(field(c.args), c.field) << c.args[1];
    const TraceRun both =
        trace({"--task", "0010-P2TV-AB", "--answers", "b=45", "--ansatz", "b: ZA = ZB"});
    EXPECT_LT(both.out.find("\"ranges\""), both.out.find("\"ansatz_check\""));
    // Without --ansatz the field is left out altogether, not printed empty.
    EXPECT_EQ(trace({"--task", "0010-P2TV-AB"}).out.find("ansatz_check"), std::string::npos);
}

// The ranges as the core holds them, and what an answer at either end gets.
// A build whose printf wrote long doubles as doubles once took 63,582 for a's
// lower end in this task.
TEST(Trace, RangesGiveEachUnknownsEndsAndTheVerdictsAtThem) {
    // The ends have 21 significant digits, more than the 17 that identify a double, so this text
    // also pins the long double output. The lower end 63.63… rounds to 63,6, which is accepted
    // although it lies just below that end, and one tenth less is wrong. The upper end 64.41…
    // gives 64,4 and 64,5 in the same way.
    const TraceRun r = trace({"--task", "001D-7185-CN", "--ranges", "--separator", ","});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(",\"ranges\":{\"a\":{\"lo\":63.6325459317585301854,"
                         "\"hi\":64.4193621867881548934,\"answers\":[[\"63,6\",\"richtig\"],"
                         "[\"63,5\",\"falsch\"],[\"64,4\",\"richtig\"],[\"64,5\",\"falsch\"]]},"
                         "\"b\":{\"lo\":65.619553805774278224,"),
              std::string::npos)
        << r.out;
    // The answers are written with the separator asked for, and judged alike.
    const TraceRun point = trace({"--task", "001D-7185-CN", "--ranges", "--separator", "."});
    EXPECT_NE(point.out.find("[[\"63.6\",\"richtig\"],[\"63.5\",\"falsch\"],"), std::string::npos)
        << point.out;
    // Every line of a stream carries them, at its end.
    const TraceRun many =
        trace({"--seed", "5", "--count", "3", "--types", "0,1,2,3,4", "--ranges"});
    ASSERT_EQ(many.status, 0) << many.err;
    std::istringstream lines(many.out);
    // The searched tail closes, in turn, the last pair, the list of answers, the unknown, "ranges"
    // and the line, so nothing can follow the ranges. The count after the loop guards against
    // output with no lines, for which the loop would check nothing.
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n)
        EXPECT_NE(line.find("]]}}}"), std::string::npos) << line;
    EXPECT_EQ(n, 3);
    // The field needs --ranges or, as in the answer test above, --answers; a plain run omits it.
    EXPECT_EQ(trace({"--seed", "5"}).out.find("\"ranges\""), std::string::npos);
}

TEST(Trace, TaskAndAnswerMisuseExitsTwoWithNothingOnStdout) {
    // One message for each conflict, whichever option clashes with --task and whichever of the two
    // comes first.
    const char* alone = "--task steht allein, ohne --draws, --seed, --count, --types, --one-side "
                        "und --both-sides";
    // The first two rows spoil a good number in two ways: AC for AB changes one character, AVJ for
    // VAJ swaps two neighbours. The --bekannt rows pin its rules: it needs --ansatz, must not name
    // the unknown sought, takes no empty entry and takes only letters that the task has.
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--task", "0010-P2TV-AC"}, "--task: "},
        {{"--task", "X001-0P2T-AVJ"}, "--task: "},
        {{"--task", "0010-P2TV-AB", "--seed", "1"}, alone},
        {{"--task", "0010-P2TV-AB", "--count", "2"}, alone},
        // The number holds the whole task; a selection would choose nothing.
        {{"--task", "0010-P2TV-AB", "--types", "2"}, alone},
        {{"--task", "0010-P2TV-AB", "--one-side"}, alone},
        {{"--both-sides", "--task", "0010-P2TV-AB"}, alone},
        {{"--task", "0010-P2TV-AB", "--answers", "c=4"}, "keine Unbekannte c"},
        {{"--task", "0010-P2TV-AB", "--answers", "a 20"}, "keine Antwort der Form"},
        {{"--seed", "1", "--count", "2", "--answers", "a=1"}, "genau eine Aufgabe"},
        {{"--seed", "1", "--count", "2", "--ansatz", "a: ZA = ZB"}, "genau eine Aufgabe"},
        {{"--task", "0010-P2TV-AB", "--ansatz", "ZA : ZB = a : 2"}, "erst die Unbekannte"},
        {{"--task", "0010-P2TV-AB", "--ansatz", "c: ZA = ZB"}, "keine Unbekannte c"},
        {{"--task", "0010-P2TV-AB", "--bekannt", "a"}, "nur mit --ansatz"},
        {{"--task", "0010-P2TV-AB", "--ansatz", "a: ZA = ZB", "--bekannt", "a"},
         "die gesuchte Unbekannte"},
        {{"--task", "0010-P2TV-AB", "--ansatz", "a: ZA = ZB", "--bekannt", "b,,c"}, "je einmal"},
        {{"--task", "0010-P2TV-AB", "--ansatz", "a: ZA = ZB", "--bekannt", "c"},
         "keine Unbekannte c"},
    };
    for (const auto& c : cases) {
        const TraceRun r = trace(c.args);
        // args[1] labels the case, so a new row needs at least two arguments.
        EXPECT_EQ(r.status, 2) << c.args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

// Two separate runs with one seed must agree byte for byte, so nothing outside the arguments, such
// as the time or state kept between runs, may reach the output.
TEST(Trace, SeedGivesTheSameLinesEveryRunAndCountLinesInARow) {
    const TraceRun a = trace({"--seed", "42", "--count", "3"});
    const TraceRun b = trace({"--seed", "42", "--count", "3"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 3);
    // The three tasks continue one stream: the first line is the one-task run.
    const TraceRun one = trace({"--seed", "42"});
    // Compares as many bytes as the single run has, its newline included. A count that influenced
    // the first task would show up here.
    EXPECT_EQ(a.out.substr(0, one.out.size()), one.out);
}

// --stufe gives, in order, the lines of the unfiltered stream whose "stufe"
// is at most the level, each with only its own draws; every line says its
// level, right after the steps.
TEST(Trace, StufeGivesTheFittingSubsequenceOfTheStream) {
    // Splits at newlines and drops them, so the last line gives no empty entry after it.
    const auto lines = [](const std::string& out) {
        std::vector<std::string> v;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            v.push_back(line);
        return v;
    };
    // 9 is the length of the searched key, and the level is the single digit behind it. A line
    // without the key gives 0, which the check for at least 1 below turns into a failure.
    const auto stufe = [](const std::string& line) {
        const std::size_t at = line.find(",\"stufe\":");
        return at == std::string::npos ? 0 : line[at + 9] - '0';
    };
    // 120 tasks over all five figure types are the reference stream. They must contain each of the
    // three levels, as checked after the loop, or the comparison per level would prove little.
    const TraceRun plain = trace({"--seed", "9", "--count", "120", "--types", "0,1,2,3,4"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::vector<std::string> all = lines(plain.out);
    // Indexed by the level itself; slot 0 stays unused because the assertion in the loop stops the
    // test at level 0.
    int seen[4] = {};
    for (const std::string& line : all) {
        ASSERT_GE(stufe(line), 1) << line;
        // The first search includes the closing bracket of the steps and so must match one
        // character earlier. If another field came between them, the two positions would no longer
        // fit.
        EXPECT_EQ(line.find("],\"stufe\":"), line.find(",\"stufe\":") - 1) << "after the steps";
        ++seen[stufe(line)];
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    // Builds the expected lines by filtering the reference stream, then asks the program for that
    // many. Levels are upper limits, so level 3 also expects the fitting lines of levels 1 and 2.
    for (int level = 1; level <= 3; ++level) {
        std::vector<std::string> want;
        // Every level keeps only tasks that need their theorem.
        for (const std::string& line : all)
            if (stufe(line) <= level &&
                line.find(",\"trivial\":false,\"cramped\":false") != std::string::npos)
                want.push_back(line);
        // The count must be exactly the number of lines expected: one more would run past the 120
        // reference tasks and return a line that want does not hold. An empty want would ask for
        // --count 0, which is refused, and the status check would stop the test.
        const TraceRun r = trace({"--seed", "9", "--count", std::to_string(want.size()), "--types",
                                  "0,1,2,3,4", "--stufe", std::to_string(level)});
        ASSERT_EQ(r.status, 0) << r.err;
        // The lines are compared whole, draws included, so the draws of a skipped task must not
        // turn up in the next one kept.
        EXPECT_EQ(lines(r.out), want) << "Stufe " << level;
    }
}

// What a level offers also depends on the side option: the last run here gets type 2 at level 1,
// while types 1 and 2 with --one-side leave that level with nothing.
TEST(Trace, StufeMisuseExitsTwo) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--stufe", "1", "--draws", kWorkedDraws}, "--stufe geht nicht mit --draws oder --task"},
        {{"--task", "X001-0P2T-VAJ", "--stufe", "2"}, "--stufe geht nicht"},
        {{"--types", "3", "--stufe", "1"}, "bietet keinen der Aufgabentypen"},
        {{"--types", "3,4", "--stufe", "2"}, "bietet keinen der Aufgabentypen"},
        {{"--types", "1,2", "--one-side", "--stufe", "1"}, "bietet keinen der Aufgabentypen"},
        {{"--stufe", "4"}, "--stufe"},
        {{"--stufe", "0"}, "--stufe"},
        // A sheet's tasks hold every chosen type: none may be left out.
        {{"--blatt", "--types", "0,3", "--stufe", "1"},
         "--blatt: Stufe 1 bietet „2 Strahlen, 3 Parallelen“ nicht an; es gibt sie in Stufe 3"},
        {{"--blatt", "--draws", kWorkedDraws}, "--blatt geht nicht mit --draws oder --task"},
    };
    for (const auto& c : cases) {
        const TraceRun r = trace(c.args);
        EXPECT_EQ(r.status, 2) << c.args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
    // A type that a level leaves out beside one that it offers is skipped.
    const TraceRun r = trace({"--types", "2,3", "--stufe", "1", "--seed", "3", "--count", "20"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Only types 2 and 3 were asked for, so the absence of 3 means that all 20 tasks are of type
    // 2.
    EXPECT_EQ(r.out.find("\"type\":3"), std::string::npos);
}

TEST(Trace, ThreeCheckedTypesAreAllDrawn) {
    // The types are listed out of order on purpose. With 200 tasks each of the three must turn up,
    // and type 1, which lies between them but was not asked for, must not.
    const TraceRun r = trace({"--seed", "7", "--count", "200", "--types", "4,0,2", "--one-side"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"type\":0"), std::string::npos);
    EXPECT_NE(r.out.find("\"type\":2"), std::string::npos);
    EXPECT_NE(r.out.find("\"type\":4"), std::string::npos);
    EXPECT_EQ(r.out.find("\"type\":1"), std::string::npos);
    // This sees the first entry of a list only. The list of the worked figure, [0,0.25,1], runs
    // upwards, so a negative factor is looked for at the front.
    EXPECT_EQ(r.out.find("\"factor\":[-"), std::string::npos) << "a negative ratio with --one-side";
}

// A word problem: "--types 0,baum" draws baum with 1 of bound 2, then its
// variant and numbers: a tree of 20 m, a stick of 15 dm, the fourth shadow
// (12, 16, 24, 28 m: one as long as the tree is left out).
TEST(Trace, WordProblemLinesHoldKindStoryGivenAndSought) {
    // The last draw, 3, counts from 0 and picks the fourth shadow, 28 m. The shadow of the 1,5 m
    // stick is then 1,5 · 28 : 20 = 2,1 m, and turning this round gives the solution: a = 1,5 · 28
    // : 2,1 = 20.
    const TraceRun r = trace({"--types", "0,baum", "--draws", "1,0,12,5,3", "--separator", ","});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(",\"type\":5,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"solution\":\"a=20 m; \""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"task\":\"Z"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(",\"kind\":\"baum\",\"story\":\"Lena will wissen, wie hoch ein Baum "
                         "ist. Sie stellt einen 1,5 m langen Stab"),
              std::string::npos)
        << r.out;
    // Values are JSON numbers and keep the point whatever --separator says; the separator shows in
    // the running text, as in "1,5 m".
    EXPECT_NE(r.out.find("\"given\":[{\"name\":\"Stab\",\"value\":1.5,\"unit\":\"m\","
                         "\"segment\":{\"parallel\":1,\"gap\":1}},{\"name\":\"Schatten des "
                         "Stabs\",\"value\":2.1,\"unit\":\"m\",\"segment\":{\"ray\":1,\"from\":0,"
                         "\"to\":1}},"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"sought\":[{\"letter\":\"a\",\"name\":\"Höhe des Baums\","
                         "\"unit\":\"m\",\"segment\":{\"parallel\":2,\"gap\":1,\"label\":\"a\"}}]"),
              std::string::npos)
        << r.out;
    // Its steps in metres, and its number opens the same line.
    EXPECT_NE(r.out.find("\"text\":\"a : 1,5 = 28 : 2,1 ⇒ a = 20\""), std::string::npos) << r.out;
    // 8 is the length of the key with its opening quote, and 13 the length of a number such as
    // X001-0P2T-VAJ, hyphens included. If numbers grow, this cut has to grow with them, or --task
    // gets a shortened one.
    const std::size_t at = r.out.find("\"task\":\"") + 8;
    const std::string number = r.out.substr(at, 13);
    const TraceRun again = trace({"--task", number, "--separator", ","});
    ASSERT_EQ(again.status, 0) << again.err;
    // Compared from "type" on because the draws differ: the first line lists five, the reopened
    // one none.
    EXPECT_EQ(again.out.substr(again.out.find("\"type\"")), r.out.substr(r.out.find("\"type\"")));

    // check and reasons are the contents of the two JSON objects, without their braces. 2000 cm is
    // converted and right, a missing unit is right with a remark, and 20 cm is wrong with a hint
    // that the number would fit in m.
    const struct {
        const char* answer;
        const char* check;
        const char* reasons;
    } answers[] = {
        {"a=20 m", "\"a\":\"richtig\"", ""},
        {"a=2000 cm", "\"a\":\"richtig\"", ""},
        {"a=20", "\"a\":\"richtig\"", "\"a\":\"Einheit ergänzt: m\""},
        {"a=20 cm", "\"a\":\"falsch\"", "\"a\":\"die Zahl stimmt in m, nicht in cm\""},
        {"a=20 kg", "\"a\":\"nicht lesbar\"",
         "\"a\":\"unbekannte Einheit „kg“ (mm, cm, dm, m oder km)\""},
    };
    for (const auto& c : answers) {
        const TraceRun checked =
            trace({"--task", number, "--separator", ",", "--answers", c.answer});
        ASSERT_EQ(checked.status, 0) << checked.err;
        // Both objects are matched as one piece with their braces, so an empty reasons text
        // demands an empty object and not merely the absence of a certain reason.
        EXPECT_NE(checked.out.find(std::string(",\"check\":{") + c.check + "},\"reasons\":{" +
                                   c.reasons + "}"),
                  std::string::npos)
            << c.answer << "\n"
            << checked.out;
    }
}

TEST(Trace, TypesTakeKindsByNameAndNumberMixedWithFigureTypes) {
    // seen holds the numbers expected in "type": baum is 5, laterne 6 and fluss 10. Names and
    // numbers may be mixed in one list, and both come out as numbers.
    const struct {
        const char* types;
        std::set<std::string> seen;
    } cases[] = {
        {"0,baum,7", {"0", "5", "7"}},
        {"laterne,fluss", {"6", "10"}},
        {"9", {"9"}},
    };
    for (const auto& c : cases) {
        const TraceRun r =
            trace({"--types", c.types, "--seed", "4", "--count", "60", "--fixed-metric"});
        ASSERT_EQ(r.status, 0) << r.err;
        // Collects each "type" value as text from behind the key, 7 characters long, up to the
        // next comma, so 10 is not mistaken for 1. Comparing the sets for equality checks both
        // directions: each type asked for turns up within 60 tasks, and no other does.
        std::set<std::string> seen;
        for (std::size_t at = r.out.find("\"type\":"); at != std::string::npos;
             at = r.out.find("\"type\":", at + 1))
            seen.insert(r.out.substr(at + 7, r.out.find(',', at) - at - 7));
        EXPECT_EQ(seen, c.seen) << c.types;
    }
}

TEST(Trace, BadArgumentsExitTwoWithAMessageAndNothingOnStdout) {
    // mentions is a std::string here because one row builds its text at run time: of 3000 x, 40
    // are echoed and an ellipsis follows. The two large numbers are 2^64 and 2^63, each one past
    // the top of a 64-bit type, and must be reported as out of range rather than wrap round or
    // count as no number.
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--frobnicate"}, "unbekannte Option"},
        {{"--count", "0"}, "--count"},
        {{"--count", "x"}, "keine ganze Zahl"},
        {{"--count"}, "braucht einen Wert"},
        {{"--types", "99"}, "--types"},
        {{"--types", "0,eiche"}, "--types: „eiche“ ist kein Aufgabentyp"},
        {{"--types", "1,,2"}, "--types: in „1,,2“ ist ein Eintrag leer"},
        {{"--types", "1,"}, "--types: in „1,“ ist ein Eintrag leer"},
        {{"--draws", ",0,5"}, "--draws: in „,0,5“ ist ein Eintrag leer"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"},
         "--seed: 18446744073709551616 liegt außerhalb von 0 bis 18446744073709551615"},
        {{"--count", "9223372036854775808"},
         "--count: 9223372036854775808 liegt außerhalb von 1 bis 1000000"},
        {{"--count", "--seed", "1"}, "--count braucht einen Wert, „--seed“ ist die nächste Option"},
        // What is echoed is shown, not sent raw: bytes that are not UTF-8,
        // control characters, and no more than the start of a long value.
        {{"--count", "1\n2"}, "„1\\x0A2“ ist keine ganze Zahl"},
        {{"--task", "\xff"}, "„\\xFF“"},
        {{"--\x1b[31m"}, "„--\\x1B[31m“"},
        {{"--answers", std::string(3000, 'x')},
         "„" + std::string(40, 'x') + "…“ ist keine Antwort"},
        {{"--draws", "1,a"}, "--draws"},
        {{"--width", "12x"}, "--width"},
        {{"--separator", ""}, "--separator"},
        {{"--seed", "1", "--draws", "0"}, "schließen einander aus"},
        {{"--one-side=yes"}, "nimmt keinen Wert"},
    };
    for (const auto& c : cases) {
        const TraceRun r = trace(c.args);
        // Some rows have a single argument, so the label is args[0] here and not args[1].
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // Passing the first line of the message through printable() must change nothing, which
        // shows that no raw control character or broken UTF-8 got into it. The message has to
        // contain a newline: without one, substr would throw and fail the test.
        EXPECT_EQ(printable(r.err.substr(0, r.err.find('\n'))) + r.err.substr(r.err.find('\n')),
                  r.err);
        // The limit is in bytes, so each German quotation mark counts as three. It holds for the
        // row with 3000 characters as well.
        EXPECT_LT(r.err.size(), 200u) << r.err;
    }
}

// Positions in these messages count from 1, while the values themselves count from 0 and must stay
// below the bound.
TEST(Trace, DrawListErrorsNamePositionValueAndBound) {
    // The fifth draw has bound 5 and gets 7.
    TraceRun r = trace({"--types", "2", "--draws", "0,5,8,10,7"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Zufallszahl 5"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Wert 7"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Schranke 5"), std::string::npos) << r.err;

    // Three values are given and the fourth draw finds none; its bound is 20, as the fourth pair
    // of the worked example shows.
    r = trace({"--types", "2", "--draws", "0,5,8"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Zufallszahl 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("zu Ende"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Schranke 20"), std::string::npos) << r.err;

    // A second task that runs out prints nothing of the first either.
    r = trace({"--types", "2", "--count", "2", "--draws", kWorkedDraws});
    // The worked task uses up its 12 values, so draw 13 is the first of the second task. The
    // finished first line must be held back until the list has lasted for all tasks, whereas a
    // seeded run writes each line as soon as it is made.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Zufallszahl 13"), std::string::npos) << r.err;
}

// A separator is one punctuation mark or symbol, of any script, and not one
// that the solution line or the answers already use. "5" made "c=5657" of 56,7.
TEST(Trace, SeparatorIsOnePunctuationMarkOrSymbol) {
    // Separators are given as UTF-8 bytes: C2 B7, for example, is (2 · 64) + 55 = 183, U+00B7. The
    // refused rows go by groups: digits and other numbers, letters, spaces, control characters,
    // marks without a shape of their own, signs already in use, their look-alikes, and input that
    // is not exactly one valid character. The last group covers empty, doubled, truncated,
    // overlong and out-of-range sequences alike.
    const struct {
        const char* separator;
        const char* refusal; // nullptr where it is taken
    } cases[] = {
        {",", nullptr},
        {".", nullptr},
        {"\xc2\xb7", nullptr},         // U+00B7 the middle dot
        {"\xd9\xab", nullptr},         // U+066B the Arabic decimal separator
        {"\xe2\x8e\x96", nullptr},     // U+2396 the decimal separator key symbol
        {"'", nullptr},                // as in 12'5, a symbol
        {"\"", nullptr},               // JSON writes it escaped
        {"\xf0\x9f\x99\x82", nullptr}, // four bytes, a symbol
        {"5", "„5“ ist eine Ziffer"},
        {"\xd9\xa3", "(U+0663) ist kein Satz- oder Sonderzeichen"}, // Arabic-Indic three
        {"\xe2\x85\xab", "(U+216B)"},                               // Roman numeral twelve
        {"\xc2\xbd", "(U+00BD)"},                                   // one half
        {"a", "„a“ ist ein Buchstabe"},
        {"\xc3\xa4", "(U+00E4)"},     // ä
        {"\xc3\x9f", "(U+00DF)"},     // ß
        {"\xce\xa9", "(U+03A9)"},     // Greek Omega
        {"\xd1\x8f", "(U+044F)"},     // Cyrillic ya
        {"\xd8\xa8", "(U+0628)"},     // Arabic beh
        {"\xe0\xa4\x95", "(U+0915)"}, // Devanagari ka
        {"\xe4\xb8\xad", "(U+4E2D)"}, // a Chinese character
        {"\xea\xb0\x80", "(U+AC00)"}, // a Hangul syllable
        {"\xc2\xaa", "(U+00AA)"},     // the feminine ordinal, a letter
        {" ", "„ “ ist ein Leerzeichen"},
        {"\xc2\xa0", "ist ein Leerzeichen"},     // no-break space
        {"\xe2\x80\x89", "ist ein Leerzeichen"}, // thin space
        {"\xe3\x80\x80", "ist ein Leerzeichen"}, // ideographic space
        {"\t", "„\\x09“ ist ein Steuerzeichen"},
        {"\x7f", "ist ein Steuerzeichen"},
        {"\xc2\x85", "„\\u0085“ ist ein Steuerzeichen"},
        {"\xe2\x80\x8b", "(U+200B)"},       // zero-width space, a format character
        {"\xcc\x81", "(U+0301)"},           // a combining acute accent
        {"\xee\x80\x80", "(U+E000)"},       // private use
        {"\xf4\x8f\xbf\xbf", "(U+10FFFF)"}, // no character
        {";", "trennt die Antworten der Lösungszeile"},
        {"=", "zwischen Buchstabe und Zahl"},
        {"/", "schreibt Brüche"},
        {"-", "ist ein Vorzeichen"},
        {"+", "ist ein Vorzeichen"},
        {"\xe2\x88\x92", "ist ein Vorzeichen"}, // the minus sign
        {":", "ist das Verhältniszeichen der Lösungsschritte"},
        // Look-alikes of the signs above: "7⁄33" reads as a fraction.
        {"\xe2\x81\x84", "„⁄“ sieht aus wie „/“, das Brüche"},        // fraction slash
        {"\xe2\x88\x95", "sieht aus wie „/“"},                        // division slash
        {"\xef\xbc\x8f", "sieht aus wie „/“"},                        // full-width solidus
        {"\xe2\x88\xb6", "sieht aus wie „:“, das Verhältniszeichen"}, // ratio
        {"\xef\xbc\x9a", "sieht aus wie „:“"},                        // full-width colon
        {"\xef\xbc\x9d", "sieht aus wie „=“"},                        // full-width equals
        {"\xef\xbc\x9b", "sieht aus wie „;“"},                        // full-width semicolon
        {"\xcd\xbe", "sieht aus wie „;“"},                            // Greek question mark
        {"\xef\xbc\x8b", "sieht aus wie „+“, ein Vorzeichen"},        // full-width plus
        {"\xe2\x80\x90", "sieht aus wie „-“, ein Vorzeichen"},        // hyphen
        {"\xe2\x80\x93", "sieht aus wie „-“"},                        // en dash
        {"\xe2\x80\x95", "sieht aus wie „-“"},                        // horizontal bar
        {"\xef\xb9\xa3", "sieht aus wie „-“"},                        // small hyphen-minus
        {"\xef\xbc\x8d", "sieht aus wie „-“"},                        // full-width hyphen-minus
        {"(", "klammert in den Lösungsschritten"},
        {")", "klammert in den Lösungsschritten"},
        {"\xe2\x89\x88", "vor einem gerundeten Ergebnis"}, // ≈
        {"", "ist nicht genau ein Zeichen"},
        {",.", "„,.“ ist nicht genau ein Zeichen"},
        {"\xff", "„\\xFF“ ist nicht genau ein Zeichen"},     // no UTF-8 at all
        {"\xc3", "ist nicht genau ein Zeichen"},             // cut short
        {"\xc0\xac", "ist nicht genau ein Zeichen"},         // an overlong ","
        {"\xed\xa0\x80", "ist nicht genau ein Zeichen"},     // a surrogate
        {"\xf4\x90\x80\x80", "ist nicht genau ein Zeichen"}, // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        const TraceRun r = trace({"--task", "0010-P2TV-AB", "--separator", c.separator});
        // Quotes and escapes the bytes, so that an invisible or broken separator can be recognised
        // in a failure.
        const std::string name = ::testing::PrintToString(std::string(c.separator));
        if (c.refusal == nullptr) {
            EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        } else {
            EXPECT_EQ(r.status, 2) << "taken: " << name;
            // rfind limited to position 0 tests for a prefix: the message must begin with the
            // program, the option and an opening quote before the rejected sign.
            EXPECT_EQ(r.err.rfind("strahlen-trace: --separator: „", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.refusal), std::string::npos) << name << ": " << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
}

// Counts the texts measured, that is how far the drawing of the tasks has got.
class CountingMetric final : public TextMetric {
public:
    // Counts 6 for each byte, so an ä, which takes two, is wider than an a. The tests with this
    // metric compare numbers of calls and not the layout.
    int width(const std::string& text) const override {
        ++measured;
        return 6 * static_cast<int>(text.size());
    }
    // Heights are not counted. That does no harm as long as the runs compared with each other all
    // use this class.
    int height(const std::string&) const override { return 13; }
    // Mutable because the measuring functions of the interface are const.
    mutable int measured = 0;
};

// Notes how many texts had been measured when the first byte arrived.
class FirstByteWatch final : public std::streambuf {
public:
    // Keeps a reference, so the metric has to outlive the watch; the test declares it first.
    explicit FirstByteWatch(const CountingMetric& metric) : metric_(metric) {}
    // -1 means that nothing has been written yet; 0 would be a real result, output before any
    // measuring.
    int measuredAtFirstByte = -1;

protected:
    // No buffer area is ever set up, so blocks of characters arrive here and single ones in
    // overflow(); both must take the note or the first byte could slip by. The bytes are dropped,
    // and returning n reports them as written, which keeps the stream good.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        note();
        return n;
    }
    // Returning the end-of-file value would mean failure, so not_eof replaces that one value and
    // passes the others through.
    int_type overflow(int_type c) override {
        note();
        return traits_type::not_eof(c);
    }

private:
    // Only the first call records anything; later writes leave the number alone.
    void note() {
        if (measuredAtFirstByte < 0)
            measuredAtFirstByte = metric_.measured;
    }
    const CountingMetric& metric_;
};

// The yardstick for the two tests below. It uses seed 1 as they do, because the number of texts
// depends on the task drawn.
int measuredForOneTask() {
    CountingMetric metric;
    std::ostringstream out, err;
    EXPECT_EQ(runTrace({"--seed", "1"}, out, err, metric), 0);
    return metric.measured;
}

TEST(Trace, SeededRunWritesEachLineBeforeTheNextTaskIsDrawn) {
    CountingMetric metric;
    FirstByteWatch watch(metric);
    std::ostream out(&watch);
    std::ostringstream err;
    ASSERT_EQ(runTrace({"--seed", "1", "--count", "50"}, out, err, metric), 0) << err.str();
    // Equality means that the first byte left after the first task was measured and before the
    // second was begun. Output collected to the end would show the count for all 50 tasks.
    EXPECT_EQ(watch.measuredAtFirstByte, measuredForOneTask())
        << "the first line waited for " << metric.measured << " measured texts";
}

// A reader that closes the pipe early (| head) ends the run at once and quietly.
TEST(Trace, ClosedPipeEndsTheRunQuietly) {
    // The reading end, fds[0], is closed before the run, so the first write that reaches the pipe
    // fails.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    // By default SIGPIPE would kill the whole test process. Ignored, it lets the write return an
    // error that the run can handle; the old handler is put back afterwards.
    const auto savedSignal = std::signal(SIGPIPE, SIG_IGN);
    CountingMetric metric;
    std::ostringstream err;
    // Declared outside the block so that the stream and its buffer are gone before the handler is
    // restored and fds[1] is closed. Whatever the buffer still does at its end happens on an open
    // descriptor with SIGPIPE ignored.
    int status;
    {
        FdOutputBuffer buffer(fds[1]);
        std::ostream out(&buffer);
        status = runTrace({"--seed", "1", "--count", "1000000"}, out, err, metric);
    }
    std::signal(SIGPIPE, savedSignal);
    ::close(fds[1]);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err.str(), "");
    // A loose limit on purpose: it leaves room for tasks finished before a buffer is first
    // emptied, yet a run through all 1000000 tasks would go far beyond it.
    EXPECT_LT(metric.measured, 1000 * measuredForOneTask()) << "it went on after the pipe closed";
}

TEST(Trace, FailedWriteGivesAGermanMessageAndStatusOne) {
    // On Linux each write to /dev/full fails with "no space left". Systems without the device skip
    // the test.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0)
        GTEST_SKIP() << "no /dev/full here";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--seed", "1", "--count", "100"},
          std::vector<std::string>{"--types", "2", "--draws", kWorkedDraws}}) {
        // A new buffer and stream for each run, because a failed stream keeps its error state. The
        // two runs cover both ways of writing: line by line with a seed, and held back with a draw
        // list.
        FdOutputBuffer buffer(full);
        std::ostream out(&buffer);
        std::ostringstream err;
        const FixedTextMetric metric;
        EXPECT_EQ(runTrace(args, out, err, metric), 1) << args[0];
        EXPECT_EQ(err.str(), "strahlen-trace: Die Ausgabe ließ sich nicht schreiben: kein Platz "
                             "mehr auf dem Datenträger\n");
    }
    ::close(full);

    // A stream that cannot say why still fails the run.
    std::ostringstream out, err;
    // With badbit set in advance each write is refused. A string stream has no system error to
    // offer, so the message ends without the colon and a cause.
    out.setstate(std::ios::badbit);
    const FixedTextMetric metric;
    EXPECT_EQ(runTrace({"--seed", "1"}, out, err, metric), 1);
    EXPECT_EQ(err.str(), "strahlen-trace: Die Ausgabe ließ sich nicht schreiben\n");
}

#ifdef STRAHLEN_TRACE_PROGRAM // native builds: WebAssembly under node has no processes
// The program itself, as a shell runs it: standard output checked, a closed
// pipe quiet.
int shell(const std::string& script) {
    // If bash cannot be started, the child leaves with 127, the status shells use for a missing
    // command. It uses _exit because exit would run the cleanup of the test process a second time
    // and print its buffered output twice.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/bash", "bash", "-c", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal becomes 128 plus the signal number, as in a shell. A program killed by
    // signal 11 gives 139 and cannot pass for an ordinary status 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Where standard output fails, the program ends with its German message and
// status 1, never by a signal (a file-size limit raises SIGXFSZ) nor with a
// message about something that Qt opened in the closed output's place.
TEST(TraceProgram, FailingStandardOutputEndsWithItsMessageAndStatusOne) {
    const testing::TempFolder folder;
    // The path is put in quotes for the shell, since a build folder may contain spaces.
    const std::string program = "\"" + std::string(STRAHLEN_TRACE_PROGRAM) + "\"";
    const std::string err = folder / "err";
    const char* kClosed = "die Standardausgabe ist geschlossen oder nur zum Lesen geöffnet";
    // Three ways to lose standard output: a full device, a file-size limit of one block that 100
    // lines exceed, and a descriptor closed with >&-. The help text takes the same path as the
    // tasks and must fail alike.
    const struct {
        std::string script;
        const char* says;
    } cases[] = {
        {program + " --seed 1 --count 100 >/dev/full", "kein Platz mehr auf dem Datenträger"},
        {program + " --help >/dev/full", "kein Platz mehr auf dem Datenträger"},
        {"ulimit -f 1; " + program + " --seed 1 --count 100 >\"" + (folder / "out") + "\"",
         "die Datei wird zu groß"},
        {program + " --seed 1 >&-", kClosed},
        {program + " --help >&-", kClosed},
    };
    for (const auto& c : cases) {
        // The redirection is appended to the end of the script and so belongs to the program, also
        // in the row that starts with ulimit. Each run empties the file first, so no message
        // carries over to the next case.
        EXPECT_EQ(shell(c.script + " 2>\"" + err + "\""), 1) << c.script;
        EXPECT_EQ(testing::readFile(err),
                  std::string("strahlen-trace: Die Ausgabe ließ sich nicht schreiben: ") + c.says +
                      "\n")
            << c.script;
    }
}

TEST(TraceProgram, EndsQuietlyAtAClosedPipe) {
    const testing::TempFolder folder;
    const std::string program = STRAHLEN_TRACE_PROGRAM;
    const std::string err = folder / "err";
    // The status of a pipeline is normally that of its last command, here head. PIPESTATUS[0]
    // fetches that of the program, and it is a bash feature, which is why shell() starts bash and
    // not sh.
    EXPECT_EQ(shell("\"" + program + "\" --seed 1 --count 1000000 2>\"" + err +
                    "\" | head -c 100 >/dev/null; exit ${PIPESTATUS[0]}"),
              0);
    EXPECT_EQ(testing::readFile(err), "");
}
#endif

TEST(Trace, HelpGoesToStdout) {
    // Help that was asked for is a result and not an error, so it can be piped or paged.
    const TraceRun r = trace({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--types"), std::string::npos);
}

// The worked example of the converse tests: ZA' changed from 60 to 58.
const char* kNotParallel = "0,3,7,4,15,1,1,30";

TEST(ConverseTrace, ALineHoldsTheUsualFieldsAndTheKinds) {
    // The lines cut the rays at 24 and 58 and at 20 and 50. With 60 in place of 58 both ratios
    // would be 0,4 and the lines parallel; 24 : 58 is about 0,414, so the answer is nein.
    const TraceRun r = trace({"--types", "parallel", "--draws", kNotParallel, "--separator", ","});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each fragment is searched for on its own, so a failure names the field that changed. The
    // last one ends with the closing brace and newline, which pins "parallel" as the final field
    // of the line.
    for (const char* field :
         {"{\"draws\":[[1,0],[12,3],[20,7],[19,4],[41,15],[2,1],[5,1],[360,30]],\"type\":11,",
          "\"figure\":{\"rays\":[{\"angle\":30,\"length\":69.6},{\"angle\":70,\"length\":60}],"
          "\"lines\":[[24,20],[58,50]]},\"ops\":[{\"op\":\"polyline\"",
          "\"solution\":\"a=nein; \",\"task\":\"Y000-TGZT-5S6\",",
          "\"steps\":[{\"text\":\"1. Strahlensatz: ZA : ZA' = 24 : 58 ≈ 0,41 und ZB : ZB' = 20 : "
          "50 = 0,4, die Verhältnisse sind verschieden, also sind g und h nicht parallel.\"}],"
          "\"stufe\":3,",
          "\"kind\":\"parallel\",\"story\":\"Sind g und h parallel?\",\"given\":[{\"name\":\"ZA\","
          "\"value\":24,\"unit\":\"\",\"segment\":{\"ray\":1,\"from\":0,\"to\":1}},",
          "\"sought\":[{\"letter\":\"a\",\"name\":\"g ∥ h\",\"unit\":\"\",\"segment\":null}],"
          "\"parallel\":false}\n"})
        EXPECT_NE(r.out.find(field), std::string::npos) << field << "\n" << r.out;
    // The task number opens the same task, without the draws.
    const TraceRun again = trace({"--task", "Y000-TGZT-5S6", "--separator", ","});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.substr(again.out.find("\"type\"")), r.out.substr(r.out.find("\"type\"")));
}

TEST(ConverseTrace, AnswersAreJudgedAndWrongUsesRefused) {
    // expected is searched for in standard output where the status is 0 and in standard error
    // where it is 2. Yes-or-no answers ignore case and surrounding spaces, and a ratio such as 4 :
    // 3 counts as a number. One decimal is enough for a = 64/3, about 21,33, but not for k = 4/3,
    // where 1,3 is too coarse.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* expected;
    } cases[] = {
        {{"--types", "parallel", "--draws", kNotParallel, "--answers", "a= NEIN "},
         0,
         "\"check\":{\"a\":\"richtig\"},\"reasons\":{}}"},
        {{"--types", "parallel", "--draws", kNotParallel, "--answers", "a=vielleicht"},
         0,
         "\"check\":{\"a\":\"nicht lesbar\"},\"reasons\":{\"a\":\"ja oder nein\"}}"},
        // k = 4/3 and A'B' = 64/3 (see the converse tests' third example).
        {{"--types", "streckfaktor", "--draws", "0,4,6,10,3,0,0", "--answers", "k=4 : 3; a=21,3"},
         0,
         "\"check\":{\"k\":\"richtig\",\"a\":\"richtig\"},\"reasons\":{}}"},
        {{"--types", "streckfaktor", "--draws", "0,4,6,10,3,0,0", "--answers", "k=1,3"},
         0,
         "\"check\":{\"k\":\"zu ungenau\"}"},
        {{"--types", "parallel", "--draws", kNotParallel, "--answers", "b=ja"},
         2,
         "die Aufgabe hat keine Unbekannte b"},
        {{"--types", "parallel", "--draws", kNotParallel, "--ansatz", "a: ZA : ZA' = 1 : 2"},
         2,
         "--ansatz: nicht bei parallel und streckfaktor"},
    };
    for (const auto& c : cases) {
        const TraceRun r = trace(c.args);
        // The label is the last argument, because the answer or equation under test stands at the
        // end of each row.
        EXPECT_EQ(r.status, c.status) << c.args.back() << r.err;
        EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.expected), std::string::npos)
            << c.args.back() << "\n"
            << r.out << r.err;
    }
}

} // namespace
} // namespace strahlen
