// Saving and opening solution archives.
#include "viewer/archives.h"

#include <array>
#include <vector>

#include "formats/solution_file.h"
#include "imaging/picture_library.h"
#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/line_editor.h"
#include "pictoolkit/status_line.h"
#include "viewer/config_paths.h"
#include "viewer/descriptions.h"
#include "viewer/load_solution.h"
#include "viewer/normal_run.h"
#include "viewer/solution_views.h"
#include "viewer/status_hints.h"
#include "viewer/system_menu.h"
#include "viewer/text_window_viewer.h"

namespace viewer {
namespace {

namespace dos = pc::dos;

// The work files in the order they go into an archive.
const std::array<std::string, 3> kWorkFiles = {std::string(kDescriptionIndexName),
                                                std::string(formats::kSolutionFileName),
                                                std::string(formats::kSolutionIndexFileName)};
// The same masks serve the directory search and, as they stand, the member arguments of the folian
// command line; they match the two endings DescriptionPageName gives.
const std::array<const char*, 2> kPageMasks = {"*.des", "*.ds"};
constexpr char kArchiveNameMarks[] = "_&!()";

// True for a folder as well as a file, since it only asks for attributes; FreshFolder and
// DropFolder rely on that.
bool Exists(const std::string& path) {
  std::uint8_t attributes = 0;
  return dos::GetAttributes(path, attributes) == dos::kOk;
}

// Redirects what the interpreter prints into a file, so that it does not land on the viewer's
// screen.
std::string Quiet(const std::string& line) { return line + " > " + std::string(kCommandOutput); }

bool Copy(ArchiveCommands& commands, const std::string& from, const std::string& to) {
  return commands.Run(Quiet("copy " + from + " " + to)) == 0;
}

// Deleted, or not there in the first place.
bool Remove(ArchiveCommands& commands, const std::string& path) {
  if (!Exists(path)) return true;
  // The exit code is not consulted: whether the file is gone decides the result.
  commands.Run(Quiet("del " + path));
  return !Exists(path);
}

// "ren" takes its new name without a path, so the file stays in the folder of `from`. Success
// needs both a zero exit code and the old name gone.
bool Rename(ArchiveCommands& commands, const std::string& from, std::string_view new_name) {
  return commands.Run(Quiet("ren " + from + " " + std::string(new_name))) == 0 && !Exists(from);
}

// The description pages of a folder ("" the current one), by name.
std::vector<std::string> DescriptionPages(const std::string& folder) {
  std::vector<std::string> names;
  for (const char* mask : kPageMasks) {
    dos::SearchRec r;
    for (dos::Error e = dos::FindFirst(folder + mask, 0, r); e == dos::kOk; e = dos::FindNext(r))
      names.push_back(r.name);
  }
  return names;
}

// A folder of the current directory, empty, made afresh.
bool FreshFolder(ArchiveCommands& commands, std::string_view name) {
  const std::string folder(name);
  if (Exists(folder)) {
    dos::SearchRec r;
    if (dos::FindFirst(folder + "\\*.*", 0, r) == dos::kOk) commands.Run(Quiet("del " + folder + "\\*.*"));
    // A directory that still holds something cannot be removed, so a leftover the deletion missed
    // makes the whole call fail instead of mixing with new files.
    if (dos::RemoveDirectory(folder) != dos::kOk) return false;
  }
  return dos::MakeDirectory(folder) == dos::kOk;
}

void DropFolder(ArchiveCommands& commands, std::string_view name) {
  const std::string folder(name);
  if (!Exists(folder)) return;
  dos::SearchRec r;
  if (dos::FindFirst(folder + "\\*.*", 0, r) == dos::kOk) commands.Run(Quiet("del " + folder + "\\*.*"));
  dos::RemoveDirectory(folder);
}

// A file that cannot be read counts as different, so a failed copy is never taken for a good one.
bool SameBytes(const std::string& a, const std::string& b) {
  std::vector<std::uint8_t> x, y;
  return dos::ReadWholeFile(a, x) == dos::kOk && dos::ReadWholeFile(b, y) == dos::kOk && x == y;
}

// Whether the library holds every work file and description page of the
// current directory as it is now.
bool HoldsCurrentResults(const std::string& library) {
  // The members are read back out of the library and compared byte for byte. A work file missing
  // from the directory fails the check too, so an incomplete set of results is not saved.
  std::vector<std::string> names(kWorkFiles.begin(), kWorkFiles.end());
  for (std::string& page : DescriptionPages("")) names.push_back(std::move(page));
  for (const std::string& name : names) {
    std::vector<std::uint8_t> file, member;
    if (dos::ReadWholeFile(name, file) != dos::kOk ||
        imaging::ReadLibraryMember(library, name, member) != imaging::kKitOk || file != member)
      return false;
  }
  return true;
}

// The results of the current directory, read and checked as the viewer
// loads an archive's; the files are left closed.
bool LoadsWhole(ViewerState& state, LoadedSolution& results) {
  // A set of files of its own, so that the check leaves the viewer's open work files alone.
  WorkFiles files;
  state.open_mode = YES_CODE;
  // LoadSolution runs only once the files are open. Results with neither a contradiction nor a
  // standard solution are refused even when they load.
  bool whole = OpenWorkFiles(files, YES_CODE) == YES_CODE && LoadSolution(files, state, results).ok &&
               (results.summary.contradiction_count > 0 || results.summary.standard_count > 0);
  CloseWorkFiles(files);
  return whole;
}

// The work files and pages of the current directory, moved into a folder
// or deleted (folder empty).
bool MoveResults(ArchiveCommands& commands, const std::string& folder) {
  // The names are gathered before the first file is touched, so that no directory search is
  // running while its entries disappear.
  std::vector<std::string> names;
  for (const std::string& name : kWorkFiles)
    if (Exists(name)) names.push_back(name);
  for (std::string& page : DescriptionPages("")) names.push_back(std::move(page));
  for (const std::string& name : names) {
    // A file is deleted only after its copy succeeded. A failure midway leaves the earlier files
    // in the folder and the rest here, so between them nothing is lost.
    if (!folder.empty() && !Copy(commands, name, folder)) return false;
    if (!Remove(commands, name)) return false;
  }
  return true;
}

// The results a folder holds copied into the current directory: the work
// files and pages only, whatever else an archive may carry.
bool BringResults(ArchiveCommands& commands, const std::string& folder) {
  // A work file the folder lacks is skipped, not an error; on opening an archive, OpenWorkFiles
  // then decides whether the set will do.
  for (const std::string& name : kWorkFiles)
    if (Exists(folder + "\\" + name) && !Copy(commands, folder + "\\" + name, ".")) return false;
  for (const std::string& page : DescriptionPages(folder + "\\"))
    if (!Copy(commands, folder + "\\" + page, ".")) return false;
  return true;
}

bool Ask(Viewer& v, int x, int y, int number) {
  pictoolkit::WindowText text;
  return ShowTextWindowViewer(v, x, y, 450, 165, number, pictoolkit::kQuestion, pictoolkit::kFullWindow, text) ==
         YES_CODE;
}

void Write(Viewer& v, int x, int y, int colour, const std::string& text) {
  const pictoolkit::ProgramServices& s = v.kit.services;
  if (s.set_text_colour) s.set_text_colour(colour);
  if (s.draw_text) s.draw_text(x, y, text, pictoolkit::kStyleSunken);
}

void Clear(Viewer& v, int x1, int y1, int x2, int y2, int colour) {
  v.graph.SetFillStyle(pc::graph::kSolidFill, colour);
  v.graph.Bar(x1, y1, x2, y2);
}

void LoadFont(Viewer& v, const std::string& font) {
  if (v.kit.services.load_font) v.kit.services.load_font(font);
}

}  // namespace

int ArchiveCommands::Run(const std::string& line) { return dos::System(line); }

// "C:\RES" and "C:\RES\\" both become "C:\RES\"; an empty string becomes a single backslash.
std::string WithBackslash(std::string directory) {
  while (directory.size() >= 2 && directory.ends_with("\\\\")) directory.pop_back();
  if (!directory.ends_with('\\')) directory += '\\';
  return directory;
}

// Only the spelling is compared: a relative path and the full path of one directory count as
// different.
bool SameDirectory(std::string_view a, std::string_view b) {
  return dos::UpperCp866(WithBackslash(std::string(a))) == dos::UpperCp866(WithBackslash(std::string(b)));
}

std::string SolutionsDirectory(Viewer& v) {
  return WithBackslash(BuildConfigPathViewer(v, "RES", "", kSolutionsField));
}

// The dot is refused, so the user cannot type an extension: "plan_1" passes, "a.b" does not.
// Backslash and colon are refused as well, which keeps the archive inside the solutions directory.
bool IsArchiveName(std::string_view typed) {
  if (typed.size() > static_cast<std::size_t>(kArchiveNameLength)) return false;
  for (const char c : typed) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && std::string_view(kArchiveNameMarks).find(c) == std::string_view::npos) return false;
  }
  return true;
}

// "plan_1" gives "plan_1.qtx" and an empty name "default.qtx"; a name that already has a dot is
// kept as it is.
std::string ArchiveFileName(std::string_view typed) {
  std::string name(typed.empty() ? kDefaultArchiveName : typed);
  if (name.find('.') == std::string::npos) name += kArchiveExtension;
  return name;
}

SaveOutcome SaveArchiveFiles(const std::string& directory, const std::string& file,
                             const std::function<bool()>& replace, ArchiveCommands& commands) {
  const std::string folder = WithBackslash(directory);
  const std::string target = folder + file;
  // The question comes before any file is touched, so a refusal has nothing to undo.
  if (Exists(target) && !replace()) return SaveOutcome::kKept;
  const std::string built(kArchiveBeingBuilt);
  // A leftover of an earlier run must go first, so that the library checked below holds only what
  // this run puts in.
  if (!Remove(commands, built)) return SaveOutcome::kFailed;
  // Clears both temporaries. While the archive has not been staged elsewhere both names are the
  // same, and the second removal finds nothing to do.
  const auto fail = [&](const std::string& staged) {
    Remove(commands, staged);
    Remove(commands, built);
    return SaveOutcome::kFailed;
  };
  std::vector<std::string> members(kWorkFiles.begin(), kWorkFiles.end());
  members.insert(members.end(), kPageMasks.begin(), kPageMasks.end());
  for (const std::string& member : members)
    if (commands.Run("folian a /m " + built + " " + member + " swap") != 0) return fail(built);
  // Zero exit codes alone are not accepted as proof that the archive is whole; its contents are
  // compared with the files.
  if (!HoldsCurrentResults(built)) return fail(built);

  // The whole archive next to its place, then in its place.
  std::string staged = built;
  // Copying into the target directory first leaves only renames for the last step, so a copy that
  // breaks off never stands under the archive's real name.
  if (!SameDirectory(folder, dos::CurrentDirectory())) {
    staged = folder + built;
    if (!Remove(commands, staged) || !Copy(commands, built, staged) || !SameBytes(built, staged)) return fail(staged);
    Remove(commands, built);
  }
  const std::string backup = folder + std::string(kArchiveReplaced);
  const bool had_old = Exists(target);
  // The old archive is renamed, not deleted, so that it can come back if the next step fails. A
  // stale backup goes first because "ren" refuses a name already in use.
  if (had_old && (!Remove(commands, backup) || !Rename(commands, target, kArchiveReplaced))) return fail(staged);
  if (!Rename(commands, staged, file)) {
    if (had_old) Rename(commands, backup, file);
    return fail(staged);
  }
  // The old archive is given up only now that the new one bears its name.
  if (had_old) Remove(commands, backup);
  return SaveOutcome::kSaved;
}

bool OpenArchiveFiles(Viewer& v, const std::string& directory, const std::string& file, ArchiveCommands& commands) {
  const std::string here = dos::CurrentDirectory();
  const std::string archive = WithBackslash(directory) + file;
  // The name must be a bare file name; one with a backslash or a drive colon is refused along with
  // an empty one.
  if (file.empty() || file.find_first_of("\\:") != std::string::npos || !Exists(archive)) return false;

  // Unpacked and checked apart from the current results.
  if (!FreshFolder(commands, kUnpackFolder)) return false;
  // Loading works on a copy of the state, so a failure leaves the viewer's own state untouched.
  ViewerState state = v.state;
  LoadedSolution results;
  bool whole = false;
  // The archive is unpacked from inside the folder, so that its files do not overwrite the current
  // results.
  if (dos::ChangeDirectory(kUnpackFolder) == dos::kOk) {
    whole = commands.Run("folian e /m " + archive + " *.*" + " swap") == 0 && LoadsWhole(state, results);
    // Must come before the steps below, whose folder and file names are all relative to the
    // original directory.
    dos::ChangeDirectory(here);
  }
  if (!whole) {
    DropFolder(commands, kUnpackFolder);
    return false;
  }

  // The current results wait in their folder until the archive's are in place.
  const bool were_open = v.work.results.is_open();
  // The files have to be closed before they can be moved away.
  CloseWorkFiles(v.work);
  const std::string keep(kKeepFolder), unpacked(kUnpackFolder);
  bool in_place = false;
  if (FreshFolder(commands, keep) && MoveResults(commands, keep)) {
    // The results are loaded a second time, now from the files in their final place, so that what
    // is shown belongs to the files held open in v.work.
    in_place = BringResults(commands, unpacked) && OpenWorkFiles(v.work, YES_CODE) == YES_CODE &&
               LoadSolution(v.work, state, results).ok;
    if (!in_place) {
      // Whatever arrived from the archive is closed and deleted first, so that its pages do not
      // stay among the old results.
      CloseWorkFiles(v.work);
      MoveResults(commands, "");
    }
  }
  bool restored = in_place;
  if (!in_place) {
    // Also covers a move that stopped halfway: the files already moved come back, and those not
    // yet moved never left.
    restored = BringResults(commands, keep);
    if (were_open && OpenWorkFiles(v.work, v.state.open_mode) == YES_CODE) v.work.index.Close();
  }
  DropFolder(commands, kUnpackFolder);
  // Kept when the old results could not be put back, so that they are not lost.
  if (restored) DropFolder(commands, keep);
  if (!in_place) return false;

  // The viewer's results and state change only from here on, when nothing can fail any more.
  v.results = std::move(results);
  v.state.open_mode = YES_CODE;
  // New descriptions take the counter plus one, so the numbering must go on from the archive's own
  // pages.
  v.state.description_counter = state.description_counter;
  v.state.views_open = 0;
  // Positions from the old results could lie beyond the ends of the new lists.
  v.state.contradiction_index = v.state.principal_index = v.state.concrete_index = v.state.standard_index = 0;
  // Otherwise WriteDescription would take the left pane's old text for an edit of the new
  // solution.
  v.state.description_touched = 0;
  v.state.contradiction_shown = 0;
  v.state.pane_focus = kFocusPanel;
  return true;
}

void SaveToArchive(Viewer& v) {
  dos::File probe;
  // Without a solution file in the current directory there is nothing to save, and the command
  // ends without a message.
  if (probe.Open(formats::kSolutionFileName, dos::OpenMode::kRead) != dos::kOk) return;
  probe.Close();
  if (!Ask(v, 100, 80, kSaveArchiveQuestion)) return;
  Clear(v, 15, 311, 530, 331, 3);
  LoadFont(v, "cegaga.fon");
  Write(v, 100, 315, 1, "Enter the desired filename: ");
  std::string typed;
  // Esc empties the name, which then stands for "default".
  if (pictoolkit::EditLine(v.kit, typed, "cegaga.fon", 320, 315, kArchiveNameLength, 8, 11, 0,
                           pictoolkit::kAnyEditable) == pc::keys::kScanEsc)
    typed.clear();
  if (!IsArchiveName(typed)) {
    ShowErrorWindow(v, kBadNameMessage);
  } else {
    ShowStatusMessage(v, 200, "Writing current solution on... ", 13);
    ArchiveCommands commands;
    const SaveOutcome saved = SaveArchiveFiles(SolutionsDirectory(v), ArchiveFileName(typed),
                                               [&v] { return Ask(v, 100, 80, kReplaceArchiveQuestion); }, commands);
    // kKept gets no message, since the user has just chosen to keep the old archive.
    if (saved == SaveOutcome::kFailed) ShowErrorWindow(v, kArchiveNotSavedMessage);
  }
  Clear(v, 15, 311, 530, 331, 3);
  pictoolkit::ClearStatusLine(v.kit);
}

bool OpenArchive(Viewer& v, const std::string& name) {
  LoadFont(v, "cegaga.fon");
  ShowStatusMessage(v, 200, "Access to archive:", 1);
  Write(v, 350, 337, 1, name);
  ArchiveCommands commands;
  const bool opened = OpenArchiveFiles(v, SolutionsDirectory(v), name, commands);
  pictoolkit::ClearStatusLine(v.kit);
  if (!opened) ShowErrorWindow(v, kArchiveNotOpenedMessage);
  return opened;
}

void OpenWorkFilesOrArchive(Viewer& v) {
  // Applies to the first look only: a successful OpenArchive sets the mode to YES_CODE, and the
  // loop then opens the files with that.
  v.state.open_mode = kFreshResults;
  while (OpenWorkFiles(v.work, v.state.open_mode) != YES_CODE) {
    ShowViewHeader(v, kSystemMenuView);
    std::string name;
    const int code = RunSystemMenu(v, 100, 90, name);
    pc::keyboard::Flush();
    // An archive opened leaves its work files for the loop's next look.
    if (code == YES_CODE && OpenArchive(v, name)) continue;
    // An archive that failed to open leads straight back to the menu; only leaving the menu
    // without a choice raises the quit question.
    if (code != YES_CODE && AskQuestion(v, kQuitQuestionCode)) ViewerExit(v);
  }
}

}  // namespace viewer
