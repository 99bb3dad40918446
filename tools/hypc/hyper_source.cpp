// Parser of hypertext sources.
#include "tools/hypc/hyper_source.h"

#include "tools/common/link_line.h"

#include <set>
#include <sstream>

namespace hypc {

// Cuts a hypertext source into pages at its "page N" lines and converts each other line through
// ConvertLinkLine, which also receives the target list of the page. Pages stay in source order,
// and a set of numbers refuses repeats. The first error ends the parse with the earlier pages
// still in the list, so the caller must drop them on false.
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
    // Comes after the tests for ';' and "page ", so a backslash makes such a line plain text. Only
    // one is removed: "\\a" becomes "\a".
    if (!raw.empty() && raw[0] == '\\') raw.erase(0, 1);
    std::string line, why;
    if (!tools::ConvertLinkLine(raw, "page", 255, line, pages.back().targets, why)) return fail(why);
    // Blank lines at the end of a page count here, as they are removed only after the last line.
    if (pages.back().lines.size() == formats::kMaxHyperLines) return fail("more than 500 lines on a page");
    pages.back().lines.push_back(line);
  }
  // Blank lines before the next page belong to no text.
  for (auto& page : pages)
    while (!page.lines.empty() && page.lines.back().empty()) page.lines.pop_back();
  return true;
}

}  // namespace hypc
