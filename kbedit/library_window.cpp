// The picture-library window.
#include "kbedit/library_window.h"

#include "kbedit/forms.h"
#include "kbedit/kbedit_main.h"
#include "kbedit/menus.h"
#include "kbedit/message_window.h"
#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/input/poll.h"
#include "toolkit/buttons.h"
#include "toolkit/field_editor.h"
#include "toolkit/save_under.h"

namespace kbedit {

namespace {

// Carries out a chosen operation on an element record's picture by running an external program.
// LibraryMenuEvent turns the selected row into an operation, and RunOperation builds the names,
// opens the message window and calls the matching routine. Those routines rename files around the
// program run so that it finds or leaves the picture under its member name. Names are checked
// before any file is touched, and a failed program run is reported by RunLibraryProgram itself, so
// its callers add only their own outcome.
constexpr int kMemberField = 77;
constexpr int kChoiceHeight = 26;
constexpr int kChoiceOffset = 26;
constexpr std::size_t kLibraryNameLimit = 40;
constexpr std::size_t kMemberNameLimit = 20;

// Status lines of the message window: the operation's title, then its outcome.
constexpr int kTitleY = 72;
constexpr int kStatusY = 96;

struct OperationTexts {
  const char* command;
  int title;
};
// Indexed by operation number less one, so the rows must keep the order of LibraryOperation:
// kExtract is 2 and takes the second row, "e".
constexpr OperationTexts kOperations[] = {{"a", 111}, {"e", 114}, {"d", 119}, {"m", 117}};

const OperationTexts& TextsOf(LibraryOperation op) { return kOperations[static_cast<int>(op) - 1]; }

// A name the library program and DOS take as it stands: one 8.3 component.
bool IsBareName(std::string_view name) {
  // Comparing the parsed name with the upper-cased input rejects a name that parsing would cut or
  // change.
  pc::dos::DosName parsed;
  return pc::dos::ParseName(name, false, parsed) && parsed.Text() == pc::dos::UpperCp866(name);
}

// A path the command line keeps as one word.
bool IsPlainWord(std::string_view path) {
  return !path.empty() && path.find_first_of(" \t<>|\"") == std::string_view::npos;
}

void Status(KbEdit& s, std::string_view text) { WriteInMessageWindow(s, 50, kStatusY, text); }

// Runs the library program; false, with the failure said, when it did not
// run or ended with an error. Keys typed meanwhile are dropped.
bool RunLibraryProgram(KbEdit& s, LibraryOperation op, const LibraryNames& names) {
  const pc::dos::ExecResult run = pc::dos::Exec(names.program, LibraryCommandLine(op, names));
  // What the keyboard and the mouse did meanwhile reaches the ring first.
  while (pc::PollPoint()) {
  }
  // Has to follow the polling, since it clears only what is already in the ring; otherwise keys
  // typed during the run would act on the menu.
  DropWaitingEvents(s);
  if (run.error != pc::dos::kOk) {
    Status(s, names.program + " cannot be started");
    return false;
  }
  // The program did start here; a nonzero exit code is its own report of failure.
  if (run.exit_code != 0) {
    Status(s, names.program + " failed with code " + std::to_string(run.exit_code));
    return false;
  }
  return true;
}

void Add(KbEdit& s, const LibraryNames& names) {
  const std::string staged = names.folder + names.member;
  // The prepared picture takes the member's name in the picture folder for the run, because the
  // command line names that file.
  const pc::dos::Error moved = pc::dos::Rename(names.prepared, staged);
  if (moved == pc::dos::kAccessDenied) {
    // A file of the member's name is in the picture folder: it is not ours to replace.
    Status(s, staged + " is in the way");
    return;
  }
  if (moved != pc::dos::kOk) {
    Status(s, GetMessageText(s, 113));
    return;
  }
  const bool done = RunLibraryProgram(s, LibraryOperation::kAdd, names);
  // Done after a failed run too, so that the prepared picture is back under its own name for
  // another try.
  pc::dos::Rename(staged, names.prepared);
  if (done) Status(s, GetMessageText(s, 112));
}

void Extract(KbEdit& s, const LibraryNames& names) {
  // A member file left by an earlier run must not pass for this extraction.
  pc::dos::Delete(names.member);
  if (!RunLibraryProgram(s, LibraryOperation::kExtract, names)) return;
  const std::string target = names.folder + names.member;
  // The command line for extraction gives the member without a folder, so the file is looked for
  // in the working directory and moved from there.
  pc::dos::Error moved = pc::dos::Rename(names.member, target);
  int status = moved == pc::dos::kOk ? 115 : 116;
  // Access denied is taken to mean that the target exists: the old picture is deleted and the move
  // tried again. Success then shows message 120 instead of 115.
  if (moved == pc::dos::kAccessDenied) {
    pc::dos::Delete(target);
    moved = pc::dos::Rename(names.member, target);
    status = moved == pc::dos::kOk ? 120 : 116;
  }
  Status(s, GetMessageText(s, status));
}

void MoveIn(KbEdit& s, const LibraryNames& names) {
  const std::string typed = toolkit::SqueezeUpperCase(FieldText(s, kMemberField));
  // A file already bearing the member's name needs no renaming.
  if (typed != pc::dos::UpperCp866(names.member)) {
    // The name is checked first, so text that is not a bare file name never reaches Rename.
    if (!IsBareName(typed) || pc::dos::Rename(names.folder + typed, names.folder + names.member) != pc::dos::kOk) {
      Status(s, GetMessageText(s, 118));
      return;
    }
  }
  RunLibraryProgram(s, LibraryOperation::kMoveIn, names);
}

void RunOperation(KbEdit& s, LibraryOperation op) {
  const auto names = MakeLibraryNames(s);
  // Must be set before the message window opens, which reads it.
  s.dialog_mode = kDialogDrawn;
  OpenMessageWindow(s, 0);
  if (!names) {
    WriteInMessageWindow(s, 50, kTitleY, "select construc.");
    s.tk.delay(1000);
    toolkit::RestoreUnderWindow(s.tk, kMessageWindow);
    return;
  }
  WriteInMessageWindow(s, 50, kTitleY, GetMessageText(s, TextsOf(op).title));
  switch (op) {
    case LibraryOperation::kAdd: Add(s, *names); break;
    case LibraryOperation::kExtract: Extract(s, *names); break;
    case LibraryOperation::kDelete: RunLibraryProgram(s, op, *names); break;
    case LibraryOperation::kMoveIn: MoveIn(s, *names); break;
  }
  // Keeps the outcome readable before the screen under the window is restored.
  s.tk.delay(2000);
  toolkit::RestoreUnderWindow(s.tk, kMessageWindow);
}

}  // namespace

std::optional<LibraryNames> MakeLibraryNames(KbEdit& s) {
  int n = 0, error = 0;
  ParseDigitsOnly(FieldText(s, 0), n, error, 1);
  // Record 0 has no picture; digits beyond every record name none either.
  if (error != 0 || n == 0) return std::nullopt;
  LibraryNames names;
  names.program = GetMessageText(s, 19);
  names.folder = GetMessageText(s, 22);
  // Whole division groups the records by hundreds: record 257 goes to library number 2, records 1
  // to 99 to number 0.
  names.library = std::string(GetMessageText(s, 20)) + std::to_string(n / 100) + ".lib";
  names.member = std::string(GetMessageText(s, 108)) + std::to_string(n) + std::string(GetMessageText(s, 109));
  names.prepared = GetMessageText(s, 107);
  // Overlong names give no result rather than a shortened name that could mean another file.
  if (names.library.size() > kLibraryNameLimit || names.member.size() > kMemberNameLimit) return std::nullopt;
  if (!IsBareName(names.member) || !IsBareName(names.prepared)) return std::nullopt;
  // A blank inside a path would split it into two arguments of the library program.
  if (!IsPlainWord(names.library) || !IsPlainWord(names.folder + names.member)) return std::nullopt;
  return names;
}

std::string LibraryCommandLine(LibraryOperation op, const LibraryNames& names) {
  // Adding and moving in read a file from the picture folder, so the member gets the folder in
  // front; extracting and deleting name it bare.
  const bool from_folder = op == LibraryOperation::kAdd || op == LibraryOperation::kMoveIn;
  return std::string(TextsOf(op).command) + " /m " + names.library + " " + (from_folder ? names.folder : "") +
         names.member + " swap";
}

void DrawLibraryWindow(KbEdit& s) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, kLibraryWindow);
  {
    // The mouse pointer is hidden for this block only and is back before the field is drawn.
    toolkit::CursorHidden hidden(s.tk.cursor);
    toolkit::DrawTitleButtons(s.tk);
    s.tk.text.SetColours(0, r.fill_colour);
    for (int i = 0; i < 5; ++i)
      s.tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 10), static_cast<std::int16_t>(r.y1 + 52 + 26 * i),
                                    GetMessageText(s, 57 + i));
  }
  s.active_field = kMemberField;
  DrawField(s, kMemberField);
  FocusField(s, kMemberField);
  InvertMenuBar(s, kChoiceHeight, kChoiceOffset, kLibraryWindow);
}

void LibraryMenuEvent(KbEdit& s) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if (e.kind == toolkit::kEventNone) return;
  if (toolkit::TitleBarHit(s.tk) == 0) {  // the close box or Esc
    ReturnToDictionary(s);
    return;
  }
  if (e.state == toolkit::kStateLeftPress || e.kind == toolkit::kEventCharacter || e.kind == toolkit::kEventExtended)
    EditField(s, kMemberField);
  // The menu gets the same event as the field, so a name can be typed and a row chosen without
  // changing focus.
  NavigateMenu(s, kChoiceHeight, kChoiceOffset);
  if (e.state != toolkit::kStateEnter || CurrentBaseItem(s) != kElementBaseItem) return;
  // Read after NavigateMenu, so a selection changed by this event already counts.
  const int choice = s.tk.lists[kLibraryWindow].selected;
  // Five rows are drawn but only 1 to 4 are operations; any other selection runs nothing.
  if (choice >= 1 && choice <= 4) RunOperation(s, static_cast<LibraryOperation>(choice));
}

void InstallLibraryWindowHandlers(KbEdit& s) {
  s.tk.windows.draw_table[kLibraryWindow] = [&s] { DrawLibraryWindow(s); };
  s.tk.windows.event_table[kLibraryWindow] = [&s] { LibraryMenuEvent(s); };
}

}  // namespace kbedit
