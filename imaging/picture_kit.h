// The picture kit: PCX pictures shown on and saved from the screen of the
// running program, and the kit's own graphics mode. Pictures are read and
// written through the DOS files of the machine; they go to page 0, the page
// the user sees, whatever page the graphics library has made active.
#pragma once

#include <optional>
#include <string_view>

#include "imaging/pcx.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"

namespace imaging {

enum KitResult : int {
  kKitOk = 0,
  kKitNoDisplay = -1,   // no adapter the kit can drive
  kKitFileError = -2,   // the file cannot be found or read
  kKitBadPicture = -3,  // not a picture the kit can show
  kKitWriteError = -4,  // the file cannot be written whole
};

// The display types the kit drives; the machine has an EGA.
inline constexpr int kDisplayEga = 4;

// The display type the kit is to drive.
KitResult SelectDisplay(const pc::Ega& ega, int type);
// The kit's graphics mode: the 640x350 16-colour mode with its default
// palette, both pages clear; leaving it returns to the text screen.
KitResult EnterGraphicsMode(pc::Graph& graph);
void LeaveGraphicsMode(pc::Graph& graph);

// The header of a picture file.
KitResult ReadPcxHeader(std::string_view path, PcxHeader& header);
// Sets the adapter's 16 palette registers to the nearest EGA colours of the
// header's palette, or to the default colours when it holds none.
void SetPaletteFromHeader(pc::Ega& ega, const PcxHeader& header);

struct PictureWindow {
  int left = 0, top = 0, right = 0, bottom = 0;
};
PictureWindow WindowOf(const PcxHeader& header);

// Draws the picture with its top-left pixel at (x, y) of page 0; what falls
// off the screen is not drawn.
KitResult DisplayPcx(pc::Ega& ega, std::string_view path, int x, int y);

// Saves the area (x1, y1)-(x2, y2) of page 0, bounds included and cut to the
// screen, as a picture with the adapter's palette. The file is written
// under a temporary name and takes the place of an old one only when whole.
KitResult SavePcxArea(const pc::Ega& ega, std::string_view path, int x1, int y1, int x2, int y2);

}  // namespace imaging
