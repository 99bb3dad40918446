#include "pictoolkit/icons.h"

#include "pictoolkit/hidden_pointer.h"

namespace pictoolkit {

namespace {

constexpr int kFlashMs = 150;

void FrameIcon(ToolkitState& kit, int x, int y, int n) {
  const IconFrames& f = kit.edition.icon_frames;
  pc::Graph& g = kit.graph;
  g.SetColour(0);
  if (n < 15)
    g.Rectangle(x - 1, y - 1, x + f.button_right, y + f.button_bottom);
  else if (n != kit.edition.thumb_icon)
    g.Rectangle(x - 1, y - 1, x + f.small_right, y + f.small_bottom);
}

}  // namespace

int PutIcon(ToolkitState& kit, int x, int y, int n, bool pressed) {
  const HiddenPointer hidden(kit);
  int result = imaging::kKitBadBuffer;
  if (n >= 0 && n < kIconCount) {
    const auto& table = pressed ? kit.icons.pressed : kit.icons.normal;
    result = imaging::PutBuffer(kit.ega, table[static_cast<std::size_t>(n)], 0, x, y, imaging::kPutCopy);
  }
  if (result != imaging::kKitOk && kit.services.show_kit_error) kit.services.show_kit_error(result);
  return result;
}

void DrawIcon(ToolkitState& kit, int x, int y, int n) {
  const HiddenPointer hidden(kit);
  const bool first = kit.edition.icon_frames.framed_first;
  if (first) FrameIcon(kit, x, y, n);
  PutIcon(kit, x, y, n, false);
  if (!first) FrameIcon(kit, x, y, n);
}

void FlashIcon(ToolkitState& kit, int x, int y, int n) {
  PutIcon(kit, x, y, n, true);
  kit.delay(kFlashMs);
  PutIcon(kit, x, y, n, false);
}

}  // namespace pictoolkit
