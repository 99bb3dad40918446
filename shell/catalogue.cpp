// The catalogue lists and the group menu.
#include "shell/catalogue.h"
#include "pc/input/key_table.h"

#include <algorithm>

namespace shell {
namespace {

using toolkit::CurrentEvent;
using toolkit::ListRecord;
using toolkit::WindowRecord;

constexpr int kRowHeight = 10;
constexpr int kFirstRowOffset = 29;  // from y1 to the top of the first row
constexpr std::uint8_t kPressHeld = toolkit::kButtonDown | toolkit::kLeftPressed;

// Each directory list with the groups its rows name.
struct Branch { std::uint8_t list, first, last; };
constexpr Branch kBranches[] = {{1, 2, 16}, {17, 18, 26}, {29, 30, 34}};

const formats::PString<40>& Item(const ListRecord& l, int k) {
  return *reinterpret_cast<const formats::PString<40>*>(l.items + (k - 1) * l.item_size);
}

void InvertRow(Shell& s, std::uint8_t w, int row) {
  const WindowRecord& r = toolkit::Window(s.tk, w);
  toolkit::CursorHidden hidden(s.tk.cursor);
  s.tk.text.InvertBarInPlanes(static_cast<std::int16_t>(r.x1 + 8), static_cast<std::int16_t>(r.x2 - 8),
                              static_cast<std::int16_t>(r.y1 + kRowHeight * row + 19), s.tk.lists[w].bar_planes,
                              r.title_bar_height);
}

void Select(Shell& s, std::uint8_t w, int row) {
  const int rows = ShownRows(s, w);
  if (rows == 0) return;
  ListRecord& l = s.tk.lists[w];
  row = std::clamp(row, 1, rows);
  if (row == l.selected) return;
  InvertRow(s, w, l.selected);
  l.selected = static_cast<std::int16_t>(row);
  InvertRow(s, w, row);
}

void DrawTitleButton(Shell& s, const WindowRecord& r, int n, std::uint16_t glyph, bool pressed) {
  if (pressed) toolkit::DrawTitleButtonDown(s.tk, r, n);
  else toolkit::DrawTitleButtonUp(s.tk, r, n);
  toolkit::DrawTitleButtonIcon(s.tk, r, n, glyph);
}

// Button 1 pressed for a moment, then the selected name goes to the field.
void TransferSelected(Shell& s, std::uint8_t w) {
  const WindowRecord& r = toolkit::Window(s.tk, w);
  DrawTitleButton(s, r, 1, kTransferGlyph, true);
  s.tk.delay(200);
  DrawTitleButton(s, r, 1, kTransferGlyph, false);
  const ListRecord& l = s.tk.lists[w];
  const int item = l.selected + l.top_item - 1;
  if (l.selected > ShownRows(s, w) || item > l.item_count || w >= s.dictionary.groups.size()) return;
  if (!s.append_to_field) return;
  s.append_to_field(Item(l, item).view(), s.dictionary.groups[w].first + item - 1);
}

// Puts list `target` in the place of the top window and draws it.
void ShowList(Shell& s, std::uint8_t target) {
  toolkit::Toolkit& tk = s.tk;
  toolkit::PopWindow(tk);
  toolkit::PushWindow(tk, target);
  const WindowRecord& r = toolkit::Window(tk, target);
  toolkit::FillTitleBar(tk, r);
  tk.text.state().foreground = 0;
  toolkit::DrawWindowTitle(tk, r);
  toolkit::ClearWindowClient(tk, r);
  tk.windows.draw_table[target]();
}

}  // namespace

bool IsLeafList(std::uint8_t w) {
  return w != kCatalogueMenu && !formats::IsDirectoryGroup(w);
}

std::uint8_t ChildList(std::uint8_t w, int row) {
  if (w == kCatalogueMenu) {
    if (row < 1 || row > static_cast<int>(formats::kCatalogueRootGroups.size())) return w;
    return formats::kCatalogueRootGroups[static_cast<std::size_t>(row - 1)];
  }
  for (const Branch& b : kBranches)
    if (b.list == w) return row >= 1 && w + row <= b.last ? static_cast<std::uint8_t>(w + row) : w;
  return w;
}

std::uint8_t ParentList(std::uint8_t w) {
  for (const Branch& b : kBranches)
    if (w >= b.first && w <= b.last) return b.list;
  const auto& root = formats::kCatalogueRootGroups;
  if (std::find(root.begin(), root.end(), w) != root.end()) return kCatalogueMenu;
  return w;
}

int ShownRows(Shell& s, std::uint8_t w) {
  const WindowRecord& r = toolkit::Window(s.tk, w);
  const int room = (r.y2 - r.y1 - kFirstRowOffset - 14) / kRowHeight + 1;  // rows above the lower frame
  return std::max(0, std::min<int>(s.tk.lists[w].rows, room));
}

void DrawCatalogWindow(Shell& s, std::uint8_t w) {
  toolkit::Toolkit& tk = s.tk;
  const WindowRecord& r = toolkit::Window(tk, w);
  const ListRecord& l = tk.lists[w];
  toolkit::CursorHidden hidden(tk.cursor);
  DrawTitleButton(s, r, 0, toolkit::TitleButtonSymbol(0), false);
  for (int n = 2; n <= r.title_button_count; ++n) DrawTitleButton(s, r, n, toolkit::TitleButtonSymbol(n), false);
  if (IsLeafList(w)) DrawTitleButton(s, r, 1, kTransferGlyph, false);
  const int rows = ShownRows(s, w);
  const std::size_t width = static_cast<std::size_t>(std::max(0, (r.x2 - r.x1 - 16) / 8));
  tk.text.SetColours(l.ink, r.fill_colour);
  for (int i = 0; i < rows && l.top_item + i <= l.item_count; ++i)
    tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 8),
                                static_cast<std::int16_t>(r.y1 + kFirstRowOffset + kRowHeight * (i + l.first_row)),
                                Item(l, l.top_item + i).view().substr(0, width));
  if (rows > 0) InvertRow(s, w, l.selected);
}

void HandleCatalogWindow(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  const CurrentEvent& e = tk.events.current;
  if (e.kind == toolkit::kEventNone) return;
  const std::uint8_t w = toolkit::CurrentWindow(tk);
  const WindowRecord& r = toolkit::Window(tk, w);
  const ListRecord& l = tk.lists[w];
  std::uint8_t m = toolkit::TitleBarHit(tk);

  if (e.kind == toolkit::kEventExtended) {
    switch (e.code) {
      case pc::keys::kScanUp: Select(s, w, l.selected - 1); break;
      case pc::keys::kScanDown: Select(s, w, l.selected + 1); break;
      case pc::keys::kScanHome: case pc::keys::kScanPgUp: m = 2; break;
      case pc::keys::kScanEnd: case pc::keys::kScanPgDn: m = 3; break;
      default: break;
    }
  }
  if ((m == 1 || s.current_button == 6) && IsLeafList(w)) {
    TransferSelected(s, w);
    return;
  }
  bool open = false;
  const int rows = ShownRows(s, w);
  if (e.kind == toolkit::kEventMouse && e.code != 0 && e.code != toolkit::kLeftReleased && e.y > r.y1 + 28 &&
      e.y < r.y2 && rows > 0) {
    const int row = std::clamp((e.y - 19 - r.y1) / kRowHeight, 1, rows);
    if (row != l.selected) Select(s, w, row);
    else if (e.code == kPressHeld) open = true;
  }
  if (m != 1) toolkit::AnimateTitleButton(tk, m);

  if ((e.kind == toolkit::kEventCharacter && e.code == pc::keys::kCharEnter) || open) {
    ShowList(s, ChildList(w, l.selected));
  } else if ((e.kind == toolkit::kEventCharacter && e.code == pc::keys::kCharEsc) || m == 0) {
    toolkit::DrawTitleButtonDown(tk, r, 0);
    const std::uint8_t parent = ParentList(w);
    if (!IsLeafList(parent)) toolkit::ClearTitleButton(tk, toolkit::Window(tk, parent), 1);
    ShowList(s, parent);
  } else if (m == 2) {
    Select(s, w, 1);
  } else if (m == 3) {
    Select(s, w, rows);
  }
}

}  // namespace shell
