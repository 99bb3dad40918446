// Library pictures.
#include "viewer/library_picture.h"

#include <algorithm>

#include "imaging/picture_library.h"
#include "imaging/virtual_buffer.h"
#include "pictoolkit/fonts.h"

namespace viewer {

int ShowLibraryPictureViewer(Viewer& v, std::string_view library, int x, int y, std::string_view member,
                             bool palette, int page, int clip_height) {
  imaging::LibraryMember found;
  if (const int r = imaging::FindLibraryMember(library, member, found); r != imaging::kKitOk) {
    if (r != imaging::kKitNoMember) return r;
    pictoolkit::ShortBeep();
    return imaging::kKitOk;
  }
  // With a clip height the page argument is ignored: the member is drawn on the hidden page first
  // and only the cut area is copied out.
  const int shown_page = clip_height > 0 ? kHiddenPage : page;
  if (const int r = imaging::DisplayLibraryMember(v.ega, library, member, 0, 0, shown_page); r != imaging::kKitOk)
    return r;
  if (palette) {
    imaging::PcxHeader header;
    if (const int r = imaging::ReadLibraryPcxHeader(library, member, header); r != imaging::kKitOk) return r;
    imaging::SetPaletteFromHeader(v.ega, header);
  }
  if (clip_height <= 0) return imaging::kKitOk;
  int w = 0, h = 0;
  if (const int r = imaging::MeasureLibraryMember(library, member, w, h); r != imaging::kKitOk) return r;
  // A member 40 rows high with a clip height of 28 gives 28 rows; one of 20 rows keeps its 20.
  h = std::min(h, clip_height);
  imaging::KitBuffer buffer = imaging::kNullBuffer;
  int r = imaging::CreateBuffer(w + 30, h + 20, buffer);
  // Each step runs only if the one before succeeded, so r keeps the first failure, and the buffer
  // is given back on either outcome before r is returned.
  if (r == imaging::kKitOk) r = imaging::FillBuffer(v.ega, buffer, kHiddenPage, 0, 0, w, h);
  if (r == imaging::kKitOk) r = imaging::PutBuffer(v.ega, buffer, 0, x, y, imaging::kPutCopy);
  imaging::FreeBuffer(buffer);
  return r;
}

}  // namespace viewer
