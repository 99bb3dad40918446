// The picture kit over the machine's adapter and DOS files.
#include "imaging/picture_kit.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "pc/dos.h"

namespace imaging {
namespace {

constexpr int kScreenWidth = pc::kScreenWidth, kScreenHeight = pc::kScreenHeight;

// The file's name with its extension replaced: where a new picture is
// written before it takes the old one's place.
std::string TemporaryName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\:");
  const std::size_t dot = path.rfind('.');
  const std::size_t stem = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
                               ? dot
                               : path.size();
  return std::string(path.substr(0, stem)) + ".$$$";
}

KitResult WriteWhole(std::string_view path, const std::vector<std::uint8_t>& bytes) {
  pc::dos::File f;
  if (f.Create(path) != pc::dos::kOk) return kKitWriteError;
  std::size_t written = 0;
  const bool ok = f.Write(bytes.data(), bytes.size(), written) == pc::dos::kOk && written == bytes.size();
  return f.Close() == pc::dos::kOk && ok ? kKitOk : kKitWriteError;
}

}  // namespace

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
  for (int i = 0; i < 16; ++i) ega.SetPaletteEntry(i, pc::RgbToEgaColour(header.PaletteRgb(i)));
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
    if (y + r >= kScreenHeight) return false;
    if (y + r < 0) return true;
    const int columns = std::min(static_cast<int>(colours.size()), kScreenWidth - x);
    for (int c = std::max(0, -x); c < columns; ++c) ega.SetPixelAt(0, x + c, y + r, colours[static_cast<std::size_t>(c)]);
    return true;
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
  const std::string temporary = TemporaryName(path);
  if (WriteWhole(temporary, EncodePcx(area, palette)) != kKitOk) {
    pc::dos::Delete(temporary);
    return kKitWriteError;
  }
  // The old file goes only once the new one is whole.
  const pc::dos::Error gone = pc::dos::Delete(path);
  if (gone != pc::dos::kOk && gone != pc::dos::kFileNotFound) {
    pc::dos::Delete(temporary);
    return kKitWriteError;
  }
  // Should the rename fail, the new picture stays under the temporary name.
  if (pc::dos::Rename(temporary, path) != pc::dos::kOk) return kKitWriteError;
  return kKitOk;
}

}  // namespace imaging
