// Message files: writing them whole and reading one text block.
#include "formats/message_file.h"

#include <set>

namespace formats {

// Builds a whole message file in memory and takes single text blocks apart again. The writer
// reserves the room of the index, appends each text with its link words while noting where it
// began, and fills in the index last, when the offsets are known. The scan works the other way on
// the bytes from one such offset, and relies on the same end bytes that the writer refuses inside
// lines.
MessageIndexEntry DecodeMessageIndexEntry(ByteReader& r) {
  MessageIndexEntry e;
  e.number = r.U16();
  e.offset = r.U32();
  return e;
}

std::optional<std::vector<std::uint8_t>> WriteMessageFile(const std::vector<MessageSource>& messages,
                                                          std::string& error) {
  if (messages.empty()) {
    error = "a message file needs at least one message";
    return std::nullopt;
  }
  // The header stores the number of the last entry, so 65536 messages still fit its word as 65535.
  if (messages.size() > 65536) {
    error = "more than 65536 messages";
    return std::nullopt;
  }
  ByteWriter w;
  w.U16(static_cast<std::uint16_t>(messages.size() - 1));
  // The texts start right behind the index: with 3 messages at 100 + 6 * 3 = 118.
  w.Seek(kMessageIndexOffset + kMessageEntrySize * messages.size());
  std::set<std::uint16_t> numbers;
  std::vector<std::uint32_t> offsets;
  for (const auto& m : messages) {
    const std::string name = "message " + std::to_string(m.number);
    if (!numbers.insert(m.number).second) {
      error = name + " twice";
      return std::nullopt;
    }
    // Counts the 07h byte, the word with the number of links and the link words; each line then
    // adds its bytes and its 01h.
    std::size_t size = 1 + 2 + 2 * m.links.size();
    for (const auto& line : m.lines) {
      if (line.size() >= kMessageLineRoom) {
        error = name + ": a line of " + std::to_string(line.size()) + " bytes (at most " +
                std::to_string(kMessageLineRoom - 1) + ")";
        return std::nullopt;
      }
      for (const char c : line)
        if (c == '\0' || c == static_cast<char>(kMessageLineEnd) || c == static_cast<char>(kMessageTextEnd)) {
          error = name + ": a line holds a control byte that ends lines or texts";
          return std::nullopt;
        }
      size += line.size() + 1;
    }
    // This limit also bounds the links to 2046, so their number fits the word written below.
    if (size > kMessageBlockSize) {
      error = name + ": its text and links take " + std::to_string(size) + " bytes (at most " +
              std::to_string(kMessageBlockSize) + ")";
      return std::nullopt;
    }
    offsets.push_back(static_cast<std::uint32_t>(w.size()));
    for (const auto& line : m.lines) {
      w.Bytes(line);
      w.U8(kMessageLineEnd);
    }
    w.U8(kMessageTextEnd);
    w.U16(static_cast<std::uint16_t>(m.links.size()));
    for (const auto link : m.links) w.U16(link);
  }
  for (std::size_t i = 0; i < messages.size(); ++i) {
    w.Seek(kMessageIndexOffset + kMessageEntrySize * i);
    w.U16(messages[i].number);
    w.U32(offsets[i]);
  }
  return w.Take();
}

std::optional<MessageBlockScan> ScanMessageBlock(std::span<const std::uint8_t> block) {
  // A longer span is cut to the block size, so an end byte beyond 4096 bytes does not count.
  const std::size_t size = block.size() < kMessageBlockSize ? block.size() : kMessageBlockSize;
  MessageBlockScan scan;
  std::size_t j = 0;
  for (; j < size && block[j] != kMessageTextEnd; ++j)
    if (block[j] == kMessageLineEnd) scan.line_ends.push_back(static_cast<std::uint16_t>(j));
  if (j == size) return std::nullopt;
  scan.text_end = static_cast<std::uint16_t>(j);
  ByteReader r(block.subspan(j + 1, size - j - 1));
  const std::uint16_t count = r.U16();
  // The count comes from the file, so the words it promises are checked to be there before room is
  // reserved and they are read.
  if (!r.ok() || r.remaining() < 2u * count) return std::nullopt;
  scan.links.reserve(count);
  for (std::uint16_t k = 0; k < count; ++k) scan.links.push_back(r.U16());
  return scan;
}

}  // namespace formats
