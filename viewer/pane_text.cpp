// Pane texts.
#include "viewer/pane_text.h"

#include <algorithm>
#include <cstring>

namespace viewer {

void PaneText::Clear() {
  bytes[0] = kBlockEnd;
  lines.clear();
}

std::size_t PaneText::End() const {
  const auto it = std::find(bytes.begin(), bytes.end(), kBlockEnd);
  return static_cast<std::size_t>(it - bytes.begin());
}

int PaneText::IndexLines() {
  lines.clear();
  const std::size_t end = End();
  std::size_t start = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (bytes[i] != 0) continue;
    lines.push_back(static_cast<std::uint16_t>(start));
    start = i + 1;
  }
  return static_cast<int>(lines.size());
}

std::string_view PaneText::Line(std::size_t i) const {
  if (i >= lines.size()) return {};
  const char* start = reinterpret_cast<const char*>(bytes.data()) + lines[i];
  const std::size_t room = kTextBlockSize - lines[i];
  return {start, strnlen(start, room)};
}

// What may follow a line's last character: blanks and the marks of a field or link span.
constexpr std::string_view kTrailing = " @$";

std::vector<std::string> WrapLine(std::string_view line, std::size_t width) {
  std::vector<std::string> rows;
  // Blanks past the width that end the line (a padded field, its closing
  // mark after them) carry nothing: they are dropped, the marks kept.
  const std::size_t last = line.find_last_not_of(kTrailing);
  const std::size_t content = std::max(last == std::string_view::npos ? 0 : last + 1, width);
  std::string marks;
  if (line.size() > content)
    for (const char c : line.substr(content))
      if (c != ' ') marks += c;
  line = line.substr(0, std::min(content, line.size()));
  while (width > 0 && line.size() > width) {
    // A blank at index 0 would leave an empty row: the break needs one further on.
    const std::size_t blank = line.rfind(' ', width);
    const bool at_blank = blank != std::string_view::npos && blank > 0;
    const std::size_t end = at_blank ? blank : width;
    rows.emplace_back(line.substr(0, end));
    line.remove_prefix(at_blank ? end + 1 : end);
  }
  rows.emplace_back(std::string(line) + marks);
  return rows;
}

PaneText MakePaneText(const std::vector<std::string>& lines) {
  PaneText t;
  std::size_t at = 0;
  for (const auto& line : lines) {
    if (at + line.size() + 2 > kTextBlockSize) break;
    std::copy(line.begin(), line.end(), t.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    at += line.size();
    t.bytes[at++] = 0;
  }
  t.bytes[at] = kBlockEnd;
  t.IndexLines();
  return t;
}

}  // namespace viewer
