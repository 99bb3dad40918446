// The picture kit: PCX pictures shown on and saved from the two graphics
// pages of the running program, the kit's graphics mode, its virtual screen
// buffers (virtual_buffer.h) and its picture libraries (picture_library.h).
// Pictures are read and written through the DOS files of the machine.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "imaging/pcx.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"

namespace imaging {

// Every kit operation gives 0 or one of these codes. The picture programs
// show a code by its message in their .err file, through their fixed table
// of codes and messages; the codes are chosen from that table, clear of the
// codes the programs use themselves (-300 and the -2000s):
//
//   code  message  meaning
//     -1     1     no display the kit can drive, or its mode cannot be set
//     -3     2     the file is missing or cannot be read
//    -12     3     not a picture the kit can show
//    -14     4     the file cannot be written whole
//    -16    21     the rectangle lies wholly off the page
//    -17    22     not enough memory for a buffer
//    -18    23     no such buffer (the null handle, or one already freed)
//    -19    24     no such put operation
//   -199     6     the member is not in the library
//   -200     7     not a picture library, or a damaged one
enum KitResult : int {
  kKitOk = 0,
  kKitNoDisplay = -1,
  kKitFileError = -3,
  kKitBadPicture = -12,
  kKitWriteError = -14,
  kKitOffPage = -16,
  kKitNoMemory = -17,
  kKitBadBuffer = -18,
  kKitBadOperation = -19,
  kKitNoMember = -199,
  kKitBadLibrary = -200,
};

// The display types the kit drives, both the 640x350 16-colour mode of the
// machine's EGA: 4 as an EGA, 5 as a VGA in its EGA mode.
inline constexpr int kDisplayEga = 4;
inline constexpr int kDisplayVgaEga = 5;

// The display type the kit is to drive; buffers are made for it. Another
// type, or no adapter, leaves the kit without one.
KitResult SelectDisplay(const pc::Ega& ega, int type);
// The type selected last; 0 when none is.
int CurrentDisplay();
// The kit's graphics mode: the 640x350 16-colour mode with its default
// palette, both pages clear; leaving it returns to the text screen.
KitResult EnterGraphicsMode(pc::Graph& graph);
void LeaveGraphicsMode(pc::Graph& graph);

// The header of a picture file, read without showing the picture.
KitResult ReadPcxHeader(std::string_view path, PcxHeader& header);
// The 16 colours a picture brings: its header's, or the default colours
// when it holds none (versions 0 and 3, pictures of more than 16 colours).
ScreenColours PaletteOf(const PcxHeader& header);
// Sets the adapter's 16 palette registers to the nearest EGA colours of
// `PaletteOf` the header.
void SetPaletteFromHeader(pc::Ega& ega, const PcxHeader& header);

struct PictureWindow {
  int left = 0, top = 0, right = 0, bottom = 0;
};
PictureWindow WindowOf(const PcxHeader& header);

// The colours the adapter's palette registers show now.
ScreenColours AdapterColours(const pc::Ega& ega);

// Draws the picture with its top-left pixel at (x, y) of page 0 or 1; what
// falls off the page is not drawn, and only the rows that reach it are
// read. Pictures of more than 16 colours take the nearest of the colours
// the adapter shows.
KitResult DisplayPcx(pc::Ega& ega, std::string_view path, int x, int y, int page = 0);
// The same for a picture already in memory.
KitResult DisplayPcxBytes(pc::Ega& ega, std::span<const std::uint8_t> file, int x, int y, int page = 0);

// Saves the area (x1, y1)-(x2, y2) of page 0 or 1, bounds included and cut
// to the page, as a picture with the adapter's palette. The file is written
// under a temporary name and takes the place of an old one only when whole.
KitResult SavePcxArea(const pc::Ega& ega, std::string_view path, int x1, int y1, int x2, int y2, int page = 0);

}  // namespace imaging
