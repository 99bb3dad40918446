// The viewer's run-time state, shared by its start, its main loop, its
// views and its descriptions.
#pragma once

#include <cstdint>

namespace viewer {

// The picture programs' answer for yes, done or chosen, and their
// mouse-present flag.
inline constexpr int YES_CODE = 777;

// Views, as `CurrentView` holds them and the F10 menu numbers them.
enum View : std::int16_t {
  kNoView = 0,
  kSummaryView = 1,
  kPrincipalView = 2,
  kConcreteView = 3,
  kStandardView = 4,
  kOptimalView = 5,
  kSystemMenuView = 6,
  kPrintoutView = 7,
};

// `PaneFocus`: which part of the screen takes the keyboard.
enum PaneFocus : std::int16_t { kFocusPanel = 0, kFocusLeft = 1, kFocusRight = 2, kFocusLower = 3 };

// `OpenMode` of results from the solver run that queued the viewer.
inline constexpr std::int16_t kFreshResults = 1;

struct ViewerState {
  std::int16_t current_view = kNoView;
  std::int16_t pane_focus = kFocusPanel;
  std::int16_t views_open = 0;
  std::int16_t contradiction_shown = 0;
  std::int16_t second_page = 0;
  std::int16_t description_touched = 0;
  std::int16_t contradiction_index = 0;
  std::int16_t principal_index = 0;
  std::int16_t concrete_index = 0;
  std::int16_t standard_index = 0;
  std::int16_t description_counter = 0;
  std::int16_t open_mode = kFreshResults;  // kFreshResults, or YES_CODE for an archive's results
  std::int16_t background_value = 0;
  std::int16_t pane_width = 253, pane_height = 160;
  std::int16_t mixed_counter = 0;
  std::int16_t mouse_present = 0;
  std::int16_t mouse_x = 0, mouse_y = 0, clicked = 0;
  std::uint8_t key_character = 0, key_scan = 0;
  std::int16_t scroll_lock = 0;
};

}  // namespace viewer
