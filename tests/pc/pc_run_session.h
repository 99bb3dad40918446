// A program of the suite played by a pc-run script on a headless machine over
// the fixture's drive: the run folder beside the drive, the run's exit code
// and what pc-run said. Tests define PC_RUN, QUARTEX_PROGRAMS and
// QUARTEX_TEST_SOURCE_DIR (their scripts lie in its sessions/ folder).
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/pc/drive_fixture.h"

namespace pc_test {

class PcRunSession : public DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    run_ = root_.parent_path() / (root_.filename().string() + "-run");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(run_, ec);
    fs::remove(run_.string() + ".stderr", ec);
    DriveTest::TearDown();
  }
  // Runs program with its arguments under the script; pc-run's options come first.
  int RunProgram(const std::string& program, const std::string& script, const std::string& args,
                 const std::string& options = "") {
    const std::string command = std::string(PC_RUN) + " " + options + " --run " + run_.string() + " --drive " +
                                root_.string() + " --programs " + QUARTEX_PROGRAMS + " --script " +
                                (fs::path(QUARTEX_TEST_SOURCE_DIR) / "sessions" / script).string() + " " + program +
                                " " + args + " 2>" + run_.string() + ".stderr";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // What pc-run wrote on its error output.
  std::string Log() const {
    std::ifstream in(run_.string() + ".stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path run_;
};

}  // namespace pc_test
