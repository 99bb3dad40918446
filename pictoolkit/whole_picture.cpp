/*
 * Reads the file into memory, decodes it against the adapter's present colours and then copies it
 * to the page row by row. Both error returns come before the first row is drawn.
 */
#include "pictoolkit/whole_picture.h"

#include <optional>
#include <vector>

#include "imaging/page_pixels.h"
#include "imaging/pcx.h"
#include "imaging/picture_kit.h"
#include "pc/dos/dos_file.h"

namespace pictoolkit {

int DisplayWholePcx(pc::Ega& ega, std::string_view path, int x, int y, int page) {
  std::vector<std::uint8_t> file;
  if (pc::dos::ReadWholeFile(path, file) != pc::dos::kOk) return imaging::kKitFileError;
  const std::optional<imaging::PcxPixels> picture = imaging::DecodePcx(file, imaging::AdapterColours(ega));
  if (!picture) return imaging::kKitBadPicture;
  const auto width = static_cast<std::size_t>(picture->width);
  // Rows below the page are dropped: with 350 page rows and y = 300, only r = 0 to 49 are drawn.
  for (int r = 0; r < picture->height && y + r < imaging::PageRows(page); ++r)
    imaging::DrawPageRow(ega, page, x, y + r,
                         std::span(picture->colours).subspan(static_cast<std::size_t>(r) * width, width));
  return imaging::kKitOk;
}

}  // namespace pictoolkit
