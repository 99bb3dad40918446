// Reading a stored text through the knowledge base's text codec.
#include "viewer/solution_text.h"

#include <vector>

#include "formats/base_text.h"
#include "formats/byte_codec.h"
#include "pc/dos/dos_file.h"

namespace viewer {

SolutionTextRead ReadSolutionText(std::string_view path, std::uint32_t offset, PaneText& block) {
  block.Clear();
  SolutionTextRead read;
  pc::dos::File file;
  if (file.Open(path, pc::dos::OpenMode::kRead) != pc::dos::kOk) return read;
  // The total and at most the capacity after it: all a stored text can take.
  std::vector<std::uint8_t> bytes(2 + formats::kBaseTextCapacity);
  std::size_t got = 0;
  std::uint32_t size = 0;
  read.result = kTextDamaged;
  if (file.Size(size) != pc::dos::kOk || offset > size || file.Seek(offset) != pc::dos::kOk ||
      file.Read(bytes.data(), bytes.size(), got) != pc::dos::kOk)
    return read;
  bytes.resize(got);
  formats::ByteReader r(bytes);
  const formats::BaseText text = formats::DecodeBaseText(r);
  if (!r.ok()) return read;
  read.stored_length = static_cast<std::uint32_t>(r.position());
  if (read.stored_length == 2) {
    read.result = NO_TEXT;
    return read;
  }
  // Every line takes its characters and a zero byte, so a text within the
  // capacity always fits the block with its end mark.
  std::size_t at = 0;
  for (const std::string& line : text.lines) {
    if (line.empty()) continue;
    for (const char c : line) {
      const auto b = static_cast<std::uint8_t>(c);
      block.bytes[at++] = (b == 0 || b == kBlockEnd) ? std::uint8_t{' '} : b;
    }
    block.bytes[at++] = 0;
  }
  block.bytes[at] = kBlockEnd;
  read.result = block.IndexLines();
  return read;
}

}  // namespace viewer
