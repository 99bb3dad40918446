/*
 * Turns a directory field of a settings record into a full path in kit.path_buffer.
 * BuildConfigPath reads the field through ReadConfigField, whose empty result on a failed seek or
 * read takes the same fallback as an unset field.
 */
#include "pictoolkit/config_path.h"

#include <algorithm>
#include <array>

#include "pc/dos/dos.h"

namespace pictoolkit {

std::string ReadConfigField(pc::dos::File& record, int field) {
  std::array<char, kConfigFieldSize> bytes{};
  std::size_t got = 0;
  if (field < 0 || record.Seek(static_cast<std::uint32_t>(field + kConfigFieldSize)) != pc::dos::kOk ||
      record.Read(bytes.data(), bytes.size(), got) != pc::dos::kOk)
    return {};
  const auto end = std::find(bytes.begin(), bytes.begin() + static_cast<long>(got), '\0');
  return std::string(bytes.begin(), end);
}

int BuildConfigPath(ToolkitState& kit, pc::dos::File& record, std::string_view default_folder, std::string_view name,
                    int field) {
  std::string path = ReadConfigField(record, field);
  if (path.size() < 2 && !default_folder.empty()) {
    std::string current = pc::dos::CurrentDirectory().substr(0, kPathBufferSize);
    if (default_folder == "..") {
      // "C:\A\B" becomes "C:\A\"; with no backslash at all npos + 1 is 0 and the path is empty.
      current.resize(current.find_last_of('\\') + 1);  // "C:\" keeps its root
      path = current;
    } else {
      // At the root the current directory already ends in its backslash.
      if (current.empty() || current.back() != '\\') current += '\\';
      path = current + std::string(default_folder) + "\\";
    }
  }
  // A directory from the record is joined as it stands, so it must bring its own closing
  // backslash.
  kit.path_buffer = path + std::string(name);
  return 1;
}

}  // namespace pictoolkit
