// The viewer on a headless machine in SYSTEM with its shipped message
// files and fonts, and a user: each time the viewer waits with nothing to
// do, the next scripted key or click comes; past the last one, Esc.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/input/poll.h"
#include "tests/imaging/kit_fixture.h"
#include "viewer/viewer.h"
#include "viewer/work_files.h"

namespace viewer_test {

class ViewerScreenTest : public kit_test::KitTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override {
    o.command_log = (root_ / "command.log").string();
    if (with_printer_) o.printer_file = (root_ / "printer.out").string();
  }
  void SetUp() override {
    KitTest::SetUp();
    for (const char* file : {"taverlin.err", "taverlin.hlp", "pic_font.lib"})
      Put(std::string("SYSTEM/") + file, ReadHost(std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM/" + file));
    MakeDir("SYSTEM/RES");
    ASSERT_EQ(pc::dos::ChangeDirectory("\\SYSTEM"), pc::dos::kOk);
    current_ = this;
    pc::SetIdleAnswer(&ViewerScreenTest::Answer);
    OpenViewer(std::string(1000, '\0'));
  }
  void TearDown() override {
    pc::SetIdleAnswer(nullptr);
    current_ = nullptr;
    if (v_) {
      viewer::CloseWorkFiles(v_->work);
      v_->config.Close();
    }
    KitTest::TearDown();
  }
  void OpenViewer(const std::string& record) {
    if (v_) v_->config.Close();
    Put("SYSTEM/taverlin.cfg", record);
    v_ = std::make_unique<viewer::Viewer>(ega(), pc::ThisGraph());
    ASSERT_EQ(v_->config.Open(), pc::dos::kOk);
  }
  static std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Keys(std::initializer_list<const char*> names) {
    for (const char* n : names) keys_.emplace_back(n);
  }
  // A click: the press, and the release at the next wait.
  void Click(int x, int y) {
    keys_.push_back("press " + std::to_string(x) + " " + std::to_string(y));
    keys_.push_back("release");
  }
  void Type(const std::string& text) {
    for (const char c : text) keys_.push_back(c == ' ' ? "Space" : std::string(1, c));  // letters come lower case
  }
  // Keys pressed so far, and keys pressed past the script (each an Esc).
  std::size_t pressed() const { return next_; }
  int overruns() const { return overruns_; }

  bool with_printer_ = true;
  std::unique_ptr<viewer::Viewer> v_;

 private:
  static void Answer() {
    ViewerScreenTest* t = current_;
    if (t->next_ < t->keys_.size()) {
      const std::string& step = t->keys_[t->next_++];
      int x = 0, y = 0;
      if (std::sscanf(step.c_str(), "press %d %d", &x, &y) == 2) {
        t->Move(x, y);
        t->Button(0, true);
      } else if (step == "release") {
        t->Button(0, false);
      } else {
        t->Tap(step.c_str());
      }
    } else {
      ++t->overruns_;
      t->Tap("Esc");
    }
  }
  static inline ViewerScreenTest* current_ = nullptr;
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  int overruns_ = 0;
};

}  // namespace viewer_test
