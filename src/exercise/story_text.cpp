#include "story_text.h"

namespace strahlen {

std::vector<std::string> storyLines(DrawingSurface& surface, const std::string& story, int width) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < story.size();) {
        std::size_t end = story.find(' ', at);
        if (end == std::string::npos)
            end = story.size();
        const std::string word = story.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && surface.textWidth(longer) > width) {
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

int drawStory(DrawingSurface& surface, const std::string& story, int x, int y, int width) {
    int height = 0;
    for (const std::string& line : storyLines(surface, story, width)) {
        surface.textOut(x, y + height, line);
        height += surface.textHeight(line) + surface.scaled(2);
    }
    return height;
}

} // namespace strahlen
