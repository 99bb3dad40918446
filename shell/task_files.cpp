// The task-file window.
#include "shell/task_files.h"

#include "pc/dos/dos.h"
#include "pc/input/key_table.h"
#include "shell/field_editor.h"
#include "shell/field_table.h"
#include "shell/message_window.h"
#include "shell/shell_state.h"
#include "shell/task_data.h"
#include "toolkit/save_under.h"

#include <algorithm>

namespace shell {
namespace {

constexpr int kNameField = 645;
constexpr std::size_t kNameRoom = 57;     // the name field's length
constexpr std::size_t kNameCapacity = 60;  // the task file name's String
constexpr int kListX1 = 322, kListX2 = 442, kListTop = 86, kListBottom = 284;
// The band of the name rows, which moves when the list scrolls by one name.
constexpr int kRowsTop = 90, kRowHeight = 12, kRowsBottom = kRowsTop + kTaskFileRows * kRowHeight - 1;
// The thumb is 21 pixels high, so at full travel it covers 263 to 283 and stays inside the frame
// that ends at 285.
constexpr int kThumbX = 510, kThumbTop = 88, kThumbTravel = 175;
// Leaves the volume label out of the listing. Directories stay in, since OpenListedEntry lets the
// user walk through them.
constexpr std::uint8_t kAllButVolume = pc::dos::kAnyFile & ~0x08;
using pc::keys::kScanCtrlPgDn, pc::keys::kScanCtrlPgUp, pc::keys::kScanDown, pc::keys::kScanPgDn, pc::keys::kScanPgUp,
    pc::keys::kScanUp;
// These are compared with the event's state, not with its code.
constexpr std::uint16_t kAltD = 1056, kAltS = 1055, kAltW = 1041, kAltR = 1043, kAltZ = 1068, kAltY = 1045;

// The toolkit's own record, returned by reference. Its top_item and selected count from 1, while
// task_file_names counts from 0.
toolkit::ListRecord& List(Shell& s) { return s.tk.lists[kTaskFileList]; }

std::string TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string TaskFileName(const Shell& s) { return TrimRight(s.task.task_file_name.view()); }

// A new name in the field, the caret after its end.
void SetTaskFileName(Shell& s, std::string name) {
  // Longer names are cut to what the task's name can hold, before the field sees them.
  if (name.size() > kNameCapacity) name.resize(kNameCapacity);
  // The focus is taken off while text and caret change and given back last, so the field is shown
  // with the new caret position.
  UnfocusField(s, kNameField);
  SetFieldText(s, kNameField, name);
  Field(s, kNameField).caret_column = static_cast<std::uint8_t>(TextEndColumn(FieldText(s, kNameField)));
  FocusField(s, kNameField);
}

// The directory part of a name: up to and with its last "\" or ":".
std::string DirectoryPart(std::string_view name) {
  // "C:\T\A.ID" gives "C:\T\", "A:X.ID" gives "A:", and a name without either character gives an
  // empty part.
  const std::size_t cut = name.find_last_of("\\:");
  return cut == std::string_view::npos ? std::string() : std::string(name.substr(0, cut + 1));
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

void WhiteBar(Shell& s, int x1, int y1, int x2, int y2) {
  s.tk.graph.SetFillStyle(1, 15);
  s.tk.graph.Bar(x1, y1, x2, y2);
}

void WriteRow(Shell& s, int row) {
  const toolkit::ListRecord& l = List(s);
  const int item = l.top_item + row - 1;
  // Rows beyond the end of a short list are skipped, so callers may ask for any visible row. Row 1
  // is drawn at y = 90, the top of the scrolling band.
  if (item < 1 || item > l.item_count) return;
  s.tk.text.SetColours(0, 15);
  s.tk.text.DrawTextOpaque(330, static_cast<std::int16_t>(78 + 12 * row), s.task_file_names[static_cast<std::size_t>(item - 1)]);
}

// Inverting twice restores the row, so the same call shows and removes the bar. Its place comes
// from both selected and top_item: the bar must be removed before either changes and drawn again
// after.
void InvertBar(Shell& s) {
  const toolkit::ListRecord& l = List(s);
  s.tk.text.InvertBarInPlanes(kListX1, kListX2, static_cast<std::int16_t>(90 + 12 * (l.selected - l.top_item)), 15, 9);
}

void DrawThumb(Shell& s, int offset, bool shown) {
  if (shown) {
    s.tk.graph.SetFillStyle(1, 7);
    s.tk.graph.Bar(kThumbX, kThumbTop + offset, kThumbX + 21, kThumbTop + 20 + offset);
    s.tk.graph.SetColour(0);
    s.tk.graph.Rectangle(kThumbX, kThumbTop + offset, kThumbX + 21, kThumbTop + 20 + offset);
  } else {
    // Hiding paints over the place given by the offset, so it needs the offset at which the thumb
    // was last drawn.
    WhiteBar(s, kThumbX, kThumbTop + offset, kThumbX + 21, kThumbTop + 20 + offset);
  }
}

// Makes e the selected name, moving the thumb and the bar and scrolling the
// rows so that e is in sight.
void Select(Shell& s, int e) {
  toolkit::ListRecord& l = List(s);
  // The list must not be empty: clamp needs its upper limit to be no less than 1.
  // HandleTaskFilesWindow checks this before it lets ChooseInList run.
  e = std::clamp<int>(e, 1, l.item_count);
  if (e == l.selected) return;
  toolkit::CursorHidden hidden(s.tk.cursor);
  MoveListThumb(s, e);
  // Takes the bar off the old row while selected and top_item still describe it.
  InvertBar(s);
  l.selected = static_cast<std::int16_t>(e);
  const int last = l.top_item + kTaskFileRows - 1;
  // One name past the last row: the rows move up by one and only the new bottom row is written,
  // which spares a full redraw.
  if (e == last + 1) {
    ++l.top_item;
    s.tk.text.ScrollRect(s.tk.graph, kListX1, kRowsTop, kListX2, kRowsBottom, kRowHeight);
    WriteRow(s, kTaskFileRows);
  } else if (e > last + 1) {
    // A longer jump puts e in the first row, or shows the last full page if that would leave rows
    // empty. With ten rows, say, and 30 names, e = 25 gives top_item 21 and e stands in the fifth
    // row. The outer max keeps top_item at 1 for a list shorter than the page.
    l.top_item = static_cast<std::int16_t>(std::max(1, std::min(e, l.item_count - kTaskFileRows + 1)));
    DrawTaskFileList(s);
  } else if (e == l.top_item - 1) {
    --l.top_item;
    s.tk.text.ScrollRect(s.tk.graph, kListX1, kRowsTop, kListX2, kRowsBottom, -kRowHeight);
    WriteRow(s, 1);
  } else if (e < l.top_item - 1) {
    // A jump upwards makes e the first row; no limit is needed, since e is at least 1 and below
    // the old top.
    l.top_item = static_cast<std::int16_t>(e);
    DrawTaskFileList(s);
  }
  // A full redraw has wiped the rows and a scroll has moved them, so the bar is drawn afresh at
  // the new place in each case.
  InvertBar(s);
}

// A held button on the row above or below the list scrolls it a name at a
// time until another event arrives (the button's release among them) or the
// list's end is in sight.
void AutoScroll(Shell& s, int step) {
  toolkit::ListRecord& l = List(s);
  while (NoEventWaiting(s)) {
    if (step < 0 ? l.top_item <= 1 : l.top_item >= l.item_count - kTaskFileRows + 1) break;
    const int top = l.top_item + step;
    // Selects the name just outside the page, above it or below it, so that Select takes its
    // one-row scroll.
    Select(s, step < 0 ? top : top + kTaskFileRows - 1);
    // Ends the loop if the page did not move as expected, so it cannot spin without progress.
    if (l.top_item != top) break;
    s.poll_input();
  }
}

void RedrawNameField(Shell& s) {
  // Taking the focus away and giving it back has the field drawn again with its current text.
  UnfocusField(s, kNameField);
  FocusField(s, kNameField);
}

// The list part of an event; true when the event is done with.
bool ChooseInList(Shell& s) {
  toolkit::ListRecord& l = List(s);
  toolkit::CurrentEvent& e = s.tk.events.current;
  // A press and a drag are treated alike, so the bar and the thumb follow the mouse while the
  // button is down.
  const bool held = e.state == toolkit::kStateMouseDrag || e.state == toolkit::kStateLeftPress;
  // Extended keys are handled wherever the mouse is; the rectangle is the thumb's column and
  // applies to the mouse only.
  if (e.kind == toolkit::kEventExtended || (held && toolkit::MouseInRect(s.tk.events, 510, 531, 85, 285))) {
    int to = -1;
    // Turns the height in the column into an item: with 40 names, y = 183 gives 40 * 88 / 176 =
    // 20. Near the top the result can be 0 or less, which Select clamps to 1.
    if (e.kind == toolkit::kEventMouse) to = l.item_count * (e.y - 95) / 176;
    else if (e.code == kScanUp) to = l.selected - 1;
    else if (e.code == kScanPgUp) to = l.selected - kTaskFileRows;
    else if (e.code == kScanDown) to = l.selected + 1;
    else if (e.code == kScanPgDn) to = l.selected + kTaskFileRows;
    else if (e.code == kScanCtrlPgDn) to = l.item_count;
    else if (e.code == kScanCtrlPgUp) to = 1;
    // A mouse position a little above y = 95 can compute to -1 itself, so a mouse result goes to
    // Select whatever its value.
    if (to != -1 || e.kind == toolkit::kEventMouse) Select(s, to);
  } else if (held && toolkit::MouseInRect(s.tk.events, 328, 439, 80, 290)) {
    // Row 1 covers y 90 to 101, where the division gives 1 and u is top_item. From 80 to 89 it
    // gives 0, so u is the item above the page, which starts the scroll upwards.
    const int u = l.top_item + (e.y - 78) / 12 - 1;
    if (u == l.top_item - 1) {
      AutoScroll(s, -1);
      return true;
    }
    // The strip below the last row stands for the item after the page and scrolls downwards.
    if (u == l.top_item + kTaskFileRows) {
      AutoScroll(s, 1);
      return true;
    }
    // A press on an empty row of a short list takes the last name.
    const int chosen = std::clamp<int>(u, 1, l.item_count);
    // A press on the name already selected rewrites the current event into Enter, which the test
    // further down then handles, so a second click opens the entry.
    if (chosen != l.selected) Select(s, chosen);
    else if (e.code == (toolkit::kButtonDown | toolkit::kLeftPressed)) e = {toolkit::kEventCharacter, 13, e.x, e.y, toolkit::kStateEnter};
  }
  if (e.state == toolkit::kStateEnter) {
    OpenListedEntry(s);
    RedrawNameField(s);
  }
  // The event is not used up: a key that moved the bar also goes on to EditField in
  // HandleTaskFilesWindow.
  return false;
}

// Buttons 1 to 5 stand 40 pixels apart, from y = 105 to 265, and take labels 11 to 15; label 10 is
// the caption above the name field. HandleTaskFilesWindow tests the mouse against the same
// positions, so both must change together.
void DrawButton(Shell& s, int k, bool pressed) {
  if (pressed) toolkit::PutButtonDownImage(s.tk, 120, 65 + 40 * k);
  else toolkit::PutButtonUpImage(s.tk, 120, 65 + 40 * k);
  s.tk.text.SetColours(0, 15);
  s.tk.text.DrawTextTransparent(131, static_cast<std::int16_t>(70 + 40 * k), s.texts.labels[static_cast<std::size_t>(10 + k)].view());
}

// Save, load and delete need one file's name.
bool NameIsOneFile(Shell& s) {
  if (!HasWildcards(TaskFileName(s))) return true;
  // The flag keeps the window open after the message: the handler closes it after save or load
  // only when no error is set.
  s.task_file_error = 1;
  ShowMessageWindow(s, '<', 0, 'w');
  return false;
}

void DrawAgain(Shell& s, std::uint8_t w) {
  // The frame comes first, then the contents through the window's own routine in the draw table.
  toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, w));
  s.tk.windows.draw_table[w]();
}

void CloseTaskFilesWindow(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  s.task_file_names.clear();
  s.task_file_names.shrink_to_fit();
  // The names are gone, so the count must go to 0 too, or the list routines would index an empty
  // vector.
  List(s).item_count = 0;
  toolkit::RestoreUnderWindow(tk, kTaskFilesWindow);
  Field(s, kNameField).focused = 0;  // the screen under the window is back: no caret shows
  toolkit::PopWindow(tk);
  s.current_field = s.saved_field;
  // After a load or a clear the windows beneath still show the old task, so they are drawn again.
  // Numbers up to the catalogue menu are left out.
  if (s.task_changed != 0 && tk.windows.stack.depth > 0) {
    const std::uint8_t top = toolkit::CurrentWindow(tk);
    if (top > kCatalogueMenu) DrawAgain(s, top);
    const std::uint8_t below = toolkit::WindowBelowTop(tk);
    // The window under the top one is drawn too, except when the main menu, the formulas or the
    // optimal values are on top; then the top one alone is redrawn.
    if (below != toolkit::kNoWindow && below > kCatalogueMenu && top != kMainMenu && top != kFormulasWindow &&
        top != kOptimalValuesWindow) {
      toolkit::RaiseWindow(tk, below);
      DrawAgain(s, below);
    }
  }
  s.task_changed = 0;
}

}  // namespace

std::vector<std::string> ListDirectory(std::string_view mask, std::uint8_t attributes) {
  std::vector<std::string> names;
  pc::dos::SearchRec r;
  // The search stops at kMaxTaskFileNames entries; further matches are left out without notice. No
  // match gives an empty list.
  for (auto e = pc::dos::FindFirst(mask, attributes, r); e == pc::dos::kOk && names.size() < kMaxTaskFileNames;
       e = pc::dos::FindNext(r)) {
    const std::size_t dot = r.name.find('.');
    // Drops the entry "." for the directory itself. For ".." the part from the first dot is "..",
    // so it stays and serves as the way to the parent.
    if (dot != std::string::npos && r.name.substr(dot) == ".") continue;
    names.push_back(r.name);
  }
  return names;
}

void ListTaskFiles(Shell& s, std::string_view mask) {
  toolkit::ListRecord& l = List(s);
  s.task_file_names = ListDirectory(TrimRight(mask), kAllButVolume);
  // All names get 12 characters, the longest that 8.3 allows. Rows are drawn opaque, so the blanks
  // cover what a longer name left there.
  for (std::string& n : s.task_file_names) n.resize(12, ' ');
  l.item_count = static_cast<std::int16_t>(s.task_file_names.size());
  l.top_item = 1;
  l.selected = 1;
  toolkit::CursorHidden hidden(s.tk.cursor);
  DrawTaskFileList(s);
  // The old thumb is wiped at its stored offset before the offset is reset; the other way round it
  // would stay on the screen.
  DrawThumb(s, l.thumb_offset, false);
  l.thumb_offset = 0;
  DrawThumb(s, 0, true);
  l.thumb_drawn = true;
  InvertBar(s);
}

void DrawTaskFileList(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  // This wipes the selection bar as well, so the callers invert it again afterwards.
  WhiteBar(s, 321, kListTop, 445, kListBottom);
  for (int row = 1; row <= std::min<int>(List(s).item_count, kTaskFileRows); ++row) WriteRow(s, row);
}

void MoveListThumb(Shell& s, int n) {
  toolkit::ListRecord& l = List(s);
  // With fewer than two names there is nowhere to move, and the division below would be by zero
  // for one name.
  if (l.item_count < 2) return;
  DrawThumb(s, l.thumb_offset, false);
  // Spreads the names evenly over the travel: with 36 names, name 1 is at 0, name 8 at 7 * 175 /
  // 35 = 35 and name 36 at 175.
  l.thumb_offset = static_cast<std::int16_t>((n - 1) * kThumbTravel / (l.item_count - 1));
  DrawThumb(s, l.thumb_offset, true);
}

void OpenListedEntry(Shell& s) {
  const toolkit::ListRecord& l = List(s);
  if (l.item_count < 1) return;
  // The directory comes from the name field as it stands, so the entry is joined to what the user
  // sees there.
  std::string d = DirectoryPart(TaskFileName(s));
  const std::string n = TrimRight(s.task_file_names[static_cast<std::size_t>(l.selected - 1)]);
  if (n.starts_with(".")) {
    // The parent: the last folder of d goes; a name without one, or one
    // made of ".." steps only, climbs one more level.
    std::string folders = d;
    // Without its closing backslash the path ends in the folder's name, which the next search can
    // then cut off.
    if (!folders.empty() && folders.back() == '\\') folders.pop_back();
    const std::size_t cut = folders.find_last_of("\\:");
    const std::string last = cut == std::string::npos ? folders : folders.substr(cut + 1);
    if (last.empty() && !folders.empty() && folders.back() == ':') {
      // a drive's root has no parent
    } else if (last.empty() || last == "..") {
      // An empty d becomes "..\", and "..\" becomes "..\..\".
      d += "..\\";
    } else {
      // "C:\A\B\" becomes "C:\A\"; "A\", with no separator before the folder, becomes empty, the
      // current directory.
      d = cut == std::string::npos ? std::string() : folders.substr(0, cut + 1);
    }
    // The mask takes all files, so that subdirectories show up too and the walk can go on.
    SetTaskFileName(s, d + "*.*");
    ListTaskFiles(s, TaskFileName(s));
    return;
  }
  std::uint8_t attributes = 0;
  // A directory is entered and listed. Anything else, also an entry whose attributes cannot be
  // read, goes into the name field as a file, and the list stays.
  if (pc::dos::GetAttributes(d + n, attributes) == pc::dos::kOk && (attributes & pc::dos::kDirectory) != 0) {
    SetTaskFileName(s, d + n + "\\*.*");
    ListTaskFiles(s, TaskFileName(s));
    return;
  }
  SetTaskFileName(s, d + n);
}

void DeleteTaskFile(Shell& s) {
  if (!NameIsOneFile(s)) return;
  const std::string name = TaskFileName(s);
  // On failure the name stays in the field and the list is not read again.
  if (pc::dos::Delete(name) != pc::dos::kOk) {
    ShowMessageWindow(s, '<', 0, 'w');
    return;
  }
  const std::string d = DirectoryPart(name);
  // The extension is looked for after the directory part only, so the dots of a "..\" step are not
  // taken for one.
  const std::string file = name.substr(d.size());
  const std::size_t dot = file.find('.');
  // The deleted name gives way to a mask for its kind: "C:\T\A.ID" becomes "C:\T\*.ID", and a name
  // without an extension becomes "*". The list is then read again with it.
  SetTaskFileName(s, d + "*" + (dot == std::string::npos ? std::string() : file.substr(dot)));
  RedrawNameField(s);
  ListTaskFiles(s, TaskFileName(s));
}

bool NoEventWaiting(Shell& s) {
  // Only looks at the ring's next entry and takes nothing out, so the event that ends a scroll is
  // still there for the event loop.
  return s.tk.events.entries[toolkit::EventIndexAfterNext(s.tk.events)].kind == toolkit::kEventNone;
}

void DrawTaskFilesWindow(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  toolkit::CursorHidden hidden(tk.cursor);
  toolkit::DrawTitleButtons(tk);
  tk.text.SetColours(0, 15);
  tk.text.DrawTextTransparent(70, 70, s.texts.labels[10].view());
  tk.graph.SetColour(0);
  tk.graph.Rectangle(320, 85, 446, 285);
  tk.graph.Rectangle(507, 85, 532, 285);
  for (int k = 1; k <= 5; ++k) {
    DrawButton(s, k, false);
    tk.text.SetColours(3, 15);
    tk.text.DrawTextTransparent(139, static_cast<std::int16_t>(55 + 40 * k), s.texts.short_labels[static_cast<std::size_t>(k - 1)].view());
  }
  std::string mask = TaskFileName(s);
  // A name without "*" lists the "*.id" files of its directory. Only the list uses this mask; the
  // field keeps the task's name.
  if (mask.find('*') == std::string::npos) mask = DirectoryPart(mask) + "*.id";
  // ListTaskFiles wipes the thumb at the stored offset, and this freshly drawn window has none
  // yet, so a value from an earlier opening is dropped.
  List(s).thumb_offset = 0;
  ListTaskFiles(s, mask);
  s.current_field = kNameField;
  SetTaskFileName(s, TaskFileName(s));  // drawn focused, with its caret once
}

void HandleTaskFilesWindow(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  const std::uint8_t f = toolkit::TitleBarHit(tk);
  if (f == 0) toolkit::AnimateTitleButton(tk, 0);
  const toolkit::CurrentEvent& e = tk.events.current;
  if (e.code == 0) return;
  tk.text.SetColours(0, 15);
  // The list comes first; a true result means it has dealt with the event, and neither the field
  // nor the buttons see it. The count check protects Select, which needs at least one name.
  if (f != 0 && List(s).item_count >= 1 && ChooseInList(s)) return;
  // The field is edited before the commands run, so they work with the text as this event left it.
  if (e.kind == toolkit::kEventCharacter || e.kind == toolkit::kEventExtended || e.state == toolkit::kStateLeftPress)
    EditField(s, kNameField);
  s.current_button = 0;
  for (int k = 1; k <= 5 && e.state == toolkit::kStateLeftPress; ++k) {
    // Button 2, for example, answers to x 120 to 200 and y 145 to 169.
    if (!toolkit::MouseInRect(tk.events, 120, 200, static_cast<std::int16_t>(65 + 40 * k), static_cast<std::int16_t>(89 + 40 * k))) continue;
    s.current_button = static_cast<std::uint8_t>(k);
    DrawButton(s, k, true);
    // The button is shown pressed for half a second before its command runs.
    tk.delay(500);
    DrawButton(s, k, false);
  }
  // Cleared here so that the test at the end sees only the outcome of this event's command.
  s.task_file_error = 0;
  bool stay = true;
  const int b = s.current_button;
  if (b == 1 || e.state == kAltD) {
    ListTaskFiles(s, TaskFileName(s));
  } else if (b == 2 || e.state == kAltS || e.state == kAltW) {
    // A mask or a failed save sets task_file_error, which overrides stay and leaves the window
    // open for another try.
    if (NameIsOneFile(s)) SaveTask(s, false);
    stay = false;
  } else if (b == 3 || e.state == kAltR) {
    if (NameIsOneFile(s)) {
      LoadTask(s, false);
      // A failed load keeps the earlier value, so a change made before it still redraws the
      // windows on closing.
      s.task_changed = s.task_file_error == 0 ? 1 : s.task_changed;
    }
    stay = false;
  } else if (b == 4 || e.state == kAltZ) {
    ClearTask(s);
    // Clearing always closes the window, since no error can be set on this path.
    s.task_changed = 1;
    stay = false;
  } else if (b == 5 || e.state == kAltY) {
    DeleteTaskFile(s);
  }
  const bool esc = e.kind == toolkit::kEventCharacter && e.code == pc::keys::kCharEsc;
  // Esc and the title button close the window even after an error; listing and deleting leave it
  // open.
  if (esc || f == 0 || (!stay && s.task_file_error == 0)) CloseTaskFilesWindow(s);
}

}  // namespace shell
