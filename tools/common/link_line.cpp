// Lines with links.
#include "tools/common/link_line.h"

#include <stdexcept>

#include "cp866/cp866.h"

namespace tools {

// Converts one line in a single pass, where each '$' toggles between plain text and link text and
// each closing one must be followed by its number. The line is cleared at the start but targets is
// only appended to, so it can collect over several lines. After a failure both hold what was
// converted so far.
bool ConvertLinkLine(std::string_view utf8, std::string_view target, std::size_t max_length, std::string& line,
                     std::vector<std::uint16_t>& targets, std::string& why) {
  const std::string noun(target);
  line.clear();
  bool in_link = false;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t next = i;
    const char32_t c = pc::NextCodePoint(utf8, next);
    const int b = pc::Cp866FromCodePoint(c);
    if (b < 0) {
      why = "a character outside code page 866";
      return false;
    }
    line.push_back(static_cast<char>(b));
    i = next;
    if (c != '$') continue;
    in_link = !in_link;
    if (in_link) continue;
    // A closing '$': its target follows.
    if (i >= utf8.size() || utf8[i] != '{') {
      why = "a link without its target " + noun + ", written {N} after the closing '$'";
      return false;
    }
    const std::size_t close = utf8.find('}', i);
    int number = 0;
    try {
      std::size_t used = 0;
      if (close == std::string_view::npos) throw std::invalid_argument("");
      number = std::stoi(std::string(utf8.substr(i + 1, close - i - 1)), &used);
      // Refuses "{12x}", where stoi stops after two of three characters. Empty braces and numbers
      // too big for int throw inside stoi.
      if (used != close - i - 1) throw std::invalid_argument("");
    } catch (const std::exception&) {
      why = "a bad target " + noun;
      return false;
    }
    if (number < 1 || number > 65535) {
      why = "a target " + noun + " outside 1..65535";
      return false;
    }
    targets.push_back(static_cast<std::uint16_t>(number));
    i = close + 1;
  }
  if (in_link) {
    why = "an unpaired '$'";
    return false;
  }
  // Counted after conversion: a Cyrillic letter is one byte here, the '$' signs count and the
  // targets do not.
  if (line.size() > max_length) {
    why = "a line longer than " + std::to_string(max_length) + " characters";
    return false;
  }
  return true;
}

}  // namespace tools
