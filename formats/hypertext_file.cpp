// Hypertext file writer and header check.
#include "formats/hypertext_file.h"

#include "formats/byte_codec.h"

#include <algorithm>
#include <string>

namespace formats {

// Writes and checks files whose pages are found through 6-byte directory entries starting at byte
// 14. The page writer encodes all bodies first, since the header needs their largest sizes, and
// then places each body and its entry. Messages go through the same writer as one-line pages
// without links. ReadHyperHeader needs only the header bytes and the file's size, while
// ReadKbMessageFile needs the whole file because it extracts the texts.
std::vector<std::uint8_t> WriteHyperTextFile(const std::vector<HyperPageSource>& pages) {
  int count = 0;
  std::size_t largest = 0, most_lines = 0, most_links = 0;
  std::vector<std::vector<std::uint8_t>> bodies;
  for (const auto& page : pages) {
    // The highest number, not how many pages there are: pages 1 and 5 give a directory up to 5.
    count = std::max(count, page.number);
    ByteWriter body;
    // The length of the targets in bytes, so three links are stored as 6.
    body.U16(static_cast<std::uint16_t>(2 * page.targets.size()));
    for (const std::uint16_t t : page.targets) body.U16(t);
    for (const auto& line : page.lines) {
      // A line's length has to fit its single length byte.
      const std::string cut = line.substr(0, 255);
      body.U8(static_cast<std::uint8_t>(cut.size()));
      body.Bytes(cut);
    }
    largest = std::max(largest, body.size());
    most_lines = std::max(most_lines, page.lines.size());
    most_links = std::max(most_links, page.targets.size());
    bodies.push_back(body.Take());
  }
  // One entry more than count, because entry 0 also has a place: for pages up to 3 the header
  // takes 14 + 6 * 4 = 38 bytes.
  const std::uint32_t header_size = 14 + 6 * (static_cast<std::uint32_t>(count) + 1);
  ByteWriter w;
  w.U16(static_cast<std::uint16_t>(header_size));
  w.U16(static_cast<std::uint16_t>(largest));
  w.U16(static_cast<std::uint16_t>(most_lines));
  w.U16(static_cast<std::uint16_t>(most_links));
  w.U16(0);
  w.U8(1);  // A
  w.U8(0);
  w.U16(static_cast<std::uint16_t>(count));  // B
  w.Fill(6 * (static_cast<std::size_t>(count) + 1));
  std::uint32_t offset = header_size;
  // Bodies follow each other in the order given, whatever their numbers; if a number occurs twice,
  // the later page takes the entry.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::size_t entry = 14 + 6 * static_cast<std::size_t>(pages[i].number);
    w.Seek(entry);
    w.U32(offset);
    w.U16(static_cast<std::uint16_t>(bodies[i].size()));
    w.Seek(offset);
    w.Bytes(std::string_view(reinterpret_cast<const char*>(bodies[i].data()), bodies[i].size()));
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  return w.Take();
}

std::optional<HyperHeader> ReadHyperHeader(std::span<const std::uint8_t> bytes, std::uint32_t file_size) {
  ByteReader r(bytes);
  HyperHeader h;
  h.header_size = r.U16();
  h.largest_page = r.U16();
  h.most_lines = r.U16();
  h.most_links = r.U16();
  r.U16();
  const std::uint8_t a = r.U8();
  r.U8();
  const std::uint16_t b = r.U16();
  h.page_count = static_cast<std::uint16_t>(a * b);
  if (!r.ok() || h.header_size < 14 || h.header_size > file_size || h.header_size > bytes.size()) return std::nullopt;
  // Together with the check above, this keeps the directory reads below inside bytes.
  if (14 + 6 * (static_cast<std::size_t>(h.page_count) + 1) > h.header_size) return std::nullopt;
  h.directory.resize(static_cast<std::size_t>(h.page_count) + 1);
  for (std::size_t p = 1; p <= h.page_count; ++p) {
    r.Seek(14 + 6 * p);
    const std::uint32_t offset = r.U32();
    const std::uint16_t length = r.U16();
    // A length of 0 means no page, and its offset is not looked at. Otherwise the page must hold
    // at least its link word. The subtraction cannot wrap once the offset is known to be within
    // the file: at offset 90 of 100 bytes, length 10 passes and 11 fails.
    if (length != 0 && (length < 2 || length > h.largest_page || offset > file_size || length > file_size - offset))
      return std::nullopt;
    h.directory[p] = {offset, length};
  }
  if (!r.ok()) return std::nullopt;
  return h;
}

std::vector<std::uint8_t> WriteKbMessageFile(const KbMessageFile& file) {
  std::vector<HyperPageSource> pages;
  // The position in the vector is the message number, so gaps survive, but empty messages at the
  // end do not: "a", "", "c", "" reads back as three messages.
  for (std::size_t n = 0; n < file.messages.size(); ++n)
    if (!file.messages[n].empty()) pages.push_back({static_cast<int>(n), {}, {file.messages[n]}});
  // Without any message the file still gets page 0 with an empty line: 20 bytes of header and 3 of
  // page.
  if (pages.empty()) pages.push_back({0, {}, {""}});
  return WriteHyperTextFile(pages);
}

KbMessageResult ReadKbMessageFile(std::span<const std::uint8_t> bytes) {
  KbMessageResult result;
  ByteReader r(bytes);
  r.Seek(10);
  const std::uint8_t a = r.U8();
  r.Seek(12);
  const std::uint16_t b = r.U16();
  if (!r.ok()) {
    result.error = "shorter than its header";
    return result;
  }
  const std::size_t highest = static_cast<std::size_t>(a) * b;
  if (14 + 6 * (highest + 1) > bytes.size()) {
    result.error = "its index of " + std::to_string(highest + 1) + " messages runs past the end";
    return result;
  }
  result.file.messages.resize(highest + 1);
  for (std::size_t n = 0; n <= highest; ++n) {
    r.Seek(14 + 6 * n);
    const std::uint32_t offset = r.U32();
    const std::uint16_t length = r.U16();
    if (offset == 0 && length == 0) continue;
    // A word, the length byte, then the text.
    if (offset > bytes.size() || bytes.size() - offset < 3 || bytes.size() - offset - 3 < bytes[offset + 2]) {
      // Messages read before this one stay in the result, so ok() has to be asked before the list
      // is used.
      result.error = "message " + std::to_string(n) + " lies outside the file";
      return result;
    }
    // Skips the link word and the length byte: "abc" is stored as 0, 0, 3 and then its three
    // characters.
    result.file.messages[n].assign(reinterpret_cast<const char*>(bytes.data()) + offset + 3, bytes[offset + 2]);
  }
  return result;
}

}  // namespace formats
