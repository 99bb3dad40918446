// The indexed hypertext file of the help viewer (hyp.hyp, hyp1.hyp; the
// knowledge-base editor's message file uses the same index):
//   0   U16  H, the header's size          2  U16  largest page in bytes
//   4   U16  most lines on a page           6  U16  most links on a page
//   8   U16  (not read)                    10  U8   factor A    11 (not read)
//   12  U16  factor B: A * B pages
//   14 + 6 p  page p's directory entry: U32 file offset, U16 length (0: none)
// A page: U16 T, T bytes of 16-bit link targets, then lines of a length
// byte and code-page-866 characters; '$' pairs enclose link texts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace formats {

inline constexpr int kMaxHyperLines = 500;

struct HyperPageSource {
  int number = 0;                       // 1..
  std::vector<std::uint16_t> targets;   // target page of link k at k - 1
  std::vector<std::string> lines;       // each at most 255 characters
};

// Writes the file for the given pages (numbers need not be contiguous);
// A = 1 and B = the highest page number.
std::vector<std::uint8_t> WriteHyperTextFile(const std::vector<HyperPageSource>& pages);

struct HyperHeader {
  std::uint16_t header_size = 0;
  std::uint16_t largest_page = 0;
  std::uint16_t most_lines = 0;
  std::uint16_t most_links = 0;
  std::uint16_t page_count = 0;  // A * B
  struct Entry { std::uint32_t offset; std::uint16_t length; };
  std::vector<Entry> directory;  // index = page number, entry 0 unused
};

// Reads and checks the header against the file's size: the header lies in
// the file and holds the whole directory, every page lies in the file and
// fits the page buffer. Nothing when the file is not such a file.
std::optional<HyperHeader> ReadHyperHeader(std::span<const std::uint8_t> header, std::uint32_t file_size);

// The knowledge-base editor's message file (hyp_.con) uses the same index:
// A * B is the highest message number M, entry n (0..M) at 14 + 6 n, and
// message n is a page of one line with no links (a word 0, then a length
// byte and the text). A number without a message has the entry 0, 0.
struct KbMessageFile {
  std::vector<std::string> messages;  // message n at n; empty where none
};

// The file of messages 0..messages.size() - 1 (empty ones left out).
std::vector<std::uint8_t> WriteKbMessageFile(const KbMessageFile& file);
// Reads and checks the file: the index lies in the file and every message
// with its length byte lies in the file. Otherwise the reason.
struct KbMessageResult {
  KbMessageFile file;
  std::string error;  // empty when read
  bool ok() const { return error.empty(); }
};
KbMessageResult ReadKbMessageFile(std::span<const std::uint8_t> bytes);

}  // namespace formats
