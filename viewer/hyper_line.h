// `DrawHyperLine`: a line of the viewer's texts as its text window draws
// it: the toolkit's message line with every character in the text colour
// (4 in a link span, 1 after it) and the pictures named between two '&'
// shown from icon.lib in their place.
#pragma once

#include <array>
#include <string_view>

#include "pictoolkit/message_line.h"
#include "viewer/viewer.h"

namespace viewer {

inline constexpr std::string_view kInlinePictureLibrary = "icon.lib";

int DrawHyperLine(Viewer& v, int x, int y, int visible_length, int cell_width, std::string_view text, bool draw,
                  std::array<pictoolkit::MarkedSpan, pictoolkit::kMaxLineSpans>& spans);

}  // namespace viewer
