// `BuildConfigPathViewer`: a file's path in one of the directories of the
// viewer's settings record, or in the default folder below the current
// directory when the field is empty.
#pragma once

#include <string>
#include <string_view>

#include "viewer/viewer.h"

namespace viewer {

// Fields as the path builder numbers them: the directory at offset field + 100.
inline constexpr int kSolutionsField = 0;
inline constexpr int kLibrariesField = 100;

// The toolkit's path builder over the viewer's settings record; the path it built.
std::string BuildConfigPathViewer(Viewer& v, std::string_view default_folder, std::string_view name, int field);

}  // namespace viewer
