// Parser of message sources.
#include "tools/msgc/message_source.h"

#include <set>
#include <stdexcept>

#include "tools/common/link_line.h"
#include "tools/common/source_text.h"

namespace msgc {
namespace {

// Bytes a message takes in its block: its lines and their ends, the text
// end, the link count and the link words.
std::size_t BlockBytes(const formats::MessageSource& m) {
  // One byte ends the text, two hold the link count and two each link. The lines "ab" and "c" with
  // one link take 1 + 2 + 2 + 3 + 2 = 10 bytes.
  std::size_t size = 1 + 2 + 2 * m.links.size();
  for (const auto& line : m.lines) size += line.size() + 1;
  return size;
}

}  // namespace

bool ParseMessageSource(const std::string& text, std::vector<formats::MessageSource>& messages, std::string& error) {
  std::set<int> numbers;
  bool ok = true;
  tools::ForEachSourceLine(text, [&](int line_number, std::string_view raw) {
    // Returning from the callback does not end the walk over the lines, so the rest are skipped
    // here and the first error is kept.
    if (!ok) return;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(line_number) + ": " + why;
      ok = false;
    };
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (!raw.empty() && raw[0] == ';') return;
    const auto [word, rest] = tools::SplitWord(raw);
    // The word must stand at the very start of the line; an indented "message" is ordinary text.
    if (word == "message" && raw.rfind("message", 0) == 0) {
      int number = 0;
      try {
        std::size_t used = 0;
        number = std::stoi(std::string(rest), &used);
        // stoi stops at the first character that is not a digit, so "12a" would pass as 12 without
        // this check. It throws by itself on an empty or oversized number.
        if (used != rest.size()) throw std::invalid_argument("");
      } catch (const std::exception&) {
        return fail("bad message number");
      }
      if (number < 0 || number > 65535) return fail("message number outside 0..65535");
      if (!numbers.insert(number).second) return fail("message " + std::to_string(number) + " twice");
      messages.push_back({static_cast<std::uint16_t>(number), {}, {}});
      return;
    }
    if (messages.empty()) {
      if (!raw.empty()) fail("text before the first 'message' line");
      return;
    }
    // Drops one leading backslash, which lets a text line begin with ';' or the word "message".
    if (!raw.empty() && raw[0] == '\\') raw.remove_prefix(1);
    formats::MessageSource& m = messages.back();
    std::string line, why;
    if (!tools::ConvertLinkLine(raw, "message", formats::kMessageLineRoom - 1, line, m.links, why)) return fail(why);
    for (const char c : line)
      if (static_cast<unsigned char>(c) < 0x20) return fail("a control character");
    m.lines.push_back(line);
    // Checked after each line, so the error names the line that crosses the limit.
    if (BlockBytes(m) > formats::kMessageBlockSize)
      fail("message " + std::to_string(m.number) + " grows past the " +
           std::to_string(formats::kMessageBlockSize) + " bytes of a text block");
  });
  if (!ok) return false;
  for (auto& m : messages)
    while (!m.lines.empty() && m.lines.back().empty()) m.lines.pop_back();
  if (messages.empty()) {
    error = "no message";
    return false;
  }
  return true;
}

}  // namespace msgc
