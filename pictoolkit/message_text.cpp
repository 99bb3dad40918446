// Message blocks, message lines and knowledge-base texts.
#include "pictoolkit/message_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "formats/base_text.h"
#include "pc/dos/dos_file.h"
#include "pc/input/keyboard.h"
#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {
namespace {

struct CodeMessage {
  int code;
  int message;
};
// The error codes of the programs and of the picture kit, by message.
constexpr CodeMessage kErrorMessages[] = {
    {-1, 1},     {-3, 2},     {-12, 3},    {-14, 4},    {-22, 5},    {-25, 5},    {-199, 6},
    {-200, 7},   {-299, 8},   {-400, 10},  {-500, 11},  {-600, 12},  {-700, 13},  {-800, 14},
    {-810, 15},  {-900, 16},  {-901, 17},  {-902, 18},  {-903, 19},  {-904, 20},  {-16, 21},
    {-17, 22},   {-18, 23},   {-19, 24},   {-20, 25},   {-2000, 26}, {-2001, 27}, {-2002, 28},
    {-2003, 29}, {-2005, 33}, {-2006, 35}, {-2007, 36},
};

// Reads up to out.size() bytes at offset; the count read, or nothing on an error.
std::optional<std::size_t> ReadSome(pc::dos::File& f, std::uint32_t offset, std::span<std::uint8_t> out) {
  std::size_t got = 0;
  if (f.Seek(offset) != pc::dos::kOk || f.Read(out.data(), out.size(), got) != pc::dos::kOk) return std::nullopt;
  return got;
}

// The offset of message `number`'s text: the index is searched from entry 0
// up to entry N or to where it can no longer be read; a number it lacks
// gives the offset of entry 0. Nothing when not even entry 0 can be read.
std::optional<std::uint32_t> FindMessage(pc::dos::File& f, int number) {
  std::array<std::uint8_t, 2> count_bytes{};
  if (ReadSome(f, 0, count_bytes) != count_bytes.size()) return std::nullopt;
  const int last = count_bytes[0] | count_bytes[1] << 8;
  std::optional<std::uint32_t> first;
  std::array<std::uint8_t, formats::kMessageEntrySize> entry_bytes{};
  for (int i = 0; i <= last; ++i) {
    const auto at = static_cast<std::uint32_t>(formats::kMessageIndexOffset + formats::kMessageEntrySize * static_cast<std::size_t>(i));
    if (ReadSome(f, at, entry_bytes) != entry_bytes.size()) break;
    formats::ByteReader r(entry_bytes);
    const formats::MessageIndexEntry e = formats::DecodeMessageIndexEntry(r);
    if (i == 0) first = e.offset;
    if (e.number == number) return e.offset;
  }
  return first;
}

}  // namespace

int MessageNumberOf(int code, bool maps_code_22) {
  if (code == -22 && !maps_code_22) return code;
  for (const auto& m : kErrorMessages)
    if (m.code == code) return m.message;
  return code;
}

int ReadMessageBlock(ToolkitState& tk, std::string_view file, int number, TextBlock& block) {
  pc::dos::File f;
  if (f.Open(file, pc::dos::OpenMode::kRead) != pc::dos::kOk) return -1;
  if (number == kFatalErrorCode) {
    pc::keyboard::ReadKey();
    if (tk.fatal_exit) tk.fatal_exit();
    return -1;
  }
  const auto offset = FindMessage(f, MessageNumberOf(number, tk.edition.maps_code_22));
  if (!offset) return -1;
  TextBlock read{};
  const auto got = ReadSome(f, *offset, read);
  if (!got) return -1;
  const auto scan = formats::ScanMessageBlock(std::span<const std::uint8_t>(read.data(), *got));
  if (!scan || scan->links.size() > tk.text.link_targets.size()) return -1;
  block = read;
  tk.text.line_table[0] = 0;
  std::uint16_t count = 0;
  for (const std::uint16_t end : scan->line_ends) {
    block[end] = 0;
    tk.text.line_table[++count] = static_cast<std::uint16_t>(end + 1);
  }
  tk.text.link_count = static_cast<std::uint16_t>(scan->links.size());
  std::copy(scan->links.begin(), scan->links.end(), tk.text.link_targets.begin());
  return count;
}

int ReadMessageLine(ToolkitState& tk, std::string_view file, int number, MessageLine& line) {
  (void)tk;
  pc::dos::File f;
  if (f.Open(file, pc::dos::OpenMode::kRead) != pc::dos::kOk) return -1;
  const auto offset = FindMessage(f, number);
  if (!offset) return -1;
  std::array<std::uint8_t, formats::kMessageLineRoom> read{};
  const auto got = ReadSome(f, *offset, read);
  if (!got) return -1;
  // The line ends at its first line or text end, at the end of what was
  // read, and in any case before the buffer's last byte.
  std::size_t end = std::min(*got, read.size() - 1);
  for (std::size_t i = 0; i < end; ++i)
    if (read[i] == formats::kMessageLineEnd || read[i] == formats::kMessageTextEnd) end = i;
  line.fill(0);
  std::copy(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(end), line.begin());
  return 1;
}

void IndexTextLines(ToolkitState& tk, const TextBlock& block, int& length, int& count) {
  length = static_cast<int>(block.size());
  count = 0;
  tk.text.line_table[0] = 0;
  for (std::size_t j = 0; j < block.size(); ++j) {
    if (block[j] == formats::kMessageTextEnd) {
      length = static_cast<int>(j);
      return;
    }
    if (block[j] == 0) tk.text.line_table[static_cast<std::size_t>(++count)] = static_cast<std::uint16_t>(j + 1);
  }
}

int AnyLinkInView(const ToolkitState& tk, int first, int last) {
  const int to = std::min({first + 7, last, kLineLinkCapacity});
  for (int k = std::max(first, 1); k <= to; ++k)
    if (tk.text.line_link_counts[static_cast<std::size_t>(k - 1)] != 0) return 1;
  return 0;
}

int ReadBaseText(ToolkitState& tk, std::string_view file, std::uint32_t offset, TextBlock& block) {
  pc::dos::File f;
  if (f.Open(file, pc::dos::OpenMode::kRead) != pc::dos::kOk) return -1;
  std::array<std::uint8_t, 2> total_bytes{};
  if (ReadSome(f, offset, total_bytes) != total_bytes.size()) return -1;
  const std::size_t total = static_cast<std::size_t>(total_bytes[0] | total_bytes[1] << 8);
  if (total == 0) return NO_TEXT;
  if (total > formats::kBaseTextCapacity) return -1;
  std::vector<std::uint8_t> stored(2 + total);
  if (ReadSome(f, offset, stored) != stored.size()) return -1;
  formats::ByteReader r(stored);
  const formats::BaseText text = formats::DecodeBaseText(r);
  if (!r.ok()) return -1;
  // At most 2048 bytes of lines: with their NULs and the end mark they fit
  // the block.
  tk.text.line_table[0] = 0;
  std::size_t at = 0;
  int count = 0;
  for (const auto& line : text.lines) {
    if (line.empty()) continue;
    std::copy(line.begin(), line.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
    at += line.size();
    block[at++] = 0;
    tk.text.line_table[static_cast<std::size_t>(++count)] = static_cast<std::uint16_t>(at);
  }
  block[at] = formats::kMessageTextEnd;
  tk.text.last_record_size = static_cast<std::uint32_t>(total + 2);
  return count;
}

}  // namespace pictoolkit
