// Reading the readable sources of the build-time tools: their lines, numbered
// from 1, and the words of a line.
#pragma once

#include <algorithm>
#include <string_view>
#include <utility>

namespace tools {

// Calls line(number, text) for every line of the text, the last one too
// when it has no line end.
template <typename LineHandler>
void ForEachSourceLine(std::string_view text, LineHandler&& line) {
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    line(++number, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

// The first word of text and the rest after the blanks that follow it.
inline std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  const auto start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {{}, {}};
  text.remove_prefix(start);
  const auto end = text.find_first_of(" \t");
  if (end == std::string_view::npos) return {text, {}};
  std::string_view rest = text.substr(end);
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
  return {text.substr(0, end), rest};
}

}  // namespace tools
