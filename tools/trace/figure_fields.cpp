// The fields of a line of a task on the figure model: its figure built,
// turned and fitted, its steps and point names, its kind's story, and the
// verdicts and ranges the options ask for.
#include "figure_fields.h"

#include "common/cli.h"
#include "exercise/answers/answer_check.h"
#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/solution_text.h"
#include "figure/number_text.h"
#include "trace_json.h"

#include <sstream>

namespace strahlen::trace {

namespace {

std::string quoted(const std::string& s) {
    return jsonQuoted(s);
}
std::string real(double v) {
    return jsonReal(v);
}

std::string point(TPoint p) {
    return jsonPoint(p);
}

} // namespace

std::string points(const IndexedArray<TPoint, 0, 5>& pt, std::int32_t nbeam) {
    std::string s = "[";
    for (std::int32_t k = 0; k <= nbeam; ++k)
        s.append(k ? "," : "").append(point(pt[k]));
    return s + "]";
}

std::string built(const TTriangle& t) {
    std::ostringstream s;
    s << "{\"nbeam\":" << t.nbeam << ",\"nfactor\":" << t.nfactor << ",\"beam\":[";
    for (std::int32_t k = 1; k <= t.nbeam; ++k)
        s << (k > 1 ? "," : "") << t.beam[k];
    s << "],\"dist\":[";
    for (std::int32_t k = 1; k < t.nbeam; ++k)
        s << (k > 1 ? "," : "") << t.dist[k];
    s << "],\"factor\":[";
    for (std::int32_t j = 0; j <= t.nfactor; ++j)
        s << (j ? "," : "") << real(t.factor[j]);
    s << "],\"pt\":" << points(t.pt, t.nbeam) << ",\"lbl\":[";
    for (int r = 1; r <= 5; ++r) {
        std::string row;
        for (int c = 1; c <= 5; ++c)
            row += t.lbl[r][c];
        s << (r > 1 ? "," : "") << quoted(row);
    }
    s << "]}";
    return s.str();
}

namespace {

std::string segment(const Segment& seg, const Solution& sol) {
    std::string s = seg.kind == Segment::Kind::Ray
                        ? "{\"ray\":" + std::to_string(seg.ray) +
                              ",\"from\":" + std::to_string(seg.from) +
                              ",\"to\":" + std::to_string(seg.to)
                        : "{\"parallel\":" + std::to_string(seg.parallel) +
                              ",\"gap\":" + std::to_string(seg.gap);
    if (const char letter = sol.letterOf(seg); letter != 0)
        s += ",\"label\":\"" + std::string(1, letter) + "\"";
    return s + "}";
}

} // namespace

std::string steps(const Solution& sol, const std::string& separator) {
    std::string s = "[";
    for (std::size_t i = 0; i < sol.steps().size(); ++i) {
        const Step& st = sol.steps()[i];
        s += (i ? ",{" : "{") + std::string("\"finds\":") + segment(st.finds, sol) + ",\"uses\":[";
        for (int u = 0; u < st.nuses; ++u)
            s.append(u ? "," : "").append(segment(st.uses[u], sol));
        s += "],\"rule\":" + quoted(ruleName(st.rule)) + ",\"text\":" +
             quoted(stepLine(sol, i, {StepLine::Head::None, StepLine::Body::Worked}, separator)) +
             ",\"value\":" + real(static_cast<double>(st.value));
        const TextbookStep t = textbookStep(sol, i, separator);
        s += ",\"ansatz\":" + quoted(t.ansatz) + ",\"einsetzen\":" + quoted(t.einsetzen) +
             ",\"umformen\":[";
        for (std::size_t l = 0; l < t.umformen.size(); ++l)
            s.append(l ? "," : "").append(quoted(t.umformen[l]));
        s += "]}";
    }
    return s + "]";
}

// The point names of each ray by factor index, "Z" at the centre.
std::string names(const Solution& sol) {
    const TTriangle& fig = sol.figure();
    std::string s = "[";
    for (int k = 1; k <= fig.nbeam; ++k) {
        s += k > 1 ? ",[" : "[";
        for (int i = 0; i <= fig.nfactor; ++i)
            s.append(i ? "," : "").append(quoted(pointName(sol, k, i)));
        s += "]";
    }
    return s + "]";
}

// A kind's task: its name, its story and what it gives and asks, each length
// with its segment as the steps write them.
std::string kindFields(const TaskKind& kind, const TaskRecipe& recipe, const Solution& sol,
                       const std::string& separator) {
    const TaskStory t = storyOf(recipe, separator);
    std::string s =
        ",\"kind\":" + quoted(kind.name) + ",\"story\":" + quoted(t.story) + ",\"given\":[";
    for (std::size_t i = 0; i < t.given.size(); ++i) {
        const GivenLength& g = t.given[i];
        s += (i ? ",{" : "{") + std::string("\"name\":") + quoted(g.name) +
             ",\"value\":" + real(g.value) + ",\"unit\":" + quoted(std::string(unitName(g.unit))) +
             ",\"segment\":" + segment(g.segment, sol) + "}";
    }
    s += "],\"sought\":[";
    for (std::size_t i = 0; i < t.sought.size(); ++i) {
        const SoughtLength& g = t.sought[i];
        s += (i ? ",{" : "{") + std::string("\"letter\":") + quoted(std::string(1, g.letter)) +
             ",\"name\":" + quoted(g.name) + ",\"unit\":" + quoted(std::string(unitName(g.unit))) +
             ",\"segment\":" + segment(g.segment, sol) + "}";
    }
    return s + "]";
}

// The answers' verdicts, and the reasons of those that cannot be read. A
// letter that the task does not have is a usage error.
std::string checks(const Solution& sol, const std::vector<std::pair<char, std::string>>& answers) {
    std::string verdicts, reasons;
    for (const auto& [letter, answer] : answers) {
        bool known = false;
        for (const auto& u : sol.unknowns())
            known |= u.letter == letter;
        if (!known)
            throw cli::UsageError(std::string("--answers: die Aufgabe hat keine Unbekannte ") +
                                  letter);
        const Check c = checkAnswer(answer, sol.expected(letter));
        const std::string key = quoted(std::string(1, letter)) + ":";
        verdicts += (verdicts.empty() ? "" : ",") + key + quoted(verdictWord(c.verdict));
        if (!c.reason.empty()) // "nicht lesbar", or a unit's matter
            reasons += (reasons.empty() ? "" : ",") + key + quoted(c.reason);
    }
    return ",\"check\":{" + verdicts + "},\"reasons\":{" + reasons + "}";
}

// The verdict on the pupil's Ansatz. A letter that the task does not have is
// a usage error, as with --answers.
std::string ansatzCheck(const Solution& sol, char letter, const std::string& ansatz,
                        const std::string& bekannt) {
    for (char c : bekannt + letter) {
        bool known = false;
        for (const auto& u : sol.unknowns())
            known |= u.letter == c;
        if (!known)
            throw cli::UsageError(std::string(c == letter ? "--ansatz" : "--bekannt") +
                                  ": die Aufgabe hat keine Unbekannte " + c);
    }
    if (bekannt.find(letter) != std::string::npos)
        throw cli::UsageError(std::string("--bekannt: ") + letter + " ist die gesuchte Unbekannte");
    const AnsatzCheck c = checkAnsatz(sol, letter, ansatz, bekannt);
    return ",\"ansatz_check\":{\"verdict\":" + quoted(ansatzVerdictWord(c.verdict)) +
           ",\"reason\":" + quoted(c.reason) + "}";
}

// A JSON number with 21 significant digits, enough to tell any two values of
// the 64-bit significand apart: the range's ends come out exactly as the core
// holds them, in every build.
namespace {

std::string exactReal(const Extended& v) {
    if (v == 0)
        return "0";
    if (v < 0)
        return std::string("-").append(exactReal(-v));
    const SignificantDigits d = significantDigits(asLongDouble(v), 21);
    int point = d.exponent;
    std::string exponent;
    if (point < -5 || point > 21) {
        exponent = std::string("e").append(std::to_string(point - 1));
        point = 1;
    }
    std::string s;
    if (point <= 0)
        s.append("0.").append(static_cast<std::size_t>(-point), '0').append(d.digits);
    else
        s.append(d.digits, 0, static_cast<std::size_t>(point))
            .append(".")
            .append(d.digits, static_cast<std::size_t>(point));
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s.append(exponent);
}

} // namespace

// Each unknown's range from the shown numbers, and the verdicts of the answers
// at its ends: each end written with three digits, and the three-digit value
// next beyond it. The answers show the separator; the core reads them with a
// comma. null for an unknown that cannot be reached.
std::string ranges(const Solution& sol, const std::string& separator) {
    std::string s;
    for (const auto& u : sol.unknowns()) {
        s.append(s.empty() ? "" : ",").append(quoted(std::string(1, u.letter))).append(":");
        const Solution::Range r = sol.range(u.letter);
        if (r.lo > r.hi) {
            s += "null";
            continue;
        }
        const Expected expected = sol.expected(u.letter);
        std::string answers;
        const auto answer = [&](const Extended& v) {
            const Check c = checkAnswer(numberText(v, ","), expected);
            answers.append(answers.empty() ? "[[" : ",[")
                .append(quoted(numberText(v, separator)))
                .append(",")
                .append(quoted(verdictWord(c.verdict)))
                .append("]");
        };
        int e = 0;
        const Extended lo = shownNumber(r.lo, &e);
        answer(lo);
        // Below 100 comes 99,9, below 100,3 comes 100.
        answer(lo - (lo == powerOfTen(e - 1) ? powerOfTen(e - 4) : powerOfTen(e - 3)));
        const Extended hi = shownNumber(r.hi, &e);
        answer(hi);
        answer(hi + powerOfTen(e - 3));
        s += "{\"lo\":" + exactReal(r.lo) + ",\"hi\":" + exactReal(r.hi) +
             ",\"answers\":" + answers + "]}";
    }
    return ",\"ranges\":{" + s + "}";
}

} // namespace strahlen::trace
