#include "converse_trace.h"

#include "common/cli.h"
#include "exercise/kinds/converse_drawing.h"
#include "trace_json.h"

namespace strahlen {

namespace {

// A length as the steps of a figure task name their segments: a piece of ray
// 1 or 2 from the centre (0) to the point of g (1) or of h (2), or the piece
// of g (1) or h (2) between the rays.
std::string segment(const ConverseTask& t, int piece) {
    const ConversePiece& p = t.pieces[static_cast<std::size_t>(piece)];
    std::string s = p.ray >= 0 ? "{\"ray\":" + std::to_string(p.ray + 1) +
                                     ",\"from\":0,\"to\":" + (p.name.back() == '\'' ? "2" : "1")
                               : "{\"parallel\":" + std::to_string(p.line + 1) + ",\"gap\":1";
    for (const ConverseUnknown& u : t.unknowns)
        if (u.piece == piece)
            s += ",\"label\":\"" + std::string(1, u.letter) + "\"";
    return s + "}";
}

std::string figure(const LineFigure& f) {
    std::string s = "{\"rays\":[";
    for (std::size_t k = 0; k < f.rays.size(); ++k)
        s += (k ? ",{" : "{") + std::string("\"angle\":") + jsonReal(f.rays[k].angle) +
             ",\"length\":" + jsonReal(f.rays[k].length) + "}";
    s += "],\"lines\":[";
    for (std::size_t j = 0; j < f.lines.size(); ++j)
        s += (j ? ",[" : "[") + jsonReal(f.lines[j].cut0) + "," + jsonReal(f.lines[j].cut1) + "]";
    return s + "]}";
}

} // namespace

std::string
converseTraceFields(const ConverseTask& t, const char* kindName, const std::string& number,
                    const WindowSizes& window, DrawingSurface& measuring,
                    const std::string& separator,
                    const std::optional<std::vector<std::pair<char, std::string>>>& answers) {
    // The window's drawing area, as the figure's pass fits into it with its
    // margin of 20.
    const FitBox box = windowBox(window);
    const ConverseScene scene =
        drawConverseTask(t, {0, 0, box.W + 40, box.H + 40}, measuring, separator);
    std::string s = ",\"figure\":";
    s += figure(t.figure);
    s += ",\"ops\":[";
    for (std::size_t i = 0; i < scene.calls.size(); ++i) {
        if (i)
            s += ',';
        s += jsonOp(scene.calls[i]);
    }
    s += "],\"solution\":" + jsonQuoted(converseSolutionLine(t, separator)) +
         ",\"task\":" + jsonQuoted(number) + ",\"steps\":[";
    const std::vector<std::string> steps = converseSteps(t, separator);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i)
            s += ',';
        s += "{\"text\":";
        s += jsonQuoted(steps[i]);
        s += '}';
    }
    // Kinds beside the figure types belong to the full level only.
    s += "],\"stufe\":3,\"names\":[[\"Z\",\"A\",\"A'\"],[\"Z\",\"B\",\"B'\"]]";
    s += ",\"kind\":" + jsonQuoted(kindName) + ",\"story\":" + jsonQuoted(converseQuestion(t)) +
         ",\"given\":[";
    bool first = true;
    for (std::size_t i = 0; i < t.pieces.size(); ++i) {
        bool sought = false;
        for (const ConverseUnknown& u : t.unknowns)
            sought |= u.piece == static_cast<int>(i);
        if (sought)
            continue;
        s += (first ? "{" : ",{") + std::string("\"name\":") + jsonQuoted(t.pieces[i].name) +
             ",\"value\":" + std::to_string(t.pieces[i].value.num) +
             ",\"unit\":\"\",\"segment\":" + segment(t, static_cast<int>(i)) + "}";
        first = false;
    }
    s += "],\"sought\":[";
    for (std::size_t i = 0; i < t.unknowns.size(); ++i) {
        const ConverseUnknown& u = t.unknowns[i];
        s += (i ? ",{" : "{") + std::string("\"letter\":") + jsonQuoted(std::string(1, u.letter)) +
             ",\"name\":" + jsonQuoted(u.name) +
             ",\"unit\":\"\",\"segment\":" + (u.piece >= 0 ? segment(t, u.piece) : "null") + "}";
    }
    s += "]";
    if (t.recipe.kind == ConverseKind::Parallel)
        s += std::string(",\"parallel\":") + (parallelByNumbers(t.numbers) ? "true" : "false");
    if (answers) {
        std::string verdicts, reasons;
        for (const auto& [letter, answer] : *answers) {
            bool known = false;
            for (const ConverseUnknown& u : t.unknowns)
                known |= u.letter == letter;
            if (!known)
                throw cli::UsageError(std::string("--answers: die Aufgabe hat keine Unbekannte ") +
                                      letter);
            const Check c = judgeConverse(t, letter, answer);
            const std::string key = jsonQuoted(std::string(1, letter)) + ":";
            verdicts += (verdicts.empty() ? "" : ",") + key + jsonQuoted(verdictWord(c.verdict));
            if (!c.reason.empty())
                reasons += (reasons.empty() ? "" : ",") + key + jsonQuoted(c.reason);
        }
        s += ",\"check\":{" + verdicts + "},\"reasons\":{" + reasons + "}";
    }
    return s;
}

} // namespace strahlen
