// The viewer's screen edition.
#include "viewer/screen_viewer.h"

#include <memory>
#include <string_view>

#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/screen_setup.h"
#include "pictoolkit/status_line.h"
#include "pictoolkit/window_buttons.h"
#include "viewer/normal_run.h"
#include "viewer/status_hints.h"
#include "viewer/text_window_viewer.h"

namespace viewer {
namespace {

namespace pt = pictoolkit;

constexpr int kBoxColour = 7;
constexpr int kTitleBarColour = 11;
constexpr int kBoxTextColour = 4;
constexpr int kBoxKind = 0;
constexpr int kPaneBoxWidth = 260;
constexpr int kCornerX = 580;  // the help button at the screen's top right corner

// The `ButtonPanel`: the buttons of the panel's rows and their key names.
constexpr pt::KeyColumn kButtonPanel = {
    "  F1        F2        F3        F4        F6       Tab       PgUp      PgDn      F10       Esc     ",
    {0, 2, 7, 1, 8, 5, 3, 4, 9, 10},
    {20, 51, 82, 113, 144, 175, 206, 237, 268, 303},
    533,
    pt::kWindowFont,
    1,
    2,
};

constexpr std::string_view kSystemTitle = "      \"QUARTEX\" EXPERT SYSTEM       ";
constexpr std::string_view kLoadingLine = " Loading the system from disk on... ";

}  // namespace

pictoolkit::ToolkitEdition ViewerToolkitEdition() {
  // Starts from the toolkit's defaults; a field not set below keeps its default value.
  pt::ToolkitEdition e;
  e.maps_code_22 = false;
  // Style 0 pixel by pixel; 1 the glyph alone; 2 the glyph one pixel to the
  // right under a copy in colour 11 one pixel up.
  e.text_styles = {{{0, {}}, {1, {{{0, 0, -1}}}}, {2, {{{1, 0, -1}, {0, -1, 11}}}}}};
  e.stamp_style = false;
  e.status_colour = 3;
  e.hides_pointer = true;
  e.plain_boxes = true;
  // With the next line, both "--" and an empty subtitle give the title bar its buttons.
  e.buttons_subtitle = "--";
  e.empty_subtitle_shows_buttons = true;
  e.arrows_subtitle = {};
  e.button_box_shorter = 35;
  e.title_buttons_by_type = true;
  e.lamp_cycle = kViewerLampCycle;
  e.lamp_keeps_cursor = false;
  e.icon_frames = {false, 66, 29, 20, 13};
  e.thumb_icon = 26;
  e.list_bar_widths = {120, 190, 190, 190};
  e.line_editor = {" _&!()?", true, true};
  e.position_label_cut = 39;
  e.position_font = pt::kHintFont;
  e.position_style = 2;
  return e;
}

void UseViewerEdition(Viewer& v) {
  // The services below capture `v` by reference while living inside `v.kit`. `v` must therefore
  // stay where it is: a copy or a moved Viewer would carry services that still act on the old one.
  v.kit.edition = ViewerToolkitEdition();
  pt::ProgramServices& s = v.kit.services;
  s.show_wait_hint = [&v] { ShowWaitHintViewer(v); };
  s.show_line_editor_help = [&v](int n) { ShowLineEditorHelp(v, n); };
  s.show_edit_key_hint = [&v] { ShowF1Hint(v); };
  // The error window draws icons itself: a kit error while it is open, or
  // before the icons are made (an error at the start), is not shown in a
  // window of its own, which would fail the same way.
  s.show_kit_error = [&v, open = std::make_shared<bool>(false)](int code) {
    // The Esc icon stands for the whole set: while its buffer is null, the error is dropped
    // without a window.
    if (*open || v.kit.icons.normal[pt::kIconEsc] == imaging::kNullBuffer) return;
    *open = true;
    // A kit error raised while this window is open comes back into this lambda and stops at the
    // test above. The flag is held by a shared pointer because a std::function may be copied, and
    // all copies must see the same flag.
    ShowErrorWindow(v, code);
    *open = false;
  };
}

void SetUpScreenViewer(Viewer& v, int type) {
  switch (type) {
    case kScreenStartGraphics:
    case kScreenEndGraphics:
      // The type goes to the kit unchanged, so the values 0 and 3 of ViewerScreen have to match
      // what the kit takes for start and end.
      pt::SetUpScreen(v.kit, type);
      return;
    case kScreenButtonPanel:
      pt::DrawKeyColumn(v.kit, kButtonPanel);
      return;
    default: {
      // The pairs are a palette colour and its value. Colour 3 takes the background value current
      // at this call; later changes go through SetBackground.
      const pt::TitleScreen frame = {
          {{{3, v.state.background_value}, {6, 15}, {13, 39}}}, 3, 3, 3, kSystemTitle, 180, kLoadingLine, 2};
      pt::DrawTitleScreen(v.kit, frame);
      return;
    }
  }
}

void DrawPaneBox(Viewer& v, int x, int y, int w, int h, const std::string& title, const std::string& subtitle) {
  v.kit.font.text_colour = kBoxTextColour;
  // The kit is given a local copy of the title, so the caller's string stays as it was whatever
  // the kit does with it.
  std::string cut = title;
  pt::DrawWindowBox(v.kit, x, y, w, h, kBoxKind, kBoxColour, cut, subtitle);
}

void DrawTitleBarViewer(Viewer& v, int x, int y, int w, const std::string& title, const std::string& subtitle) {
  v.kit.font.text_colour = kBoxTextColour;
  std::string cut = title;
  pt::DrawTitleBar(v.kit, x, y, w, 0, kBoxKind, kTitleBarColour, cut, subtitle);
}

void DrawFilledBox(Viewer& v, int x, int y, int w, int h, int colour) {
  pc::Graph& g = v.graph;
  // The two limits differ: a width of 12 becomes 20, while a height of 15 becomes 30 and one of 25
  // stays 25.
  w = w < 20 ? 20 : w;
  h = h < 20 ? 30 : h;
  // The outline takes the drawing colour and the inside the fill colour. Both are set to the same
  // one, and with depth 0 the bar is a flat, even box.
  g.SetColour(colour);
  g.SetFillStyle(pc::graph::kSolidFill, colour);
  g.Bar3D(x, y, x + w, y + h, 0, false);
}

// Colour 3 is the palette entry that SetBackground changes, so the blanked pane blends in at any
// background value. Its corner is at 270 + 260 = 530 and 19 + 290 = 309.
void BlankRightPane(Viewer& v) { DrawFilledBox(v, 270, 19, 260, 290, 3); }

namespace {

// The lamp of the focused pane; none for the lower pane outside view 4.
const PaneLamp* FocusedLamp(const ViewerState& s) {
  // A focus outside 0..3 has no lamp; the callers test for null and then draw nothing.
  if (s.pane_focus < 0 || s.pane_focus >= static_cast<int>(kPaneLamps.size())) return nullptr;
  // The lower lamp's place, (270, 202), lies on the left edge of the right pane's full box, so in
  // other views it would be drawn over that pane.
  if (s.pane_focus == kFocusLower && s.current_view != kStandardView) return nullptr;
  return &kPaneLamps[static_cast<std::size_t>(s.pane_focus)];
}

}  // namespace

void MarkFocusedPane(Viewer& v) {
  // Drawn in a fixed colour, this also ends a blink that StepPaneLamp left on some other colour of
  // its cycle.
  if (const PaneLamp* lamp = FocusedLamp(v.state)) pt::DrawActivityLamp(v.kit, lamp->x, lamp->y, lamp->steady_colour);
}

void StepPaneLamp(Viewer& v) {
  // Colour 0 stands for no fixed colour: the kit takes the next fill of the edition's lamp_cycle.
  if (const PaneLamp* lamp = FocusedLamp(v.state)) pt::DrawActivityLamp(v.kit, lamp->x, lamp->y, 0);
}

bool HitPaneHelpButton(Viewer& v, int x, int y) {
  // `x` alone tells the corner from a pane. The corner's bar runs to the last column of the
  // screen: 639 - 580 = 59 on a screen 640 wide.
  const int w = x == kCornerX ? pc::kScreenWidth - 1 - kCornerX : kPaneBoxWidth;
  return pt::HitTitleBarButton(v.kit, v.state.mouse_x, v.state.mouse_y, x, y, w, -1, 0) != 0;
}

void ReloadPanelFont(Viewer& v) { pt::LoadFont(v.kit, pt::kSmallFont); }

void ClearStatusLineViewer(Viewer& v) { pt::ClearStatusLine(v.kit); }

// This changes the palette and not the pixels, so all that is drawn in colour 3 changes at once
// without being redrawn.
void SetBackground(Viewer& v, int value) { v.graph.SetPalette(3, value); }

// The slots refer to `v` and must not be called after it is gone. The slots not set here are
// filled by ScreenViewWindows.
void FillScreenSlots(Viewer& v, ViewWindows& w) {
  w.box = [&v](int x, int y, int bw, int bh, const std::string& title, const std::string& subtitle) {
    DrawPaneBox(v, x, y, bw, bh, title, subtitle);
  };
  w.title_bar = [&v](int x, int y, int bw, const std::string& title, const std::string& subtitle) {
    DrawTitleBarViewer(v, x, y, bw, title, subtitle);
  };
  w.blank_right_pane = [&v] { BlankRightPane(v); };
  w.mark_focused_pane = [&v] { MarkFocusedPane(v); };
  w.help_button_hit = [&v](int x, int y) { return HitPaneHelpButton(v, x, y); };
  w.set_background = [&v](int value) { SetBackground(v, value); };
  w.reload_panel_font = [&v] { ReloadPanelFont(v); };
  w.clear_status_line = [&v] { ClearStatusLineViewer(v); };
}

}  // namespace viewer
