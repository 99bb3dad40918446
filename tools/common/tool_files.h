// Host files of the build-time tools: reading a source whole and writing an
// output through a temporary beside it, so that a failed run leaves the old
// output in place.
#pragma once

#include <string>
#include <string_view>

namespace tools {

bool ReadSourceFile(const std::string& path, std::string& text);
bool WriteOutputFile(const std::string& path, std::string_view bytes);

}  // namespace tools
