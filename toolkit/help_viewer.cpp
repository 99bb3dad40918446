// The hypertext loader and the help window.
#include "toolkit/help_viewer.h"

#include "pc/dos/run_error.h"
#include "pc/input/key_table.h"
#include "toolkit/save_under.h"
#include "toolkit/toolkit.h"

#include <algorithm>

namespace toolkit {
namespace {

// Reads an indexed hypertext file one page at a time and shows the page in a window with
// selectable links. Opening the file resets the history; drawing the window loads current_page and
// takes the scroll position and selection from the history's current entry; the event handler
// changes these and redraws. The order of the '$' pairs on a page numbers its links, and that
// number also picks the target page. A selected link is shown by inverting its bar, so the old bar
// must be inverted again before the selection moves.
constexpr std::uint8_t kLinkPaper = 13;
constexpr std::uint8_t kPaper = 15;
constexpr std::uint16_t kHelpBackGlyph = 22;

ListRecord& List(Toolkit& tk, const HelpViewer& v) { return tk.lists[v.window]; }
const WindowRecord& Record(Toolkit& tk, const HelpViewer& v) { return Window(tk, v.window); }
// The last text column inside the window's frame: lines and link bars end there.
int LastTextColumn(const WindowRecord& r) { return (r.x2 - 4) / 8 - 1; }

// A failed read and a short read both end in the run error stop, so callers use the buffer without
// a check of their own.
void ReadExactly(pc::dos::File& file, void* buffer, std::size_t count) {
  std::size_t got = 0;
  pc::CheckIo(file.Read(buffer, count, got), pc::kRunReadError);
  if (got != count) pc::RunError(pc::kRunReadError);
}

// Lines count from 1, so a fresh entry starts at top 1; link 0 means that no selection is stored.
void ResetHistory(HelpHistory& h) {
  h.count = 0;
  h.page.fill(0);
  h.top.fill(1);
  h.link.fill(0);
}

}  // namespace

// not_found is set before anything can fail and cleared only once the header is accepted. Each
// early return thus leaves DrawHelpPage with a message to show, even when the caller ignores the
// result.
int OpenHyperTextFile(HelpViewer& v, const std::string& name) {
  v.not_found_text = ("Hyper Text File " + name + " Not found").substr(0, 50);
  v.not_found = true;
  if (const pc::dos::Error e = v.file.Open(name, pc::dos::OpenMode::kRead); e != pc::dos::kOk) return e;
  std::uint32_t size = 0;
  v.file.Size(size);
  std::uint8_t first[2] = {0, 0};
  std::size_t got = 0;
  v.file.Read(first, 2, got);
  // The file begins with the size of its own header, low byte first: 0x34, 0x12 means 0x1234
  // bytes.
  const std::uint16_t header_size = static_cast<std::uint16_t>(first[0] | first[1] << 8);
  // With fewer than two bytes read, or a size beyond the end of the file, the vector stays empty
  // and the second read is skipped.
  std::vector<std::uint8_t> header(got == 2 && header_size <= size ? header_size : 0);
  if (!header.empty()) {
    // The header includes the two size bytes already read, so reading starts again from 0.
    v.file.Seek(0);
    ReadExactly(v.file, header.data(), header.size());
  }
  auto parsed = formats::ReadHyperHeader(header, size);
  if (!parsed) {  // not such a file: shown as missing, nothing kept
    v.file.Close();
    return pc::dos::kFileNotFound;
  }
  v.not_found = false;
  v.header = std::move(*parsed);
  // LoadHyperPage reads into this buffer without resizing it, so a page's length must not exceed
  // largest_page.
  v.page.assign(v.header.largest_page, 0);
  v.line_offsets.clear();
  v.links.assign(v.header.most_links, HyperLink{});
  v.link_count = v.selected = v.first_visible = v.last_visible = 0;
  ResetHistory(v.history);
  v.open = true;
  v.current_page = 1;
  return pc::dos::kOk;
}

// A page holds a two-byte count of target bytes, the two-byte targets, then lines that each start
// with a length byte. With a count of 4 the targets sit at 2 and 4 and the first line's length at
// 6. Lines and counts are cleared before the checks, so a page that cannot be loaded reads as
// empty.
void LoadHyperPage(HelpViewer& v, std::uint16_t p) {
  v.line_offsets.clear();
  v.link_count = 0;
  v.target_count = 0;
  if (v.not_found || !v.open || p > v.header.page_count || p == 0 || v.header.directory[p].length == 0) return;
  const auto& entry = v.header.directory[p];
  pc::CheckIo(v.file.Seek(entry.offset), pc::kRunReadError);
  ReadExactly(v.file, v.page.data(), entry.length);
  const std::size_t length = entry.length;
  const std::size_t targets_bytes = static_cast<std::size_t>(v.page[0] | v.page[1] << 8);
  if (targets_bytes + 2 > length) return;  // a page that lies about its targets has no lines
  std::size_t f = targets_bytes + 2;
  int k = 0;
  // A line whose text would run past the page ends the scan, so a stored offset always has its
  // full text behind it.
  while (f < length && f + v.page[f] < length && v.line_offsets.size() < static_cast<std::size_t>(formats::kMaxHyperLines)) {
    v.line_offsets.push_back(static_cast<std::uint16_t>(f));
    const std::uint16_t h = static_cast<std::uint16_t>(v.line_offsets.size());
    bool opening = true;
    // In "See $Keys$" the link gets start 5 and end 10. k runs on over the whole page, while
    // opening starts afresh on each line, so a link cannot span two lines.
    for (int i = 1; i <= v.page[f]; ++i) {
      if (v.page[f + static_cast<std::size_t>(i)] != '$') continue;
      if (opening) {
        ++k;
        if (k <= static_cast<int>(v.links.size())) v.links[static_cast<std::size_t>(k - 1)] = {h, static_cast<std::uint16_t>(i), 0};
      } else if (k >= 1 && k <= static_cast<int>(v.links.size())) {
        v.links[static_cast<std::size_t>(k - 1)].end = static_cast<std::uint16_t>(i);
        ++v.link_count;
      }
      opening = !opening;
    }
    f += v.page[f] + 1u;
  }
  v.target_count = static_cast<std::uint16_t>(targets_bytes / 2);
  v.link_count = std::min<std::uint16_t>(v.link_count, static_cast<std::uint16_t>(v.links.size()));
}

// A second call does nothing. The header and the history are kept until the next successful open
// replaces them.
void CloseHyperTextFile(HelpViewer& v) {
  if (!v.open) return;
  v.page.clear();
  v.line_offsets.clear();
  v.links.clear();
  v.link_count = 0;
  v.file.Close();
  v.open = false;
}

// The view points into v.page, so it must not be used after another page is loaded or the file is
// closed.
std::string_view HyperLine(const HelpViewer& v, int line) {
  if (line < 1 || line > static_cast<int>(v.line_offsets.size())) return {};
  const std::size_t f = v.line_offsets[static_cast<std::size_t>(line - 1)];
  return {reinterpret_cast<const char*>(v.page.data() + f + 1), v.page[f]};
}

std::uint16_t HyperLineCount(const HelpViewer& v) { return static_cast<std::uint16_t>(v.line_offsets.size()); }

// Link 3 has its target at 2 + 2 * 2 = 6, low byte first.
std::uint16_t LinkTarget(const HelpViewer& v, int k) {
  if (k < 1 || k > v.target_count) return 1;
  const std::size_t at = 2 + 2 * static_cast<std::size_t>(k - 1);
  const std::uint16_t target = static_cast<std::uint16_t>(v.page[at] | v.page[at + 1] << 8);
  return target == 0 || target > v.header.page_count ? 1 : target;
}

// The screen under the window must be saved before the window is drawn over it. The file is opened
// last; its page is loaded only when DrawHelpWindow runs.
void OpenHelpWindow(Toolkit& tk, HelpViewer& v) {
  SaveUnderWindow(tk, v.window);
  DrawWindow(tk, Record(tk, v));
  PushWindow(tk, v.window);
  OpenHyperTextFile(v, v.file_name);
}

// The caller sets current_page and the history's current entry first, since scroll position and
// selection are taken from there.
void DrawHelpWindow(Toolkit& tk, HelpViewer& v) {
  LoadHyperPage(v, v.current_page);
  const WindowRecord& r = Record(tk, v);
  ListRecord& list = List(tk, v);
  // The two paging buttons appear only when the page does not fit: with 20 rows, 21 lines give
  // slots 3, 20 lines give 1.
  const int slots = HyperLineCount(v) > list.rows ? 3 : 1;
  for (int n = 0; n <= slots; ++n) {
    DrawTitleButtonUp(tk, r, n);
    DrawTitleButtonIcon(tk, r, n, n == 1 && !tk.profile->window_icons ? kHelpBackGlyph : TitleButtonGlyph(tk, v.window, n));
  }
  if (slots == 1) {
    ClearTitleButton(tk, r, 2);
    ClearTitleButton(tk, r, 3);
  }
  tk.text.SetColours(0, kPaper);
  // DrawHelpLine carries the paper from line to line, so a new page has to start from the plain
  // one.
  v.paper = kPaper;
  list.top_item = static_cast<std::int16_t>(v.history.top[v.history.count]);
  v.selected = v.history.link[v.history.count];
  DrawHelpPage(tk, v);
}

void DrawHelpPage(Toolkit& tk, HelpViewer& v) {
  CursorHidden hidden(tk.cursor);
  const WindowRecord& r = Record(tk, v);
  ListRecord& list = List(tk, v);
  if (v.not_found) {
    tk.text.SetColours(0, kPaper);
    tk.text.DrawTextOpaque(static_cast<std::int16_t>(r.x1 + 16), static_cast<std::int16_t>(r.y1 + 37), v.not_found_text);
    return;
  }
  const int shown = std::min<int>(list.rows, HyperLineCount(v));
  // Row i lies at y1 + 19 + 10 * i; HighlightLink and the mouse code rely on the same spacing.
  for (int i = 1; i <= shown; ++i) DrawHelpLine(tk, v, r.x1 + 16, r.y1 + 19 + 10 * i, list.top_item + i - 1);
  SelectVisibleLink(tk, v);
  v.any_visible = v.first_visible != 0;
  // Read after SelectVisibleLink, which zeroes a stored link that is out of view; the first
  // visible link then takes its place. The bar comes last because drawing the lines would
  // overwrite it.
  const std::uint16_t stored = v.history.link[v.history.count];
  v.selected = stored != 0 ? stored : v.first_visible;
  if (v.any_visible) HighlightLink(tk, v, v.selected);
}

// Each '$' switches the paper and is drawn as a plain blank, so characters keep the positions
// recorded in start and end. Beyond the frame only the drawing is skipped: the marks must still
// switch the paper, or the next line would start in the wrong colour.
void DrawHelpLine(Toolkit& tk, HelpViewer& v, int x, int y, int line) {
  const WindowRecord& r = Record(tk, v);
  const int last_column = LastTextColumn(r);  // lines are cut at the frame
  const std::string_view text = HyperLine(v, line);
  for (std::size_t i = 1; i <= text.size(); ++i) {
    const int column = x / 8 + static_cast<int>(i);
    const bool drawn = column <= last_column;
    const char c = text[i - 1];
    if (c == '$') {
      if (v.paper == kPaper) {
        tk.text.state().background = v.paper;
        if (drawn) tk.text.DrawGlyphAtColumn(static_cast<std::int16_t>(column), static_cast<std::int16_t>(y), ' ');
        v.paper = kLinkPaper;
      } else {
        v.paper = kPaper;
        tk.text.state().background = v.paper;
        if (drawn) tk.text.DrawGlyphAtColumn(static_cast<std::int16_t>(column), static_cast<std::int16_t>(y), ' ');
      }
      continue;
    }
    tk.text.state().background = v.paper;
    if (drawn)
      tk.text.DrawGlyphAtColumn(static_cast<std::int16_t>(column), static_cast<std::int16_t>(y), static_cast<std::uint8_t>(c));
  }
}

// Finds the first and last links on the lines in view and drops the history's stored link when it
// lies outside them. Both stay 0 when no link is in view.
void SelectVisibleLink(Toolkit& tk, HelpViewer& v) {
  v.last_visible = 0;
  v.first_visible = 0;
  if (v.link_count == 0) return;
  const ListRecord& list = List(tk, v);
  const int span = std::min<int>(list.rows - 1, HyperLineCount(v) - 1);
  for (int k = 1; k <= v.link_count; ++k) {
    const int line = v.links[static_cast<std::size_t>(k - 1)].line;
    if (line < list.top_item || line > list.top_item + span) continue;
    if (v.first_visible == 0) v.first_visible = static_cast<std::uint16_t>(k);
    v.last_visible = static_cast<std::uint16_t>(k);
  }
  if (v.first_visible == 0) return;
  std::uint16_t& stored = v.history.link[v.history.count];
  if (stored < v.first_visible || stored > v.last_visible) stored = 0;
}

// Calling this twice for the same link and scroll position removes the bar again. The place comes
// from the current window's record, so the help window must be the current one.
void HighlightLink(Toolkit& tk, HelpViewer& v, int k) {
  if (k < 1 || k > v.link_count) return;
  const WindowRecord& top = Window(tk, CurrentWindow(tk));
  const HyperLink& link = v.links[static_cast<std::size_t>(k - 1)];
  CursorHidden hidden(tk.cursor);
  // A link that runs past the frame is lit up to the frame, as its line is drawn.
  const int bar_end = std::min(top.x1 + 16 + 8 * link.end, 8 * (LastTextColumn(top) + 1));
  tk.text.InvertBarInPlanes(static_cast<std::int16_t>(top.x1 + 12 + 8 * link.start), static_cast<std::int16_t>(bar_end),
                            static_cast<std::int16_t>(top.y1 + 19 + 10 * (link.line - List(tk, v).top_item + 1)),
                            kLinkPaper, top.title_bar_height);
}

// Keys and mouse presses are reduced to a title button number in hit (0 close, 1 back, 2 page up,
// 3 page down), a moved selection, or follow. Following a link comes before closing and paging,
// which act on hit at the end.
void HandleHelpWindow(Toolkit& tk, HelpViewer& v) {
  std::uint8_t hit = TitleBarHit(tk);
  CurrentEvent& e = tk.events.current;
  if (e.kind == kEventNone) return;
  ListRecord& list = List(tk, v);
  HelpHistory& history = v.history;
  bool follow = e.kind == kEventCharacter && e.code == pc::keys::kCharEnter && v.any_visible;
  // The old bar is inverted back while v.selected still names it; changing the number first would
  // leave it on the screen.
  const auto move_selection = [&](std::uint16_t to) {
    HighlightLink(tk, v, v.selected);
    v.selected = to;
    HighlightLink(tk, v, v.selected);
  };

  if ((e.kind == kEventExtended && e.code == pc::keys::kScanAltF1) || hit == 1) {
    AnimateTitleButton(tk, 1);
    // The entry being left is emptied before count steps down; at count 0 there is none to drop.
    if (history.count > 0) {
      history.page[history.count] = 0;
      history.top[history.count] = 1;
      history.link[history.count] = 0;
      --history.count;
    }
    v.current_page = history.page[history.count];
    list.top_item = static_cast<std::int16_t>(history.top[history.count]);
    v.selected = history.link[history.count];
    ClearWindowClient(tk, Record(tk, v));
    DrawHelpWindow(tk, v);
  }
  if (e.kind == kEventExtended) {
    switch (e.code) {
      case pc::keys::kScanUp: if (v.selected > v.first_visible) move_selection(static_cast<std::uint16_t>(v.selected - 1)); break;
      case pc::keys::kScanDown: if (v.selected < v.last_visible) move_selection(static_cast<std::uint16_t>(v.selected + 1)); break;
      // Keys become button numbers here, so they share the paging code and the button animation
      // below.
      case pc::keys::kScanHome: case pc::keys::kScanPgUp: hit = 2; break;
      case pc::keys::kScanEnd: case pc::keys::kScanPgDn: hit = 3; break;
      default: break;
    }
  }
  if (e.kind == kEventMouse && e.code == (kButtonDown | kLeftPressed) && hit == kNoTitleButton) {
    if (!v.any_visible) return;
    const WindowRecord& r = Record(tk, v);
    // The character under the pointer, and the text row.
    e.x = static_cast<std::int16_t>(e.x / 8 - (r.x1 + 16) / 8);
    // The event's own pixels are overwritten: with x1 = y1 = 0, pixel (60, 42) becomes character
    // 5, row 2, comparable with start, end and the row of a link.
    e.y = static_cast<std::int16_t>((e.y - r.y1 - 19) / 10);
    std::uint16_t clicked = 0;
    for (int k = v.first_visible; k <= v.last_visible; ++k) {
      const HyperLink& link = v.links[static_cast<std::size_t>(k - 1)];
      if (link.line - list.top_item + 1 == e.y && link.start <= e.x && e.x <= link.end) clicked = static_cast<std::uint16_t>(k);
    }
    // The first click on a link selects it, a click on the selected one follows it.
    if (clicked != 0 && clicked == v.selected) follow = true;
    else if (clicked != 0) move_selection(clicked);
  }
  if (follow) {
    std::uint16_t target = LinkTarget(v, v.selected);
    if (target > v.header.page_count) target = 1;
    // Scroll position and selection are saved in the current entry before count moves on, so that
    // going back can restore them. The new entry starts at the top with no stored link.
    history.top[history.count] = static_cast<std::uint16_t>(list.top_item);
    history.link[history.count] = v.selected;
    history.count = static_cast<std::uint8_t>(history.count + 1);
    history.page[history.count] = target;
    history.top[history.count] = 1;
    history.link[history.count] = 0;
    v.current_page = target;
    ClearWindowClient(tk, Record(tk, v));
    DrawHelpWindow(tk, v);
  }
  // The button is animated while the window still exists, and the return keeps the paging code off
  // a closed file.
  if (hit == 0) {
    AnimateTitleButton(tk, 0);
    CloseHelpWindow(tk, v);
    return;
  }
  // A page shorter than the window does not scroll. At equal size both formulas below give
  // top_item 1.
  if (list.rows > HyperLineCount(v)) hit = kNoTitleButton;
  if (hit == 2) {
    AnimateTitleButton(tk, 2);
    // One line of the old view stays: from top_item 30 with 20 rows it goes to 11, showing 11..30.
    // The result never falls below 1.
    list.top_item = static_cast<std::int16_t>(list.top_item - list.rows + 1 > 1 ? list.top_item - list.rows + 1 : 1);
    ClearWindowClient(tk, Record(tk, v));
    DrawHelpPage(tk, v);
  } else if (hit == 3) {
    AnimateTitleButton(tk, 3);
    const int lines = HyperLineCount(v);
    // Two lines stay in view: with 100 lines, 20 rows and top_item 11, 49 is positive and the new
    // top is 29. Near the end the last full screen is shown: 60 lines from top_item 21 give -1, so
    // the top becomes 41.
    list.top_item = static_cast<std::int16_t>(lines - list.top_item - 2 * list.rows > 0 ? list.top_item + list.rows - 2
                                                                                       : lines - list.rows + 1);
    ClearWindowClient(tk, Record(tk, v));
    DrawHelpPage(tk, v);
  }
}

// Undoes OpenHelpWindow: the window leaves the stack, the saved screen comes back, then the file
// is closed.
void CloseHelpWindow(Toolkit& tk, HelpViewer& v) {
  PopWindow(tk);
  RestoreUnderWindow(tk, v.window);
  CloseHyperTextFile(v);
}

}  // namespace toolkit
