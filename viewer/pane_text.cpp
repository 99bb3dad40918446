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
