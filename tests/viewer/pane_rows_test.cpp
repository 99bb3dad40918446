// A pane's lines wrapped to its width: no character of a long line is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/pane_text.h"
#include "viewer/screen_windows.h"
#include "viewer/show_views.h"

namespace {

using Rows = std::vector<std::string>;

TEST(PaneRowsTest, ALongLineIsWrappedAtItsLastBlankThatFitsOrCut) {
  const std::string width(38, 'w');
  const std::string forty(40, 'x');
  struct Case {
    std::string line;
    Rows rows;
  } const cases[] = {
      {"", {""}},
      {"Divide into parts", {"Divide into parts"}},
      {width, {width}},
      // 42 characters: the last blank within 38 breaks it.
      {"Read the rule on the right and the example", {"Read the rule on the right and the", "example"}},
      {"Cut the object into independent sections, or make it easy to take apart so",
       {"Cut the object into independent", "sections, or make it easy to take", "apart so"}},
      // The blank just past the width: a full row, and the blank is the break.
      {width + " end", {width, "end"}},
      // No blank: cut at the width, as often as it takes.
      {forty + forty, {std::string(38, 'x'), std::string(38, 'x'), "xxxx"}},
      // A leading blank is the line's own indent, not a break.
      {" " + forty, {" " + std::string(37, 'x'), "xxx"}},
      {"word " + forty, {"word", std::string(38, 'x'), "xx"}},
      // A padded field: the blanks past the width make no row of their own.
      {" Lighter but stiffer beam" + std::string(17, ' '), {" Lighter but stiffer beam" + std::string(13, ' ')}},
      {width + "  ab  ", {width, " ab"}},
      // A filled field keeps its marks; its padding makes no row.
      {"@Lighter but stiffer beam" + std::string(16, ' ') + "@", {"@Lighter but stiffer beam" + std::string(13, ' ') + "@"}},
      {"@Faster, more accurate positioning drive @",
       {"@Faster, more accurate positioning", "drive@"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viewer::WrapLine(c.line, 38), c.rows) << c.line;
    // Every character but the blanks broken at comes back in order.
    std::string joined, kept;
    for (const std::string& row : c.rows) joined += row;
    for (const char ch : c.line)
      if (ch != ' ') kept += ch;
    std::string joined_kept;
    for (const char ch : joined)
      if (ch != ' ') joined_kept += ch;
    EXPECT_EQ(joined_kept, kept) << c.line;
  }
}

// The text pane of the solution views holds 38 characters a row; its text's
// own line breaks and empty lines stay as they are.
TEST(PaneRowsTest, APanesRowsKeepTheTextsLineBreaks) {
  const viewer::PaneText text = viewer::MakePaneText(
      {"Divide into parts", "Cut the object into independent sections, or make it easy to take apart", "",
       "so that each section can be sized for its own duty."});
  const int columns = pictoolkit::TextWindowColumns(viewer::kTextPanePlace.w, pictoolkit::TextWindowEdition{}.pane_cell);
  ASSERT_EQ(columns, 38);
  const pictoolkit::WindowText rows = viewer::PaneWindowText(text, static_cast<std::size_t>(columns));
  EXPECT_EQ(rows.lines, (Rows{"Divide into parts", "Cut the object into independent", "sections, or make it easy to take",
                              "apart", "", "so that each section can be sized for", "its own duty."}));
}

}  // namespace
