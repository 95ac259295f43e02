#include "exercise/task/task_words.h"

#include "exercise/answers/answer_check.h"
#include "exercise/solve/solution_text.h"
#include "exercise/task/task_kinds.h"
#include "figure/number_text.h"

namespace strahlen {

namespace {

const char* countWord(int n, bool capital) {
    static const char* const small[] = {"null", "eine", "zwei", "drei", "vier", "fünf"};
    static const char* const large[] = {"Null", "Eine", "Zwei", "Drei", "Vier", "Fünf"};
    return n >= 0 && n <= 5 ? (capital ? large : small)[n] : "";
}

} // namespace

std::string taskInWords(const Solution& solution, const std::string& separator) {
    const TTriangle& fig = solution.figure();
    std::string given, sought;
    forEachSegment(fig, [&](const FigureSegment& f) {
        const Segment& s = f.segment;
        if (const char letter = solution.letterOf(s); letter != 0) {
            sought += (sought.empty() ? "" : ", ") + std::string(1, letter);
        } else if (solution.shown(s)) {
            given += (given.empty() ? "" : ", ") + segmentName(solution, s) + " = " +
                     numberText(solution.exactLength(s), separator);
        }
    });
    // The factors ascend: only the lowest can lie beyond the centre.
    const bool beyond = fig.factor[0] < 0;
    // Every factor but the centre's places a parallel.
    std::string out = std::string(countWord(fig.nbeam, true)) + " Strahlen, " +
                      countWord(fig.nfactor, false) + " Parallelen";
    if (beyond)
        out += ", eine davon jenseits des Zentrums";
    out += ". Gegeben: " + given + "; gesucht: " + sought + ".";
    return out;
}

std::string taskInWords(const TaskRecipe& recipe, const Solution& solution,
                        const std::string& separator) {
    std::string story = storyOf(recipe, separator).story;
    return story.empty() ? taskInWords(solution, separator) : story;
}

std::string instructionText(bool single, bool quiz, bool units, bool parallel) {
    std::string s = single ? "Berechne die mit einem Buchstaben bezeichnete Streckenlänge. "
                           : "Berechne die mit Buchstaben bezeichneten Streckenlängen. ";
    if (parallel)
        s += "Begründe „ja“ oder „nein“ mit den Verhältnissen. ";
    if (quiz)
        // What Moodle reads: it takes "65/3" for 65 with the unit "/3".
        s += "Gib jede Länge als Dezimalzahl ohne Einheit ein, ";
    else
        s += single ? "Gib das Ergebnis " : "Gib die Ergebnisse ";
    if (units && !quiz)
        s += single ? "mit seiner Einheit " : "mit ihrer Einheit ";
    s += std::string(kPrecisionWords) + (quiz ? " " : " an ") + "(z. B. " + kPrecisionExamples +
         ").";
    return s;
}

} // namespace strahlen
