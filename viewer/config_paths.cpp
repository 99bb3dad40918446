// Paths from the settings record.
#include "viewer/config_paths.h"

#include "pictoolkit/config_path.h"

namespace viewer {

std::string BuildConfigPathViewer(Viewer& v, std::string_view default_folder, std::string_view name, int field) {
  pictoolkit::BuildConfigPath(v.kit, v.config.file(), default_folder, name, field);
  return v.kit.path_buffer;
}

}  // namespace viewer
