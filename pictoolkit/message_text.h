// Texts of the picture programs: messages read by number from the program's
// indexed message files into a 4096-byte text block of NUL-ended lines, the
// table of line starts, the link targets of the last message, the link
// counts of the lines shown, the error codes that name messages, and the
// knowledge-base texts read into the same kind of block.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/message_file.h"

namespace pictoolkit {

struct ToolkitState;

// One text: NUL-ended lines, then 07h (and, from a message file, its link words).
using TextBlock = std::array<std::uint8_t, formats::kMessageBlockSize>;
// A message line: at most 149 characters and their NUL.
using MessageLine = std::array<char, formats::kMessageLineRoom>;

inline constexpr int kLinkTargetCapacity = 1024;  // more links than a block can hold
inline constexpr int kLineLinkCapacity = 150;
// ReadBaseText's result for a text without lines.
inline constexpr int NO_TEXT = 3706;
// ReadMessageBlock's code for a fatal error: a key, then the program's exit.
inline constexpr int kFatalErrorCode = -300;

struct TextTables {
  // Entry 0 the start of line 1, entry k the position after the k-th line end.
  std::array<std::uint16_t, formats::kMessageBlockSize + 1> line_table{};
  std::array<std::uint16_t, kLinkTargetCapacity> link_targets{};  // link j at j - 1
  std::uint16_t link_count = 0;
  // Links on each line of the text in the current text window (line k at k - 1).
  std::array<std::uint16_t, kLineLinkCapacity> line_link_counts{};
  // Bytes of the last knowledge-base text read (its total word and the total).
  std::uint32_t last_record_size = 0;
};

// The message number an error code reads: the fixed table for the codes the
// programs and the picture kit report, any other value itself.
int MessageNumberOf(int code, bool maps_code_22 = true);

// Reads the message (or the message an error code names) into block: line
// ends become NULs, the line table, the link targets and the link count are
// filled. Returns the number of lines, or -1 when the file cannot be opened
// or the message's index entry or text is damaged (block and tables then
// stay as they were). A number the index lacks reads the first entry.
int ReadMessageBlock(ToolkitState& tk, std::string_view file, int number, TextBlock& block);

// The first line of a message (no error-code mapping) into line, cut to 149
// characters and NUL-ended. 1, or -1 as ReadMessageBlock (line unchanged).
int ReadMessageLine(ToolkitState& tk, std::string_view file, int number, MessageLine& line);

// The line table of a block that already holds NUL-ended lines; length is
// the position of the 07h (4096 without one).
void IndexTextLines(ToolkitState& tk, const TextBlock& block, int& length, int& count);

// 1 when any of lines first .. min(first + 7, last) has links.
int AnyLinkInView(const ToolkitState& tk, int first, int last);

// One knowledge-base text (a total word, then lines of a length byte and
// their characters) at offset of the file, its non-empty lines NUL-ended in
// the block. The number of lines, NO_TEXT for a total of 0, -1 when the file
// cannot be opened or the text is damaged (block unchanged).
int ReadBaseText(ToolkitState& tk, std::string_view file, std::uint32_t offset, TextBlock& block);

}  // namespace pictoolkit
