// A shell over a fresh machine and an empty drive, with its texts laid out.
#pragma once

#include "shell/message_texts.h"
#include "shell/shell_state.h"
#include "tests/pc/drive_fixture.h"
#include "tests/pc/screen_probe.h"

#include <memory>
#include <string>

namespace shell_test {

class ShellTest : public pc_test::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    s = std::make_unique<shell::Shell>(*screen.ega, *screen.graph);
    std::string lines;
    for (int i = 0; i < 98; ++i) lines += "text " + std::to_string(i + 1) + "\r\n";
    Put("t2.txt", lines);
    shell::LoadMessageTexts(*s);
    toolkit::ClearWindowStack(s->tk);
  }
  testing_pc::Screen screen;
  std::unique_ptr<shell::Shell> s;
};

}  // namespace shell_test
