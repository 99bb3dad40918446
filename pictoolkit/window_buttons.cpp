/*
 * Turns a mouse position into the key code of the button under it, so a caller can treat a click
 * like a keystroke. Both tests first reject points outside the button strip, then compare the
 * pointer with button positions worked out from the window's rectangle. The first match flashes
 * its icon and ends the search; 0 means no button was hit.
 */
#include "pictoolkit/window_buttons.h"

#include "pc/input/key_table.h"
#include "pictoolkit/icons.h"

namespace pictoolkit {

namespace {

namespace keys = pc::keys;

struct TitleButton {
  int left_from_x;   // offset of the button's left edge from x, or
  int left_from_right;  // from x + w (used when left_from_x < 0)
  int result, icon, arrow_result, arrow_icon;
};

// Order matters: a tag of -1 tests just the first entry, and the by-type edition replaces the
// results of the last two. The right-hand pair follows the window's width.
constexpr TitleButton kTitleButtons[] = {
    {8, 0, keys::kScanEnter, kIconTitleEnter, keys::kScanLeft, kIconArrowLeft},
    {31, 0, keys::kScanAltF1, kIconTitleHistory, keys::kScanRight, kIconArrowRight},
    {-1, 50, keys::kScanHome, kIconTitleHome, keys::kScanUp, kIconArrowUp},
    {-1, 27, keys::kScanEnd, kIconTitleEnd, keys::kScanDown, kIconArrowDown},
};
constexpr int kTitleButtonWidth = 20;

// Buttons 3 and 4 (i = 2, 3) of an edition that gives them by the title
// bar's type.
int TitleButtonByType(int i, int type) {
  switch (type) {
    case 2: return i == 2 ? keys::kScanHome : keys::kScanEnd;
    case 1: return i == 2 ? keys::kScanPgUp : keys::kScanPgDn;
    default: return i == 2 ? keys::kScanUp : keys::kScanDown;
  }
}

}  // namespace

int HitTitleBarButton(ToolkitState& kit, int mouse_x, int mouse_y, int x, int y, int w, int tag, int arrows) {
  const int row = tag == -1 ? y - 20 : y;
  // Both bounds are exclusive: with row = 100 the pointer must be at 130 to 141.
  if (!(row + 29 < mouse_y && mouse_y < row + 42)) return 0;
  if (!(x < mouse_x && mouse_x < x + w)) return 0;
  const int buttons = tag == -1 ? 1 : 4;
  for (int i = 0; i < buttons; ++i) {
    const TitleButton& b = kTitleButtons[i];
    // For x = 100 and w = 400 the left edges are 108, 131, 450 and 473; the first button then
    // takes mouse_x 109 to 127.
    const int left = b.left_from_x >= 0 ? x + b.left_from_x : x + w - b.left_from_right;
    if (left < mouse_x && mouse_x < left + kTitleButtonWidth) {
      if (kit.edition.title_buttons_by_type) {
        // This edition flashes the plain icon whatever the type, even when the result is a paging
        // or arrow key.
        FlashIcon(kit, left, row + 28, b.icon);
        return i < 2 ? b.result : TitleButtonByType(i, arrows);
      }
      const bool arrow = arrows == 1;
      FlashIcon(kit, left, row + 28, arrow ? b.arrow_icon : b.icon);
      return arrow ? b.arrow_result : b.result;
    }
  }
  return 0;
}

int HitFooterButton(ToolkitState& kit, int mouse_x, int mouse_y, int x, int y, int w, int h, int question) {
  const int right = x + w;
  const int bottom = y + h;
  if (!(bottom - 20 < mouse_y && mouse_y < bottom && mouse_x < right - 20)) return 0;
  struct Footer {
    int left_from_right, result, icon;
    bool question_only;
  };
  static constexpr Footer kFooter[] = {
      {220, 'y', kIconYes, true},
      {150, 'n', kIconNo, true},
      {80, keys::kCharEsc, kIconEsc, false},
  };
  // With right = 400, Yes takes mouse_x 181 to 239, No 251 to 309 and Esc 321 to 379. Without a
  // question the first two are skipped, so their places return 0.
  for (const Footer& f : kFooter) {
    if (f.question_only && question != 1) continue;
    const int left = right - f.left_from_right;
    if (left < mouse_x && mouse_x < left + 60) {
      FlashIcon(kit, left, bottom - 20, f.icon);
      return f.result;
    }
  }
  return 0;
}

}  // namespace pictoolkit
