#pragma once

#include "platform/drawing_surface.h"

#include <functional>
#include <string>
#include <vector>

namespace strahlen {

// A text broken into lines whose measure fits width, between words (a word
// longer than the width stands alone on its line).
std::vector<std::string> wrapWords(const std::string& text, int width,
                                   const std::function<int(const std::string&)>& measure);

// A word problem's text broken into lines that fit width pixels on surface.
std::vector<std::string> storyLines(DrawingSurface& surface, const std::string& story, int width);

} // namespace strahlen
