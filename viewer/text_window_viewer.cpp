// The viewer's edition of the text window.
#include "viewer/text_window_viewer.h"

#include <array>
#include <string>

#include "cp866/cp866.h"
#include "pc/dos/console.h"
#include "pc/input/key_table.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/message_line.h"
#include "pictoolkit/status_line.h"
#include "pictoolkit/line_editor.h"
#include "viewer/concept_editor.h"
#include "viewer/hyper_line.h"
#include "viewer/navigation.h"
#include "viewer/view_modes.h"
#include "viewer/status_hints.h"
#include "viewer/view_windows.h"

namespace viewer {
namespace {

using pc::literals::operator""_cp866;

struct ViewerKind {
  const char* title;
  const char* source;  // nullptr: the caller's text
};

// Kinds 0 to 9; any other kind is shown as an error message (kind 2).
constexpr std::array<ViewerKind, 10> kViewerKinds = {{
    {"Information window ", nullptr},
    {"Context help      ", kViewerHelpFile},
    {" Message on error  ", kViewerErrorFile},
    {"System's message ", kViewerErrorFile},
    {"   Menu     ", kViewerErrorFile},
    {"Reading the descr.   ", kViewerHelpFile},
    {"Writing the descr.   ", kViewerHelpFile},
    {"  Concept editor  ", nullptr},
    {" Message on error  ", nullptr},
    {"Information window ", kViewerHelpFile},
}};

const ViewerKind& KindRow(int kind) {
  return kind >= 0 && kind < static_cast<int>(kViewerKinds.size()) ? kViewerKinds[static_cast<std::size_t>(kind)]
                                                                   : kViewerKinds[pictoolkit::kErrorMessage];
}

constexpr std::uint8_t kScanAltF5 = 0x6C, kScanAltF6 = 0x6D;
// Used both for the editor's text cells and for its cursor, which would drift away from the
// characters if the two differed.
constexpr int kEditorCell = 9;
constexpr int kEditorCursorColour = 9;

}  // namespace

// Fills in the settings and hooks by which the toolkit's window becomes the viewer's. The hooks
// hold `v` by reference and `panes` points into it, so the edition must not outlive the viewer.
pictoolkit::TextWindowEdition ViewerTextWindowEdition(Viewer& v) {
  using namespace pictoolkit;
  TextWindowEdition e;
  // The status line is not put back after a window, so a caller that had a hint there draws it
  // again, as the System menu does after its help.
  e.save_status_line = false;
  e.box_height_less = 10;
  e.subtitle = [](int mode) { return std::string(mode == kTitleButtonWindow ? "--" : ""); };
  e.title = [](int kind) { return std::string(KindRow(kind).title); };
  e.read_text = [&v](int kind, int number, WindowText& text) {
    const char* file = KindRow(kind).source;
    // A kind without a file keeps the text the caller put into the block and counts as read.
    return file == nullptr || ReadWindowText(v.kit, file, number, text);
  };
  e.footer_rise = 22;
  e.footer_only_in_full_window = true;
  e.show_open_hint = [&v](int kind) { ShowQuestionHint(v, kind); };
  e.show_help_closed_hint = [&v] { ClearStatusLine(v.kit); };
  e.f1_allowed = [](int kind, int mode) {
    // Refusing F1 in help, error and question windows keeps a help window from opening on top of
    // them.
    return kind != kContextHelp && kind != kErrorMessage && kind != kQuestion && mode != kPreparedText &&
           mode != kReenterPane;
  };
  e.help_place = [&v](const TextWindowContext& w) {
    // The page and the place are chosen separately. An editor window in the printout view gets
    // page 6, as the window's kind is tested first, but at the printout's place, (x - 100, y -
    // 30).
    const int view = v.state.current_view;
    int number = 210;
    if (w.kind == kEditableText) number = 6;
    else if (view == kPrintoutView) number = 39;
    else if (w.kind == kChoiceList) number = 211;
    else if (view == kSummaryView || view == kOptimalView) number = 303;
    if (view == kPrintoutView) return HelpPlace{number, w.x - 100, w.y - 30, 460, 185};
    return HelpPlace{number, w.x - 30, w.y + 10, 460, 185};
  };
  e.title_enter_always_f1 = true;
  e.history_button_is_esc = true;
  e.track_click_sets_clicked_line = true;
  e.current_line_mark = [](int kind) { return kind != kChoiceList && kind != kEditableText; };
  e.link_bar = [](int kind) { return kind != kInformation && kind != kEditableText; };
  e.info_labels = [] {
    return std::array<std::string, 2>{"Ссылка"_cp866.str(), "Т.Кадр"_cp866.str()};
  };
  e.editable_font = "cegag.fon";
  e.editable_cell = kEditorCell;
  e.field_background = 7;
  e.draw_line = [&v](ToolkitState&, int x, int y, int visible, int cell, std::string_view text, bool draw,
                     std::array<MarkedSpan, kMaxLineSpans>& spans) {
    return DrawHyperLine(v, x, y, visible, cell, text, draw, spans);
  };
  e.show_link_position = [&v](int current, int first, int last) { ShowLinkPosition(v.kit, current, first, last); };
  e.edit_line = [&v](ToolkitState&, std::string& line, const std::string& font, int x, int y, int n, int cell,
                     int colour, int background) {
    // True only when Enter ended the edit; any other ending key gives false.
    return EditLineViewer(v, line, font, x, y, n, cell, colour, background, kAnyEditable) == pc::keys::kScanEnter;
  };
  e.hide_pointer = true;
  // A re-entered pane answers the click of the main loop's event.
  e.pane_mouse = [&v] {
    // The click is taken from the state and not polled, since the button may be up again by the
    // time the pane is entered.
    const ViewerState& s = v.state;
    return pc::mouse::Status{static_cast<std::uint16_t>(s.clicked), s.mouse_x, s.mouse_y};
  };
  // Alt-F5 and Alt-F6 step the background colour in every window, as in
  // the main loop; the concept editor takes its own keys.
  e.own_key = [&v](TextWindowContext& w, std::uint16_t key, WindowText& text) {
    const auto scan = static_cast<std::uint8_t>(key >> 8);
    // Tested before the editor's keys, so these two work in the concept editor as well and never
    // reach `ConceptEditorKey`.
    if (scan == kScanAltF5 || scan == kScanAltF6) {
      // A reference into the viewer's state, so the step is kept after the window closes and the
      // next one starts from it.
      std::int16_t& value = v.state.background_value;
      value = StepBackground(value, scan == kScanAltF5 ? -1 : 1);
      v.graph.SetPalette(3, value);
      return true;
    }
    // False leaves the key to the toolkit. Other kinds of window and a re-entered pane stop here,
    // before the editor can change the text.
    if (w.kind != kEditableText || w.mode == kReenterPane) return false;
    // In this kind of window `current_link` is the cursor's column and not a link, which is also
    // how `toggle_cursor` reads it.
    if (!ConceptEditorKey(text.lines, w.current_line, w.current_link, key)) return false;
    w.redraw = true;
    return true;
  };
  // The concept editor's cursor: a bar of one cell on the current line at
  // the column that the current link holds.
  e.toggle_cursor = [&v](const TextWindowContext& w) {
    if (w.kind != kEditableText) return;
    // Column 0 gives x + 6 and column 4 gives x + 42; the first line in view gives y + 48 and the
    // third y + 72.
    const int x = w.x + kEditorCell * (w.current_link + 1) - 3, y = w.y + 12 * (w.current_line - w.first) + 48;
    v.graph.SetColour(kEditorCursorColour);
    // An XOR bar: the second call takes the cursor away, provided that line, column and first row
    // are the same as in the first.
    XorBar(v.kit, x, y, kEditorCell - 1, 11);
  };
  e.bell = [] { pc::ConsoleWrite("\a"); };
  e.panes = &v.pane_states;
  // The picture pane stops at the boxes' edge, left of the key column's
  // labels, and reveals the picture of the hidden page by the view mode.
  e.picture_pane_right = kRightBoxEdge;
  // Called by the toolkit with the pane's place; the picture itself comes from the hidden page.
  e.draw_picture_pane = [&v](const TextWindowContext& w) { RevealPanePicture(v, w.x, w.y); };
  return e;
}

int ShowTextWindowViewer(Viewer& v, int x, int y, int w, int h, int number, int kind, int mode,
                         pictoolkit::WindowText& block) {
  // Built anew for each window and kept in a local, so its hooks are there until the window
  // returns.
  const pictoolkit::TextWindowEdition edition = ViewerTextWindowEdition(v);
  return pictoolkit::ShowTextWindow(v.kit, edition, x, y, w, h, number, kind, mode, block);
}

int EditLineViewer(Viewer& v, std::string& text, const std::string& font, int x, int y, int n, int c, int text_colour,
                   int background, int edit_class) {
  return pictoolkit::EditLine(v.kit, text, font, x, y, n, c, text_colour, background, edit_class);
}

void ShowLineEditorHelp(Viewer& v, int visible_length) {
  pictoolkit::WindowText help;
  // 49 is the length of the System menu's directory field, `kMaxDirectoryLength`; if that changes,
  // this test has to follow, or the field gets the general page 302.
  ShowTextWindowViewer(v, 100, 108, 445, 175, visible_length == 49 ? 304 : 302, pictoolkit::kContextHelp,
                       pictoolkit::kFullWindow, help);
}

bool AskQuestion(Viewer& v, int code) {
  pictoolkit::WindowText text;
  // Only YES_CODE counts as a yes; every other result is taken as a no.
  return ShowTextWindowViewer(v, 80, 80, 450, 165, code, pictoolkit::kQuestion, pictoolkit::kFullWindow, text) ==
         YES_CODE;
}

}  // namespace viewer
