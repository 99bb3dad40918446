// The indexed message files of the picture programs (.err, .hlp, .pat):
//
//   0          U16  N, the number of the last index entry (entries 0..N)
//   2          98 bytes unused
//   100 + 6 i  index entry i: U16 message number, U32 file offset of its text
//   a text     lines, each ended by byte 01h; after the last line byte 07h;
//              then U16 L and L words: the messages its links lead to
//
// A text and its link words lie within 4096 bytes from its offset. A line
// holds '$' pairs around link texts (link j leads to link word j) and '@'
// pairs around fields that a program fills in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/byte_codec.h"

namespace formats {

inline constexpr std::size_t kMessageIndexOffset = 100;
inline constexpr std::size_t kMessageEntrySize = 6;
inline constexpr std::size_t kMessageBlockSize = 4096;
inline constexpr std::uint8_t kMessageLineEnd = 0x01;
inline constexpr std::uint8_t kMessageTextEnd = 0x07;
// A line of a message is shorter than this (the readers' line buffer).
inline constexpr std::size_t kMessageLineRoom = 150;

struct MessageIndexEntry {
  std::uint16_t number = 0;
  std::uint32_t offset = 0;
};
MessageIndexEntry DecodeMessageIndexEntry(ByteReader& r);

struct MessageSource {
  std::uint16_t number = 0;
  std::vector<std::string> lines;     // code page 866, without the line ends
  std::vector<std::uint16_t> links;   // target of link j at j - 1
};

// The file of the messages in the given order (entry 0 is the first, the
// text shown for a number the index lacks). Fails, naming the message,
// when a text does not fit its block, a line is too long or holds a byte
// 00h, 01h or 07h, or a number comes twice.
std::optional<std::vector<std::uint8_t>> WriteMessageFile(const std::vector<MessageSource>& messages,
                                                          std::string& error);

// What a message block holds: the start of every line, where the text ends
// and its link words. A block whose text does not end within it, or whose
// link words would lie past its end, is not a message.
struct MessageBlockScan {
  std::vector<std::uint16_t> line_ends;  // positions of the 01h bytes
  std::uint16_t text_end = 0;            // position of the 07h
  std::vector<std::uint16_t> links;
};
std::optional<MessageBlockScan> ScanMessageBlock(std::span<const std::uint8_t> block);

}  // namespace formats
