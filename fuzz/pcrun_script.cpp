// pc-run scripts: every script is taken or refused with "line N: ..." for a
// line the script has, and every command taken stays within its limits.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "pc/video/ega.h"
#include "pc/input/key_table.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text({data, size});
  std::vector<pcrun::Command> commands;
  std::string error;
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (!pcrun::ParseScript(text, commands, error)) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0, "a refusal names its line: " + error);
    const int line = std::atoi(error.c_str() + 5);
    FUZZ_CHECK(line >= 1 && line <= lines, "the line named is one of the script's: " + error);
    return 0;
  }
  for (const auto& c : commands) {
    FUZZ_CHECK(c.line >= 1 && c.line <= lines, "a command knows its line");
    FUZZ_CHECK(c.x >= 0 && c.x < pc::kScreenWidth && c.y >= 0 && c.y < pc::kScreenHeight, "points lie on the screen");
    FUZZ_CHECK(c.button == 0 || c.button == 1, "a button is left or right");
    if (c.op == pcrun::Op::kKey) FUZZ_CHECK(pc::keys::KeyByName(c.text).has_value(), "a key taken has a name");
    if (c.op == pcrun::Op::kShot)
      FUZZ_CHECK(c.text.find('/') == std::string::npos && c.text[0] != '.', "a shot stays in the run's folder");
  }
  // Key names alone, as a script's key line would give them.
  pc::keys::KeyByName(text.substr(0, 64));
  return 0;
}
