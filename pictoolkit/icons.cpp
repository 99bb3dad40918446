/*
 * Keeps a normal and a pressed image of each icon in kit.icons and copies them to page 0.
 * CreateIconBuffers must run before the two grab routines, which cut the images from page 1;
 * PutIcon then serves DrawIcon and FlashIcon until FreeIconBuffers. Kit errors go to an optional
 * service and do not stop the work.
 */
#include "pictoolkit/icons.h"

#include "pictoolkit/hidden_pointer.h"

namespace pictoolkit {

namespace {

constexpr int kFlashMs = 150;
constexpr int kButtonIcons = 15;

void Report(ToolkitState& kit, int result) {
  if (result != imaging::kKitOk && kit.services.show_kit_error) kit.services.show_kit_error(result);
}

// Both looks of icon n from page 1, the pressed one dx, dy from the normal one.
void GrabIcon(ToolkitState& kit, int n, int x1, int y1, int x2, int y2, int dx, int dy) {
  const auto i = static_cast<std::size_t>(n);
  Report(kit, imaging::FillBuffer(kit.ega, kit.icons.normal[i], 1, x1, y1, x2, y2));
  Report(kit, imaging::FillBuffer(kit.ega, kit.icons.pressed[i], 1, x1 + dx, y1 + dy, x2 + dx, y2 + dy));
}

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

void CreateIconBuffers(ToolkitState& kit) {
  for (int n = 0; n < kIconCount; ++n) {
    const bool button = n < kButtonIcons;
    for (auto* table : {&kit.icons.normal, &kit.icons.pressed})
      Report(kit, imaging::CreateBuffer(button ? 70 : 30, button ? 30 : 20, (*table)[static_cast<std::size_t>(n)]));
  }
}

void GrabButtonIcons(ToolkitState& kit) {
  for (int j = 0; j < kButtonIcons; ++j) {
    // Icon 10 is the third of the second column: left 80, top 60, its pressed look starting at x =
    // 240.
    const int left = j < 8 ? 0 : 80, top = 30 * (j < 8 ? j : j - 8);
    GrabIcon(kit, j, left, top, left + 65, top + 28, 160, 0);
  }
}

void GrabSmallIcons(ToolkitState& kit) {
  // Icon 17 (k = 2) spans x 42 to 62, its pressed look 16 rows lower. These areas overlap those of
  // the buttons, so each grab needs its own picture on page 1.
  for (int k = 0; k < kIconCount - kButtonIcons; ++k) GrabIcon(kit, kButtonIcons + k, 21 * k, 0, 21 * k + 20, 12, 0, 16);
}

void FreeIconBuffers(ToolkitState& kit) {
  for (auto* table : {&kit.icons.normal, &kit.icons.pressed})
    for (auto& b : *table) imaging::FreeBuffer(b);
}

int PutIcon(ToolkitState& kit, int x, int y, int n, bool pressed) {
  const HiddenPointer hidden(kit);
  // An index out of range keeps this error and skips the table access.
  int result = imaging::kKitBadBuffer;
  if (n >= 0 && n < kIconCount) {
    const auto& table = pressed ? kit.icons.pressed : kit.icons.normal;
    result = imaging::PutBuffer(kit.ega, table[static_cast<std::size_t>(n)], 0, x, y, imaging::kPutCopy);
  }
  Report(kit, result);
  return result;
}

void DrawIcon(ToolkitState& kit, int x, int y, int n) {
  const HiddenPointer hidden(kit);
  // Where frame and image overlap, the later one shows; the edition picks which.
  const bool first = kit.edition.icon_frames.framed_first;
  if (first) FrameIcon(kit, x, y, n);
  PutIcon(kit, x, y, n, false);
  if (!first) FrameIcon(kit, x, y, n);
}

void FlashIcon(ToolkitState& kit, int x, int y, int n) {
  PutIcon(kit, x, y, n, true);
  // Blocks for 150 ms with the pressed look on screen; the frame is not redrawn.
  kit.delay(kFlashMs);
  PutIcon(kit, x, y, n, false);
}

}  // namespace pictoolkit
