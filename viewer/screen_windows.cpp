// The solution views' windows on the screen.
#include "viewer/screen_windows.h"

#include <algorithm>

#include "pictoolkit/fonts.h"
#include "viewer/archives.h"
#include "viewer/concept_editor.h"
#include "viewer/descriptions.h"
#include "viewer/normal_run.h"
#include "viewer/printout.h"
#include "viewer/screen_viewer.h"
#include "viewer/show_views.h"
#include "viewer/system_menu.h"
#include "viewer/text_window_viewer.h"

namespace viewer {
namespace {

using pictoolkit::WindowText;

// The palette entry that SetBackground changes, so a cleared work area matches the current
// background.
constexpr int kBackgroundColour = 3;
constexpr int kPictureNameColour = 0;

// The first `limit` lines of a block (all with -1) as a window's text.
WindowText WindowTextOf(const PaneText& block, int limit = -1) {
  WindowText t;
  // A limit past the end is cut to the lines there are: 10 of a 3-line block gives 3, and 0 gives
  // none.
  const std::size_t n = limit < 0 ? block.lines.size() : std::min(block.lines.size(), static_cast<std::size_t>(limit));
  for (std::size_t i = 0; i < n; ++i) t.lines.emplace_back(block.Line(i));
  return t;
}

// A pane's text as its rows: every line wrapped to the pane's width, so
// that a line longer than the pane loses nothing.
WindowText PaneRows(Viewer& v, const PanePlace& p) {
  const int columns = pictoolkit::TextWindowColumns(p.w, ViewerTextWindowEdition(v).pane_cell);
  // At least one column is needed: WrapLine does not break lines at width 0, and a negative count
  // would turn into a huge one in the cast.
  return PaneWindowText(v.panes[static_cast<std::size_t>(p.pane)], static_cast<std::size_t>(std::max(columns, 1)));
}

void ShowPane(Viewer& v, const PanePlace& p) {
  if (p.kind == kPicturePaneKind) {
    // The picture pane keeps no text: re-entering it does nothing.
    WindowText none;
    v.pane_states[static_cast<std::size_t>(p.pane)].has_text = 0;
    ShowTextWindowViewer(v, p.x, p.y, p.w, p.h, p.pane, pictoolkit::kPicturePane, pictoolkit::kPreparedText, none);
    return;
  }
  WindowText text = PaneRows(v, p);
  ShowTextWindowViewer(v, p.x, p.y, p.w, p.h, p.pane, p.kind, pictoolkit::kPreparedText, text);
}

void ReenterPane(Viewer& v, const PanePlace& p) {
  WindowText text;
  // The rows are wrapped just as in ShowPane, so a row position kept from the first showing still
  // means the same row. The picture pane gets an empty text.
  if (p.kind != kPicturePaneKind) text = PaneRows(v, p);
  const int kind = p.kind == kPicturePaneKind ? pictoolkit::kPicturePane : p.kind;
  // The kit's window is called directly here, because re-entering has to hand over the key that
  // was just pressed.
  pictoolkit::ShowTextWindow(v.kit, ViewerTextWindowEdition(v), p.x, p.y, p.w, p.h, p.pane, kind,
                             pictoolkit::kReenterPane, text, PaneKey(v.state));
}

// The concept editor over the rows; the rows come back as edited.
void EditRows(Viewer& v, PaneText& rows, int count) {
  // The lamp may have stopped anywhere in its blink; it is drawn steady for as long as the editor
  // is open.
  MarkFocusedPane(v);
  ClearStatusLineViewer(v);
  // The lines are copied into the window's text, so `rows` can be replaced below without harm.
  // Lines past `count` are not taken along and are gone afterwards.
  WindowText text = WindowTextOf(rows, count);
  ShowTextWindowViewer(v, 80, 30, 400, 250, kConceptEditorMessage, pictoolkit::kEditableText,
                       pictoolkit::kTitleButtonWindow, text);
  std::vector<std::string> lines;
  for (std::string line : text.lines) {
    // Each row gets exactly kEditorWidth characters: a shorter one is padded with blanks, a longer
    // one cut.
    line.resize(kEditorWidth, ' ');
    lines.push_back(std::move(line));
  }
  // Each row takes kEditorWidth + 1 bytes of the 4096, and one byte is kept for the end mark; rows
  // that no longer fit are left out.
  rows = MakePaneText(lines);
}

}  // namespace

WindowText PaneWindowText(const PaneText& block, std::size_t columns) {
  WindowText t;
  // With 10 columns "alpha beta gamma" gives "alpha beta" and "gamma". WrapLine returns at least
  // one row, so empty lines keep their place.
  for (std::size_t i = 0; i < block.lines.size(); ++i)
    for (std::string& row : WrapLine(block.Line(i), columns)) t.lines.push_back(std::move(row));
  return t;
}

std::uint16_t PaneKey(const ViewerState& s) {
  // The click is tested first because a click on the panel fills in the key as well; a pane must
  // not take that key as typed.
  if (s.clicked != 0) return 0;
  // Puts together what WaitForCommand took apart: scan 3Bh and character 0 give 3B00h.
  return static_cast<std::uint16_t>(s.key_scan << 8 | s.key_character);
}

void ShowNotice(Viewer& v, const std::vector<std::string>& lines) {
  WindowText text;
  text.lines = lines;
  ShowTextWindowViewer(v, 100, 100, 445, 175, 0, pictoolkit::kInformation, pictoolkit::kFullWindow, text);
}

// The slots capture `v` and nothing local to this function, so the returned object may be used for
// as long as `v` lives.
ViewWindows ScreenViewWindows(Viewer& v) {
  ViewWindows w;
  FillScreenSlots(v, w);
  w.show_pane = [&v](const PanePlace& p) { ShowPane(v, p); };
  w.reenter_pane = [&v](const PanePlace& p) { ReenterPane(v, p); };
  w.write_over_picture = [&v](int x, int y, const std::string& name) {
    // A service that is not set is skipped. The font and colour come before the text because
    // drawing uses those current at the time.
    const pictoolkit::ProgramServices& s = v.kit.services;
    if (s.load_font) s.load_font(std::string(pictoolkit::kNormalFont));
    if (s.set_text_colour) s.set_text_colour(kPictureNameColour);
    if (s.draw_text) s.draw_text(x, y, name, 1);
  };
  w.help = [&v](int x, int y, int width, int height, int message) {
    WindowText text;
    ShowTextWindowViewer(v, x, y, width, height, message, pictoolkit::kContextHelp, pictoolkit::kFullWindow, text);
  };
  w.menu = [&v] {
    WindowText text;
    return ShowTextWindowViewer(v, 70, 50, 470, 200, kViewMenuMessage, pictoolkit::kChoiceList,
                                pictoolkit::kFullWindow, text);
  };
  w.nothing_to_show = [&v](int view) {
    switch (view) {
      case kPrincipalView:
      case kConcreteView: ShowNotice(v, {"The results hold no contradiction:", "there are no solutions to show."}); break;
      case kStandardView: ShowNotice(v, {"The results hold no standard solution."}); break;
      case kOptimalView: ShowNotice(v, {"The solver set no optimal parameter value", "for this task."}); break;
      default: break;
    }
  };
  w.clear_work_area = [&v] {
    v.graph.SetFillStyle(pc::graph::kSolidFill, kBackgroundColour);
    // Reaches x = 530, the right edge of the right pane's box, so the button panel beyond it is
    // not wiped.
    v.graph.Bar(0, 17, 530, 333);
  };
  w.quit_question = [&v] { return AskQuestion(v, kQuitQuestionCode); };
  w.information = [&v](int number, int lines) {
    WindowText text = WindowTextOf(v.information, lines);
    ShowTextWindowViewer(v, 90, 20, 450, 220, number, pictoolkit::kInformation, pictoolkit::kFullWindow, text);
  };
  w.system_menu = [&v](std::string& archive) { return RunSystemMenu(v, 100, 90, archive); };
  w.open_archive = [&v](const std::string& archive) { return OpenArchive(v, archive); };
  w.printout = [&v](int view) { RunPrintout(v, view); };
  w.save_to_archive = [&v] { SaveToArchive(v); };
  w.concept_editor = [&v] {
    ConceptEditorScreen screen;
    screen.edit_rows = [&v](PaneText& rows, int count) { EditRows(v, rows, count); };
    // The text passed in is not used: ShowPane reads the left pane from `v.panes`, so an edit has
    // to be stored there before this is called.
    screen.show_left_pane = [&v](PaneText&) { ShowPane(v, kLeftPanePlace); };
    EditDescription(v, screen);
  };
  return w;
}

}  // namespace viewer
