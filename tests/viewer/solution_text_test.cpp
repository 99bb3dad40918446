/*
 * Builds small text files byte by byte and checks that a text read at a byte offset becomes the
 * non-empty lines of a pane block, or an empty block with a result code. The reads in both case
 * tables start from a block that already holds a stale line, so lines left over from before would
 * show up. One builder makes the well-formed texts, and the damaged ones are the same texts with
 * bytes altered or cut off.
 */
#include "viewer/solution_text.h"

#include <gtest/gtest.h>

#include "pc/video/program_screen.h"
#include "tests/pc/drive_fixture.h"

namespace {

// A stored text: the word total, then the lines with their length bytes.
std::string Stored(const std::vector<std::string>& lines) {
  std::string body;
  // The length byte does not count itself: "first" adds 6 bytes to the body and an empty line adds
  // a single zero byte.
  for (const auto& l : lines) body += static_cast<char>(l.size()) + l;
  return std::string{static_cast<char>(body.size() & 0xFF), static_cast<char>(body.size() >> 8)} + body;
}

class SolutionTextTest : public pc_test::DriveTest {
 protected:
  pictoolkit::ToolkitState kit_{pc::ThisEga(), pc::ThisGraph()};
};

TEST_F(SolutionTextTest, StoredTextsReadAsTheirNonEmptyLines) {
  const std::string thirty_eight(38, 'w');
  const std::string file = Stored({"first", "", "second"}) + Stored({}) + Stored({thirty_eight}) + Stored({"", ""});
  Put("prm.txt", file);
  struct Case {
    std::uint32_t offset;
    int result;
    std::vector<std::string> lines;
    std::uint32_t stored_length;
  };
  // The total word, 6 bytes for "first", 1 for the empty line and 7 for "second" put the next text
  // at offset 16.
  const std::uint32_t second = 2 + 6 + 1 + 7;
  const Case cases[] = {
      {0, 2, {"first", "second"}, second},  // nothing of the text that follows
      {second, viewer::NO_TEXT, {}, 2},
      {second + 2, 1, {thirty_eight}, 41},  // total 39, its first character too
      {second + 2 + 41, 0, {}, 4},          // empty lines only
  };
  for (const Case& c : cases) {
    viewer::PaneText block = viewer::MakePaneText({"stale"});
    const viewer::SolutionTextRead read = viewer::ReadSolutionText(kit_, "prm.txt", c.offset, block);
    EXPECT_EQ(read.result, c.result) << c.offset;
    EXPECT_EQ(read.stored_length, c.stored_length) << c.offset;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < block.lines.size(); ++i) lines.emplace_back(block.Line(i));
    EXPECT_EQ(lines, c.lines) << c.offset;
    EXPECT_EQ(block.bytes[block.End()], viewer::kBlockEnd);
  }
  viewer::PaneText block;
  EXPECT_EQ(viewer::ReadSolutionText(kit_, "prm.txt", 0, block).result, 2);
  // The length 14 must be given, because the zero after "first" would otherwise end the expected
  // string there.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.bytes.data()), 14), std::string("first\0second\0\x07", 14));
}

TEST_F(SolutionTextTest, DamagedTextsAndMissingFilesGiveAnEmptyBlock) {
  std::string too_long = Stored({std::string(200, 'a')});
  too_long[0] = 0x01;
  too_long[1] = 0x08;  // a total of 2049
  std::string past_total = Stored({"abc"});
  past_total[0] = 3;  // the line's 4 bytes run past a total of 3
  // The text "one" takes 2 + 4 bytes, so the altered total stands at offset 6, where a case below
  // reads it.
  Put("elc.txt", Stored({"one"}) + too_long);
  Put("std.txt", past_total);
  // The whole text is 14 bytes; the 8 kept hold only 6 of the 12 that its total announces.
  Put("cut.txt", Stored({"a long line"}).substr(0, 8));
  struct Case {
    const char* path;
    std::uint32_t offset;
    int result;
  };
  const Case cases[] = {
      {"missing.txt", 0, viewer::kTextMissing}, {"elc.txt", 500, viewer::kTextDamaged},  // past the end of the file
      {"elc.txt", 6, viewer::kTextDamaged},                                              // above the capacity
      {"std.txt", 0, viewer::kTextDamaged},     {"cut.txt", 0, viewer::kTextDamaged},
  };
  for (const Case& c : cases) {
    viewer::PaneText block = viewer::MakePaneText({"stale"});
    EXPECT_EQ(viewer::ReadSolutionText(kit_, c.path, c.offset, block).result, c.result) << c.path << " " << c.offset;
    EXPECT_TRUE(block.lines.empty());
    EXPECT_EQ(block.End(), 0u);
  }
}

}  // namespace
