// Host files of the build-time tools.
#include "tools/common/tool_files.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tools {

// Reads a file whole, in binary so that line ends stay as stored, and writes one by renaming a
// temporary.
bool ReadSourceFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

bool WriteOutputFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  {
    // The inner block closes the stream, writing out its buffer, before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace tools
