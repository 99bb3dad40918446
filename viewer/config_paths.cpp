// Paths from the settings record.
#include "viewer/config_paths.h"

#include <algorithm>
#include <array>

#include "pc/dos/dos.h"

namespace viewer {

std::string BuildConfigPathViewer(ViewerConfig& config, std::string_view default_folder, std::string_view name,
                                  int field) {
  std::array<char, 100> bytes{};
  std::size_t got = 0;
  pc::dos::File& record = config.file();
  std::string path;
  if (record.is_open() && record.Seek(static_cast<std::uint32_t>(field + 100)) == pc::dos::kOk &&
      record.Read(bytes.data(), bytes.size(), got) == pc::dos::kOk)
    path.assign(bytes.begin(), std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got), '\0'));
  if (path.size() < 2 && !default_folder.empty()) {
    std::string current = pc::dos::CurrentDirectory();
    if (default_folder == "..") {
      path = current.substr(0, current.find_last_of('\\') + 1);
    } else {
      if (current.back() != '\\') current += '\\';
      path = current + std::string(default_folder) + "\\";
    }
  }
  return path + std::string(name);
}

}  // namespace viewer
