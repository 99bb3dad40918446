// The two graphics pages as the picture kit draws on them: straight into
// the adapter's planes, without its registers. Page 0 is the 640x350 screen;
// page 1 keeps the whole 32 KiB from 8000h, so its rows go on below 349.
#pragma once

#include <cstdint>
#include <span>

#include "pc/video/ega.h"

namespace imaging {

inline constexpr int kPageRows[2] = {pc::kScreenHeight,
                                     static_cast<int>((pc::kPlaneSize - pc::kPageOffset[1]) / pc::kBytesPerRow)};

// The rows of a page: 350 for page 0, 409 for page 1; 0 for another number.
inline int PageRows(int page) { return page == 0 || page == 1 ? kPageRows[page] : 0; }

// Draws a row of colours with its first pixel at (x, y) of the page; what
// falls off the page is not drawn.
void DrawPageRow(pc::Ega& ega, int page, int x, int y, std::span<const std::uint8_t> colours);

// Reads the colours of a row of the page from (x, y); pixels off the page read 0.
void ReadPageRow(const pc::Ega& ega, int page, int x, int y, std::span<std::uint8_t> colours);

}  // namespace imaging
