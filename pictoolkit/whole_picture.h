// A picture file shown only when it decodes whole, so that a damaged or cut
// file leaves the page as it was instead of a part of a picture.
#pragma once

#include <string_view>

#include "pc/video/ega.h"

namespace pictoolkit {

// The kit's code: 0, -3 for a file that cannot be read, -12 for one that
// is no whole picture.
int DisplayWholePcx(pc::Ega& ega, std::string_view path, int x, int y, int page);

}  // namespace pictoolkit
