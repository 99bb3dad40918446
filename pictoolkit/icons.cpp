#include "pictoolkit/icons.h"

namespace pictoolkit {

namespace {

constexpr int kFlashMs = 150;

}  // namespace

int PutIcon(ToolkitState& kit, int x, int y, int n, bool pressed) {
  int result = imaging::kKitBadBuffer;
  if (n >= 0 && n < kIconCount) {
    const auto& table = pressed ? kit.icons.pressed : kit.icons.normal;
    result = imaging::PutBuffer(kit.ega, table[static_cast<std::size_t>(n)], 0, x, y, imaging::kPutCopy);
  }
  if (result != imaging::kKitOk && kit.services.show_kit_error) kit.services.show_kit_error(result);
  return result;
}

void DrawIcon(ToolkitState& kit, int x, int y, int n) {
  pc::Graph& g = kit.graph;
  g.SetColour(0);
  if (n < 15)
    g.Rectangle(x - 1, y - 1, x + 65, y + 28);
  else if (n != kIconThumb)
    g.Rectangle(x - 1, y - 1, x + 20, y + 12);
  PutIcon(kit, x, y, n, false);
}

void FlashIcon(ToolkitState& kit, int x, int y, int n) {
  PutIcon(kit, x, y, n, true);
  kit.delay(kFlashMs);
  PutIcon(kit, x, y, n, false);
}

}  // namespace pictoolkit
