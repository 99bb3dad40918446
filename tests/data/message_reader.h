// The shipped message files of the picture programs read back as the
// programs read them, message by message.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "formats/byte_codec.h"
#include "formats/message_file.h"

namespace message_test {

inline const std::string kSystem = std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM";

inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Message {
  std::vector<std::string> lines;
  std::vector<std::uint16_t> links;
};

// The messages of a file by number, read through its index as the viewer
// reads them: entries 0..N, each a block of at most 4096 bytes.
inline std::map<int, Message> ReadMessages(const std::string& name) {
  const std::vector<std::uint8_t> file = ReadFile(kSystem + "/" + name);
  std::map<int, Message> out;
  if (file.size() < formats::kMessageIndexOffset) {
    ADD_FAILURE() << name << " is too short";
    return out;
  }
  const std::size_t last = file[0] | file[1] << 8;
  for (std::size_t i = 0; i <= last; ++i) {
    const std::size_t at = formats::kMessageIndexOffset + formats::kMessageEntrySize * i;
    if (at + formats::kMessageEntrySize > file.size()) {
      ADD_FAILURE() << name << ": index entry " << i << " lies past the end";
      break;
    }
    formats::ByteReader r(std::span<const std::uint8_t>(file).subspan(at, formats::kMessageEntrySize));
    const formats::MessageIndexEntry e = formats::DecodeMessageIndexEntry(r);
    if (e.offset >= file.size()) {
      ADD_FAILURE() << name << ": message " << e.number << " lies past the end";
      continue;
    }
    const auto block = std::span(file).subspan(e.offset, std::min(formats::kMessageBlockSize, file.size() - e.offset));
    const auto scan = formats::ScanMessageBlock(block);
    if (!scan) {
      ADD_FAILURE() << name << ": message " << e.number << " does not end within its block";
      continue;
    }
    Message m;
    std::size_t start = 0;
    for (const std::uint16_t end : scan->line_ends) {
      m.lines.emplace_back(reinterpret_cast<const char*>(block.data()) + start, end - start);
      start = end + 1;
    }
    m.links = scan->links;
    EXPECT_TRUE(out.emplace(e.number, std::move(m)).second) << name << ": message " << e.number << " twice";
  }
  return out;
}

// How often a mark stands in a message's lines.
inline int Count(const Message& m, char mark) {
  int n = 0;
  for (const auto& line : m.lines) n += static_cast<int>(std::count(line.begin(), line.end(), mark));
  return n;
}

}  // namespace message_test
