/*
 * Edits one line of text in place, key by key. A run paints the field, then loops: draw the
 * visible part of the text, blink a cursor until a key comes, and hand the key to ApplyEditKey,
 * which changes only the text and the cursor position. The outcome it returns decides whether the
 * loop goes on, shows help or ends. Drawing and cursor both derive the scroll position from
 * FirstVisible, so they agree without storing it.
 */
#include "pictoolkit/line_editor.h"

#include <algorithm>

#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/status_line.h"

namespace pictoolkit {

namespace {

namespace keys = pc::keys;

bool IsLatinLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// A key word such as 1C0Dh splits into scan code 1Ch (28, Enter) and character 0Dh.
std::uint8_t ScanOf(std::uint16_t key) { return static_cast<std::uint8_t>(key >> 8); }
std::uint8_t CharOf(std::uint16_t key) { return static_cast<std::uint8_t>(key & 0xFF); }

}  // namespace

// Character 0 is refused outright, whatever the punctuation holds, because keys without a
// character, such as the arrows, carry it.
bool IsEditableCharacter(std::uint8_t c, std::string_view punctuation) {
  return IsLatinLetter(c) || IsDigit(c) || (c != 0 && punctuation.find(static_cast<char>(c)) != std::string_view::npos);
}

bool PassesClass(std::uint8_t c, int edit_class, std::string_view punctuation) {
  switch (edit_class) {
    case kDigitsOnly:
      return IsDigit(c);
    case kLettersAndSpace:
      return IsLatinLetter(c) || c == ' ';
    default:
      return IsEditableCharacter(c, punctuation);
  }
}

// The cursor p must lie in 0..text.size() on entry, and each branch keeps it there. Enter is
// recognised by its scan code and Esc by its character, both before the editing keys are looked
// at.
EditOutcome ApplyEditKey(std::string& text, int& p, std::uint16_t key, int edit_class, std::string_view punctuation,
                         std::size_t longest) {
  const std::uint8_t scan = ScanOf(key);
  const std::uint8_t ch = CharOf(key);
  if (scan == keys::kScanEnter) return EditOutcome::kEnter;
  if (ch == keys::kCharEsc) return EditOutcome::kEscape;
  const int length = static_cast<int>(text.size());
  // Must come before the test below, so that a path field accepts its marks even where the
  // edition's punctuation leaves them out.
  if (edit_class == kPathCharacters) punctuation = kEditablePunctuation;
  if (IsEditableCharacter(ch, punctuation) && text.size() < std::min(longest, kMaxEditLength)) {
    // A character the class refuses is swallowed here: a letter in a digits field changes nothing
    // and does not go on to the scan codes.
    if (PassesClass(ch, edit_class, punctuation)) {
      text.insert(static_cast<std::size_t>(p), 1, static_cast<char>(ch));
      ++p;
    }
    return EditOutcome::kGoOn;
  }
  switch (scan) {
    case keys::kScanF1:
      return EditOutcome::kHelp;
    case keys::kScanLeft:
      if (p >= 1) --p;
      break;
    case keys::kScanRight:
      if (p < length) ++p;
      break;
    case keys::kScanEnd:
      p = length;
      break;
    case keys::kScanHome:
      p = 0;
      break;
    case keys::kScanDel:
      if (p < length) text.erase(static_cast<std::size_t>(p), 1);
      break;
    // Removes the character before the cursor, whereas Del removes the one at it. With "abc" and p
    // = 2, Backspace leaves "ac" and p = 1; Del leaves "ab" and p = 2.
    case keys::kScanBackspace:
      if (p >= 1) {
        text.erase(static_cast<std::size_t>(p - 1), 1);
        --p;
      }
      break;
    default:
      break;
  }
  return EditOutcome::kGoOn;
}

}  // namespace pictoolkit

namespace pictoolkit {

namespace {

constexpr int kBlinkSteps = 15;
constexpr int kBlinkMs = 40;
constexpr int kFlashMs = 20;
constexpr int kCursorRows = 11;

// The state of one editing session. It holds references to the kit, the text and the font name, so
// these must outlive it; n is raised to at least 1.
class LineEditorRun {
 public:
  LineEditorRun(ToolkitState& kit, std::string& text, const std::string& font, int x, int y, int n, int c,
                int text_colour, int background)
      : kit_(kit), text_(text), font_(font), x_(x), y_(y), n_(std::max(n, 1)), c_(c), colour_(text_colour),
        background_(background) {}

  int Run(int edit_class) {
    const LineEditorRules& rules = kit_.edition.line_editor;
    // A field limited to its shown cells takes no more than n characters and so does not scroll
    // through typing; otherwise the text may grow to 200 and scroll.
    const std::size_t longest = rules.field_is_shown_cells ? static_cast<std::size_t>(n_) : kMaxEditLength;
    if (text_.size() > kMaxEditLength) text_.resize(kMaxEditLength);
    kit_.graph.SetColour(colour_);
    PaintField();
    LoadFont();
    p_ = static_cast<int>(text_.size());
    for (;;) {
      DrawText();
      const std::uint16_t key = WaitKey();
      switch (ApplyEditKey(text_, p_, key, edit_class, rules.punctuation, longest)) {
        case EditOutcome::kEnter:
          return keys::kScanEnter;
        case EditOutcome::kEscape:
          if (rules.escape_empties) text_.clear();
          return keys::kScanEsc;
        case EditOutcome::kHelp: {
          const ProgramServices& s = kit_.services;
          if (s.show_line_editor_help) s.show_line_editor_help(n_);
          // Font and field are set up again after the help, so that the next DrawText does not
          // depend on what the help left behind.
          LoadFont();
          if (s.show_edit_key_hint) s.show_edit_key_hint();
          PaintField();
          break;
        }
        case EditOutcome::kGoOn:
          break;
      }
    }
  }

 private:
  void LoadFont() {
    if (kit_.services.load_font) kit_.services.load_font(font_);
  }
  // The bar covers rows y to y + 10, the same 11 rows as the cursor. A negative background paints
  // nothing.
  void PaintCell(int x1, int x2) {
    if (background_ < 0) return;
    kit_.graph.SetFillStyle(pc::graph::kSolidFill, background_);
    kit_.graph.Bar(x1, y_, x2, y_ + 10);
  }
  // Without the shown-cells rule the field is one cell wider, because the cursor of a scrolled
  // text stands in cell n. With x = 100, c = 8 and n = 20 the bar runs from 98 to 268, against 100
  // to 260.
  void PaintField() {
    if (kit_.edition.line_editor.field_is_shown_cells)
      PaintCell(x_, x_ + c_ * n_);
    else
      PaintCell(x_ - 2, x_ + c_ * (n_ + 1));
  }

  void DrawText() {
    const ProgramServices& s = kit_.services;
    if (s.set_text_colour) s.set_text_colour(colour_);
    // With 25 characters, n = 20 and the cursor at 25, first is 5: characters 5 to 24 are drawn
    // and the wiped cell is cell 20.
    const int first = FirstVisible(p_, n_);
    const int length = static_cast<int>(text_.size());
    int i = first;
    for (; i < first + n_ && i < length && i < static_cast<int>(kMaxEditLength); ++i) {
      const int cell_x = x_ + c_ * (i - first);
      PaintCell(cell_x, cell_x + c_);
      if (s.draw_text) s.draw_text(cell_x + 1, y_ + 1, std::string(1, text_[static_cast<std::size_t>(i)]), 1);
    }
    // The cell after the text wipes a deleted character; the last cell too,
    // so that a scrolled field shows nothing stale there.
    const int after = x_ + c_ * (i - first);
    if (!kit_.edition.line_editor.field_is_shown_cells || i - first < n_) PaintCell(after, after + c_);
  }

  // Drawn in XOR, so a second call with the same colour and position removes it. Calls must come
  // in pairs, with no change to p or the text between them.
  void Cursor(int colour) {
    const int width = (kit_.font.cell_width > 0 ? kit_.font.cell_width : c_) - 1;
    kit_.graph.SetColour(colour);
    XorBar(kit_, x_ + c_ * (p_ - FirstVisible(p_, n_)), y_, width, kCursorRows);
  }

  std::uint16_t WaitKey() {
    std::uint16_t key = 0;
    while (!pc::keyboard::KeyWaiting(key)) {
      // One cycle is 15 steps of 40 ms: steps 0 to 6 in the text colour plus 7, steps 7 to 14 in
      // the text colour itself. The counter is kept between keys, so the blinking resumes where it
      // stopped.
      if (blink_ < kBlinkSteps) {
        const int colour = blink_ <= 6 ? colour_ + 7 : colour_;
        Cursor(colour);
        kit_.wait_for_input(kBlinkMs);
        Cursor(colour);
        ++blink_;
      } else {
        blink_ = 0;
      }
    }
    Cursor(colour_);
    kit_.delay(kFlashMs);
    Cursor(colour_);
    // The key is already held in the local variable; flushing drops what was typed ahead, so quick
    // or repeated keys do not pile up.
    pc::keyboard::Flush();
    return key;
  }

  ToolkitState& kit_;
  std::string& text_;
  const std::string& font_;
  int x_, y_, n_, c_, colour_, background_;
  int p_ = 0;
  int blink_ = 0;
};

}  // namespace

int EditLine(ToolkitState& kit, std::string& text, const std::string& font, int x, int y, int n, int c,
             int text_colour, int background, int edit_class) {
  LineEditorRun run(kit, text, font, x, y, n, c, text_colour, background);
  return run.Run(edit_class);
}

}  // namespace pictoolkit
