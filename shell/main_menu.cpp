// The main menu.
#include "shell/main_menu.h"

#include "cp866/cp866.h"
#include "pc/dos/console.h"
#include "pc/input/key_table.h"
#include "shell/message_window.h"
#include "shell/shell_frame.h"
#include "shell/solver_input.h"
#include "shell/task_data.h"
#include "toolkit/event_sources.h"
#include "toolkit/request_client.h"

#include <cstdlib>

namespace shell {
namespace {

// Runs a six-item menu whose highlight bar follows list.selected, and turns keys and mouse events
// into a move of the bar or an action. The bar is made by inverting pixels, so the screen and
// list.selected have to change together, as they do in Select. The items that start another
// program go through HandOver, which saves the task, queues a request and ends this process. Task
// entry stays in the process and swaps the menu for the task windows, and leaving is passed on as
// a quit code in the event queue.
constexpr std::uint8_t kMenuBarHeight = 21;
constexpr int kItems = 6;

// The box shown on the text screen before the command interpreter starts.
constexpr auto kBoxTop = " ╔══════════════════════════════════════════════════════════╗"_cp866;
constexpr auto kBoxText = " ║         Return   to  QUARTEX  subdir  type  EXIT         ║"_cp866;
constexpr auto kBoxBlank = " ║                                                          ║"_cp866;
constexpr auto kBoxBottom = " ╚══════════════════════════════════════════════════════════╝"_cp866;

// A second call on the same row removes the bar again. Rows count from 1: row 1 starts at y1 + 30
// and row 2 at y1 + 52, and with a height of 21 neighbouring bars do not touch.
void InvertRow(Shell& s, int row) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, kMainMenu);
  toolkit::CursorHidden hidden(s.tk.cursor);
  s.tk.text.InvertBarInPlanes(static_cast<std::int16_t>(r.x1 + 8), static_cast<std::int16_t>(r.x2 - 8),
                              static_cast<std::int16_t>(r.y1 + 22 * row + 8), s.tk.lists[kMainMenu].bar_planes,
                              kMenuBarHeight);
}

// The clamp lets the key handler pass selected - 1 or + 1 unchecked: 0 becomes 1 and 7 becomes 6,
// so the bar stops at the ends and does not wrap round. The old row is inverted before selected
// changes, because that field is the only record of where the bar is.
void Select(Shell& s, int row) {
  toolkit::ListRecord& list = s.tk.lists[kMainMenu];
  row = std::clamp(row, 1, kItems);
  if (row == list.selected) return;
  InvertRow(s, list.selected);
  list.selected = static_cast<std::int16_t>(row);
  InvertRow(s, row);
}

// Saves the task, queues the program above the shell and ends the shell.
// When current.tmp cannot be written the message window says so and the
// shell stays with its task: nothing is queued.
void HandOver(Shell& s, std::int8_t program, bool show_box) {
  // The process ends below and the task in memory goes with it, so the save has to succeed before
  // anything is queued.
  SaveTask(s, true);
  if (s.task_file_error != 0) return;
  toolkit::PushRequest(program, 0, 0, 0, 0, 0, "");
  if (show_box) {
    s.tk.graph.Close();
    pc::ConsoleWriteLine("");
    for (const std::string_view line : {kBoxTop.view(), kBoxText.view(), kBoxBlank.view(), kBoxBottom.view()})
      pc::ConsoleWriteLine(line);
  }
  // std::exit does not run the destructors of the callers' local objects, so the event sources are
  // removed by an explicit call first.
  toolkit::RemoveEventSources();
  std::exit(0);
}

// Hands the task to the solver, unless a number field would stop the solver
// reading it: then the message window names the field and nothing is queued.
void Solve(Shell& s) {
  const std::string bad = FindBadNumberField(s);
  if (!bad.empty()) {
    ShowMessageWindow(s, '<', 0, 'w', bad, kBadNumberMessage);
    return;
  }
  // The input is written before the hand-over because a successful HandOver does not return; if
  // writing fails, the menu stays as it is.
  if (WriteSolverInput(s)) HandOver(s, formats::PROG_SOLVER, false);
}

// The order of the pushes sets the stack: the catalogue menu lies beneath and is drawn with the
// title of a lower window, and the indicators window ends on top, where the event loop sends its
// events.
void EnterTasks(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  toolkit::PopWindow(tk);
  toolkit::DrawWindow(tk, toolkit::Window(tk, kTaskBackground));
  toolkit::PushWindow(tk, kCatalogueMenu);
  DrawWindowBeneath(s, kCatalogueMenu);
  toolkit::PushWindow(tk, kIndicatorsWindow);
  toolkit::DrawWindow(tk, toolkit::Window(tk, kIndicatorsWindow));
  s.current_field = 0;
  tk.windows.draw_table[kIndicatorsWindow]();
}

}  // namespace

void DrawMainMenu(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  const toolkit::WindowRecord& r = toolkit::Window(tk, kMainMenu);
  const toolkit::ListRecord& list = tk.lists[kMainMenu];
  toolkit::CursorHidden hidden(tk.cursor);
  toolkit::DrawTitleButtonUp(tk, r, 0);
  toolkit::DrawTitleButtonIcon(tk, r, 0, toolkit::TitleButtonSymbol(0));
  // Double-size letters take two cells; what fits between the frames is shown.
  const std::size_t width = static_cast<std::size_t>((r.x2 - r.x1 - 30) / 16);
  tk.text.SetColours(list.ink, r.fill_colour);
  for (int i = 0; i < kItems; ++i) {
    const auto* item = reinterpret_cast<const formats::PString<40>*>(list.items + i * list.item_size);
    // A window 350 pixels wide leaves (350 - 30) / 16 = 20 letters; substr accepts a count beyond
    // the item's end, so shorter items are drawn whole.
    tk.text.DrawBigText(static_cast<std::int16_t>(r.x1 + 10), static_cast<std::int16_t>(r.y1 + 32 + 22 * (i + list.first_row)),
                        item->view().substr(0, width));
  }
  // The bar comes last because it inverts what is already drawn; text written afterwards would not
  // be inverted.
  InvertRow(s, list.selected);
}

// The event is rewritten in place on its way down: a mouse event can become Enter, and the last
// item turns Enter into Esc. Each block therefore has to stay above the one that picks up its
// result.
void HandleMainMenu(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  toolkit::CurrentEvent& e = tk.events.current;
  if (e.kind == toolkit::kEventNone) return;
  const std::uint8_t hit = toolkit::TitleBarHit(tk);
  const toolkit::WindowRecord& r = toolkit::Window(tk, kMainMenu);
  toolkit::ListRecord& list = tk.lists[kMainMenu];
  if (e.kind == toolkit::kEventExtended) {
    switch (e.code) {
      case pc::keys::kScanHome: case pc::keys::kScanPgUp: Select(s, 1); break;
      case pc::keys::kScanEnd: case pc::keys::kScanPgDn: Select(s, kItems); break;
      case pc::keys::kScanUp: Select(s, list.selected - 1); break;
      case pc::keys::kScanDown: Select(s, list.selected + 1); break;
      default: break;
    }
  }
  if (e.kind == toolkit::kEventMouse && e.code > 1 && e.y > r.y1 + 28 && e.y < r.y2) {
    // A click at y1 + 60 gives (60 - 9) / 22 = 2, the second row; the clamp covers the pixels
    // above the first row and below the last.
    const int row = std::clamp((e.y - 9 - r.y1) / 22, 1, kItems);
    // The first click on a row only moves the bar; the row has to be selected already before a
    // mouse event can act as Enter.
    if (row != list.selected) Select(s, row);
    else if (e.code == 129) {
      e.kind = toolkit::kEventCharacter;
      e.code = pc::keys::kCharEnter;
    }
  }
  if (e.kind == toolkit::kEventCharacter && e.code == pc::keys::kCharEnter) {
    switch (list.selected) {
      // With this menu on top and Enter as the event, OpenContextHelp shows page 1 and not the
      // page of the window.
      case 1: s.current_button = 0; OpenContextHelp(s); return;
      case 2: EnterTasks(s); return;
      case 3: Solve(s); return;
      case 4: HandOver(s, formats::PROG_VIEWER, false); return;
      case 5: HandOver(s, formats::PROG_COMMAND, true); return;
      default: e.code = pc::keys::kCharEsc; break;  // leave: as Esc
    }
  }
  if ((e.kind == toolkit::kEventCharacter && e.code == pc::keys::kCharEsc) || hit == 0) {
    toolkit::AnimateTitleButton(tk, 0);
    // The menu does not stop the shell itself: RunEventLoop asks PrepareToLeave first and may
    // stay.
    tk.events.entries[toolkit::NextEventIndex(tk.events)].code = toolkit::kQuitCode;
  }
}

}  // namespace shell
