/*
 * Turns a built ConverseTask into what a sheet or quiz shows: instruction texts, a description in
 * words, the drawing and the gradable blanks. The texts and blanks branch on the recipe's kind,
 * since a parallel task asks for yes or no and the other kind for k and a length. The SVG path
 * runs through the same drawing function as any other surface, and nothing here alters the task.
 */
#include "exercise/kinds/converse_sheet.h"

#include "exercise/kinds/converse_drawing.h"
#include "figure/number_text.h"

namespace strahlen {

namespace {

// v rounded to the given decimals, halves up.
Fraction roundedTo(const Fraction& v, int places) {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    // Widening before the multiplication keeps the scaled numerator from overflowing 64 bits.
    const Int128 n = static_cast<Int128>(v.num) * scale;
    // Adding half a denominator before the truncating division rounds halves up for v >= 0: 5/4 to
    // one place gives (100 + 4) / 8 = 13, so 1.3.
    const Int128 q = (2 * n + v.den) / (2 * static_cast<Int128>(v.den));
    return Fraction::of(static_cast<std::int64_t>(q), scale);
}

} // namespace

std::string converseInstruction(const ConverseTask& t, bool quiz) {
    if (t.recipe.kind == ConverseKind::Parallel)
        return converseQuestion(t) + " Vergleiche die Verhältnisse ZA : ZA' und ZB : ZB'." +
               (quiz ? " Wähle ja oder nein." : " Antworte mit ja oder nein.");
    return converseQuestion(t) +
           (quiz ? " Gib k als Dezimalzahl auf zwei Nachkommastellen und a " +
                       std::string(kPrecisionWords) + " ein."
                 : " Gib k als Bruch oder Dezimalzahl an, a " + std::string(kPrecisionWords) + ".");
}

std::string converseQuestionLines(const ConverseTask& t) {
    if (t.recipe.kind == ConverseKind::Parallel)
        return converseQuestion(t) + "\nAntworte mit ja oder nein.";
    return "Zentrische Streckung mit dem Zentrum Z: ZAB → ZA'B'.\n"
           "Bestimme den Streckfaktor k und die Länge a.";
}

std::string converseInWords(const ConverseTask& t) {
    std::string s = converseQuestion(t) + " Gegeben:";
    for (std::size_t i = 0; i < t.pieces.size(); ++i) {
        bool sought = false;
        // An unknown without a piece has index -1 and matches nothing, so a parallel task lists
        // all four lengths. The sought length is left out, which keeps the answer hidden and
        // leaves whole numbers, so the numerator alone is enough.
        for (const ConverseUnknown& u : t.unknowns)
            sought |= u.piece == static_cast<int>(i);
        if (!sought)
            s +=
                (i ? ", " : " ") + t.pieces[i].name + " = " + std::to_string(t.pieces[i].value.num);
    }
    return s + ".";
}

void drawConversePicture(const ConverseTask& t, const DrawingTarget& target, int width,
                         int height) {
    drawCalls(drawConverseTask(t, {0, 0, width, height}, target.surface, target.separator).calls,
              target.surface);
}

std::string conversePictureSvg(const ConverseTask& t, const std::string& separator,
                               const std::string& title, const TextMetric& metric,
                               const SvgFont& font, int width, int height) {
    SvgSurface svg(width, height, metric, font);
    drawConversePicture(t, {svg, separator}, width, height);
    return svg.document(title);
}

std::vector<QuizBlank> converseQuizBlanks(const ConverseTask& t) {
    std::vector<QuizBlank> blanks;
    for (const ConverseUnknown& u : t.unknowns) {
        QuizBlank b;
        b.letter = u.letter;
        if (t.recipe.kind == ConverseKind::Parallel) {
            b.choices = {"ja", "nein"};
            // The index refers to the order of choices above; exact is 1 for parallel and 0
            // otherwise.
            b.right = u.exact.num != 0 ? 0 : 1;
        } else if (u.letter == 'k') {
            const Fraction twoPlaces = roundedTo(u.exact, 2);
            // Half a unit of the second place either way, unless that is k.
            const Extended tolerance =
                twoPlaces == u.exact ? Extended(0) : Extended(5) / Extended(1000);
            b.answers.push_back({100, twoPlaces.value(), tolerance, Verdict::Richtig});
            // 5/4 adds 1.3 at half marks; 3/2 is 1.5 at both places, so a second entry would only
            // repeat the first.
            if (const Fraction onePlace = roundedTo(u.exact, 1); !(onePlace == twoPlaces))
                b.answers.push_back({50, onePlace.value(), 0, Verdict::ZuUngenau});
        } else {
            const Extended v = u.exact.value();
            // The same triple that judgeConverse hands to checkAnswer: exact given lengths leave
            // no spread between the two bounds.
            b.answers = quizAnswers({u.exact, v, v});
        }
        blanks.push_back(std::move(b));
    }
    return blanks;
}

} // namespace strahlen
