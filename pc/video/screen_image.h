// Pictures of the adapter's screen: the visible page as 32-bit pixels for
// presenters, as a PNG with the current palette, and raw plane dumps.
#pragma once

#include "pc/video/ega.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pc {

// The visible page (from the display start) as 640x350 pixels 0x00RRGGBB,
// row after row, through the current palette. `out` holds 640 * 350 values.
void RenderVisiblePage(const EgaState& state, std::span<std::uint32_t> out);

// The visible page as a 4-bit indexed PNG whose palette is the current one.
bool WritePng(const std::string& path, const EgaState& state);

// Any picture of 8-bit RGB pixels, row after row, as a PNG.
bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

// The visible page's bytes of plane 0, 1, 2 and 3 in that order, 28000 each.
bool WritePlaneDump(const std::string& path, const EgaState& state);

}  // namespace pc
