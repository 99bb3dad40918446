// The command interpreter, given the lines the programs build and users
// type: every line ends, and nothing outside the drive's root is read into
// or written: the scratch folder around the root keeps what it held.
//
// Input: up to eight command lines.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/support/fuzz_support.h"
#include "command/command.h"
#include "pc/dos/dos.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOutsideText = "outside the drive";

std::vector<std::string> ScratchNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fuzz::ScratchFolder())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ClearDrive();
  const fs::path outside = fuzz::ScratchFolder() / "outside.txt";
  static const bool made = [&] {
    std::ofstream(outside, std::ios::binary) << kOutsideText;
    return true;
  }();
  (void)made;
  static const std::vector<std::string> scratch = ScratchNames();
  fuzz::PutFile("SYSTEM/t1.qtx", "archive one");
  fuzz::PutFile("SYSTEM/1.des", "d1\r\n\x1A" "after");
  fuzz::PutFile("SYSTEM/task/a.id", "task a");
  fs::create_directories(fuzz::DriveRoot() / "SYSTEM" / "res");
  pc::dos::ChangeDirectory("C:\\SYSTEM");

  std::istringstream lines(std::string(fuzz::Text({data, size})));
  std::string line;
  for (int n = 0; n < 8 && std::getline(lines, line); ++n) {
    const auto stop = fuzz::UntilStop([&] { pc::command::RunLine(line); });
    FUZZ_CHECK(!stop, "a command line never ends in the runtime's error stop: " + line);
  }
  FUZZ_CHECK(ScratchNames() == scratch, "nothing is made or removed outside the drive's root");
  FUZZ_CHECK(fuzz::ReadHostFile(outside) == kOutsideText, "a file outside the drive's root keeps its bytes");
  return 0;
}
