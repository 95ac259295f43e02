#include "story_text.h"

namespace strahlen {

std::vector<std::string> wrapWords(const std::string& text, int width,
                                   const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && measure(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::vector<std::string> storyLines(DrawingSurface& surface, const std::string& story, int width) {
    return wrapWords(story, width, [&](const std::string& s) { return surface.textWidth(s); });
}

int drawStory(DrawingSurface& surface, const std::string& story, int x, int y, int width) {
    int height = 0;
    for (const std::string& line : storyLines(surface, story, width)) {
        surface.textOut(x, y + height, line);
        height += surface.textHeight(line) + surface.scaled(2);
    }
    return height;
}

} // namespace strahlen
