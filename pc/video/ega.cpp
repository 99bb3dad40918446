// The EGA adapter: CPU reads and writes through the latches and registers.
#include "pc/video/ega.h"

#include <algorithm>
#include <cstring>

namespace pc {
// Everything is zeroed first, then the registers whose default is not zero are set. Both index
// registers also return to 0, so code that selected a register through a port must select it again
// afterwards. The latches keep their contents.
void ResetRegisters(EgaState& s) {
  s.sequencer_index = 0;
  std::memset(s.sequencer, 0, sizeof s.sequencer);
  s.sequencer[kSeqMapMask] = 0x0F;
  s.graphics_index = 0;
  std::memset(s.graphics, 0, sizeof s.graphics);
  s.graphics[kGcColourDontCare] = 0x0F;
  s.graphics[kGcBitMask] = 0xFF;
  s.graphics[kGcMiscellaneous] = 0x05;  // graphics mode, memory at A000h
}

void ResetAdapter(EgaState& s) {
  std::memset(s.planes, 0, sizeof s.planes);
  std::memset(s.latch, 0, sizeof s.latch);
  ResetRegisters(s);
  s.crtc_index = 0;
  std::memset(s.crtc, 0, sizeof s.crtc);
  s.attribute_index = 0;
  // The next write to the attribute port is then taken as an index, not as data.
  s.attribute_expects_index = true;
  std::copy(kDefaultPalette.begin(), kDefaultPalette.end(), s.palette);
  s.overscan = 0;
  s.present = true;
  s.graphics_mode = false;
}

std::uint8_t Ega::In(std::uint16_t port) {
  switch (port) {
    case kPortSequencerIndex: return s_.sequencer_index;
    case kPortSequencerData: return s_.sequencer[s_.sequencer_index & 7];
    case kPortGraphicsIndex: return s_.graphics_index;
    case kPortGraphicsData:
      // Out keeps four bits of the index, so it can reach 15 while the array ends at the bit mask,
      // register 8; the test keeps the read inside the array.
      return s_.graphics_index <= kGcBitMask ? s_.graphics[s_.graphics_index] : 0xFF;
    case kPortCrtcIndex: return s_.crtc_index;
    case kPortCrtcData: return s_.crtc[s_.crtc_index & 0x1F];
    case kPortAttributeRead:
      if (s_.attribute_index < 16) return s_.palette[s_.attribute_index];
      return s_.attribute_index == 0x11 ? s_.overscan : 0;
    case kPortInputStatus:
      s_.attribute_expects_index = true;  // reading the status resets the flip-flop
      return 0;
    default:
      return 0xFF;
  }
}

void Ega::OutWord(std::uint16_t port, std::uint16_t value) {
  // The low byte must go first: OutWord(0x3C4, 0x0F02) selects sequencer register 2, then stores
  // 0Fh in it through port 3C5h.
  Out(port, static_cast<std::uint8_t>(value & 0xFF));
  Out(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

std::uint16_t Ega::DisplayStart() const {
  return static_cast<std::uint16_t>(s_.crtc[kCrtcStartHigh] << 8 | s_.crtc[kCrtcStartLow]);
}

void Ega::SetDisplayStart(std::uint16_t offset) {
  s_.crtc[kCrtcStartHigh] = static_cast<std::uint8_t>(offset >> 8);
  s_.crtc[kCrtcStartLow] = static_cast<std::uint8_t>(offset & 0xFF);
}

void Ega::SetPaletteEntry(int index, std::uint8_t ega_value) {
  s_.palette[index & 15] = ega_value & 0x3F;
}

namespace {

// The byte offset of a pixel in page memory; false when it lies off the planes.
bool PixelOffset(int page, int x, int y, std::uint32_t& offset) {
  if (x < 0 || y < 0) return false;
  // Eight pixels share a byte: page 1, x 10, y 2 gives 8000h + 160 + 1 = 80A1h.
  offset = kPageOffset[page & 1] + static_cast<std::uint32_t>(y) * kBytesPerRow + static_cast<std::uint32_t>(x) / 8;
  return offset < kPlaneSize;
}

}  // namespace

int Ega::PixelAt(int page, int x, int y) const {
  std::uint32_t offset = 0;
  if (!PixelOffset(page, x, y, offset)) return 0;
  // Bit 7 is the leftmost pixel of a byte, so x 10 is bit 5. Plane p supplies bit p of the colour:
  // planes 0 and 2 set give colour 5.
  const int bit = 7 - (x & 7);
  int colour = 0;
  for (int p = 0; p < 4; ++p) colour |= ((s_.planes[p][offset] >> bit) & 1) << p;
  return colour;
}

void Ega::SetPixelAt(int page, int x, int y, int colour) {
  std::uint32_t offset = 0;
  // The right edge is tested here because x 640 would otherwise land in the first byte of the next
  // row; negative coordinates are refused by PixelOffset.
  if (x >= kScreenWidth || y >= kScreenHeight || !PixelOffset(page, x, y, offset)) return;
  const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
  for (int p = 0; p < 4; ++p) {
    std::uint8_t& b = s_.planes[p][offset];
    b = static_cast<std::uint8_t>((colour >> p & 1) ? b | bit : b & ~bit);
  }
}

// Bits 2, 1 and 0 add AAh to red, green and blue, bits 5, 4 and 3 add 55h. The value 20 (010100b)
// has bits 4 and 2 set and gives AA5500h.
std::uint32_t EgaColourToRgb(std::uint8_t v) {
  const std::uint32_t r = 0xAA * (v >> 2 & 1) + 0x55 * (v >> 5 & 1);
  const std::uint32_t g = 0xAA * (v >> 1 & 1) + 0x55 * (v >> 4 & 1);
  const std::uint32_t b = 0xAA * (v & 1) + 0x55 * (v >> 3 & 1);
  return r << 16 | g << 8 | b;
}

std::uint8_t RgbToEgaColour(std::uint32_t rgb) {
  // Level 0..3 of a channel: bit 1 is the primary bit, bit 0 the secondary.
  const auto level = [](std::uint32_t v) { return ((v & 0xFF) + 42) / 85; };
  // Adding 42 before dividing by 85 rounds to the nearest level: 42 gives 0, 43 gives 1, 127 gives
  // 1 and 128 gives 2.
  const std::uint32_t r = level(rgb >> 16), g = level(rgb >> 8), b = level(rgb);
  // The high bit of each level goes to bits 2..0 and the low bit to bits 5..3. AA5500h has levels
  // 2, 1, 0 and gives 4 + 16 = 20, the inverse of EgaColourToRgb.
  return static_cast<std::uint8_t>((r >> 1) << 2 | (g >> 1) << 1 | (b >> 1) | (r & 1) << 5 | (g & 1) << 4 |
                                   (b & 1) << 3);
}

}  // namespace pc
