// The opening and closing pictures.
#include <string>

#include "imaging/picture_kit.h"
#include "pc/dos/dos.h"
#include "viewer/config_paths.h"
#include "viewer/library_picture.h"
#include "viewer/transition.h"
#include "viewer/viewer_main.h"

namespace viewer {
namespace {

constexpr std::uint8_t kFindAttributes = 0x37;
constexpr std::string_view kTitleMember = "qtxtitle.ima";

// A picture file of the libraries directory on the hidden page with its
// palette; false when there is none or it cannot be shown.
bool ShowFirstPictureFile(Viewer& v) {
  const std::string mask = BuildConfigPathViewer(v, "IMAGES", "*.pcx", kLibrariesField);
  pc::dos::SearchRec found;
  if (pc::dos::FindFirst(mask, kFindAttributes, found) != pc::dos::kOk) return false;
  const std::string path = std::string(pc::dos::FolderOf(mask)) + found.name;
  imaging::PcxHeader header;
  if (imaging::ReadPcxHeader(path, header) != imaging::kKitOk ||
      imaging::DisplayPcx(v.ega, path, 0, 0, kHiddenPage) != imaging::kKitOk)
    return false;
  imaging::SetPaletteFromHeader(v.ega, header);
  return true;
}

}  // namespace

void RunShowMode(Viewer& v, std::string_view picture) {
  TransitionTarget target{v.ega, v.graph, v.delay};
  const bool closing = picture == kClosingPicture;
  // A kit error ends the sequence where it stands; the show mode always ends quietly.
  const auto step = [&](int result) {
    if (result != imaging::kKitOk) ViewerExit(v);
  };
  if (closing || !ShowFirstPictureFile(v))
    step(ShowLibraryPictureViewer(v, kViewerLibrary, 0, 0, picture, true, kHiddenPage, 0));
  if (closing) {
    v.graph.SetPalette(3, 15);
    step(PlayTransition(target, kFromTheMiddle, 45, 20, 0, 550, 310));
    v.delay(2000);
    step(PlayTransition(target, kToTheMiddle, 45, 20, CLOSE_TO_BLACK, 550, 310));
  } else {
    v.graph.SetPalette(3, 11);
    v.graph.SetPalette(6, 13);
    v.graph.SetPalette(4, 11);
    v.graph.SetPalette(12, 15);
    step(PlayTransition(target, kThreeBandsClosing, 0, 0, 0, 639, 349));
    step(ShowLibraryPictureViewer(v, kViewerLibrary, 0, 0, kTitleMember, false, kHiddenPage, 0));
    step(PlayTransition(target, kColumnsInwards, 55, 50, 0, 535, 134));
    v.delay(1000);
    step(PlayTransition(target, kToTheMiddle, 0, 0, CLOSE_TO_BLACK, 639, 349));
  }
}

}  // namespace viewer
