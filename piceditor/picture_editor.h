// `PictureEditor`: the editor loop. Each pass polls the mouse and the
// keyboard, takes at most one key through the key table, and then handles
// the button bar, the tools' clicks and the palette row.
#pragma once

#include <cstdint>
#include <optional>

#include "piceditor/editor.h"

namespace piceditor {

// A key: scan code high, character low.
inline constexpr std::uint16_t KeyOf(std::uint8_t scan, std::uint8_t character) {
  return static_cast<std::uint16_t>(scan << 8 | character);
}

// The key a click on the right key column posts (its icon flashed), or none.
std::optional<std::uint16_t> HitKeyColumn(Editor& e, int x, int y);

// One button of the button bar by x (exclusive bounds).
struct BarButton {
  int left, right;
  std::int16_t tool;  // TOOL_NONE for undo
  std::int16_t help_topic;
};
const BarButton* BarButtonAt(int x);
// Whether the editor is built with what the button's tool needs.
bool ButtonOffered(const Editor& e, const BarButton& b);

// The palette swatch under x, or none between two swatches and outside the row.
std::optional<int> SwatchAt(int x);

// One pass of the loop.
void EditorPass(Editor& e);

// The loop: an undo snapshot, then passes until the user confirms leaving.
int PictureEditor(Editor& e);

// What F10 does: the catalogue (or, in start mode 7, the command line's
// picture) and its result.
void RunCatalogue(Editor& e);

}  // namespace piceditor
