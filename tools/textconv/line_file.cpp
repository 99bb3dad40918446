// Line-file builder.
#include "tools/textconv/line_file.h"

#include "cp866/cp866.h"

#include <sstream>
#include <vector>

namespace textconv {
namespace {

// Converts a readable UTF-8 source into a code page 866 file whose shape the source itself
// declares. BuildLineFile drops comments, stores the #lines and #width directives, and turns each
// other line, blank ones included, into a line of the file. Widths are checked as lines arrive,
// the line count at the end, and output is touched only after all checks have passed.
struct WidthRule { int from, to, width; };

}  // namespace

bool BuildLineFile(const std::string& source, std::string& output, std::string& error) {
  std::istringstream in(source);
  std::string raw;
  // -1 marks that no #lines was seen, since a valid count is at least 1.
  int source_line = 0, expected = -1;
  std::vector<WidthRule> widths;
  std::vector<std::string> lines;
  const auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(source_line) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++source_line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!raw.empty() && raw[0] == ';') continue;
    if (raw.rfind("#lines ", 0) == 0) {
      std::istringstream f(raw.substr(7));
      if (!(f >> expected) || expected < 1) return fail("expected '#lines N'");
      continue;
    }
    if (raw.rfind("#width ", 0) == 0) {
      WidthRule w{};
      std::istringstream f(raw.substr(7));
      if (!(f >> w.from >> w.to >> w.width) || w.from < 1 || w.to < w.from || w.width < 0)
        return fail("expected '#width FROM TO W'");
      widths.push_back(w);
      continue;
    }
    std::string line;
    std::size_t pos = 0;
    while (pos < raw.size()) {
      const int b = pc::Cp866FromCodePoint(pc::NextCodePoint(raw, pos));
      if (b < 0) return fail("a character outside code page 866");
      // A line end or end-of-file byte inside a line would split or end the file where it is read.
      if (b < 0x20) return fail("a control character in a line");
      line.push_back(static_cast<char>(b));
    }
    const int number = static_cast<int>(lines.size()) + 1;
    // Only rules read so far apply, so a #width must stand above the lines it limits. Where ranges
    // overlap, the line has to satisfy each rule.
    for (const auto& w : widths)
      if (number >= w.from && number <= w.to && static_cast<int>(line.size()) > w.width)
        return fail("line " + std::to_string(number) + " of the file has " + std::to_string(line.size()) +
                    " characters, at most " + std::to_string(w.width) + " fit");
    lines.push_back(line);
  }
  if (expected < 0) return fail("the source names no '#lines N'");
  if (static_cast<int>(lines.size()) != expected)
    return fail("the file has " + std::to_string(lines.size()) + " lines, " + std::to_string(expected) + " expected");
  output.clear();
  for (const auto& line : lines) output += line + "\r\n";
  return true;
}

}  // namespace textconv
