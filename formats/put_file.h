// The planar picture file (*.put): the bytes of the EGA video planes of a
// screen rectangle, row by row. Little-endian:
//
//   0  U16  width w in pixels
//   2  U16  height h in rows
//   4       h rows; each row p plane strips of b = (w + 7) / 8 bytes, planes
//           0, 1, 2, 3 when p = 4, plane 0 alone when p = 1; bit 7 of a byte
//           is the leftmost pixel
//
// The file does not store p: its length tells, and is checked to be one of
// the two.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace formats {

inline constexpr std::size_t kPutHeaderSize = 4;
inline constexpr int kPutMaxWidth = 640, kPutMaxHeight = 350;  // one screen page

struct PutPicture {
  int width = 0, height = 0;
  int planes = 0;     // 1 or 4
  int row_bytes = 0;  // b, bytes of one plane strip
  std::span<const std::uint8_t> rows;  // h * p * b bytes
};

// The file of a picture given as rows of four plane strips each (plane 0
// first, b bytes each); planes 1 keeps plane 0 alone, 4 all four.
std::vector<std::uint8_t> EncodePutFile(int width, int height, int planes, std::span<const std::uint8_t> four_plane_rows);

// Checks a whole file: a size of 1..640 x 1..350, and a length of exactly
// the header and one plane, or the header and four planes. False otherwise.
bool DecodePutFile(std::span<const std::uint8_t> file, PutPicture& out);

}  // namespace formats
