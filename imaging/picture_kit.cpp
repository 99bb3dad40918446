// The picture kit over the machine's adapter and DOS files.
#include "imaging/picture_kit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pc/dos/dos.h"

namespace imaging {

using pc::kScreenHeight;
using pc::kScreenWidth;

KitResult SelectDisplay(const pc::Ega& ega, int type) {
  return type == kDisplayEga && ega.state().present ? kKitOk : kKitNoDisplay;
}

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
  const std::optional<PcxHeader> h = DecodePcxHeader(std::span(bytes.data(), got));
  if (!h) return kKitBadPicture;
  header = *h;
  return kKitOk;
}

void SetPaletteFromHeader(pc::Ega& ega, const PcxHeader& header) {
  for (int i = 0; i < 16; ++i)
    ega.SetPaletteEntry(i, header.HasPalette() ? pc::RgbToEgaColour(header.PaletteRgb(i))
                                               : pc::kDefaultPalette[static_cast<std::size_t>(i)]);
}

PictureWindow WindowOf(const PcxHeader& header) {
  return {header.x_min, header.y_min, header.x_max, header.y_max};
}

KitResult DisplayPcx(pc::Ega& ega, std::string_view path, int x, int y) {
  std::vector<std::uint8_t> file;
  if (pc::dos::ReadWholeFile(path, file) != pc::dos::kOk) return kKitFileError;
  // Only the rows that reach the screen are decoded: a picture can be far
  // larger than the screen.
  const bool shown = VisitPcxRows(file, [&](int r, std::span<const std::uint8_t> colours) {
    if (y + r >= 0) {
      const int columns = std::min(static_cast<int>(colours.size()), kScreenWidth - x);
      for (int c = std::max(0, -x); c < columns; ++c) ega.SetPixelAt(0, x + c, y + r, colours[static_cast<std::size_t>(c)]);
    }
    return y + r + 1 < kScreenHeight;  // on while the next row reaches the screen
  });
  return shown ? kKitOk : kKitBadPicture;
}

KitResult SavePcxArea(const pc::Ega& ega, std::string_view path, int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x2 < x1 || y2 < y1) return kKitWriteError;  // nothing of it is on the screen
  PcxPixels area;
  area.width = x2 - x1 + 1;
  area.height = y2 - y1 + 1;
  area.colours.resize(static_cast<std::size_t>(area.width) * area.height);
  for (int r = 0; r < area.height; ++r)
    for (int c = 0; c < area.width; ++c)
      area.colours[static_cast<std::size_t>(r) * area.width + c] = static_cast<std::uint8_t>(ega.PixelAt(0, x1 + c, y1 + r));
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = pc::EgaColourToRgb(ega.PaletteEntry(i));
  return pc::dos::WriteFileReplacing(path, EncodePcx(area, palette)) == pc::dos::kOk ? kKitOk : kKitWriteError;
}

}  // namespace imaging
