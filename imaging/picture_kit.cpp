// The picture kit over the machine's adapter and DOS files.
#include "imaging/picture_kit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "imaging/page_pixels.h"
#include "pc/dos/dos.h"

namespace imaging {

using pc::kScreenWidth;

namespace {

// Shows PCX files on the machine's graphics pages and saves areas of them, turning file, format
// and adapter failures into kit codes. Files go through DOS, the PCX code checks and decodes them,
// and pixels pass to or from a page one row at a time. The adapter's current palette decides how
// pictures of many colours are matched and which palette a saved one gets, so a palette change
// must come before drawing or saving. The selected display is one value shared by the whole
// program.
int selected_display = 0;

}  // namespace

KitResult SelectDisplay(const pc::Ega& ega, int type) {
  const bool driven = (type == kDisplayEga || type == kDisplayVgaEga) && ega.state().present;
  selected_display = driven ? type : 0;
  return driven ? kKitOk : kKitNoDisplay;
}

int CurrentDisplay() { return selected_display; }

KitResult EnterGraphicsMode(pc::Graph& graph) {
  graph.Init(pc::graph::kDriverEga64, pc::graph::kModeHigh);
  return graph.Result() == pc::graph::kOk ? kKitOk : kKitNoDisplay;
}

void LeaveGraphicsMode(pc::Graph& graph) { graph.Close(); }

KitResult ReadPcxHeader(std::string_view path, PcxHeader& header) {
  pc::dos::File f;
  if (f.Open(path, pc::dos::OpenMode::kRead) != pc::dos::kOk) return kKitFileError;
  std::array<std::uint8_t, kPcxHeaderSize> bytes{};
  std::size_t got = 0;
  if (f.Read(bytes.data(), bytes.size(), got) != pc::dos::kOk) return kKitFileError;
  // Only the bytes obtained are passed on, so a file shorter than a header is refused as a bad
  // picture and the zeros filling the array are not taken for header fields.
  const std::optional<PcxHeader> h = DecodePcxHeader(std::span(bytes.data(), got));
  if (!h) return kKitBadPicture;
  // Assigned only after the checks, so the caller's header keeps its old contents on failure.
  header = *h;
  return kKitOk;
}

ScreenColours PaletteOf(const PcxHeader& header) {
  if (!header.HasPalette()) return DefaultScreenColours();
  ScreenColours c{};
  for (int i = 0; i < 16; ++i) c[static_cast<std::size_t>(i)] = header.PaletteRgb(i);
  return c;
}

void SetPaletteFromHeader(pc::Ega& ega, const PcxHeader& header) {
  const ScreenColours colours = PaletteOf(header);
  for (int i = 0; i < 16; ++i) ega.SetPaletteEntry(i, pc::RgbToEgaColour(colours[static_cast<std::size_t>(i)]));
}

PictureWindow WindowOf(const PcxHeader& header) {
  return {header.x_min, header.y_min, header.x_max, header.y_max};
}

ScreenColours AdapterColours(const pc::Ega& ega) {
  ScreenColours c{};
  for (int i = 0; i < 16; ++i) c[static_cast<std::size_t>(i)] = pc::EgaColourToRgb(ega.PaletteEntry(i));
  return c;
}

KitResult DisplayPcxBytes(pc::Ega& ega, std::span<const std::uint8_t> file, int x, int y, int page) {
  const int rows = PageRows(page);
  if (rows == 0) return kKitOffPage;
  // Only the rows that reach the page are decoded: a picture can be far
  // larger than the screen.
  const bool shown = VisitPcxRows(
      file,
      [&](int r, std::span<const std::uint8_t> colours) {
        DrawPageRow(ega, page, x, y + r, colours);
        // With 350 rows and y = 340, decoding stops after r = 9, the last row on the page. Rows
        // above the page are still decoded, since the runs must be undone in order, but are not
        // drawn.
        return y + r + 1 < rows;  // on while the next row reaches the page
      },
      AdapterColours(ega));
  // Rows are drawn as they are decoded, so a picture whose data ends early leaves its first rows
  // on the page despite the error code.
  return shown ? kKitOk : kKitBadPicture;
}

KitResult DisplayPcx(pc::Ega& ega, std::string_view path, int x, int y, int page) {
  std::vector<std::uint8_t> file;
  if (pc::dos::ReadWholeFile(path, file) != pc::dos::kOk) return kKitFileError;
  return DisplayPcxBytes(ega, file, x, y, page);
}

KitResult SavePcxArea(const pc::Ega& ega, std::string_view path, int x1, int y1, int x2, int y2, int page) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  // An unknown page has 0 rows, which makes y2 at most -1, so the test below refuses it.
  y2 = std::min(y2, PageRows(page) - 1);
  if (x2 < x1 || y2 < y1) return kKitWriteError;  // nothing of it is on the page
  PcxPixels area;
  area.width = x2 - x1 + 1;
  area.height = y2 - y1 + 1;
  // Sized before the loop, because each row is read straight into its own slice of this buffer.
  area.colours.resize(static_cast<std::size_t>(area.width) * area.height);
  for (int r = 0; r < area.height; ++r)
    ReadPageRow(ega, page, x1, y1 + r,
                std::span(area.colours).subspan(static_cast<std::size_t>(r) * area.width, static_cast<std::size_t>(area.width)));
  return pc::dos::WriteFileReplacing(path, EncodePcx(area, AdapterColours(ega))) == pc::dos::kOk ? kKitOk : kKitWriteError;
}

}  // namespace imaging
