#include "pc/video/ega.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pc::Ega;
using pc::EgaState;

class EgaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = std::make_unique<EgaState>();
    pc::ResetAdapter(*state);
    ega = std::make_unique<Ega>(*state);
  }
  void SetPlanes(std::uint32_t offset, std::uint8_t p0, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3) {
    state->planes[0][offset] = p0;
    state->planes[1][offset] = p1;
    state->planes[2][offset] = p2;
    state->planes[3][offset] = p3;
  }
  void Gc(std::uint8_t index, std::uint8_t value) { ega->OutWord(pc::kPortGraphicsIndex, static_cast<std::uint16_t>(value << 8 | index)); }
  void MapMask(std::uint8_t value) { ega->OutWord(pc::kPortSequencerIndex, static_cast<std::uint16_t>(value << 8 | pc::kSeqMapMask)); }
  std::unique_ptr<EgaState> state;
  std::unique_ptr<Ega> ega;
};

TEST_F(EgaTest, ResetGivesTheModeDefaults) {
  EXPECT_EQ(state->palette[6], 20);
  EXPECT_EQ(state->palette[15], 63);
  EXPECT_EQ(ega->MapMask(), 0x0F);
  EXPECT_EQ(ega->Graphics(pc::kGcBitMask), 0xFF);
  EXPECT_EQ(ega->Graphics(pc::kGcColourDontCare), 0x0F);
  EXPECT_EQ(ega->Graphics(pc::kGcMode), 0);
  EXPECT_EQ(ega->DisplayStart(), 0);
}

// Write mode 0: rotate, function with the latches and bit mask, per plane.
TEST_F(EgaTest, WriteModeZeroFunctionsRotateAndBitMask) {
  struct Case {
    std::uint8_t rotate_function, bit_mask, data, latch, expected;
  };
  const Case cases[] = {
      {0x00, 0xFF, 0x5A, 0xF0, 0x5A},  // replace
      {0x08, 0xFF, 0x5A, 0xF0, 0x50},  // AND
      {0x10, 0xFF, 0x5A, 0xF0, 0xFA},  // OR
      {0x18, 0xFF, 0x5A, 0xF0, 0xAA},  // XOR
      {0x00, 0x0F, 0x00, 0xF3, 0xF0},  // bit mask keeps the high nibble from the latch
      {0x18, 0x3C, 0xFF, 0x0F, 0x33},  // XOR under a mask
      {0x01, 0xFF, 0x03, 0x00, 0x81},  // rotate right by 1
      {0x0C, 0xFF, 0xF0, 0xFF, 0x0F},  // rotate by 4, then AND
  };
  for (const auto& c : cases) {
    SetPlanes(10, c.latch, c.latch, c.latch, c.latch);
    ega->Read(10);  // loads the latches
    Gc(pc::kGcDataRotate, c.rotate_function);
    Gc(pc::kGcBitMask, c.bit_mask);
    ega->Write(10, c.data);
    const std::uint8_t expected = c.expected;
    for (int p = 0; p < 4; ++p)
      EXPECT_EQ(state->planes[p][10], expected)
          << "rotate/function " << int(c.rotate_function) << " mask " << int(c.bit_mask) << " plane " << p;
  }
}

TEST_F(EgaTest, SetResetReplacesDataInEnabledPlanes) {
  SetPlanes(0, 0x00, 0x00, 0x00, 0x00);
  Gc(pc::kGcSetReset, 0x05);        // colour 5: planes 0 and 2
  Gc(pc::kGcEnableSetReset, 0x07);  // planes 0-2 from set/reset, plane 3 from the data
  ega->Read(0);
  ega->Write(0, 0x81);
  EXPECT_EQ(state->planes[0][0], 0xFF);
  EXPECT_EQ(state->planes[1][0], 0x00);
  EXPECT_EQ(state->planes[2][0], 0xFF);
  EXPECT_EQ(state->planes[3][0], 0x81);
}

TEST_F(EgaTest, MapMaskProtectsPlanes) {
  SetPlanes(3, 0x11, 0x22, 0x33, 0x44);
  MapMask(0x0A);  // planes 1 and 3
  ega->Read(3);
  ega->Write(3, 0xEE);
  EXPECT_EQ(state->planes[0][3], 0x11);
  EXPECT_EQ(state->planes[1][3], 0xEE);
  EXPECT_EQ(state->planes[2][3], 0x33);
  EXPECT_EQ(state->planes[3][3], 0xEE);
}

TEST_F(EgaTest, PartialBitMaskReadModifyWriteKeepsOtherPixels) {
  // A row of mixed colours; paint pixels 2..5 colour 0 with bit mask 3Ch.
  SetPlanes(100, 0xA5, 0x3C, 0xFF, 0x0F);
  Gc(pc::kGcBitMask, 0x3C);
  ega->Read(100);
  ega->Write(100, 0x00);
  EXPECT_EQ(state->planes[0][100], 0x81);
  EXPECT_EQ(state->planes[1][100], 0x00);
  EXPECT_EQ(state->planes[2][100], 0xC3);
  EXPECT_EQ(state->planes[3][100], 0x03);
}

TEST_F(EgaTest, WriteModeOneCopiesTheLatches) {
  SetPlanes(5, 0x12, 0x34, 0x56, 0x78);
  SetPlanes(6, 0, 0, 0, 0);
  Gc(pc::kGcMode, 1);
  Gc(pc::kGcBitMask, 0x00);  // ignored in write mode 1
  ega->Read(5);
  ega->Write(6, 0xFF);
  EXPECT_EQ(state->planes[0][6], 0x12);
  EXPECT_EQ(state->planes[1][6], 0x34);
  EXPECT_EQ(state->planes[2][6], 0x56);
  EXPECT_EQ(state->planes[3][6], 0x78);
}

TEST_F(EgaTest, WriteModeTwoSpreadsColourBitsUnderMaskAndFunction) {
  SetPlanes(7, 0xFF, 0x00, 0xFF, 0x00);
  Gc(pc::kGcMode, 2);
  Gc(pc::kGcBitMask, 0x80);
  ega->Read(7);
  ega->Write(7, 0x06);  // colour 6 into the leftmost pixel
  EXPECT_EQ(state->planes[0][7], 0x7F);
  EXPECT_EQ(state->planes[1][7], 0x80);
  EXPECT_EQ(state->planes[2][7], 0xFF);
  EXPECT_EQ(state->planes[3][7], 0x00);
  Gc(pc::kGcDataRotate, 0x18);  // XOR
  Gc(pc::kGcBitMask, 0xFF);
  ega->Read(7);
  ega->Write(7, 0x09);
  EXPECT_EQ(state->planes[0][7], 0x80);
  EXPECT_EQ(state->planes[3][7], 0xFF);
}

TEST_F(EgaTest, ReadModesZeroAndOne) {
  SetPlanes(20, 0x0F, 0x33, 0x55, 0xFF);
  for (int map = 0; map < 4; ++map) {
    Gc(pc::kGcReadMapSelect, static_cast<std::uint8_t>(map));
    EXPECT_EQ(ega->Read(20), state->planes[map][20]);
  }
  Gc(pc::kGcMode, 0x08);
  // Pixel colours of the byte, left to right: 8+4+2+1... compare against colour 15.
  Gc(pc::kGcColourCompare, 0x0F);
  EXPECT_EQ(ega->Read(20), 0x0F & 0x33 & 0x55 & 0xFF);
  // Only plane 3 counts: every pixel has plane 3 set.
  Gc(pc::kGcColourDontCare, 0x08);
  EXPECT_EQ(ega->Read(20), 0xFF);
  // No plane counts: every pixel matches.
  Gc(pc::kGcColourDontCare, 0x00);
  Gc(pc::kGcColourCompare, 0x00);
  EXPECT_EQ(ega->Read(20), 0xFF);
  // Colour 8 (only plane 3 set) with all planes counting.
  Gc(pc::kGcColourDontCare, 0x0F);
  Gc(pc::kGcColourCompare, 0x08);
  EXPECT_EQ(ega->Read(20), static_cast<std::uint8_t>(~0x0F & ~0x33 & ~0x55 & 0xFF));
}

TEST_F(EgaTest, EveryReadLoadsAllLatches) {
  SetPlanes(30, 1, 2, 3, 4);
  Gc(pc::kGcMode, 0x08);
  ega->Read(30);
  EXPECT_EQ(state->latch[0], 1);
  EXPECT_EQ(state->latch[3], 4);
}

TEST_F(EgaTest, OffsetsOutsideThePlaneAreRefused) {
  SetPlanes(0, 9, 9, 9, 9);
  ega->Read(0);
  EXPECT_EQ(ega->Read(0x10000), 0);
  EXPECT_EQ(state->latch[0], 9);  // no latch load
  ega->Write(0x10000, 0xFF);
  ega->Write(0xFFFFFFFF, 0xFF);
  EXPECT_EQ(state->planes[0][0], 9);
  ega->Write(0xFFFF, 0x77);  // the last byte is inside
  EXPECT_EQ(state->planes[0][0xFFFF], 0x77);
}

TEST_F(EgaTest, PortsReadBackAndPaletteThroughTheAttributeController) {
  ega->Out(pc::kPortGraphicsIndex, pc::kGcBitMask);
  ega->Out(pc::kPortGraphicsData, 0x42);
  EXPECT_EQ(ega->In(pc::kPortGraphicsData), 0x42);
  ega->Out(pc::kPortSequencerIndex, pc::kSeqMapMask);
  ega->Out(pc::kPortSequencerData, 0xF3);
  EXPECT_EQ(ega->In(pc::kPortSequencerData), 0x03);  // four planes only

  ega->In(pc::kPortInputStatus);  // resets the flip-flop
  ega->Out(pc::kPortAttribute, 6);
  ega->Out(pc::kPortAttribute, 0x14 | 0xC0);
  EXPECT_EQ(ega->PaletteEntry(6), 0x14);
  ega->Out(pc::kPortAttribute, 0x11);
  ega->Out(pc::kPortAttribute, 0x01);
  EXPECT_EQ(state->overscan, 0x01);

  ega->OutWord(pc::kPortCrtcIndex, 0x800C);
  ega->OutWord(pc::kPortCrtcIndex, 0x000D);
  EXPECT_EQ(ega->DisplayStart(), 0x8000);
  EXPECT_EQ(ega->VisiblePage(), 1);
}

TEST(EgaColour, RgbOfSixBitValues) {
  EXPECT_EQ(pc::EgaColourToRgb(0), 0x000000u);
  EXPECT_EQ(pc::EgaColourToRgb(1), 0x0000AAu);
  EXPECT_EQ(pc::EgaColourToRgb(20), 0xAA5500u);  // brown
  EXPECT_EQ(pc::EgaColourToRgb(7), 0xAAAAAAu);
  EXPECT_EQ(pc::EgaColourToRgb(56), 0x555555u);
  EXPECT_EQ(pc::EgaColourToRgb(63), 0xFFFFFFu);
}

// Every 6-bit value comes back from its colour; other colours go to the
// nearest of the four levels of each channel.
TEST(EgaColour, NearestValueOfAColour) {
  for (int v = 0; v < 64; ++v) EXPECT_EQ(pc::RgbToEgaColour(pc::EgaColourToRgb(static_cast<std::uint8_t>(v))), v);
  EXPECT_EQ(pc::RgbToEgaColour(0xA05A10), 20);  // brown
  EXPECT_EQ(pc::RgbToEgaColour(0x202820), 0);
  EXPECT_EQ(pc::RgbToEgaColour(0x2B2B2B), 56);  // past the middle of 00h and 55h
  EXPECT_EQ(pc::RgbToEgaColour(0xF0F0F0), 63);
}

// The consequences the drawing code relies on.
TEST_F(EgaTest, CpuByteCopiesInWriteModesZeroAndOne) {
  SetPlanes(40, 0xF0, 0xCC, 0xAA, 0x0F);  // mixed colours
  // Mode 0: the read returns plane 0, the write stores it into all planes.
  ega->Write(41, ega->Read(40));
  for (int p = 0; p < 4; ++p) EXPECT_EQ(state->planes[p][41], 0xF0);
  // Mode 1: all four planes copy exactly.
  Gc(pc::kGcMode, 1);
  ega->Write(42, ega->Read(40));
  EXPECT_EQ(state->planes[1][42], 0xCC);
  EXPECT_EQ(state->planes[3][42], 0x0F);
}

TEST_F(EgaTest, ReadingTheNextByteReplacesTheLatches) {
  SetPlanes(50, 0xFF, 0xFF, 0xFF, 0xFF);
  SetPlanes(51, 0x00, 0x0F, 0x00, 0x0F);
  Gc(pc::kGcBitMask, 0xF0);
  ega->Read(50);
  ega->Read(51);
  ega->Write(50, 0xFF);  // unmasked bits come from byte 51's latches
  EXPECT_EQ(state->planes[0][50], 0xF0);
  EXPECT_EQ(state->planes[1][50], 0xFF);
}

// The transparent glyph sequence of the bitmap-text writers: map mask and
// bit mask with latch reads, over a background of two colours.
TEST_F(EgaTest, TransparentGlyphSequenceOnMixedBackground) {
  const int x = 13, y = 2, foreground = 12;
  const std::uint8_t glyph[3] = {0x81, 0x7E, 0x18};
  // Background: columns alternate colours 1 and 10 in pixel pairs.
  for (int row = 0; row < 3; ++row)
    for (std::uint32_t col = 0; col < 4; ++col) SetPlanes(static_cast<std::uint32_t>(row + y) * 80 + col, 0xFF, 0x33, 0x00, 0x33);
  std::uint32_t b = static_cast<std::uint32_t>(80 * y + x / 8);
  const int shift = x % 8;
  for (const std::uint8_t g : glyph) {
    const std::uint16_t v = static_cast<std::uint16_t>((g << 8) >> shift);
    MapMask(15);
    Gc(pc::kGcBitMask, static_cast<std::uint8_t>(v >> 8));
    ega->Read(b);
    ega->Write(b, 0);
    Gc(pc::kGcBitMask, static_cast<std::uint8_t>(v & 0xFF));
    ega->Read(b + 1);
    ega->Write(b + 1, 0);
    MapMask(foreground);
    ega->Write(b + 1, 255);
    Gc(pc::kGcBitMask, static_cast<std::uint8_t>(v >> 8));
    ega->Write(b, 255);
    b += 80;
  }
  for (int row = 0; row < 3; ++row) {
    for (int px = 0; px < 32; ++px) {
      const int gx = px - x;
      const bool ink = gx >= 0 && gx < 8 && ((glyph[row] >> (7 - gx)) & 1);
      const int background = ((px / 2) % 2 == 0) ? 1 : 11;  // plane 0 always, planes 1 and 3 in pairs
      EXPECT_EQ(ega->PixelAt(0, px, y + row), ink ? foreground : background) << "pixel " << px << " row " << row;
    }
  }
}

}  // namespace
