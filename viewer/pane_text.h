// The text of a pane: 4096 bytes of lines, each ended by a zero byte, the
// block ended by 07h, and the table of where each line starts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

inline constexpr std::size_t kTextBlockSize = 4096;
inline constexpr std::uint8_t kBlockEnd = 0x07;

struct PaneText {
  std::array<std::uint8_t, kTextBlockSize> bytes{};
  std::vector<std::uint16_t> lines;  // offset of each line's first character

  // An empty text: the end mark alone.
  void Clear();
  // Position of the end mark; the block's size when there is none.
  std::size_t End() const;
  // Rebuilds the line table from the lines up to the end mark: a zero byte
  // ends a line, and the lines found are counted.
  int IndexLines();
  // The text of line i (0-based).
  std::string_view Line(std::size_t i) const;
};

// The rows a pane `width` characters wide shows a line in: a longer line
// is broken at its last blank that fits (the blank itself is not shown),
// or cut at the width when no blank fits; an empty line is one empty row,
// and blanks that end a line past the width (but for the span marks after
// them) are dropped.
std::vector<std::string> WrapLine(std::string_view line, std::size_t width);

// A text block made of the lines given (for tests and built texts); lines
// that do not fit are left out.
PaneText MakePaneText(const std::vector<std::string>& lines);

}  // namespace viewer
