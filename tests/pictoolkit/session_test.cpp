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
#include <unistd.h>

#include "formats/message_file.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quartex-textwin-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base_ = pattern;
    fs::create_directories(base_ / "drive");
    fs::copy_file(fs::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM" / "pic_font.lib", base_ / "drive" / "pic_font.lib");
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
    for (const char* f : {"zelvora.err", "zelvora.hlp"})
      std::ofstream(base_ / "drive" / f, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                                 static_cast<std::streamsize>(bytes->size()));
  }
  void TearDown() override { fs::remove_all(base_); }
  int Run(const std::string& script, const std::string& args) {
    const std::string command = std::string(PC_RUN) + " --run " + (base_ / "run").string() + " --drive " +
                                (base_ / "drive").string() + " --programs " + QUARTEX_PROGRAMS + " --script " +
                                (fs::path(QUARTEX_TEST_SOURCE_DIR) / "sessions" / script).string() + " textwin " +
                                args + " 2>" + (base_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Result() { return Read(base_ / "drive" / "result.txt"); }
  fs::path base_;
};

TEST_F(Session, AChoiceListByTheKeyboard) {
  ASSERT_EQ(Run("menu.txt", "12 4"), 0) << Read(base_ / "stderr.txt");
  EXPECT_EQ(Result(), "3\r\n");
  EXPECT_TRUE(fs::exists(base_ / "run" / "open.png"));
  EXPECT_FALSE(fs::exists(base_ / "drive" / "store_1.tmp"));  // deleted at the program's end
}

TEST_F(Session, HelpWithLinksHistoryAndTheScrollBarByMouseAndKeys) {
  ASSERT_EQ(Run("help.txt", "40 1"), 0) << Read(base_ / "stderr.txt");
  EXPECT_EQ(Result(), "0\r\n");
  // Three different pages: the one followed by a key, the first one again
  // after Alt-F1, and the one the second click on its link followed.
  const std::string followed = Read(base_ / "run" / "followed.png");
  const std::string back = Read(base_ / "run" / "back.png");
  const std::string clicked = Read(base_ / "run" / "clicked.png");
  ASSERT_FALSE(followed.empty());
  EXPECT_NE(followed, back);
  EXPECT_NE(clicked, back);
  EXPECT_NE(followed, clicked);
  if (std::getenv("QUARTEX_KEEP_SESSION") != nullptr) fs::copy(base_ / "run", "/tmp/textwin_session", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace
