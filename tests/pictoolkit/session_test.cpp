// The editor's text window in a program of its own, played by pc-run
// scripts on a headless machine: what the window returns, which texts it
// read on the way, and the screen it leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "formats/message_file.h"
#include "tests/pc/pc_run_session.h"

namespace {

namespace fs = std::filesystem;

// The drive of the run is the fixture's; pc-run makes the machine.
class Session : public pc_test::PcRunSession {
 protected:
  void SetUp() override {
    PcRunSession::SetUp();
    fs::copy_file(fs::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM" / "pic_font.lib", root_ / "pic_font.lib");
    const std::vector<formats::MessageSource> messages = {
        {0, {"Help index"}, {}},
        {12, {"Choose a tool:", "$Pencil$", "$Brush$", "$Fill$"}, {0, 0, 0}},
        {40, {"Keys of the editor", "$F2$ saves, $F3$ loads", "$Esc$ leaves"}, {41, 42, 43}},
        {41, {"F2 saves the picture"}, {}},
        {42, {"F3 loads a picture", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8", "line 9",
              "line 10", "line 11", "line 12"},
         {}},
        {1063, {"Help"}, {}},
        {1064, {"Menu"}, {}},
    };
    std::string error;
    const auto bytes = formats::WriteMessageFile(messages, error);
    ASSERT_TRUE(bytes) << error;
    for (const char* f : {"zelvora.err", "zelvora.hlp"}) Put(f, std::string(bytes->begin(), bytes->end()));
  }
  int Run(const std::string& script, const std::string& args) { return RunProgram("textwin", script, args); }
  std::string Result() { return Get("result.txt"); }
  std::string RunFile(const std::string& name) { return Slurp(run_ / name); }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(Session, AChoiceListByTheKeyboard) {
  ASSERT_EQ(Run("menu.txt", "12 4"), 0) << Slurp(run_.string() + ".stderr");
  EXPECT_EQ(Result(), "3\r\n");
  EXPECT_TRUE(fs::exists(run_ / "open.png"));
  EXPECT_FALSE(Exists("store_1.tmp"));  // deleted at the program's end
}

TEST_F(Session, HelpWithLinksHistoryAndTheScrollBarByMouseAndKeys) {
  ASSERT_EQ(Run("help.txt", "40 1"), 0) << Slurp(run_.string() + ".stderr");
  EXPECT_EQ(Result(), "0\r\n");
  // Three different pages: the one followed by a key, the first one again
  // after Alt-F1, and the one the second click on its link followed.
  const std::string followed = RunFile("followed.png");
  const std::string back = RunFile("back.png");
  const std::string clicked = RunFile("clicked.png");
  ASSERT_FALSE(followed.empty());
  EXPECT_NE(followed, back);
  EXPECT_NE(clicked, back);
  EXPECT_NE(followed, clicked);
  if (std::getenv("QUARTEX_KEEP_SESSION") != nullptr) fs::copy(run_, "/tmp/textwin_session", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace
