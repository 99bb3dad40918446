// Parser of hypertext sources.
#include "tools/hypc/hyper_source.h"

#include "cp866/cp866.h"

#include <set>
#include <sstream>

namespace hypc {
namespace {

// Converts a source line, taking the "{N}" targets out after each closing '$'.
bool ConvertLine(const std::string& utf8, std::string& line, std::vector<std::uint16_t>& targets, std::string& why) {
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
      why = "a link without its target page, written {N} after the closing '$'";
      return false;
    }
    const std::size_t close = utf8.find('}', i);
    int target = 0;
    try {
      std::size_t used = 0;
      target = std::stoi(utf8.substr(i + 1, close - i - 1), &used);
      if (close == std::string::npos || used != close - i - 1) throw std::invalid_argument("");
    } catch (const std::exception&) {
      why = "a bad target page";
      return false;
    }
    if (target < 1 || target > 65535) {
      why = "a target page outside 1..65535";
      return false;
    }
    targets.push_back(static_cast<std::uint16_t>(target));
    i = close + 1;
  }
  if (in_link) {
    why = "an unpaired '$'";
    return false;
  }
  if (line.size() > 255) {
    why = "a line longer than 255 characters";
    return false;
  }
  return true;
}

}  // namespace

bool ParseHyperSource(const std::string& text, std::vector<formats::HyperPageSource>& pages, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int line_number = 0;
  std::set<int> numbers;
  const auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(line_number) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++line_number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!raw.empty() && raw[0] == ';') continue;
    if (raw.rfind("page ", 0) == 0) {
      int number = 0;
      try {
        std::size_t used = 0;
        number = std::stoi(raw.substr(5), &used);
        if (5 + used != raw.size()) throw std::invalid_argument("");
      } catch (const std::exception&) {
        return fail("bad page number");
      }
      if (number < 1 || number > 10000) return fail("page number outside 1..10000");
      if (!numbers.insert(number).second) return fail("page " + std::to_string(number) + " twice");
      pages.push_back({number, {}, {}});
      continue;
    }
    if (pages.empty()) {
      if (raw.empty()) continue;
      return fail("text before the first 'page' line");
    }
    if (!raw.empty() && raw[0] == '\\') raw.erase(0, 1);
    std::string line, why;
    if (!ConvertLine(raw, line, pages.back().targets, why)) return fail(why);
    if (pages.back().lines.size() == formats::kMaxHyperLines) return fail("more than 500 lines on a page");
    pages.back().lines.push_back(line);
  }
  // Blank lines before the next page belong to no text.
  for (auto& page : pages)
    while (!page.lines.empty() && page.lines.back().empty()) page.lines.pop_back();
  return true;
}

}  // namespace hypc
