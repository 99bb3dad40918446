/*
 * Checks how the picture editor's arguments become a request, with one table row for each accepted
 * or refused form. An accepted line gives a start mode, a library variant and a work name; a
 * refused one gives no request at all.
 */
#include "piceditor/editor_main.h"

#include <gtest/gtest.h>

namespace {

using piceditor::ReadCommandLine;

struct LineCase {
  std::vector<std::string> args;
  bool known;
  int start_mode;
  int variant;
  std::string work_name;
};

TEST(EditorCommandLine, EachFormGivesItsModeVariantAndWorkName) {
  // With /m the second word must be "swap" and the work name stays empty. Words after /e are
  // ignored, and "SWAP" is refused because case counts.
  const std::vector<LineCase> cases = {
      {{}, true, 0, piceditor::kVariantStandard, ""},
      {{"swap", "swap", "/m"}, true, 0, piceditor::kVariantMenu, ""},
      {{"swap", "swap", "/s"}, true, 0, piceditor::kVariantStandard, "swap"},
      {{"swap", "x.pcc", "/e"}, true, piceditor::kStartOpenPicture, piceditor::kVariantStandard, "x.pcc"},
      {{"swap", "x.pcc", "/e", "more", "args"}, true, piceditor::kStartOpenPicture, 0, "x.pcc"},
      {{"swap"}, false, 0, 0, ""},
      {{"swap", "swap"}, false, 0, 0, ""},
      {{"swap", "swap", "/x"}, false, 0, 0, ""},
      {{"SWAP", "swap", "/m"}, false, 0, 0, ""},
      {{"swap", "x.pcc", "/m"}, false, 0, 0, ""},
      {{"pictures"}, false, 0, 0, ""},
  };
  for (const auto& c : cases) {
    const auto request = ReadCommandLine(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    ASSERT_EQ(request.has_value(), c.known) << line;
    // Refused lines have nothing more to compare; the other values in their rows are only fillers.
    if (!request) continue;
    EXPECT_EQ(request->start_mode, c.start_mode) << line;
    EXPECT_EQ(request->library_variant, c.variant) << line;
    EXPECT_EQ(request->work_name, c.work_name) << line;
  }
}

}  // namespace
