// Direct access to the adapter for the drawing that bypasses the graphics
// library: the map-mask reset after planar writes, planar blocks of video
// page 0 (row after row, each row four planes of w bytes, plane 0 first),
// and the BIOS keyboard peeks through a software-interrupt call.
#pragma once

#include <cstdint>
#include <span>

#include "pc/video/ega.h"

namespace pictoolkit {

// Sequencer map mask := all planes.
void EnableAllPlanes(pc::Ega& ega);

// Graphics-controller and sequencer registers through their index and data ports.
void SetGraphicsRegister(pc::Ega& ega, pc::GraphicsRegister index, std::uint8_t value);
void SetMapMask(pc::Ega& ega, std::uint8_t mask);

// Bytes a planar block of w bytes by h rows takes.
inline std::size_t PlanarBlockBytes(int w, int h) {
  return w <= 0 || h <= 0 ? 0 : static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

// w bytes of each plane from offset y*80 + x/8 of page 0 into buffer, plane p
// at p*w. Returns false, reading nothing, when the buffer cannot hold 4*w bytes.
bool ReadPlanarRow(pc::Ega& ega, std::span<std::uint8_t> buffer, int w, int x, int y);
// Rows y .. y+h-1, row r at 4*w*r of the buffer.
bool ReadPlanarBlock(pc::Ega& ega, std::span<std::uint8_t> buffer, int w, int h, int x, int y);
// The block back, plane by plane through the map mask, row r at base +
// r*line_bytes with base = y*(80 or 40) + x/8 (80 when line_bytes is 80, the
// 640-pixel mode; 40 otherwise). False, writing nothing, when the buffer is short.
bool WritePlanarBlock(pc::Ega& ega, std::span<const std::uint8_t> buffer, int w, int h, int x, int y,
                      int line_bytes);

// A software interrupt with AH, AL, CX, DX (BX = 0); returns AX. INT 16h
// functions 0 (read a key), 1 (the waiting key, scan code high and character
// low, without taking it; 0 when none waits) and 2 (shift flags in AL) reach
// the BIOS keyboard; other calls return AX unchanged.
std::uint16_t CallInterrupt(std::uint8_t interrupt, std::uint8_t ah, std::uint8_t al, std::uint16_t cx,
                            std::uint16_t dx);

}  // namespace pictoolkit
