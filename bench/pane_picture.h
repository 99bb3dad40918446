// A picture of the picture pane's size whose rows differ from member to
// member, and the library of 100 of them that the illustration benchmarks
// read, on a machine of their own over a passing folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/pcx.h"
#include "imaging/picture_kit.h"
#include "imaging/picture_library.h"
#include "pc/dos/dos.h"
#include "pc/machine/machine.h"

namespace bench {

inline std::vector<std::uint8_t> PanePicture(int n) {
  imaging::PcxPixels p;
  p.width = 253;
  p.height = 160;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.colours.push_back(static_cast<std::uint8_t>(((x / (3 + n % 5)) ^ (y / 4 + n)) % 16));
  return imaging::EncodePcx(p, imaging::DefaultScreenColours());
}

// A machine over a new folder, removed when the benchmark ends; the
// folder's host path.
inline std::filesystem::path InstallBenchMachine(const std::string& name) {
  std::string pattern = "/tmp/quartex-bench-" + name + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  static std::filesystem::path root;
  root = pattern;
  std::atexit([] { std::filesystem::remove_all(root); });
  pc::MachineOptions o;
  o.drive_root = root.string();
  o.program_folder = QUARTEX_PROGRAM_DIR;
  pc::InstallMachine(pc::Machine::Create(o));
  return root;
}

// The library of pictures p_300 .. p_399, written to a DOS path.
inline void WritePaneLibrary(const std::string& dos_path) {
  std::vector<imaging::NamedBytes> members;
  for (int n = 300; n < 400; ++n) members.push_back({"P_" + std::to_string(n) + ".PCC", PanePicture(n)});
  std::vector<std::uint8_t> library;
  if (!imaging::EncodeLibrary(members, library) || pc::dos::WriteFileReplacing(dos_path, library) != pc::dos::kOk)
    std::abort();
}

}  // namespace bench
