// The viewer's line renderer.
#include "viewer/hyper_line.h"

#include <algorithm>
#include <string>

#include "viewer/library_picture.h"

namespace viewer {

int DrawHyperLine(Viewer& v, int x, int y, int visible_length, int cell_width, std::string_view text, bool draw,
                  std::array<pictoolkit::MarkedSpan, pictoolkit::kMaxLineSpans>& spans) {
  constexpr pictoolkit::MessageLineRules kRules{false, true};
  // A picture may reach down over the rows below its own, as far as the
  // window shows rows.
  const int clip = pictoolkit::kLineRowHeight * std::max(v.kit.line_rows_left, 1);
  return pictoolkit::DrawEditionMessageLine(
      v.kit, x, y, visible_length, cell_width, text, draw, spans, kRules,
      [&v, clip](const pictoolkit::InlinePicture& picture, int px, int py) {
        ShowLibraryPictureViewer(v, kInlinePictureLibrary, px, py, picture.name + ".pcc", false, kHiddenPage, clip);
      });
}

}  // namespace viewer
