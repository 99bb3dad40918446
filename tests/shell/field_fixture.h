// A shell with its handler tables, key bar, an empty task and the field
// table built, and helpers that set the current event.
#pragma once

#include "shell/field_table.h"
#include "shell/shell_frame.h"
#include "shell/task_data.h"
#include "tests/shell/shell_fixture.h"

#include <string>

namespace shell_test {

class FieldTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::InitHandlerTables(*s);
    shell::InitKeyBar(*s);
    shell::ClearTask(*s);
    shell::BuildFieldTable(*s);
    s->tk.delay = [](int) {};
  }
  void SetEvent(std::uint8_t kind, std::uint8_t code, int x = 0, int y = 0) {
    s->tk.events.current = {kind, code, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                            static_cast<std::uint16_t>(kind * 256 + code)};
  }
  void SetKey(std::uint8_t character) { SetEvent(toolkit::kEventCharacter, character); }
  void SetScan(std::uint8_t scan) { SetEvent(toolkit::kEventExtended, scan); }
  void SetPress(int x, int y) { SetEvent(toolkit::kEventMouse, toolkit::kButtonDown | toolkit::kLeftPressed, x, y); }
  // What the event loop does with the current event.
  void Dispatch() {
    if (shell::HandleFunctionKey(*s) || shell::SwitchWindowByEvent(*s)) return;
    s->tk.windows.event_table[toolkit::CurrentWindow(s->tk)]();
  }
  std::string Text(int n) { return shell::FieldText(*s, n); }
  // The text as it stands in the field: blank-padded to the field's length.
  static std::string Padded(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
  }
};

}  // namespace shell_test
