/*
 * Breaks a text into lines greedily: words join the current line until the next one would pass the
 * width. storyLines runs the same loop with the surface's text width as its measure.
 */
#include "exercise/draw/story_text.h"

namespace strahlen {

std::vector<std::string> wrapWords(const std::string& text, int width,
                                   const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::string line;
    // A line's width as the sum of its words' and spaces': each word is
    // measured once.
    const int space = measure(" ");
    int lineWidth = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        // Leading, trailing and repeated spaces give empty words; dropping them leaves single
        // spaces between words.
        if (word.empty())
            continue;
        const int w = measure(word);
        // An exact fit stays on the line: words of 4 and 5 with a space of 1 share a width of 10.
        // An empty line takes its first word however wide it is.
        if (!line.empty() && lineWidth + space + w > width) {
            lines.push_back(line);
            line = word;
            lineWidth = w;
        } else {
            lineWidth += (line.empty() ? 0 : space) + w;
            line += (line.empty() ? "" : " ") + word;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::vector<std::string> storyLines(DrawingSurface& surface, const std::string& story, int width) {
    return wrapWords(story, width, [&](const std::string& s) { return surface.textWidth(s); });
}

} // namespace strahlen
