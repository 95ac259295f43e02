#include "exercise/kinds/story_answer.h"

#include "exercise/solve/solution_text.h"

#include <string_view>

namespace strahlen {

namespace {

// The article of a German name of a length, from its noun's ending: the
// lengths' words ending in -e or -ung are feminine ("die Höhe", "die
// Entfernung"), the others here masculine ("der Abstand", "der Schatten").
std::string withArticle(const std::string& name) {
    // The noun: the first word in capitals ("senkrechte Kathete").
    const auto capital = [&](std::size_t i) {
        return (name[i] >= 'A' && name[i] <= 'Z') ||
               (name.compare(i, 2, "Ä") == 0 || name.compare(i, 2, "Ö") == 0 ||
                name.compare(i, 2, "Ü") == 0);
    };
    std::size_t start = 0;
    while (start < name.size() && !capital(start)) {
        const std::size_t space = name.find(' ', start);
        start = space == std::string::npos ? name.size() : space + 1;
    }
    if (start >= name.size())
        start = 0;
    const std::string noun = name.substr(start, name.find(' ', start) - start);
    const auto endsWith = [&](std::string_view tail) {
        return noun.size() >= tail.size() &&
               noun.compare(noun.size() - tail.size(), tail.size(), tail) == 0;
    };
    const bool feminine = endsWith("e") || endsWith("ung") || endsWith("heit") || endsWith("keit");
    return std::string(feminine ? "Die " : "Der ") + name;
}

} // namespace

std::string answerSentence(const TaskStory& story, const Solution& sol,
                           const std::string& separator) {
    std::string out;
    for (const SoughtLength& s : story.sought) {
        if (!out.empty())
            out += " ";
        out += withArticle(s.name) + " beträgt " +
               writtenLength(sol, s.segment, s.unit, separator) + ".";
    }
    return out;
}

std::vector<std::string> withStory(std::vector<std::string> steps, const TaskRecipe& recipe,
                                   const Solution& sol, const std::string& separator) {
    const TaskStory story = storyOf(recipe, separator);
    if (story.story.empty())
        return steps;
    if (std::string line = conversionLine(sol, separator); !line.empty())
        steps.insert(steps.begin(), std::move(line));
    if (std::string line = resultConversionLine(sol, separator); !line.empty())
        steps.push_back(std::move(line));
    if (std::string sentence = answerSentence(story, sol, separator); !sentence.empty())
        steps.push_back(std::move(sentence));
    return steps;
}

} // namespace strahlen
