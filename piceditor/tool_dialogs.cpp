// Status-line inputs of the tools.
#include "piceditor/tool_dialogs.h"

#include "piceditor/screen_furniture.h"
#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/line_editor.h"
#include "pictoolkit/status_line.h"

namespace piceditor {

void ShowStatusLineMessage(Editor& e, int number, int x, int colour) {
  pictoolkit::ClearStatusLine(e.kit);
  ShowStatusMessage(e, number, x, colour);
}

// Both services are optional and skipped when not set. The line is not cleared here, so several
// texts can stand side by side.
void ShowStatusString(Editor& e, const std::string& text, int x, int colour) {
  auto& s = e.kit.services;
  if (s.set_text_colour) s.set_text_colour(colour);
  if (s.draw_text) s.draw_text(x, pictoolkit::kStatusTextRow, text, 0);
}

// Repeats until the value is in range, and the rejected text stays in the editor for correction.
int AskNumber(Editor& e, int prompt, int prompt_x, int x, int y, int cells, int min, int max, int start) {
  std::string text = std::to_string(start);
  for (;;) {
    if (prompt != 0) ShowStatusLineMessage(e, prompt, prompt_x, 4);
    pictoolkit::EditLine(e.kit, text, std::string(pictoolkit::kHintFont), x, y, cells, 8, 4, 13, pictoolkit::kDigitsOnly);
    // At most five characters are converted, so the value cannot exceed 99999 and std::stoi cannot
    // overflow. An empty or longer text counts as -1, which is refused as long as min is 0 or
    // more.
    const int value = text.empty() || text.size() > 5 ? -1 : std::stoi(text);
    if (value >= min && value <= max) return value;
  }
}

std::string AskName(Editor& e, int x, int y, int cells) {
  std::string text;
  pictoolkit::EditLine(e.kit, text, std::string(pictoolkit::kHintFont), x, y, cells, 8, 4, 13, pictoolkit::kAnyEditable);
  return text;
}

// The lamp adds its own offset to these corners: with a grid open the bar starts at (553, 252),
// otherwise at (588, 32).
void ShowLamp(Editor& e, int colour) {
  if (e.state.edit_mode == kModeGridOpen)
    pictoolkit::DrawActivityLamp(e.kit, 545, 240, colour);
  else
    pictoolkit::DrawActivityLamp(e.kit, 580, 20, colour);
}

}  // namespace piceditor
