// The texts of the solutions, read from the knowledge base's text files
// (prm.txt principal, elc.txt concrete, std.txt standard) into a pane's
// text block.
#pragma once

#include <cstdint>
#include <string_view>

#include "pictoolkit/toolkit_state.h"
#include "viewer/pane_text.h"

namespace viewer {

inline constexpr std::string_view kPrincipalTexts = "prm.txt";
inline constexpr std::string_view kConcreteTexts = "elc.txt";
inline constexpr std::string_view kStandardTexts = "std.txt";

// Results of ReadSolutionText besides a line count.
inline constexpr int NO_TEXT = pictoolkit::NO_TEXT;  // the stored text is empty
inline constexpr int kTextMissing = -1;    // the file cannot be opened
inline constexpr int kTextDamaged = -299;  // the offset or the text runs past the file, or past its capacity

struct SolutionTextRead {
  int result = kTextMissing;  // lines, NO_TEXT, kTextMissing or kTextDamaged
  // The stored length of the text plus 2: the next text starts at offset +
  // this.
  std::uint32_t stored_length = 2;
};

// `ReadSolutionText`: the toolkit's reader of stored texts into the block
// (its non-empty lines, each ended by a zero byte, then 07h), its lines
// indexed. On any result but a line count the block holds an empty text.
SolutionTextRead ReadSolutionText(pictoolkit::ToolkitState& kit, std::string_view path, std::uint32_t offset,
                                  PaneText& block);

}  // namespace viewer
