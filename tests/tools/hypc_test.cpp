/*
 * Checks that page source text becomes the binary hypertext layout, down to the byte.
 * ParseHyperSource fills a list of pages; the first test passes that list on to
 * WriteHyperTextFile, and the last compares whole error messages, line number included.
 */
#include "tools/hypc/hyper_source.h"

#include <gtest/gtest.h>

namespace {

TEST(HyperSource, CompilesToTheIndexedLayoutByteForByte) {
  std::vector<formats::HyperPageSource> pages;
  std::string error;
  // The ';' line is skipped, ${1} leaves the text and becomes the link's target, and the blank
  // last line does not count: page 1 holds just "Ab".
  ASSERT_TRUE(hypc::ParseHyperSource("; help\npage 2\nGo $there${1}\npage 1\nAb\n\n", pages, error)) << error;
  const auto bytes = formats::WriteHyperTextFile(pages);
  const std::vector<std::uint8_t> expected = {
      // header: H = 14 + 6 * 3 = 32, largest page 15, 1 line, 1 link, -, A = 1, -, B = 2
      32, 0, 15, 0, 1, 0, 1, 0, 0, 0, 1, 0, 2, 0,
      0, 0, 0, 0, 0, 0,                 // entry 0
      47, 0, 0, 0, 5, 0,                // page 1 at 47, 5 bytes
      32, 0, 0, 0, 15, 0,               // page 2 at 32, 15 bytes
      // page 2: T = 2, target 1, "Go $there$"
      2, 0, 1, 0, 10, 'G', 'o', ' ', '$', 't', 'h', 'e', 'r', 'e', '$',
      // page 1: T = 0, "Ab"
  };
  ASSERT_GE(bytes.size(), expected.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(expected.size())), expected);
  const std::vector<std::uint8_t> page1 = {0, 0, 2, 'A', 'b'};
  // Pages are stored in source order, so page 1 follows page 2: 32 + 15 = 47. Comparing up to
  // end() also proves that nothing trails it.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 47, bytes.end()), page1);
}

TEST(HyperSource, CodePage866AndEscapes) {
  std::vector<formats::HyperPageSource> pages;
  std::string error;
  // The backslash keeps a line that begins with ';' from being skipped as a comment, and is itself
  // dropped.
  ASSERT_TRUE(hypc::ParseHyperSource("page 1\n\\; Вес\n", pages, error)) << error;
  EXPECT_EQ(pages[0].lines[0], "; \x82\xA5\xE1");
}

TEST(HyperSource, ErrorsNameTheLine) {
  struct Case { const char* text; const char* error; };
  const Case cases[] = {
      {"text\n", "line 1: text before the first 'page' line"},
      {"page x\n", "line 1: bad page number"},
      {"page 1\npage 1\n", "line 2: page 1 twice"},
      {"page 1\na $b$ c\n", "line 2: a link without its target page, written {N} after the closing '$'"},
      {"page 1\na $b${x} c\n", "line 2: a bad target page"},
      {"page 1\na $b c\n", "line 2: an unpaired '$'"},
      {"page 1\n€\n", "line 2: a character outside code page 866"},
  };
  for (const auto& c : cases) {
    std::vector<formats::HyperPageSource> pages;
    std::string error;
    EXPECT_FALSE(hypc::ParseHyperSource(c.text, pages, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
