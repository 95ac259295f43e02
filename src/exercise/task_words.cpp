#include "task_words.h"

#include "figure/number_text.h"
#include "solution_text.h"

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
    std::vector<Segment> segments;
    for (int k = 1; k <= fig.nbeam; ++k)
        for (int j = 1; j <= fig.nfactor; ++j)
            segments.push_back(Segment::rayPiece(k, j - 1, j));
    bool beyond = false;
    for (int j = 0; j <= fig.nfactor; ++j) {
        if (fig.factor[j] == 0)
            continue;
        beyond = beyond || fig.factor[j] < 0;
        for (int m = 1; m < fig.nbeam; ++m)
            segments.push_back(Segment::parallelPiece(j, m));
    }

    std::string given, sought;
    for (const Segment& s : segments) {
        if (const char letter = solution.letterOf(s); letter != 0) {
            sought += (sought.empty() ? "" : ", ") + std::string(1, letter);
        } else if (solution.shown(s)) {
            given += (given.empty() ? "" : ", ") + segmentName(solution, s) + " = " +
                     numberText(solution.exactLength(s), separator);
        }
    }
    // Every factor but the centre's places a parallel.
    std::string out = std::string(countWord(fig.nbeam, true)) + " Strahlen, " +
                      countWord(fig.nfactor, false) + " Parallelen";
    if (beyond)
        out += ", eine davon jenseits des Zentrums";
    out += ". Gegeben: " + given + "; gesucht: " + sought + ".";
    return out;
}

} // namespace strahlen
