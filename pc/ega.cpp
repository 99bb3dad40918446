// The EGA adapter: CPU reads and writes through the latches and registers.
#include "pc/ega.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

// Models the EGA's four bit planes as seen by the CPU, through memory accesses and port writes.
// Ports load the registers in the shared EgaState, and those registers decide what Read and Write
// do with a byte. Read fills one latch per plane, and Write combines the new data with these
// latches, so a program that wants to keep neighbouring pixels must read an offset before writing
// it. PixelAt and EgaColourToRgb go the other way, turning planes and palette values into colours.
std::uint8_t RotateRight(std::uint8_t v, int count) {
  count &= 7;
  if (count == 0) return v;
  return static_cast<std::uint8_t>((v >> count) | (v << (8 - count)));
}

std::uint8_t ApplyFunction(std::uint8_t s, std::uint8_t latch, int function) {
  switch (function) {
    case 1: return s & latch;
    case 2: return s | latch;
    case 3: return s ^ latch;
    default: return s;
  }
}

}  // namespace

void ResetRegisters(EgaState& s) {
  s.sequencer_index = 0;
  std::memset(s.sequencer, 0, sizeof s.sequencer);
  // All four planes are writable and all eight bits pass the mask, so a plain write after a reset
  // reaches every plane unchanged.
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
  // Index and data share one attribute port, so the first write after a reset must count as an
  // index.
  s.attribute_expects_index = true;
  std::copy(kDefaultPalette.begin(), kDefaultPalette.end(), s.palette);
  s.overscan = 0;
  s.present = true;
  s.graphics_mode = false;
}

std::uint8_t Ega::Read(std::uint32_t offset) {
  if (offset >= kPlaneSize) return 0;
  // The latches are loaded in both read modes, even if the caller ignores the returned byte. An
  // offset outside the plane leaves them as they were.
  for (int p = 0; p < 4; ++p) s_.latch[p] = s_.planes[p][offset];
  const std::uint8_t mode = s_.graphics[kGcMode];
  if ((mode & 0x08) == 0) return s_.latch[s_.graphics[kGcReadMapSelect] & 3];
  // Read mode 1: a bit is set where every plane that counts matches the
  // colour compare value.
  const std::uint8_t care = s_.graphics[kGcColourDontCare] & 0x0F;
  const std::uint8_t compare = s_.graphics[kGcColourCompare] & 0x0F;
  std::uint8_t result = 0xFF;
  for (int p = 0; p < 4; ++p) {
    // A plane that does not count is skipped and cannot clear bits; with no plane selected the
    // result stays 0xFF.
    if ((care >> p & 1) == 0) continue;
    const std::uint8_t want = (compare >> p & 1) ? 0xFF : 0x00;
    // XOR marks the differing bits and the inversion the equal ones: latch 0xF0 against 0xFF
    // leaves 0xF0, against 0x00 it leaves 0x0F.
    result &= static_cast<std::uint8_t>(~(s_.latch[p] ^ want));
  }
  return result;
}

void Ega::Write(std::uint32_t offset, std::uint8_t value) {
  if (offset >= kPlaneSize) return;
  const std::uint8_t map_mask = s_.sequencer[kSeqMapMask];
  const int write_mode = s_.graphics[kGcMode] & 3;
  const int rotate = s_.graphics[kGcDataRotate] & 7;
  const int function = (s_.graphics[kGcDataRotate] >> 3) & 3;
  const std::uint8_t bit_mask = s_.graphics[kGcBitMask];
  const std::uint8_t set_reset = s_.graphics[kGcSetReset];
  const std::uint8_t enable_set_reset = s_.graphics[kGcEnableSetReset];
  for (int p = 0; p < 4; ++p) {
    if ((map_mask >> p & 1) == 0) continue;
    const std::uint8_t latch = s_.latch[p];
    std::uint8_t source;
    switch (write_mode) {
      // Mode 1 stores the latches directly, bypassing function and bit mask, which copies four
      // planes at once from the offset last read.
      case 1:
        s_.planes[p][offset] = latch;
        continue;
      // Mode 2 takes the low four bits as a colour, one bit for each plane, widened to a full
      // byte.
      case 2:
        source = (value >> p & 1) ? 0xFF : 0x00;
        break;
      default:
        source = RotateRight(value, rotate);
        // Where enabled for a plane, set/reset replaces the rotated CPU byte altogether.
        if (enable_set_reset >> p & 1) source = (set_reset >> p & 1) ? 0xFF : 0x00;
        break;
    }
    const std::uint8_t f = ApplyFunction(source, latch, function);
    // Bits outside the mask come from the latch, not from the plane: mask 0xF0, f 0xFF and latch
    // 0x03 store 0xF3.
    s_.planes[p][offset] = static_cast<std::uint8_t>((f & bit_mask) | (latch & ~bit_mask));
  }
}

void Ega::SetGraphics(GraphicsRegister index, std::uint8_t value) {
  s_.graphics[index] = value;
}

void Ega::Out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case kPortSequencerIndex:
      s_.sequencer_index = value & 7;
      break;
    case kPortSequencerData:
      s_.sequencer[s_.sequencer_index & 7] =
          s_.sequencer_index == kSeqMapMask ? (value & 0x0F) : value;
      break;
    case kPortGraphicsIndex:
      s_.graphics_index = value & 0x0F;
      break;
    case kPortGraphicsData:
      // The index can hold up to 15, so writes past the last register are dropped here.
      if (s_.graphics_index <= kGcBitMask) s_.graphics[s_.graphics_index] = value;
      break;
    case kPortCrtcIndex:
      s_.crtc_index = value & 0x1F;
      break;
    case kPortCrtcData:
      s_.crtc[s_.crtc_index & 0x1F] = value;
      break;
    case kPortAttribute:
      if (s_.attribute_expects_index) {
        s_.attribute_index = value & 0x1F;
      } else if (s_.attribute_index < 16) {
        s_.palette[s_.attribute_index] = value & 0x3F;
      } else if (s_.attribute_index == 0x11) {
        s_.overscan = value & 0x3F;
      }
      // Flips on every write, even when the index selects a register that is not kept, so index
      // and data stay in step.
      s_.attribute_expects_index = !s_.attribute_expects_index;
      break;
    default:
      break;
  }
}

std::uint8_t Ega::In(std::uint16_t port) {
  switch (port) {
    case kPortSequencerIndex: return s_.sequencer_index;
    case kPortSequencerData: return s_.sequencer[s_.sequencer_index & 7];
    case kPortGraphicsIndex: return s_.graphics_index;
    case kPortGraphicsData:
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
  // The low byte goes out first because it selects the register that the high byte then fills on
  // the next port.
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

int Ega::PixelAt(int page, int x, int y) const {
  const std::uint32_t offset = kPageOffset[page & 1] + static_cast<std::uint32_t>(y) * kBytesPerRow +
                               static_cast<std::uint32_t>(x) / 8;
  // Negative coordinates wrap in the unsigned offset above, so they are tested here before any
  // plane is read.
  if (x < 0 || y < 0 || offset >= kPlaneSize) return 0;
  // The leftmost pixel is the highest bit: x = 10 lies in byte 1 of the row, at bit 5.
  const int bit = 7 - (x & 7);
  int colour = 0;
  for (int p = 0; p < 4; ++p) colour |= ((s_.planes[p][offset] >> bit) & 1) << p;
  return colour;
}

// Bits 0 to 2 add two thirds of full intensity to blue, green and red, and bits 3 to 5 add one
// third in the same order: 0x14 gives 0xAA5500.
std::uint32_t EgaColourToRgb(std::uint8_t v) {
  const std::uint32_t r = 0xAA * (v >> 2 & 1) + 0x55 * (v >> 5 & 1);
  const std::uint32_t g = 0xAA * (v >> 1 & 1) + 0x55 * (v >> 4 & 1);
  const std::uint32_t b = 0xAA * (v & 1) + 0x55 * (v >> 3 & 1);
  return r << 16 | g << 8 | b;
}

}  // namespace pc
