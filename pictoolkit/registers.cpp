// Register routines over the adapter's ports.
#include "pictoolkit/registers.h"

#include "pc/input/keyboard.h"

namespace pictoolkit {
namespace {

// Gives the byte that holds the pixel: with 80 bytes a row, x = 16 and y = 2 give 2 * 80 + 2 =
// 162. The division drops x % 8, so a block begins on a multiple of eight pixels.
std::uint32_t Offset(int x, int y, int line_bytes) {
  return static_cast<std::uint32_t>(y * line_bytes + x / 8);
}

// w counts bytes while x counts pixels. A block of w = 10 and h = 3 needs a buffer of 10 * 3 * 4 =
// 120 bytes.
bool PlanarArgumentsFit(std::size_t buffer_size, int w, int h, int x, int y) {
  return w > 0 && h > 0 && x >= 0 && y >= 0 && buffer_size >= PlanarBlockBytes(w, h);
}

}  // namespace

// The index must go out first, because it selects the register that the data port then writes.
void SetGraphicsRegister(pc::Ega& ega, pc::GraphicsRegister index, std::uint8_t value) {
  ega.Out(pc::kPortGraphicsIndex, index);
  ega.Out(pc::kPortGraphicsData, value);
}

void SetMapMask(pc::Ega& ega, std::uint8_t mask) {
  ega.Out(pc::kPortSequencerIndex, pc::kSeqMapMask);
  ega.Out(pc::kPortSequencerData, mask);
}

void EnableAllPlanes(pc::Ega& ega) { SetMapMask(ega, 0xFF); }

bool ReadPlanarRow(pc::Ega& ega, std::span<std::uint8_t> buffer, int w, int x, int y) {
  if (!PlanarArgumentsFit(buffer.size(), w, 1, x, y)) return false;
  const std::uint32_t base = Offset(x, y, static_cast<int>(pc::kBytesPerRow));
  for (int p = 0; p < 4; ++p) {
    SetGraphicsRegister(ega, pc::kGcReadMapSelect, static_cast<std::uint8_t>(p));
    for (int k = 0; k < w; ++k)
      buffer[static_cast<std::size_t>(p * w + k)] = ega.Read(base + static_cast<std::uint32_t>(k));
  }
  return true;
}

bool ReadPlanarBlock(pc::Ega& ega, std::span<std::uint8_t> buffer, int w, int h, int x, int y) {
  if (!PlanarArgumentsFit(buffer.size(), w, h, x, y)) return false;
  // The row results can be dropped, because the check above already covers the whole block. Row 0
  // starts at 0, since PlanarBlockBytes gives 0 for no rows.
  for (int r = 0; r < h; ++r)
    ReadPlanarRow(ega, buffer.subspan(PlanarBlockBytes(w, r), PlanarBlockBytes(w, 1)), w, x, y + r);
  return true;
}

// On success the map mask is left at 8, plane 3 alone, so call EnableAllPlanes before drawing that
// should reach all four planes.
bool WritePlanarBlock(pc::Ega& ega, std::span<const std::uint8_t> buffer, int w, int h, int x, int y,
                      int line_bytes) {
  if (!PlanarArgumentsFit(buffer.size(), w, h, x, y) || line_bytes <= 0) return false;
  const std::uint32_t base = Offset(x, y, line_bytes == 80 ? 80 : 40);
  for (int p = 0; p < 4; ++p) {
    SetMapMask(ega, static_cast<std::uint8_t>(1 << p));
    for (int r = 0; r < h; ++r) {
      // With w = 10, plane 2 of row 3 starts at 2 * 10 + 10 * 3 * 4 = 140.
      const std::size_t from = static_cast<std::size_t>(p * w) + PlanarBlockBytes(w, r);
      const std::uint32_t to = base + static_cast<std::uint32_t>(r * line_bytes);
      for (int k = 0; k < w; ++k) ega.Write(to + static_cast<std::uint32_t>(k), buffer[from + static_cast<std::size_t>(k)]);
    }
  }
  return true;
}

std::uint16_t CallInterrupt(std::uint8_t interrupt, std::uint8_t ah, std::uint8_t al, std::uint16_t cx,
                            std::uint16_t dx) {
  (void)cx;
  (void)dx;
  const std::uint16_t ax = static_cast<std::uint16_t>(ah << 8 | al);
  if (interrupt != 0x16) return ax;
  switch (ah) {
    case 0:
      return pc::keyboard::ReadKey();
    case 1: {
      std::uint16_t key = 0;
      return pc::keyboard::KeyWaiting(key) ? key : 0;
    }
    case 2:
      return static_cast<std::uint16_t>(ah << 8 | pc::keyboard::ShiftFlags());
    default:
      return ax;
  }
}

}  // namespace pictoolkit
