// The EGA adapter in its 640x350 16-colour mode, at register level: four
// 64 KiB planes, the four latches, the sequencer map mask, the graphics
// controller, the attribute palette and the CRT display start.
//
// `EgaState` is plain data so that it can live in the memory shared by the
// processes of one run; `Ega` is the CPU's view of it (segment A000h and the
// adapter's I/O ports).
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr std::uint32_t kBytesPerRow = 80;
inline constexpr std::uint32_t kPlaneSize = 0x10000;
inline constexpr std::uint32_t kPageBytes = kBytesPerRow * kScreenHeight;  // 28000
inline constexpr std::uint32_t kPageOffset[2] = {0x0000, 0x8000};

// Adapter I/O ports.
inline constexpr std::uint16_t kPortAttribute = 0x3C0;
inline constexpr std::uint16_t kPortAttributeRead = 0x3C1;
inline constexpr std::uint16_t kPortSequencerIndex = 0x3C4;
inline constexpr std::uint16_t kPortSequencerData = 0x3C5;
inline constexpr std::uint16_t kPortGraphicsIndex = 0x3CE;
inline constexpr std::uint16_t kPortGraphicsData = 0x3CF;
inline constexpr std::uint16_t kPortCrtcIndex = 0x3D4;
inline constexpr std::uint16_t kPortCrtcData = 0x3D5;
inline constexpr std::uint16_t kPortInputStatus = 0x3DA;

// Graphics-controller register indexes.
enum GraphicsRegister : std::uint8_t {
  kGcSetReset = 0,
  kGcEnableSetReset = 1,
  kGcColourCompare = 2,
  kGcDataRotate = 3,
  kGcReadMapSelect = 4,
  kGcMode = 5,
  kGcMiscellaneous = 6,
  kGcColourDontCare = 7,
  kGcBitMask = 8,
};
inline constexpr std::uint8_t kSeqMapMask = 2;
inline constexpr std::uint8_t kCrtcStartHigh = 0x0C;
inline constexpr std::uint8_t kCrtcStartLow = 0x0D;

// The default attribute palette of the 640x350 mode (6-bit rgbRGB values).
inline constexpr std::array<std::uint8_t, 16> kDefaultPalette = {
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

struct EgaState {
  std::uint8_t planes[4][kPlaneSize];
  std::uint8_t latch[4];
  std::uint8_t sequencer_index;
  std::uint8_t sequencer[8];
  std::uint8_t graphics_index;
  std::uint8_t graphics[9];
  std::uint8_t crtc_index;
  std::uint8_t crtc[32];
  std::uint8_t attribute_index;
  bool attribute_expects_index;  // the attribute controller's flip-flop
  std::uint8_t palette[16];      // 6-bit EGA values
  std::uint8_t overscan;         // border colour (attribute register 11h)
  bool present;                  // false: no EGA/VGA, the graphics start fails
  bool graphics_mode;            // set while the graphics library is open
};

// Puts the adapter into the state the mode set leaves: cleared planes,
// default registers and palette, display start 0.
void ResetAdapter(EgaState& s);

// Loads the default register values (map mask Fh, set/reset off, replace,
// read map 0, write mode 0, read mode 0, colour don't care Fh, bit mask FFh)
// without touching memory, palette or display start.
void ResetRegisters(EgaState& s);

class Ega {
 public:
  explicit Ega(EgaState& state) : s_(state) {}

  EgaState& state() { return s_; }
  const EgaState& state() const { return s_; }

  // CPU access to segment A000h. Offsets past the plane are refused: a read
  // returns 0 and loads no latch, a write changes nothing.
  std::uint8_t Read(std::uint32_t offset);
  void Write(std::uint32_t offset, std::uint8_t value);

  // I/O ports 3C0h-3DAh; other ports are ignored (reads give FFh).
  void Out(std::uint16_t port, std::uint8_t value);
  std::uint8_t In(std::uint16_t port);
  // A word out: the low byte to port, the high byte to port + 1.
  void OutWord(std::uint16_t port, std::uint16_t value);

  // Register shortcuts used by the drawing code.
  void SetMapMask(std::uint8_t mask) { s_.sequencer[kSeqMapMask] = mask & 0x0F; }
  void SetGraphics(GraphicsRegister index, std::uint8_t value) { s_.graphics[index] = value; }
  std::uint8_t Graphics(GraphicsRegister index) const { return s_.graphics[index]; }
  std::uint8_t MapMask() const { return s_.sequencer[kSeqMapMask]; }

  std::uint16_t DisplayStart() const;
  void SetDisplayStart(std::uint16_t offset);
  // 0 or 1: the page whose offset the display start names (page 1 from 8000h).
  int VisiblePage() const { return DisplayStart() >= kPageOffset[1] ? 1 : 0; }

  void SetPaletteEntry(int index, std::uint8_t ega_value);
  std::uint8_t PaletteEntry(int index) const { return s_.palette[index & 15]; }

  // The colour of one pixel of a page, read straight from the planes
  // without touching latches or registers (for presenters and tests).
  int PixelAt(int page, int x, int y) const;
  // Sets one pixel the same way (for the picture kit, which writes whole
  // pictures into page memory); pixels off the page are not drawn.
  void SetPixelAt(int page, int x, int y, int colour);

 private:
  EgaState& s_;
};

// 24-bit RGB (0xRRGGBB) of a 6-bit EGA palette value.
std::uint32_t EgaColourToRgb(std::uint8_t ega_value);
// The nearest 6-bit EGA palette value of a 24-bit colour: each channel to
// one of the four levels 00h, 55h, AAh, FFh.
std::uint8_t RgbToEgaColour(std::uint32_t rgb);


// The CPU's accesses, inline: the text writers make millions of them.
namespace ega_detail {

inline std::uint8_t RotateRight(std::uint8_t v, int count) {
  count &= 7;
  if (count == 0) return v;
  return static_cast<std::uint8_t>((v >> count) | (v << (8 - count)));
}

inline std::uint8_t ApplyFunction(std::uint8_t s, std::uint8_t latch, int function) {
  switch (function) {
    case 1: return s & latch;
    case 2: return s | latch;
    case 3: return s ^ latch;
    default: return s;
  }
}

}  // namespace ega_detail

inline std::uint8_t Ega::Read(std::uint32_t offset) {
  if (offset >= kPlaneSize) return 0;
  for (int p = 0; p < 4; ++p) s_.latch[p] = s_.planes[p][offset];
  const std::uint8_t mode = s_.graphics[kGcMode];
  if ((mode & 0x08) == 0) return s_.latch[s_.graphics[kGcReadMapSelect] & 3];
  // Read mode 1: a bit is set where every plane that counts matches the
  // colour compare value.
  const std::uint8_t care = s_.graphics[kGcColourDontCare] & 0x0F;
  const std::uint8_t compare = s_.graphics[kGcColourCompare] & 0x0F;
  std::uint8_t result = 0xFF;
  for (int p = 0; p < 4; ++p) {
    if ((care >> p & 1) == 0) continue;
    const std::uint8_t want = (compare >> p & 1) ? 0xFF : 0x00;
    result &= static_cast<std::uint8_t>(~(s_.latch[p] ^ want));
  }
  return result;
}

inline void Ega::Write(std::uint32_t offset, std::uint8_t value) {
  if (offset >= kPlaneSize) return;
  const std::uint8_t map_mask = s_.sequencer[kSeqMapMask];
  if ((s_.graphics[kGcMode] & 3) == 0 && s_.graphics[kGcDataRotate] == 0 &&
      (s_.graphics[kGcEnableSetReset] & map_mask) == 0) {
    // The common case of the text writers: plain data under the bit mask.
    const std::uint8_t mask = s_.graphics[kGcBitMask];
    const std::uint8_t data = value & mask;
    for (int p = 0; p < 4; ++p)
      if ((map_mask >> p) & 1) s_.planes[p][offset] = static_cast<std::uint8_t>(data | (s_.latch[p] & ~mask));
    return;
  }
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
      case 1:
        s_.planes[p][offset] = latch;
        continue;
      case 2:
        source = (value >> p & 1) ? 0xFF : 0x00;
        break;
      default:
        source = ega_detail::RotateRight(value, rotate);
        if (enable_set_reset >> p & 1) source = (set_reset >> p & 1) ? 0xFF : 0x00;
        break;
    }
    const std::uint8_t f = ega_detail::ApplyFunction(source, latch, function);
    s_.planes[p][offset] = static_cast<std::uint8_t>((f & bit_mask) | (latch & ~bit_mask));
  }
}

inline void Ega::Out(std::uint16_t port, std::uint8_t value) {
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
      s_.attribute_expects_index = !s_.attribute_expects_index;
      break;
    default:
      break;
  }
}

}  // namespace pc
