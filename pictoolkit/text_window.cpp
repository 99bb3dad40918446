/*
 * Shows a framed text window and works it until a key or click closes it, with the mode deciding
 * how much of that happens. A full window saves the screen, draws its frame, reads its text, then
 * loops between waiting for a key and acting on it, and at last puts the screen back. A prepared
 * pane is drawn once and its position stored in the edition's panes; a later mode 4 call loads it,
 * handles the one key passed in and stores it again. Links are numbered through the whole text,
 * and keys, mouse and drawing share that numbering together with the view first_ to last_. The
 * marks are drawn in XOR, so they have to be off before the text is redrawn.
 */
#include "pictoolkit/text_window.h"

#include <algorithm>
#include <utility>

#include "pc/dos/console.h"
#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "pc/machine/clock.h"
#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/hidden_pointer.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/save_under.h"
#include "pictoolkit/scroll_bar.h"
#include "pictoolkit/window_buttons.h"

namespace pictoolkit {

namespace {

namespace keys = pc::keys;

constexpr std::uint8_t kScanAltF4 = 107;
constexpr int kMarkColour = 10;
constexpr int kRowHeight = kLineRowHeight;
// Loaded when a full window opens, before its hint and footer buttons, and again when it closes,
// so this is the font the caller is left with.
constexpr char kClosingFont[] = "chegaga.fon";

// Builds a key word with the scan code high and character 0: scan 107 gives 27392, which Act
// splits back into 107 and 0.
std::uint16_t KeyOfScan(int scan) { return static_cast<std::uint16_t>(scan << 8); }
// The mask keeps the scan half 0 even for a negative char, so Act can match such a key by its
// character.
std::uint16_t KeyOfChar(int ch) { return static_cast<std::uint16_t>(ch & 0xFF); }

// The pointer hidden while the window draws, for an edition that asks for it.
class PointerHidden : public HiddenPointer {
 public:
  PointerHidden(const ToolkitState& kit, const TextWindowEdition& edition) : HiddenPointer(kit, edition.hide_pointer) {}
};

struct Link {
  int line = 0;    // 1-based
  int column = 0;  // of the opening delimiter
  int length = 0;
};

// One call of the window: what it shows and where it stands.
class TextWindowRun {
 public:
  // The block, kit and edition are held by reference and must outlive the run; position, number
  // and mode are copies that the run changes freely.
  TextWindowRun(ToolkitState& kit, const TextWindowEdition& edition, int x, int y, int w, int h, int number,
                int kind, int mode, WindowText& block)
      : kit_(kit), ed_(edition), x_(x), y_(y), w_(w), h_(h), number_(number), kind_(kind), mode_(mode),
        block_(block) {}

  int Run(std::uint16_t pane_key);

 private:
  // A snapshot for the hooks. What a hook changes in it has no effect on the window unless
  // TakeBack copies it, which happens after own_key.
  TextWindowContext Context() const {
    return {x_, y_, w_, h_, number_, kind_, mode_, current_link_, current_line_, first_, false};
  }
  void TakeBack(const TextWindowContext& c);
  // True for the two modes that save the screen, wait for keys themselves and restore the screen
  // at the end.
  bool FullWindow() const { return mode_ == kFullWindow || mode_ == kTitleButtonWindow; }
  int ScrollBarHeight() const { return h_ + 20; }
  // The hit test for the footer buttons uses this height while Run draws them at y + h -
  // footer_rise; the two must change together.
  int FooterHeight() const { return h_ + 20 - ed_.footer_rise; }

  void SaveScreen();
  void RestoreScreen();
  void DrawFrame();
  void ReadText();
  void GatherLinks();
  void Redraw();
  void DrawFieldValues();
  void ToggleMarks();
  void InfoBox();
  std::uint16_t WaitKey(bool& by_mouse);
  // The key a press of the mouse stands for; 0 when it was handled here or hit nothing.
  std::uint16_t MouseHit(int mx, int my, int buttons, bool& handled);
  bool Act(std::uint16_t key, bool by_mouse);  // true: leave the window
  void FollowLink();
  void EditCurrent();
  void OpenHelp();
  void ToTop();
  void ToEnd();
  void ScrollTo(int first);
  void StorePane();
  void LoadPane();

  int FirstLinkInView() const { return first_ <= 1 ? 1 : cumulative_[static_cast<std::size_t>(first_ - 1)] + 1; }
  // With no link in view this comes out one below FirstLinkInView, so loops from first to last run
  // zero times and callers can test for first > last.
  int LastLinkInView() const { return cumulative_[static_cast<std::size_t>(std::clamp(last_, 0, lines_))]; }
  bool AnyLinkInView() const {
    // Looks at no more than eight lines from the top of the view, even when more are visible.
    for (int k = first_; k <= std::min(first_ + 7, last_); ++k)
      if (k >= 1 && k <= lines_ && line_links_[static_cast<std::size_t>(k - 1)] != 0) return true;
    return false;
  }
  // k counts from 1 and is not checked, so callers must keep it within the block's lines.
  const std::string& Line(int k) const { return block_.lines[static_cast<std::size_t>(k - 1)]; }

  ToolkitState& kit_;
  const TextWindowEdition& ed_;
  int x_, y_, w_, h_, number_, kind_, mode_;
  WindowText& block_;

  imaging::KitBuffer status_buffer_ = imaging::kNullBuffer;
  imaging::KitBuffer window_buffer_ = imaging::kNullBuffer;
  int lines_ = 0;
  int visible_ = 0;
  // Lines and links count from 1. last_ is 0 for an empty text, and current_link_ is 0 when there
  // is no link; in an editable text with a toggle_cursor hook it holds the cursor column instead.
  int first_ = 1, last_ = 0, current_line_ = 1, current_link_ = 0;
  std::vector<Link> links_;
  std::vector<int> line_links_;  // links on each line
  std::vector<int> cumulative_;  // links on lines 1 .. k, entry 0 = 0
  std::vector<std::pair<int, int>> history_;  // (link, message number)
  std::string font_;
  int cell_ = 7;
  bool yes_ = false;
  bool info_box_ = false;
  // Sampled in WaitKey when a key arrives, so a re-entered pane, which does not wait, keeps it
  // false.
  bool scroll_lock_ = false;
  int result_ = 0;
};

// Must run after Run has moved the origin and before anything is drawn, since RestoreScreen puts
// the saved area back at the same x_ and y_.
void TextWindowRun::SaveScreen() {
  if (ed_.save_status_line) {
    status_buffer_ = AllocSaveUnder(kit_, 640, 20);
    SaveUnder(kit_, 0, 335, 639, 15, status_buffer_);
  }
  window_buffer_ = AllocSaveUnder(kit_, w_ + 10, h_ + 10);
  SaveUnder(kit_, x_, y_, w_, h_ + 10, window_buffer_);
}

void TextWindowRun::RestoreScreen() {
  // Keys typed ahead are dropped here so that they do not reach whatever the caller reads next.
  pc::keyboard::Flush();
  RestoreUnder(kit_, x_, y_, window_buffer_);
  if (ed_.save_status_line) {
    RestoreUnder(kit_, 0, 335, status_buffer_);
  } else if (kit_.services.clear_status_line) {
    kit_.services.clear_status_line();
  }
  FreeScreenBuffer(window_buffer_);
  FreeScreenBuffer(status_buffer_);
  if (kit_.services.load_font) kit_.services.load_font(kClosingFont);
}

void TextWindowRun::DrawFrame() {
  const PointerHidden hidden(kit_, ed_);
  if (kit_.services.set_text_colour) kit_.services.set_text_colour(4);
  std::string title = ed_.title ? ed_.title(kind_) : std::string();
  const std::string subtitle = ed_.subtitle ? ed_.subtitle(mode_) : std::string();
  DrawWindowBox(kit_, x_, y_ + 20, w_, h_ - ed_.box_height_less, kind_, 7, title, subtitle);
}

void TextWindowRun::ReadText() {
  // Modes 1 and 4 skip the hook and show the block as the caller filled it. When the hook fails,
  // the window still opens, with no lines.
  if (FullWindow() && ed_.read_text && !ed_.read_text(kind_, number_, block_)) {
    if (ed_.bell) ed_.bell();
    lines_ = 0;
  } else {
    lines_ = std::min(static_cast<int>(block_.lines.size()), kMaxWindowLines);
  }
  pc::Graph& g = kit_.graph;
  // A re-entered pane is already on the screen, so its background is not painted again.
  if (mode_ != kReenterPane) {
    g.SetColour(0);
    g.SetFillStyle(pc::graph::kSolidFill, 15);
    if (kind_ == kPicturePane) {
      // A pane of modes 1 and 4 reaches past the window box; a full window
      // keeps its pane inside the area it saved.
      if (FullWindow())
        g.Bar3D(x_ + 4, y_ + 45, x_ + w_ - 8, y_ + h_ - 28, 0, false);
      else
        g.Bar3D(x_ + 4, y_ + 45, ed_.picture_pane_right > 0 ? ed_.picture_pane_right : x_ + w_ + 16, y_ + h_ + 42, 0,
                false);
      if (ed_.draw_picture_pane) ed_.draw_picture_pane(Context());
      return;
    }
    g.Bar3D(x_ + 4, y_ + 45, x_ + w_ - 8, y_ + h_ - 28, 0, false);
    std::string none;
    DrawWindowBox(kit_, x_, y_ + 20, w_, h_, -1, 15, none, "");
  }
  // Needs lines_ to be set, and comes before the choice of current_link_ below, which depends on
  // whether there are links.
  GatherLinks();
  // A pane re-entered keeps the font it was drawn in, so that its lines
  // keep their place and length.
  if (mode_ == kPreparedText || mode_ == kReenterPane) {
    font_ = ed_.pane_font;
    cell_ = ed_.pane_cell;
  } else if (kind_ == kEditableText) {
    font_ = ed_.editable_font;
    cell_ = ed_.editable_cell;
  } else {
    font_ = ed_.text_font;
    cell_ = ed_.text_cell;
  }
  // Every newly read text starts at the top; for a re-entered pane LoadPane then replaces these
  // values with the stored ones.
  first_ = 1;
  last_ = std::min(lines_, visible_);
  current_line_ = 1;
  // An editor's current link is its cursor column, which starts at the left.
  current_link_ = links_.empty() || (ed_.toggle_cursor && kind_ == kEditableText) ? 0 : 1;
  // Stored before the first Redraw, so the pane can be re-entered from exactly this starting
  // position.
  if (mode_ == kPreparedText) StorePane();
  if (mode_ == kReenterPane) LoadPane();
  pc::keyboard::Flush();
}

// Runs the line renderer with drawing off, just to learn the spans, and numbers them through the
// text in reading order. It must run again whenever lines_ or a line's text changes, or link
// numbers and columns no longer fit the text.
void TextWindowRun::GatherLinks() {
  links_.clear();
  line_links_.assign(static_cast<std::size_t>(lines_), 0);
  cumulative_.assign(static_cast<std::size_t>(lines_) + 1, 0);
  std::array<MarkedSpan, kMaxLineSpans> spans{};
  const int saved_colour = kit_.text_colour;
  for (int k = 1; k <= lines_; ++k) {
    const int n = ed_.draw_line(kit_, x_, y_, 0, cell_, Line(k), false, spans);
    int kept = 0;
    // kept counts the spans really stored, not the n reported, so that line_links_ and cumulative_
    // agree with links_ when the limit is reached.
    for (int i = 0; i < n && links_.size() < kMaxWindowLinks; ++i, ++kept)
      links_.push_back({k, spans[static_cast<std::size_t>(i)].start, spans[static_cast<std::size_t>(i)].length});
    line_links_[static_cast<std::size_t>(k - 1)] = kept;
    cumulative_[static_cast<std::size_t>(k)] = cumulative_[static_cast<std::size_t>(k - 1)] + kept;
  }
  kit_.text_colour = saved_colour;
}

void TextWindowRun::Redraw() {
  const PointerHidden hidden(kit_, ed_);
  pc::Graph& g = kit_.graph;
  if (kit_.services.load_font) kit_.services.load_font(font_);
  // A text shorter than the window gives fewer rows, and an empty one gives none, so Line is not
  // asked for a line past the end.
  const int rows = std::min(visible_, lines_ - first_ + 1);
  std::array<MarkedSpan, kMaxLineSpans> spans{};
  for (int r = 0; r < rows; ++r) {
    kit_.line_rows_left = rows - r;
    g.SetFillStyle(pc::graph::kSolidFill, 15);
    g.Bar(x_ + 6, y_ + kRowHeight * r + 46, x_ + w_ - 31, y_ + kRowHeight * r + 58);
    // The first line of the text is drawn in colour 5 as long as it is in view, except in a
    // re-entered pane.
    kit_.text_colour = (r == 0 && first_ == 1 && mode_ != kReenterPane) ? 5 : 1;
    // The visible length is what fits beside the scroll bar: a width of 445 with 7-pixel cells
    // gives 405 / 7 = 57 characters.
    ed_.draw_line(kit_, x_, y_ + kRowHeight * r + 23, (w_ - 40) / cell_, cell_, Line(first_ + r), true, spans);
  }
  const int first_link = FirstLinkInView();
  const int last_link = LastLinkInView();
  // Scrolling can leave the current link outside the view, so it is pulled to the nearest link in
  // view. An editor's cursor column is not a link number and is left alone.
  if (first_link <= last_link && !(ed_.toggle_cursor && kind_ == kEditableText)) current_link_ = std::clamp(current_link_, first_link, last_link);
  if (kind_ == kPatternRead || kind_ == kPatternEdit) DrawFieldValues();
  DrawVerticalScrollThumb(kit_, x_, y_, w_, ScrollBarHeight(), current_line_, lines_);
}

void TextWindowRun::DrawFieldValues() {
  const ProgramServices& s = kit_.services;
  if (ed_.show_link_position) ed_.show_link_position(current_link_, FirstLinkInView(), LastLinkInView());
  // Loaded after the hook, so the values appear in the text font whichever font the hook left
  // behind.
  if (s.load_font) s.load_font(font_);
  for (int j = FirstLinkInView(); j <= LastLinkInView(); ++j) {
    const Link& link = links_[static_cast<std::size_t>(j - 1)];
    // A field without a value of its own is left as the text drew it.
    if (j > static_cast<int>(block_.field_values.size()) || !s.draw_text) continue;
    // Column + 1 puts the value one cell past the opening delimiter, so the delimiter stays
    // visible.
    s.draw_text(x_ + 7 + (link.column + 1) * cell_, y_ + kRowHeight * (link.line - first_) + 48,
                block_.field_values[static_cast<std::size_t>(j - 1)], 1);
  }
}

// Drawing the same marks twice removes them, so calls come in pairs. The state the marks depend on
// may change only while they are off, or the second call leaves the old mark and adds a new one.
void TextWindowRun::ToggleMarks() {
  const PointerHidden hidden(kit_, ed_);
  if (ed_.toggle_cursor) ed_.toggle_cursor(Context());
  kit_.graph.SetColour(kMarkColour);
  if (!ed_.current_line_mark || ed_.current_line_mark(kind_))
    XorBar(kit_, x_ + 6, y_ + kRowHeight * (current_line_ - first_) + 48, 3, 7);
  if ((!ed_.link_bar || ed_.link_bar(kind_)) && AnyLinkInView() && current_link_ >= 1 &&
      current_link_ <= static_cast<int>(links_.size())) {
    // With 7-pixel cells, a link at column 3 with length 5 gets a bar at x + 31 that is 39 pixels
    // wide.
    const Link& link = links_[static_cast<std::size_t>(current_link_ - 1)];
    if (link.line >= first_ && link.line <= last_)
      XorBar(kit_, x_ + 10 + cell_ * link.column, y_ + kRowHeight * (link.line - first_) + 46,
             link.length * cell_ + 4, kRowHeight);
  }
}

void TextWindowRun::InfoBox() {
  const PointerHidden hidden(kit_, ed_);
  if (mode_ == kPreparedText || mode_ == kReenterPane) return;
  pc::Graph& g = kit_.graph;
  const int x1 = x_ + 140, y1 = y_ + h_ - 9, x2 = x_ + 220, y2 = y_ + h_ + 10;
  g.SetFillStyle(pc::graph::kSolidFill, 7);
  // Painted even when the box is switched off, which is how the box disappears after Alt+F4
  // toggles it.
  g.Bar(x1, y1, x2, y2);
  if (!info_box_) return;
  g.SetColour(0);
  g.Rectangle(x1, y1, x2, y2);
  const ProgramServices& s = kit_.services;
  if (!s.draw_text) return;
  const std::array<std::string, 2> labels = ed_.info_labels ? ed_.info_labels() : std::array<std::string, 2>{};
  // Shows 0 when there is no current link or the block holds no target for it.
  const int target = current_link_ >= 1 && current_link_ <= static_cast<int>(block_.link_targets.size())
                         ? block_.link_targets[static_cast<std::size_t>(current_link_ - 1)]
                         : 0;
  s.draw_text(x1 + 3, y1 + 1, labels[0] + std::to_string(target), 1);
  s.draw_text(x1 + 3, y1 + 10, labels[1] + std::to_string(number_), 1);
}

// Tries the title bar, the scroll bar, the footer and then the links in view, and the first that
// answers wins. Buttons become the keys they stand for, so Act treats them like typed ones.
std::uint16_t TextWindowRun::MouseHit(int mx, int my, int buttons, bool& handled) {
  handled = false;
  int scan = HitTitleBarButton(kit_, mx, my, x_, y_, w_, 0, 0);
  if (scan != 0) {
    if (scan == keys::kScanEnter && kind_ != kContextHelp && (ed_.title_enter_always_f1 || AnyLinkInView()))
      scan = keys::kScanF1;
    if (scan == keys::kScanAltF1 && ed_.history_button_is_esc && mode_ == kTitleButtonWindow)
      return KeyOfChar(keys::kCharEsc);
    return KeyOfScan(scan);
  }
  const int bar = HitVerticalScrollBar(kit_, mx, my, x_, y_, w_, ScrollBarHeight(), current_line_, lines_);
  if (bar == keys::kScanPgUp || bar == keys::kScanPgDn) return KeyOfScan(bar);
  if (bar != 0) {
    const int line = bar / 256;
    if (line < first_ || line > last_) ScrollTo(line);
    current_line_ = ed_.track_click_sets_clicked_line ? line : first_;
    Redraw();
    handled = true;
    return 0;
  }
  const int footer = HitFooterButton(kit_, mx, my, x_, y_, w_, FooterHeight(), kind_ == kQuestion ? 1 : 0);
  if (footer != 0) return KeyOfChar(footer);
  if (x_ < mx && mx < x_ + w_ && y_ + 45 < my && my < y_ + h_ - 10) {
    // The division turns pixels into a row: 72 pixels below y_ gives 26 / 12 = 2, the third
    // visible line.
    const int line = first_ + (my - y_ - 46) / kRowHeight;
    const int column = (mx - x_ - 7) / cell_;
    for (int j = FirstLinkInView(); j <= LastLinkInView(); ++j) {
      const Link& link = links_[static_cast<std::size_t>(j - 1)];
      // The end is inclusive, so the cell just past the link still counts as a hit.
      if (link.line != line || column < link.column || column > link.column + link.length) continue;
      handled = true;
      // A left click on the link that is already current acts as Enter; on another link it just
      // makes that one current, so following a link takes two clicks.
      if ((buttons & 1) != 0 && j == current_link_) return KeyOfScan(keys::kScanEnter);
      current_link_ = j;
      return 0;
    }
  }
  return 0;
}

std::uint16_t TextWindowRun::WaitKey(bool& by_mouse) {
  by_mouse = false;
  for (;;) {
    std::uint16_t key = 0;
    if (pc::keyboard::KeyWaiting(key)) {
      scroll_lock_ = (pc::keyboard::ShiftFlags() & keys::kScrollLockOn) != 0;
      // Drops further waiting keys, so a held key does not go on scrolling after it is released.
      pc::keyboard::Flush();
      return key;
    }
    if (!kit_.mouse_present) {
      kit_.wait_for_input(pc::clock::MsToNextTick());
      continue;
    }
    pc::mouse::Status m = pc::mouse::GetStatus();
    pc::mouse::SetPosition(m.x, m.y);
    // A click whose press and release both came between two looks at the
    // buttons is still a click, where it was pressed.
    for (int button = 0; button < 2 && m.buttons == 0; ++button) {
      const pc::mouse::ButtonInfo press = pc::mouse::PressInfo(button);
      if (press.count != 0) m = {static_cast<std::uint16_t>(1 << button), press.x, press.y};
    }
    DrawActivityLamp(kit_, x_ + 50, y_ + 20, 0);
    FlashPointerMark(kit_, m.x, m.y, m.buttons != 0);
    if (m.buttons == 0) {
      kit_.wait_for_input(pc::clock::MsToNextTick());
      continue;
    }
    bool handled = false;
    // Takes the marks off while the click may scroll or change the link; the second call draws
    // them for the new state.
    ToggleMarks();
    const std::uint16_t hit = MouseHit(m.x, m.y, m.buttons, handled);
    ToggleMarks();
    if (hit != 0) {
      by_mouse = true;
      return hit;
    }
    // A click on the track or a link acts once: held on, it would scroll
    // without end, or take the link it just made current for Enter.
    if (handled)
      while (pc::mouse::GetStatus().buttons != 0) kit_.wait_for_input(pc::clock::MsToNextTick());
  }
}

void TextWindowRun::ScrollTo(int first) {
  first_ = std::max(1, first);
  last_ = std::min(lines_, first_ + visible_ - 1);
  if (last_ - first_ + 1 < visible_) first_ = std::max(1, last_ - visible_ + 1);  // the last page stays full
}

void TextWindowRun::ToTop() {
  current_line_ = 1;
  first_ = 1;
  last_ = std::min(lines_, visible_);
  Redraw();
}

// An empty text gives last_ 0 with first_ and current_line_ at 1, the same state ReadText leaves.
void TextWindowRun::ToEnd() {
  last_ = lines_;
  first_ = std::max(1, lines_ - visible_ + 1);
  current_line_ = std::max(lines_, 1);
  Redraw();
}

void TextWindowRun::FollowLink() {
  // There may be fewer targets than links; a link without a target does nothing.
  if (current_link_ < 1 || current_link_ > static_cast<int>(block_.link_targets.size())) return;
  if (history_.size() >= kMaxHistory) history_.erase(history_.begin());  // the oldest goes
  // Must be recorded before number_ changes, so that going back finds the message and the link it
  // was left by.
  history_.emplace_back(current_link_, number_);
  number_ = block_.link_targets[static_cast<std::size_t>(current_link_ - 1)];
  ReadText();
  Redraw();
}

void TextWindowRun::EditCurrent() {
  if (!ed_.edit_line) return;
  if (kind_ == kPatternEdit) {
    // Relies on Act having checked that current_link_ is at least 1, and on its not exceeding the
    // number of links.
    const Link& link = links_[static_cast<std::size_t>(current_link_ - 1)];
    if (current_link_ > static_cast<int>(block_.field_values.size())) return;
    // The line editor works on a copy; the list takes it only when accepted.
    std::string value = block_.field_values[static_cast<std::size_t>(current_link_ - 1)];
    // Two cells of the span are left out of the edit length: a span of 8 gives 6, and one of 3 or
    // less gives 1.
    if (ed_.edit_line(kit_, value, ed_.text_font, x_ + 7 + (link.column + 1) * cell_, y_ + kRowHeight * (link.line - first_) + 47,
                      std::max(link.length - 2, 1), cell_, 4, ed_.field_background))
      block_.field_values[static_cast<std::size_t>(current_link_ - 1)] = value;
  } else {
    std::string line = Line(current_line_);
    if (ed_.edit_line(kit_, line, ed_.pane_font, x_ + 10, y_ + kRowHeight * (current_line_ - first_) + 47, 55, cell_, 1,
                      15)) {
      block_.lines[static_cast<std::size_t>(current_line_ - 1)] = line;
      if (ed_.index_lines) ed_.index_lines(block_);
      // The accepted line may have gained, lost or moved links, so they are numbered afresh before
      // the redraw.
      GatherLinks();
    }
  }
  // Runs after a refused edit too, so the row shows the stored text again.
  Redraw();
}

void TextWindowRun::OpenHelp() {
  if (!ed_.f1_allowed || !ed_.f1_allowed(kind_, mode_) || !ed_.help_place) return;
  const HelpPlace place = ed_.help_place(Context());
  WindowText help;
  // The nested window is a run of its own with its own block and history. The marks are off at
  // this point, so its saved screen does not contain them.
  ShowTextWindow(kit_, ed_, place.x, place.y, place.w, place.h, place.number, kContextHelp, kFullWindow, help);
  if (ed_.index_lines) ed_.index_lines(block_);
  if (ed_.show_help_closed_hint) ed_.show_help_closed_hint();
  // The nested window leaves the closing font loaded; Redraw loads this window's font again.
  Redraw();
}

bool TextWindowRun::Act(std::uint16_t key, bool by_mouse) {
  // The edition is asked first, so it can take even Esc or Enter away from the window.
  if (ed_.own_key) {
    TextWindowContext c = Context();
    if (ed_.own_key(c, key, block_)) {
      TakeBack(c);
      return false;
    }
  }
  const std::uint8_t ch = static_cast<std::uint8_t>(key & 0xFF);
  const std::uint8_t scan = static_cast<std::uint8_t>(key >> 8);
  const bool free_moving = scroll_lock_ || by_mouse;
  if (ch == keys::kCharEsc) {
    // A choice list returns current_link_, so clearing it makes Esc return 0 instead of an item.
    current_link_ = 0;
    return true;
  }
  if (kind_ == kQuestion && (ch == 'y' || ch == 'Y')) {
    yes_ = true;
    return true;
  }
  if (kind_ == kQuestion && (ch == 'n' || ch == 'N')) return true;
  switch (scan) {
    case keys::kScanF1:
      OpenHelp();
      break;
    case keys::kScanEnter:
      // A re-entered pane ignores Enter here, so there Enter does something only when the
      // edition's own_key takes it.
      if (mode_ == kReenterPane || kind_ == kInformation || !AnyLinkInView() || current_link_ < 1) break;
      if (kind_ == kChoiceList) return true;
      if (kind_ == kPatternRead) break;
      if (kind_ == kPatternEdit || kind_ == kEditableText) {
        EditCurrent();
        break;
      }
      FollowLink();
      break;
    case kScanAltF4:
      info_box_ = !info_box_;
      break;
    case keys::kScanAltF1:
      if (!history_.empty()) {
        const auto [link, number] = history_.back();
        history_.pop_back();
        number_ = number;
        ReadText();
        // ReadText has reset the link and gone to the top, so the old link is put back after it.
        // Redraw then keeps it within the first page.
        current_link_ = link;
        Redraw();
      }
      break;
    case keys::kScanHome:
      // With Scroll Lock on, or from the mouse, Home and End move the text; otherwise they move
      // among the links in view.
      if (free_moving)
        ToTop();
      else
        current_link_ = FirstLinkInView();
      break;
    case keys::kScanEnd:
      if (free_moving)
        ToEnd();
      else
        current_link_ = LastLinkInView();
      break;
    case keys::kScanUp:
    case keys::kScanLeft:
    case keys::kScanDown:
    case keys::kScanRight: {
      const bool back = scan == keys::kScanUp || scan == keys::kScanLeft;
      const bool sideways = scan == keys::kScanLeft || scan == keys::kScanRight;
      if (!scroll_lock_) {
        const int first_link = FirstLinkInView(), last_link = LastLinkInView();
        if (first_link > last_link) break;
        // Steps through the links in view and wraps around: with links 3 to 5 in view, forward
        // from 5 gives 3 and back from 3 gives 5.
        current_link_ += back ? -1 : 1;
        if (current_link_ < first_link) current_link_ = last_link;
        if (current_link_ > last_link) current_link_ = first_link;
      } else if (sideways) {
        Redraw();
      } else if (back) {
        if (current_line_ <= 1) {
          ToEnd();
        } else {
          --current_line_;
          if (current_line_ < first_) ScrollTo(current_line_);
          Redraw();
        }
      } else {
        if (current_line_ >= lines_) {
          ToTop();
        } else {
          ++current_line_;
          if (current_line_ > last_) ScrollTo(current_line_ - visible_ + 1);
          Redraw();
        }
      }
      break;
    }
    case keys::kScanPgUp:
      // With 9 visible rows, 10 to 18 becomes 1 to 9. From 5 to 13 the start would be -4, so the
      // view is reset to the first page.
      last_ -= visible_;
      first_ = last_ - visible_ + 1;
      if (first_ < 1) {
        first_ = 1;
        last_ = std::min(lines_, visible_);
      }
      current_line_ = first_;
      Redraw();
      break;
    case keys::kScanPgDn:
      // With 20 lines and 9 rows, 10 to 18 becomes 12 to 20, so the last page overlaps the one
      // before it instead of being short.
      last_ = std::min(last_ + visible_, lines_);
      first_ = last_ <= visible_ ? 1 : last_ - visible_ + 1;
      current_line_ = first_;
      Redraw();
      break;
    default:
      break;
  }
  return false;
}

// The lines, current line and link as an edition's key left them; the
// current line is kept in view.
void TextWindowRun::TakeBack(const TextWindowContext& c) {
  current_link_ = c.current_link;
  // Without redraw only the link is taken over; a current line changed by the hook is dropped.
  if (!c.redraw) return;
  // The hook may have added or removed lines, so the count comes first; the links and the clamp
  // below depend on it.
  lines_ = std::min(static_cast<int>(block_.lines.size()), kMaxWindowLines);
  GatherLinks();
  current_line_ = std::clamp(c.current_line, 1, std::max(lines_, 1));
  if (current_line_ < first_)
    ScrollTo(current_line_);
  else if (current_line_ >= first_ + visible_)
    ScrollTo(current_line_ - visible_ + 1);
  else
    ScrollTo(first_);
  Redraw();
}

// number_ serves as the index of the pane here, and a number outside the list stores nothing.
void TextWindowRun::StorePane() {
  if (!ed_.panes || number_ < 0 || number_ >= static_cast<int>(ed_.panes->size())) return;
  PaneState& p = (*ed_.panes)[static_cast<std::size_t>(number_)];
  // The final 1 is has_text, without which Run refuses to re-enter the pane.
  p = {lines_, first_, last_, current_line_, current_link_, static_cast<int>(links_.size()), 1};
}

void TextWindowRun::LoadPane() {
  if (!ed_.panes || number_ < 0 || number_ >= static_cast<int>(ed_.panes->size())) return;
  const PaneState& p = (*ed_.panes)[static_cast<std::size_t>(number_)];
  // The stored position is fitted to the text the caller passes now, which may be shorter. lines_
  // is settled first because the other limits use it.
  lines_ = std::min(p.line_count, lines_);
  first_ = std::clamp(p.first, 1, std::max(lines_, 1));
  last_ = std::clamp(p.last, 0, lines_);
  current_line_ = std::clamp(p.current_line, 1, std::max(lines_, 1));
  current_link_ = std::clamp(p.current_link, 0, static_cast<int>(links_.size()));
  if (ed_.index_lines) ed_.index_lines(block_);
}

int TextWindowRun::Run(std::uint16_t pane_key) {
  // 75 pixels go to the frame and footer: a height of 185 leaves 110 / 12 = 9 rows. At least one
  // row is kept, since the scrolling sums count on it.
  visible_ = std::max((h_ - 75) / kRowHeight, 1);
  if (mode_ == kReenterPane) {
    if (!ed_.panes || number_ < 0 || number_ >= static_cast<int>(ed_.panes->size())) return 0;
    if ((*ed_.panes)[static_cast<std::size_t>(number_)].has_text == 0) return 0;
    const pc::mouse::Status m = ed_.pane_mouse ? ed_.pane_mouse() : pc::mouse::GetStatus();
    const bool in_text = x_ + 4 < m.x && m.x < x_ + w_ - 4 && y_ + 45 < m.y && m.y < y_ + h_ - 30;
    // A press outside the pane's text is not for it. The 0 returned differs from a handled event,
    // which returns a first line of at least 1.
    if (kit_.mouse_present && m.buttons != 0 && !in_text) return 0;
  }
  if (FullWindow()) {
    // The shift comes before everything that uses the origin, so the saved area, frame, text and
    // mouse tests agree on it.
    x_ += 20;
    y_ += 30;
    SaveScreen();
    if (kit_.mouse_present) {  // presses from before the window are not for it
      pc::mouse::PressInfo(0);
      pc::mouse::PressInfo(1);
    }
  }
  if (mode_ == kFrameOnly || FullWindow()) {
    DrawFrame();
    // Nothing was saved in this mode, so the frame stays on the screen for the caller.
    if (mode_ == kFrameOnly) return 0;
  }
  if (FullWindow()) {
    const ProgramServices& s = kit_.services;
    if (s.load_font) s.load_font(kClosingFont);
    if (ed_.show_open_hint) ed_.show_open_hint(kind_);
    if (!ed_.footer_only_in_full_window || mode_ == kFullWindow) {
      const int row = y_ + h_ - ed_.footer_rise;
      if (kind_ == kQuestion) {
        DrawIcon(kit_, x_ + w_ - 220, row, kIconYes);
        DrawIcon(kit_, x_ + w_ - 150, row, kIconNo);
      }
      DrawIcon(kit_, x_ + w_ - 80, row, kIconEsc);
    }
  }
  ReadText();
  if (kind_ == kPicturePane) {
    if (FullWindow()) RestoreScreen();  // what it saved comes back
    return 0;
  }
  Redraw();
  // The pane stays on the screen without marks, its state already stored by ReadText.
  if (mode_ == kPreparedText) return 0;

  // The marks are on only while a key is awaited; Act runs with them off so that it can redraw
  // freely. Mode 4 makes a single pass with the caller's key.
  for (;;) {
    InfoBox();
    ToggleMarks();
    bool by_mouse = false;
    const std::uint16_t key = mode_ == kReenterPane ? pane_key : WaitKey(by_mouse);
    ToggleMarks();
    const bool leave = Act(key, by_mouse);
    if (leave || mode_ == kReenterPane) break;
  }
  // Mode 4 saved no screen, so it leaves before RestoreScreen and stores the new position for the
  // next call.
  if (mode_ == kReenterPane) {
    StorePane();
    return first_;
  }
  RestoreScreen();
  if (kind_ == kQuestion) return yes_ ? kYesCode : 0;
  if (kind_ == kChoiceList) return current_link_;
  return 0;
}

}  // namespace

// Each call makes a fresh run, so the link history ends with it, while edits to the block remain
// with the caller.
int ShowTextWindow(ToolkitState& kit, const TextWindowEdition& edition, int x, int y, int w, int h, int number,
                   int kind, int mode, WindowText& block, std::uint16_t pane_key) {
  TextWindowRun run(kit, edition, x, y, w, h, number, kind, mode, block);
  return run.Run(pane_key);
}

}  // namespace pictoolkit
