// The shell's message file t2.txt and help file hyp.hyp as built into the
// SYSTEM folder: the shape the shell reads, texts that fit where the windows
// draw them, and a help page for F1 and F4 in every window of the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "formats/byte_codec.h"
#include "formats/hypertext_file.h"

namespace {

// The trailing slash is needed, because ReadAll appends the bare file name to this string.
const std::string kSystem = std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM/";

// Binary mode keeps every CR LF pair as it stands in the file. A file that cannot be opened is not
// reported here: it yields an empty string, which the callers see as zero lines or as a header
// that cannot be read.
std::string ReadAll(const std::string& name) {
  std::ifstream in(kSystem + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// ---- t2.txt -------------------------------------------------------------

// Lines 1..20 are labels 0..19, 21..25 short labels 0..4, 26..98 messages 8..80.
int LabelLine(int n) { return n + 1; }
int MessageLine(int n) { return n - 7 + 25; }

// The file's lines without their CR LF; fails the test on a bare CR or LF.
std::vector<std::string> MessageFileLines() {
  const std::string bytes = ReadAll("t2.txt");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // Only the pair ends a line. A lone CR or LF before it stays inside the text, where the
    // control character check of HasTheShapeTheShellReads finds it.
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    // Steps over both bytes of the pair. For "A\r\nB\r\n" start goes 0, 3, 6 and the loop ends at
    // the size, so the final CR LF adds no empty line.
    start = end + 2;
  }
  return lines;
}

TEST(ShellMessageFile, HasTheShapeTheShellReads) {
  const auto lines = MessageFileLines();
  // Must stop the test, here and in the tests below: they index up to lines[97] without a further
  // check.
  ASSERT_EQ(lines.size(), 98u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::size_t width = number <= 20 ? 16 : number <= 25 ? 6 : 40;
    EXPECT_LE(lines[i].size(), width) << "line " << number;
    // The unsigned type lets bytes from 0x80 up pass; as signed char they would be negative and
    // fail the comparison.
    for (const unsigned char c : lines[i]) EXPECT_GE(c, 0x20) << "line " << number << ": a control character";
  }
}

TEST(ShellMessageFile, EveryTextTheWindowsDrawIsWorded) {
  const auto lines = MessageFileLines();
  ASSERT_EQ(lines.size(), 98u);
  // A number listed here may have a blank line. With none listed, each message from 8 to 80 must
  // hold text.
  const std::set<int> unused_messages = {};
  for (int n = 0; n <= 19; ++n) EXPECT_FALSE(lines[LabelLine(n) - 1].empty()) << "label " << n;
  for (int n = 0; n <= 4; ++n) EXPECT_FALSE(lines[20 + n].empty()) << "short label " << n;
  for (int n = 8; n <= 80; ++n) {
    if (!unused_messages.count(n)) {
      EXPECT_FALSE(lines[MessageLine(n) - 1].empty()) << "message " << n;
    }
  }
}

TEST(ShellMessageFile, TextsFitWhereTheWindowsDrawThem) {
  const auto lines = MessageFileLines();
  ASSERT_EQ(lines.size(), 98u);
  struct Limit {
    bool label;
    int first, last;
    std::size_t most;
    const char* why;
  };
  // Ranges include both ends and may overlap. Messages 36, 41 and 60 also lie in 23..63, so they
  // are checked twice and the smaller limit decides.
  const Limit limits[] = {
      {true, 10, 10, 5, "the name field of the task-file window begins 5 columns to its right"},
      {true, 11, 15, 8, "a task-file button is 8 characters wide"},
      {false, 14, 19, 26, "26 double-size letters fit across the main menu"},
      {false, 23, 63, 39, "a data-entry window holds 39 columns at x = 6"},
      {false, 36, 36, 17, "the group's name follows at column 19"},
      {false, 41, 41, 12, "the group's name follows at column 14"},
      {false, 60, 60, 36, "the task-option box begins at column 38"},
  };
  for (const auto& l : limits)
    for (int n = l.first; n <= l.last; ++n) {
      const auto& text = lines[(l.label ? LabelLine(n) : MessageLine(n)) - 1];
      EXPECT_LE(text.size(), l.most) << (l.label ? "label " : "message ") << n << ": " << l.why;
    }
}

TEST(ShellMessageFile, BoxColumnHeadsStandOverTheirBoxes) {
  const auto lines = MessageFileLines();
  ASSERT_EQ(lines.size(), 98u);
  // Message 35 heads the seven group boxes of window 44 (columns 26, 28, ...),
  // message 43 the six phase boxes of a phase window (columns 27, 29, ...).
  struct Heads { int message, first_column, count; };
  for (const Heads h : {Heads{35, 26, 7}, Heads{43, 27, 6}}) {
    const std::string& text = lines[MessageLine(h.message) - 1];
    for (int k = 0; k < h.count; ++k) {
      // Columns count from 1 and boxes stand two apart. For message 35, box 1 is column 26, index
      // 25, and box 7 is column 38, index 37, which must hold '7'.
      const std::size_t at = static_cast<std::size_t>(h.first_column + 2 * k - 1);
      ASSERT_LT(at, text.size()) << "message " << h.message;
      EXPECT_EQ(text[at], static_cast<char>('1' + k)) << "message " << h.message << " box " << k + 1;
    }
  }
}

// ---- hyp.hyp ------------------------------------------------------------

struct HelpPage {
  std::vector<std::uint16_t> targets;
  std::vector<std::string> lines;
};

// Pages are keyed by number, and a directory entry of length 0 is left out, so count() on the
// result tells whether a page exists.
std::map<int, HelpPage> HelpPages() {
  const std::string bytes = ReadAll("hyp.hyp");
  const std::span<const std::uint8_t> all(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const auto header = formats::ReadHyperHeader(all, static_cast<std::uint32_t>(all.size()));
  std::map<int, HelpPage> pages;
  if (!header) {
    ADD_FAILURE() << "hyp.hyp is missing or not a hypertext file";
    return pages;
  }
  for (int p = 1; p <= header->page_count; ++p) {
    const auto& entry = header->directory[p];
    if (entry.length == 0) continue;
    formats::ByteReader r(all.subspan(entry.offset, entry.length));
    HelpPage page;
    // The page opens with the size of its link table in bytes, so a value of 6 means three 16-bit
    // targets. The text lines follow, each a length byte and then that many characters, up to the
    // end of the entry.
    const std::uint16_t t = r.U16();
    for (int k = 0; k < t / 2; ++k) page.targets.push_back(r.U16());
    while (r.ok() && r.remaining() > 0) page.lines.push_back(r.Bytes(r.U8()));
    EXPECT_TRUE(r.ok()) << "page " << p << " runs past its length";
    pages[p] = page;
  }
  return pages;
}

// The windows whose F1 and F4 open pages 100 + w and 200 + w; F1 and F4 in a
// catalogue list (0..36) count as window 37.
const int kHelpWindows[] = {37, 38, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58};

TEST(ShellHelpFile, EveryWindowHasItsPagesAndTheyLinkToEachOther) {
  const auto pages = HelpPages();
  ASSERT_TRUE(pages.count(1)) << "the contents page";
  for (const int w : kHelpWindows) {
    // These two checks must end the test on a missing page, since at() below would throw.
    ASSERT_TRUE(pages.count(100 + w)) << "F1 page of window " << w;
    ASSERT_TRUE(pages.count(200 + w)) << "F4 page of window " << w;
    const auto& f1 = pages.at(100 + w).targets;
    const auto& f4 = pages.at(200 + w).targets;
    EXPECT_NE(std::find(f1.begin(), f1.end(), 200 + w), f1.end()) << "page " << 100 + w << " leads to its F4 page";
    EXPECT_NE(std::find(f4.begin(), f4.end(), 100 + w), f4.end()) << "page " << 200 + w << " leads back";
  }
}

TEST(ShellHelpFile, PagesFitTheWindowAndAllLeadBackToTheContents) {
  const auto pages = HelpPages();
  ASSERT_TRUE(pages.count(1));
  // Reachability from the contents along the links.
  std::set<int> reached = {1};
  // Pages still to be visited. A number is pushed only when it is new to reached, so the walk ends
  // even though pages link back to one another.
  std::vector<int> todo = {1};
  while (!todo.empty()) {
    const int p = todo.back();
    todo.pop_back();
    // A target without a page has no links to follow, and at() would throw on it.
    if (!pages.count(p)) continue;
    for (const int t : pages.at(p).targets)
      if (reached.insert(t).second) todo.push_back(t);
  }
  for (const auto& [number, page] : pages) {
    EXPECT_FALSE(page.lines.empty()) << "page " << number;
    for (std::size_t i = 0; i < page.lines.size(); ++i)
      EXPECT_LE(page.lines[i].size(), 58u) << "page " << number << " line " << i + 1 << " is cut at the frame";
    if (number != 1) {
      EXPECT_NE(std::find(page.targets.begin(), page.targets.end(), 1), page.targets.end())
          << "page " << number << " has no link to the contents";
    }
    // Separate from the link check above: a page may lead to the contents while no chain of links
    // from the contents leads to it.
    EXPECT_TRUE(reached.count(number)) << "page " << number << " cannot be reached from the contents";
  }
}

}  // namespace
