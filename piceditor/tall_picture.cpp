// The hidden page's strips and the view into them.
#include "piceditor/tall_picture.h"

#include <algorithm>
#include <vector>

#include "imaging/page_pixels.h"
#include "imaging/virtual_buffer.h"
#include "piceditor/editor_services.h"
#include "piceditor/strip_files.h"

namespace piceditor {

namespace {

constexpr int kWhite = 15;
constexpr int kPageRight = pc::kScreenWidth - 1;

// Rows y1 .. y2 of the hidden page in one colour, below row 349 too.
void FillPageRows(Editor& e, int y1, int y2, int colour) {
  const std::vector<std::uint8_t> row(pc::kScreenWidth, static_cast<std::uint8_t>(colour));
  for (int y = y1; y <= y2; ++y) imaging::DrawPageRow(e.ega, 1, 0, y, row);
}

// The view passed the top of the hidden page: the picture one strip up.
void ViewUp(Editor& e) {
  Point16& view = e.state.view;
  if (view.y < 0 && e.state.first_strip > 0) {
    const int code = ScrollPageUp(e);
    if (code == imaging::kKitOk) view.y = static_cast<std::int16_t>(view.y + kStripRows);
    else ShowEditorError(e, code);
  }
  view.y = std::max<std::int16_t>(view.y, 0);
}

// The view passed the bottom: the picture one strip down.
void ViewDown(Editor& e) {
  Point16& view = e.state.view;
  if (view.y > kMaxViewY && e.state.first_strip < kLastFirstStrip) {
    ScrollPageDown(e, true);
    view.y = static_cast<std::int16_t>(view.y - kStripRows);
  }
  // A step past 113 would leave the view above the page's top.
  view.y = std::clamp<std::int16_t>(view.y, 0, kMaxViewY);
}

}  // namespace

void StoreViewToPage(Editor& e, int x, int y) {
  imaging::FillBuffer(e.ega, e.area_buffer, 0, kViewX, kViewY, kViewX + kViewWidth - 1, kViewY + kViewHeight - 1);
  imaging::PutBuffer(e.ega, e.area_buffer, 1, x, y, imaging::kPutCopy);
}

void ShowPageView(Editor& e, int x, int y, int operation, int colour) {
  imaging::FillBuffer(e.ega, e.area_buffer, 1, x, y, x + kViewWidth - 1, y + kViewHeight - 1);
  if (operation > 0) {
    e.graph.SetFillStyle(pc::graph::kSolidFill, colour);
    e.graph.Bar(kViewX, kViewY, kViewX + kViewWidth - 1, kViewY + kViewHeight);
  }
  imaging::PutBuffer(e.ega, e.area_buffer, 0, kViewX, kViewY, operation);
}

void MovePageRows(Editor& e, int a, int b) {
  // 118 rows: a slot with the row it shares with the slot below.
  imaging::FillBuffer(e.ega, e.area_buffer, 1, 0, a, kPageRight, a + kStripRows);
  imaging::PutBuffer(e.ega, e.area_buffer, 1, 0, b, imaging::kPutCopy);
}

int ScrollPageDown(Editor& e, bool save) {
  const int n = e.state.first_strip;
  if (save) {
    if (const int code = SaveStrip(e, n, 0); code != imaging::kKitOk) {
      ShowEditorError(e, code);
      return -1;
    }
  }
  MovePageRows(e, kStripRows, 0);
  MovePageRows(e, 2 * kStripRows, kStripRows);
  // Without a file the bottom slot turns white below the row it shares
  // with the slot above.
  if (ShowStrip(e, n + kStripSlots, 2 * kStripRows) != imaging::kKitOk)
    FillPageRows(e, 2 * kStripRows + 1, 3 * kStripRows, kWhite);
  if (save) {
    e.state.first_strip = static_cast<std::int16_t>(n + 1);
    e.state.strip_count = e.state.first_strip;
  }
  return 1;
}

int ScrollPageUp(Editor& e) {
  const int n = e.state.first_strip - 1;
  if (const int code = SaveStrip(e, n + kStripSlots, 2 * kStripRows); code != imaging::kKitOk) return code;
  MovePageRows(e, kStripRows, 2 * kStripRows);
  MovePageRows(e, 0, kStripRows);
  if (ShowStrip(e, n, 0) != imaging::kKitOk) FillPageRows(e, 0, kStripRows - 1, kWhite);
  e.state.first_strip = static_cast<std::int16_t>(n);
  return imaging::kKitOk;
}

void ClearHiddenPage(Editor& e) { FillPageRows(e, 0, kStripSlots * kStripRows, kWhite); }

void LoadPageStrips(Editor& e, int n) {
  for (int slot = 0; slot < kStripSlots; ++slot) ShowStrip(e, n + slot, slot * kStripRows);
}

void MoveView(Editor& e, ViewMove move) {
  Point16& view = e.state.view;
  StoreViewToPage(e, view.x, view.y);
  const int step = e.state.step;
  switch (move) {
    case ViewMove::kStepRight:
      if (view.x <= kMaxViewX) view.x = static_cast<std::int16_t>(std::min(view.x + step, kMaxViewX));
      break;
    case ViewMove::kStepLeft:
      if (view.x > 0) view.x = static_cast<std::int16_t>(std::max(view.x - step, 0));
      break;
    case ViewMove::kHome:
      view = {0, 0};
      break;
    case ViewMove::kEnd:
      view = {kMaxViewX, kMaxViewY};
      break;
    case ViewMove::kPageUp:
    case ViewMove::kStepUp:
    case ViewMove::kTop:
      view.y = static_cast<std::int16_t>(move == ViewMove::kTop ? 0 : view.y - (move == ViewMove::kPageUp ? kStripRows : step));
      ViewUp(e);
      break;
    case ViewMove::kPageDown:
    case ViewMove::kStepDown:
    case ViewMove::kBottom:
      view.y = static_cast<std::int16_t>(move == ViewMove::kBottom ? kMaxViewY
                                                                   : view.y + (move == ViewMove::kPageDown ? kStripRows : step));
      ViewDown(e);
      break;
  }
  ShowPageView(e, view.x, view.y, 0, e.state.colour);
}

}  // namespace piceditor
