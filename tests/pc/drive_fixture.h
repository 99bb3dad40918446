// A fresh machine over an empty temporary drive root for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "pc/machine/machine.h"

namespace pc_test {

namespace fs = std::filesystem;

class DriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quartex-drive-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = fs::canonical(pattern);
    RemoveAtExit(root_);
    pc::MachineOptions options;
    options.drive_root = root_.string();
    options.program_folder = std::string(QUARTEX_BUILD_DIR) + "/bin";
    ConfigureMachine(options);
    auto machine = pc::Machine::Create(options);
    ASSERT_TRUE(machine);
    pc::InstallMachine(std::move(machine));
  }
  void TearDown() override {
    pc::InstallMachine(nullptr);
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  virtual void ConfigureMachine(pc::MachineOptions&) {}

  // Host files below the root, written and read as raw bytes.
  void Put(const std::string& relative, const std::string& bytes) {
    const fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  void MakeDir(const std::string& relative) { fs::create_directories(root_ / relative); }
  std::string Get(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& relative) const { return fs::exists(fs::symlink_status(root_ / relative)); }

  fs::path root_;

 private:
  // A death test's child that made its own drive ends without TearDown: the
  // drive goes when it exits. A forked child shares its parent's drive and
  // leaves it to the parent.
  static void RemoveAtExit(const fs::path& root) {
    static std::vector<std::pair<pid_t, fs::path>> roots;
    static const bool registered = [] {
      std::atexit([] {
        std::error_code ec;
        for (const auto& [creator, r] : roots)
          if (creator == getpid()) fs::remove_all(r, ec);
      });
      return true;
    }();
    (void)registered;
    roots.emplace_back(getpid(), root);
  }
};

}  // namespace pc_test
