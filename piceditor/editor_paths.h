// The editor's paths: a directory of the settings joined to a file name or
// mask, the one way every path of the editor is made.
#pragma once

#include <string>
#include <string_view>

#include "piceditor/editor.h"

namespace piceditor {

// The directory and the name with one "\" between them: none is added
// after a directory that ends in "\" or ":", or to an empty directory.
std::string JoinPath(std::string_view directory, std::string_view name);

// The picture directory (settings offset 100) and the stamp directory
// (offset 200), as typed; one shorter than 2 characters is the current
// directory's PCX or SIMPLERS folder.
std::string PictureDirectory(Editor& e);
std::string StampDirectory(Editor& e);

}  // namespace piceditor
