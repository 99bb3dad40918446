// The solution views' windows on the screen.
#include "viewer/screen_windows.h"

#include <algorithm>
#include <array>

#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/window_buttons.h"
#include "viewer/concept_editor.h"
#include "viewer/descriptions.h"
#include "viewer/normal_run.h"
#include "viewer/show_views.h"
#include "viewer/text_window_viewer.h"

namespace viewer {
namespace {

using pictoolkit::WindowText;

constexpr int kBackgroundColour = 3;
constexpr int kTitleBarColour = 11;
constexpr int kBoxColour = 7;
constexpr int kPictureNameColour = 0;

// The lamp of each `PaneFocus`: where it stands and its steady colour.
struct Lamp {
  int x, y, colour;
};
constexpr std::array<Lamp, 4> kLamps = {{{582, -7, 3}, {7, 21, 11}, {270, 21, 11}, {270, 202, 6}}};
constexpr int kViewerLampCycle[] = {15, 3, 7, 15};

const Lamp& LampOf(const ViewerState& s) {
  return kLamps[static_cast<std::size_t>(std::clamp<int>(s.pane_focus, kFocusPanel, kFocusLower))];
}

// The first `limit` lines of a block (all with -1) as a window's text.
WindowText WindowTextOf(const PaneText& block, int limit = -1) {
  WindowText t;
  const std::size_t n = limit < 0 ? block.lines.size() : std::min(block.lines.size(), static_cast<std::size_t>(limit));
  for (std::size_t i = 0; i < n; ++i) t.lines.emplace_back(block.Line(i));
  return t;
}

void FillBar(Viewer& v, int x1, int y1, int x2, int y2, int colour) {
  v.graph.SetFillStyle(pc::graph::kSolidFill, colour);
  v.graph.Bar(x1, y1, x2, y2);
}

void ShowPane(Viewer& v, const PanePlace& p) {
  if (p.kind == kPicturePaneKind) {
    // The picture pane keeps no text: re-entering it does nothing.
    WindowText none;
    v.pane_states[static_cast<std::size_t>(p.pane)].has_text = 0;
    ShowTextWindowViewer(v, p.x, p.y, p.w, p.h, p.pane, pictoolkit::kPicturePane, pictoolkit::kPreparedText, none);
    return;
  }
  WindowText text = WindowTextOf(v.panes[static_cast<std::size_t>(p.pane)]);
  ShowTextWindowViewer(v, p.x, p.y, p.w, p.h, p.pane, p.kind, pictoolkit::kPreparedText, text);
}

void ReenterPane(Viewer& v, const PanePlace& p) {
  WindowText text;
  if (p.kind != kPicturePaneKind) text = WindowTextOf(v.panes[static_cast<std::size_t>(p.pane)]);
  const int kind = p.kind == kPicturePaneKind ? pictoolkit::kPicturePane : p.kind;
  pictoolkit::ShowTextWindow(v.kit, ViewerTextWindowEdition(v), p.x, p.y, p.w, p.h, p.pane, kind,
                             pictoolkit::kReenterPane, text, PaneKey(v.state));
}

// The concept editor over the rows; the rows come back as edited.
void EditRows(Viewer& v, PaneText& rows, int count) {
  MarkFocusedPane(v);
  if (v.kit.services.clear_status_line) v.kit.services.clear_status_line();
  WindowText text = WindowTextOf(rows, count);
  ShowTextWindowViewer(v, 80, 30, 400, 250, kConceptEditorMessage, pictoolkit::kEditableText,
                       pictoolkit::kTitleButtonWindow, text);
  std::vector<std::string> lines;
  for (std::string line : text.lines) {
    line.resize(kEditorWidth, ' ');
    lines.push_back(std::move(line));
  }
  rows = MakePaneText(lines);
}

void NotAvailable(Viewer& v, const char* what) { ShowNotice(v, {std::string(what) + " is not available."}); }

}  // namespace

std::uint16_t PaneKey(const ViewerState& s) {
  if (s.clicked != 0) return 0;
  return static_cast<std::uint16_t>(s.key_scan << 8 | s.key_character);
}

void MarkFocusedPane(Viewer& v) {
  const Lamp& lamp = LampOf(v.state);
  pictoolkit::DrawActivityLamp(v.kit, lamp.x, lamp.y, lamp.colour);
}

void StepPaneLamp(Viewer& v) {
  const Lamp& lamp = LampOf(v.state);
  pictoolkit::DrawActivityLamp(v.kit, lamp.x, lamp.y, 0, kViewerLampCycle);
}

void ShowNotice(Viewer& v, const std::vector<std::string>& lines) {
  WindowText text;
  text.lines = lines;
  ShowTextWindowViewer(v, 100, 100, 445, 175, 0, pictoolkit::kInformation, pictoolkit::kFullWindow, text);
}

ViewWindows ScreenViewWindows(Viewer& v) {
  ViewWindows w;
  w.box = [&v](int x, int y, int width, int height, const std::string& title, const std::string& subtitle) {
    std::string t = title;
    pictoolkit::DrawWindowBox(v.kit, x, y, width, height, 0, kBoxColour, t, subtitle);
  };
  w.title_bar = [&v](int x, int y, int width, const std::string& title, const std::string& subtitle) {
    std::string t = title;
    pictoolkit::DrawTitleBar(v.kit, x, y, width, 30, 0, kTitleBarColour, t, subtitle);
  };
  w.blank_right_pane = [&v] { FillBar(v, 270, 19, 530, 309, kBackgroundColour); };
  w.show_pane = [&v](const PanePlace& p) { ShowPane(v, p); };
  w.reenter_pane = [&v](const PanePlace& p) { ReenterPane(v, p); };
  w.write_over_picture = [&v](int x, int y, const std::string& name) {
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
  w.clear_work_area = [&v] { FillBar(v, 0, 17, 530, 333, kBackgroundColour); };
  w.quit_question = [&v] { return AskQuestion(v, kQuitQuestionCode); };
  w.information = [&v](int number, int lines) {
    WindowText text = WindowTextOf(v.information, lines);
    ShowTextWindowViewer(v, 90, 20, 450, 220, number, pictoolkit::kInformation, pictoolkit::kFullWindow, text);
  };
  // The System menu, the archives and the printout are not in this program.
  w.system_menu = [&v](std::string&) {
    NotAvailable(v, "The System menu");
    return 0;
  };
  w.open_archive = [](const std::string&) { return false; };
  w.printout = [&v] { NotAvailable(v, "Printing the results"); };
  w.save_to_archive = [&v] { NotAvailable(v, "Saving the results to an archive"); };
  w.concept_editor = [&v] {
    ConceptEditorScreen screen;
    screen.edit_rows = [&v](PaneText& rows, int count) { EditRows(v, rows, count); };
    screen.show_left_pane = [&v](PaneText&) { ShowPane(v, kLeftPanePlace); };
    EditDescription(v, screen);
  };
  w.mark_focused_pane = [&v] { MarkFocusedPane(v); };
  w.help_button_hit = [&v](int x, int y) {
    const int width = x > 530 ? 60 : 260;
    return pictoolkit::HitTitleBarButton(v.kit, v.state.mouse_x, v.state.mouse_y, x, y, width, 0, 0) != 0;
  };
  w.set_background = [&v](int value) { v.graph.SetPalette(kBackgroundColour, value); };
  w.reload_panel_font = [&v] {
    if (v.kit.services.load_font) v.kit.services.load_font(std::string(pictoolkit::kSmallFont));
  };
  w.clear_status_line = [&v] {
    if (v.kit.services.clear_status_line) v.kit.services.clear_status_line();
  };
  return w;
}

}  // namespace viewer
