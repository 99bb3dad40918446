// The text windows' line editor.
#include "kbedit/text_editor.h"

#include "pc/input/key_table.h"

#include <algorithm>
#include <string>

namespace kbedit {

namespace {

// Applies one event to a window's part of the shared text lines and reports the smallest redraw
// that shows the result. EditTextLines picks the action by event kind and code, and a short-lived
// TextWindow carries it out on the lines and on the list record, which holds the caret and the
// scroll position between events. Lines are read and written padded to 40 columns, so column
// arithmetic can index them directly. Rows count from 1 on the screen, lines from 0 within the
// part.
constexpr std::uint8_t kCtrlY = 25;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLastControl = 27;
// An event's state word carries its kind in the high byte and its code in the low byte.
constexpr std::uint16_t kStateUp = toolkit::kEventExtended * 256 + pc::keys::kScanUp;
constexpr std::uint16_t kStateDown = toolkit::kEventExtended * 256 + pc::keys::kScanDown;

std::string Blank() { return std::string(kTextColumns, ' '); }

std::string Padded(std::string text) {
  // The resize also cuts: text beyond column 40 is lost, so callers that must keep it check the
  // room first.
  text.resize(kTextColumns, ' ');
  return text;
}

std::string Trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The editor's view of one window: its part of the lines and its record.
class TextWindow {
 public:
  TextWindow(KbTextLines& lines, const TextWindowFrame& frame, toolkit::ListRecord& w)
      : lines_(lines), frame_(frame), w_(w) {}

  int col() const { return w_.first_row; }
  int row() const { return w_.caret_row; }
  int first() const { return w_.top_item; }
  int rows() const { return w_.rows; }
  int count() const { return w_.item_count; }
  // The caret's line within the part.
  int current() const { return first() + row() - 1; }
  std::string Line(int i) const { return Padded(lines_[frame_.part + i].str()); }
  void SetLine(int i, std::string text) { lines_[frame_.part + i] = Padded(std::move(text)); }

  void SetCol(int c) { w_.first_row = static_cast<std::uint8_t>(std::clamp(c, 0, kTextColumns - 1)); }
  // The highest row is rows + 1 because the record's rows is one less than the number of lines
  // shown.
  void SetRow(int r) { w_.caret_row = static_cast<std::uint8_t>(std::clamp(r, 1, rows() + 1)); }

  TextEditResult LineChanged(int i) const { return {TextRedraw::kLine, frame_.part + i}; }

  // Lines i+1.. move up one place, the last one becomes blank.
  void RemoveLine(int i) {
    for (int k = i; k + 1 < count(); ++k) SetLine(k, Line(k + 1));
    SetLine(count() - 1, Blank());
  }

  TextEditResult ScrollUp() {
    if (first() <= 0) return {};
    --w_.top_item;
    return {TextRedraw::kScrolledUp, frame_.part + first()};
  }
  TextEditResult ScrollDown() {
    if (first() + rows() + 1 >= count()) return {};
    ++w_.top_item;
    return {TextRedraw::kScrolledDown, frame_.part + first() + rows()};
  }
  TextEditResult Up() {
    if (row() >= 2) {
      SetRow(row() - 1);
      return {TextRedraw::kCaret};
    }
    return ScrollUp();
  }
  TextEditResult Down() {
    // The caret moves while there is a row below it and a line to stand on; otherwise the window
    // scrolls, and ScrollDown itself refuses at the end of the text.
    if (row() <= rows() && current() + 1 < count()) {
      SetRow(row() + 1);
      return {TextRedraw::kCaret};
    }
    return ScrollDown();
  }

  TextEditResult Click(int x, int y) {
    // The 5 pixels are the left margin at which DrawRow places the text, and a character is 8
    // wide: x1 + 29 gives column 3.
    SetCol((x - frame_.x1 - 5) / 8);
    // Row 1 begins 28 pixels below y1; y1 + 40 gives row 2. A click above or below the text rows
    // scrolls by one line.
    const int r = (y - frame_.y1 - 16) / 12;
    if (r <= 0) {
      SetRow(1);
      return ScrollUp();
    }
    if (r > rows() + 1) {
      SetRow(rows() + 1);
      return ScrollDown();
    }
    SetRow(std::min(r, count() - first()));
    return {TextRedraw::kCaret};
  }

  TextEditResult Type(char c, bool replace) {
    // The last column takes no typed character, so after typing the caret still has a column to
    // move to.
    if (col() >= kTextColumns - 1) return {};
    std::string line = Line(current());
    if (replace) {
      line[static_cast<std::size_t>(col())] = c;
    } else {
      // A full line takes no more characters: nothing is pushed off its end.
      if (line.back() != ' ') return {};
      line.insert(static_cast<std::size_t>(col()), 1, c);
    }
    // An insertion makes the string 41 long; the cut removes the trailing blank that was checked
    // for above.
    SetLine(current(), line.substr(0, kTextColumns));
    SetCol(col() + 1);
    return LineChanged(current());
  }

  TextEditResult RemoveAt(int c) {
    std::string line = Line(current());
    // The rest of the line moves left and SetLine fills the end with a blank. The index is valid
    // because Line returns 40 characters and the caret column is at most 39.
    line.erase(static_cast<std::size_t>(c), 1);
    SetLine(current(), line);
    return LineChanged(current());
  }

  // At column 0: what fits of the line goes onto the end of the line above;
  // the line goes only when nothing of it is left.
  TextEditResult JoinWithLineAbove() {
    const int here = current();
    if (here == 0) return {};
    const std::string above = Trimmed(Line(here - 1));
    const std::string text = Trimmed(Line(here));
    // With 30 characters above and 15 here the room is 10: ten move up, five stay on this line and
    // the caret goes to column 30.
    const std::size_t room = kTextColumns - above.size();
    const std::size_t moved = std::min(room, text.size());
    SetLine(here - 1, above + text.substr(0, moved));
    // A blank line has nothing to move, so it counts as fully moved and is removed.
    if (moved == text.size()) {
      RemoveLine(here);
    } else {
      SetLine(here, text.substr(moved));
    }
    if (row() >= 2) {
      SetRow(row() - 1);
    } else {
      // On row 1 with a line above, top_item is at least 1, so it cannot fall below 0 here.
      --w_.top_item;
    }
    // If the line above was already full this asks for column 40, which SetCol limits to 39.
    SetCol(static_cast<int>(above.size()));
    return {TextRedraw::kWindow};
  }

  // Splits the line at the caret, unless the last line of the part is in use.
  TextEditResult Split() {
    // The shift below overwrites the last line, so it must be blank or its text would be lost.
    if (!IsBlank(Line(count() - 1))) return {};
    const int here = current();
    const std::string line = Line(here);
    for (int k = count() - 1; k > here + 1; --k) SetLine(k, Line(k - 1));
    if (here + 1 < count()) SetLine(here + 1, line.substr(static_cast<std::size_t>(col())));
    SetLine(here, line.substr(0, static_cast<std::size_t>(col())));
    SetCol(0);
    if (here + 1 < count()) {
      if (row() <= rows()) {
        SetRow(row() + 1);
      } else {
        ++w_.top_item;
      }
    }
    return {TextRedraw::kWindow};
  }

 private:
  KbTextLines& lines_;
  // Held by reference, and the caller may pass a temporary, so a TextWindow must not outlive the
  // EditTextLines call.
  const TextWindowFrame& frame_;
  toolkit::ListRecord& w_;
};

}  // namespace

TextEditResult EditTextLines(KbTextLines& lines, const TextWindowFrame& frame, toolkit::ListRecord& window,
                             const toolkit::CurrentEvent& event) {
  // An empty part has no line for the caret, and every action below assumes one.
  if (event.code == 0 || window.item_count <= 0) return {};
  TextWindow w(lines, frame, window);
  const bool key = event.kind == toolkit::kEventCharacter;
  const bool extended = event.kind == toolkit::kEventExtended;
  if (key && event.code == kCtrlY) {
    w.RemoveLine(w.current());
    return {TextRedraw::kWindow};
  }
  if (event.state == kStateUp) return w.Up();
  if (event.state == kStateDown) return w.Down();
  if (extended && event.code == pc::keys::kScanLeft) {
    if (w.col() == 0) return {};
    w.SetCol(w.col() - 1);
    return {TextRedraw::kCaret};
  }
  if (extended && event.code == pc::keys::kScanRight) {
    if (w.col() >= kTextColumns - 1) return {};
    w.SetCol(w.col() + 1);
    return {TextRedraw::kCaret};
  }
  if (extended && event.code == pc::keys::kScanDel) return w.RemoveAt(w.col());
  if (event.kind == toolkit::kEventMouse && event.code > 16) return w.Click(event.x, event.y);
  if (event.state == toolkit::kStateEnter) return w.Split();
  if (key && event.code == kBackspace) {
    if (w.col() == 0) return w.JoinWithLineAbove();
    // Backspace is a step to the left followed by a delete there; column 0 was handled by the
    // join.
    w.SetCol(w.col() - 1);
    return w.RemoveAt(w.col());
  }
  // Codes up to 27 that were not handled above are dropped, so control characters do not get into
  // the text. With the Insert toggle on, typing replaces instead of inserting.
  if (key && event.code > kLastControl)
    return w.Type(static_cast<char>(event.code), (static_cast<std::uint16_t>(event.x) & kInsertToggle) != 0);
  return {};
}

}  // namespace kbedit
