// The editor's start-up and end.
#include "kbedit/kbedit_main.h"

#include "formats/kb_bases.h"
#include "kbedit/forms.h"
#include "kbedit/function_keys.h"
#include "kbedit/menus.h"
#include "kbedit/messages.h"
#include "kbedit/window_table.h"
#include "pc/dos/console.h"
#include "pc/dos/dos_file.h"
#include "pc/dos/heap.h"
#include "pc/dos/run_error.h"
#include "pc/input/poll.h"
#include "pc/video/program_screen.h"
#include "toolkit/catalogue_lists.h"
#include "toolkit/event_sources.h"

#include <memory>

namespace kbedit {
namespace {

// Below this much free memory the editor shows its debug line.
constexpr std::uint32_t kDebugBelowFree = 150000;

// The keyboard hook and the mouse handler for as long as the editor runs:
// removed on every way out.
class EventSources {
 public:
  explicit EventSources(toolkit::EventRing& ring) { toolkit::InstallEventSources(ring, 127); }
  ~EventSources() { toolkit::RemoveEventSources(); }
  // A copy's destructor would remove the handlers while the first object still needs them.
  EventSources(const EventSources&) = delete;
  EventSources& operator=(const EventSources&) = delete;
};

// An I/O error ends in the file-not-found run error, any other bad status in the read error; the
// console line names the base first.
void CheckBase(formats::BaseStatus status, std::string_view name) {
  if (status == formats::BaseStatus::kOk) return;
  pc::ConsoleWriteLine("DATA\\" + std::string(name) + ": " + std::string(formats::BaseStatusText(status)));
  pc::RunError(status == formats::BaseStatus::kIoError ? pc::kRunFileNotFound : pc::kRunReadError);
}

void OpenBases(KbEdit& s) {
  CheckBase(formats::OpenElcBase(s.elc_base, s.data_folder), "elc");
  CheckBase(formats::CountElcRecords(s.elc_base), "elc");
  s.elc_count = s.elc_base.count();
  CheckBase(formats::OpenStdBase(s.std_base, s.data_folder), "std");
  CheckBase(formats::CountStdRecords(s.std_base), "std");
  s.std_count = s.std_base.count();
}

void DrawDebugLine(KbEdit& s) {
  const toolkit::WindowRecord& top = toolkit::Window(s.tk, toolkit::CurrentWindow(s.tk));
  const toolkit::CurrentEvent& e = s.tk.events.current;
  const auto number = [](int v) { return toolkit::FormatNumber(v, 4); };
  s.tk.text.SetColours(0, 15);
  s.tk.text.DrawTextOpaque(320, 1, "CurrWin=" + number(toolkit::CurrentWindow(s.tk)));
  s.tk.text.DrawTextOpaque(216, 1, "NAktivStr=" + number(s.active_field));
  // Shown relative to the window on top: an event at x 130 over a window starting at 100 reads 30.
  s.tk.text.DrawTextOpaque(456, 1, "x=" + number(e.x - top.x1));
  s.tk.text.DrawTextOpaque(536, 1, "y=" + number(e.y - top.y1));
}

}  // namespace

bool HandleOneEvent(KbEdit& s) {
  toolkit::EventRing& ring = s.tk.events;
  const std::uint8_t i = toolkit::NextEventIndex(ring);
  if (ring.entries[i].kind == toolkit::kEventNone) return false;
  toolkit::FetchEvent(ring);
  // Noted so that the entry can be released later, either at the end of this pass or earlier by a
  // dialog.
  s.handled_entry = i;
  if (s.debug_mode) DrawDebugLine(s);
  const int k = DispatchFunctionKey(s);
  // Looks up the current window when called, not here, so a window raised by the routing receives
  // the event.
  const auto to_top = [&s] { s.tk.windows.event_table[toolkit::CurrentWindow(s.tk)](); };
  // F6 goes straight to the top window, which must see pick_request before it is cleared below.
  // Keys 1 to 4, 7 and 8 end with their own handler, while 5 has become Tab and is routed.
  if (k == 6) to_top();
  else if ((k == 0 || k == 5) && !RouteMouseToWindow(s)) to_top();
  // A pick asked for over a window that is no list is forgotten.
  s.pick_request = false;
  s.function_key = 0;
  ReleaseHandledEvent(s);
  return true;
}

void ReleaseHandledEvent(KbEdit& s) {
  // Makes a second release harmless: after a dialog has released the entry, the loop's own call
  // does nothing.
  if (s.handled_entry < 0) return;
  toolkit::ReleaseEvent(s.tk.events, static_cast<std::uint8_t>(s.handled_entry), s.quit);
  s.handled_entry = -1;
}

void DropWaitingEvents(KbEdit& s) {
  toolkit::EventRing& ring = s.tk.events;
  // Once the handled entry has been released its index is gone, and the ring's read position marks
  // the start instead.
  const auto last = static_cast<std::uint8_t>(s.handled_entry >= 0 ? s.handled_entry : ring.read);
  // The index wraps as a byte: with last at 254 and write at 1, entries 255, 0 and 1 are cleared.
  for (std::uint8_t j = last; j != static_cast<std::uint8_t>(ring.write);) {
    j = static_cast<std::uint8_t>(j + 1);
    ring.entries[j].kind = toolkit::kEventNone;
  }
  ring.write = last;
}

void RunEventLoop(KbEdit& s, const std::function<void()>& wait) {
  while (!s.quit) {
    // In debug mode the hook is off only while an event is handled; it must be back on before
    // wait, or no key could end the waiting.
    if (s.debug_mode) toolkit::SetKeyboardHook(false);
    const bool handled = HandleOneEvent(s);
    if (s.debug_mode) toolkit::SetKeyboardHook(true);
    if (!handled) wait();
  }
}

int KbEditMain() {
  pc::Graph& graph = pc::ThisGraph();
  auto editor = std::make_unique<KbEdit>(pc::ThisEga(), graph);
  KbEdit& s = *editor;
  s.tk.text.InitTextFonts();
  s.tk.text.SetColours(0, 15);
  toolkit::ClearEventRing(s.tk.events);
  s.quit = false;
  // Leaves before the graphics mode is set, so there is nothing to close on this path.
  if (!LoadMessageFile(s)) return 1;
  s.active_field = 1;
  graph.RegisterDriver();
  InstallWindowHandlers(s);
  graph.Init(pc::graph::kDriverVga, pc::graph::kModeHigh);
  toolkit::SetShellPalette(s.tk);
  s.tk.cursor.driver = &toolkit::PcMouseDriver();
  toolkit::ResetMouse(s.tk.cursor);
  s.dictionary = toolkit::LoadDictionaryOrStop();
  s.dictionary_as_read = s.dictionary;
  BuildListWindowTable(s);
  // Measured after the dictionary and its copy are loaded, so their memory is already counted.
  s.debug_mode = pc::MemAvail() < kDebugBelowFree;
  BuildFormTable(s);
  // Needs the graphics mode for MaxY and the rectangles of the message and entry windows, from
  // which the buttons are placed.
  SetUpKeyButtons(s);
  ClearForms(s);
  toolkit::ClearWindowStack(s.tk);
  OpenBases(s);
  ShowMainMenu(s);
  toolkit::DrawKeyBar(s.tk);
  {
    // The block ends the handlers' life before the graphics mode and the bases are closed.
    EventSources sources(s.tk.events);
    toolkit::ShowMouse(s.tk.cursor);
    // Kept in the state as well as passed to the loop, because dialogs that read the ring
    // themselves wait with it too.
    s.wait = [] { pc::WaitPoint(); };
    RunEventLoop(s, s.wait);
  }
  graph.Close();
  formats::CloseElcBase(s.elc_base);
  formats::CloseStdBase(s.std_base);
  return 0;
}

}  // namespace kbedit
