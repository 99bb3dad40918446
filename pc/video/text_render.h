// The text-mode screen as pixels: 80x25 cells of an 8x14 font make the
// 640x350 picture a presenter shows while graphics are closed.
#pragma once

#include <cstdint>
#include <span>

#include "pc/machine/machine.h"

namespace pc {

inline constexpr int kTextCellWidth = 8;
inline constexpr int kTextCellHeight = 14;
// A font: 14 bytes per character, 256 characters in code-page-866 order,
// the leftmost pixel in bit 7.
inline constexpr std::size_t kTextFontSize = 256 * kTextCellHeight;
// The text-mode font of the PC, derived at build time from the host's
// code-page-866 console font.
extern const std::uint8_t kFont8x14[kTextFontSize];

// Writes one colour index (0..15) per pixel, row by row, into pixels
// (640 * 350 bytes): foreground from the attribute's low nibble, background
// from bits 4-6. With show_cursor the cursor cell gets an underline in its
// last two rows.
void RenderTextScreen(const TextScreen& screen, std::span<const std::uint8_t, kTextFontSize> font,
                      std::span<std::uint8_t> pixels, bool show_cursor);

}  // namespace pc
