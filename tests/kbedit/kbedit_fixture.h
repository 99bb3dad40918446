// An editor over a fresh machine and an empty drive: numbered messages
// ("m<n>"), a dictionary of the 36 groups with two entries in each list of
// names, and the window, handler and field tables built as at start.
#pragma once

#include "kbedit/forms.h"
#include "kbedit/function_keys.h"
#include "kbedit/kbedit_state.h"
#include "kbedit/window_table.h"
#include "tests/pc/drive_fixture.h"
#include "tests/pc/screen_probe.h"

#include <memory>
#include <string>

namespace kbedit_test {

inline formats::DictionaryFile SmallDictionary() {
  formats::DictionaryFile d;
  for (std::size_t g = 0; g <= 35; ++g) {
    formats::DictionaryGroup group;
    group.title = "group " + std::to_string(g);
    group.first = static_cast<std::int16_t>(d.entries.size());
    if (formats::IsDirectoryGroup(g)) {
      group.rows = g == 1 ? 15 : g == 17 ? 9 : 5;
    } else {
      group.rows = 2;
      for (int i = 1; i <= 2; ++i) {
        formats::DictionaryEntry e;
        e.code = "C" + std::to_string(g * 10 + i);
        e.name = "name " + std::to_string(g) + "." + std::to_string(i);
        d.entries.push_back(e);
      }
    }
    d.groups.push_back(group);
  }
  return d;
}

class KbEditTest : public pc_test::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    s = std::make_unique<kbedit::KbEdit>(*screen.ega, *screen.graph);
    s->tk.delay = [](int) {};
    for (int n = 0; n <= 121; ++n) s->messages.messages.push_back("m" + std::to_string(n));
    s->messages.messages[91] = "0  Help";
    s->dictionary = SmallDictionary();
    kbedit::InstallWindowHandlers(*s);
    kbedit::BuildListWindowTable(*s);
    kbedit::BuildFormTable(*s);
    kbedit::SetUpKeyButtons(*s);
    kbedit::ClearForms(*s);
    toolkit::ClearWindowStack(s->tk);
  }
  void Key(std::uint8_t kind, std::uint8_t code) {
    s->tk.events.current = {kind, code, 0, 0, static_cast<std::uint16_t>(kind * 256 + code)};
  }
  void Press(int x, int y) {
    s->tk.events.current = {toolkit::kEventMouse, toolkit::kButtonDown | toolkit::kLeftPressed,
                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), toolkit::kStateLeftPress};
  }
  // Pushes w and draws it with its contents.
  void Open(std::uint8_t w) {
    toolkit::PushWindow(s->tk, w);
    toolkit::DrawWindow(s->tk, toolkit::Window(s->tk, w));
    s->tk.windows.draw_table[w]();
  }
  testing_pc::Screen screen;
  std::unique_ptr<kbedit::KbEdit> s;
};

}  // namespace kbedit_test
