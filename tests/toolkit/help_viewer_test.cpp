#include "toolkit/help_viewer.h"

#include "formats/byte_codec.h"
#include "pc/input/key_table.h"
#include "tests/pc/drive_fixture.h"
#include "tests/pc/screen_probe.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace toolkit;

class HelpTest : public pc_test::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    tk = std::make_unique<Toolkit>(*screen.ega, *screen.graph);
    WindowRecord& r = Window(*tk, 40);
    r.x1 = 64; r.y1 = 30; r.x2 = 560; r.y2 = 310;
    r.title_button_count = 3;
    r.title_bar_height = 10;
    r.title = "Help";
    tk->lists[40].rows = 24;
    tk->lists[40].top_item = 1;
    ClearWindowStack(*tk);
  }
  void WriteHelp(const std::vector<formats::HyperPageSource>& pages) {
    const auto bytes = formats::WriteHyperTextFile(pages);
    Put("hyp.hyp", std::string(bytes.begin(), bytes.end()));
  }
  // Page 1 of 100 lines with a link on lines 1 and 30 to page 2; page 2 of 10 lines.
  void StandardHelp() {
    formats::HyperPageSource one{1, {2, 2}, {}};
    for (int i = 1; i <= 100; ++i) one.lines.push_back("line " + std::to_string(i));
    one.lines[0] = "See $page two$ here";
    one.lines[29] = "Also $page two$";
    formats::HyperPageSource two{2, {1}, {}};
    for (int i = 1; i <= 10; ++i) two.lines.push_back("second " + std::to_string(i));
    two.lines[2] = "back to $one$";
    WriteHelp({one, two});
  }
  void Open(std::uint16_t page) {
    OpenHelpWindow(*tk, viewer);
    viewer.current_page = page;
    viewer.history.page[0] = page;
    DrawHelpWindow(*tk, viewer);
  }
  void Key(std::uint8_t kind, std::uint8_t code) {
    tk->events.current = {kind, code, 0, 0, static_cast<std::uint16_t>(kind * 256 + code)};
    HandleHelpWindow(*tk, viewer);
  }
  void Click(int x, int y) {
    tk->events.current = {kEventMouse, 0x81, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 385};
    HandleHelpWindow(*tk, viewer);
  }
  int Top() const { return tk->lists[40].top_item; }

  testing_pc::Screen screen;
  std::unique_ptr<Toolkit> tk;
  HelpViewer viewer;
};

// A link that runs past the frame is cut there like its line: nothing is lit
// right of the window, where other windows or the screen's edge lie.
TEST_F(HelpTest, ALinkPastTheFrameIsLitOnlyInsideTheWindow) {
  WriteHelp({{1, {1, 1}, {std::string(50, 'a') + "$" + std::string(120, 'b') + "$", "$short$"}}});
  const std::string right_before = testing_pc::Region(screen, 561, 30, 79, 281);
  Open(1);
  ASSERT_EQ(viewer.selected, 1);
  EXPECT_EQ(testing_pc::Region(screen, 561, 30, 79, 281), right_before);
  // The bar still lights the link's part inside the frame: its last column differs from an unlit one.
  const int last_column = (560 - 4) / 8 - 1;
  EXPECT_NE(testing_pc::Region(screen, 8 * last_column, 30 + 19 + 10, 8, 10), std::string(8, 'f') + "\n");
  Key(kEventExtended, 80);  // down to the short link and back: the long one is lit and unlit again
  Key(kEventExtended, 72);
  EXPECT_EQ(testing_pc::Region(screen, 561, 30, 79, 281), right_before);
}

TEST_F(HelpTest, LinksAreFoundByTheirDollarPairs) {
  WriteHelp({{1, {3, 4}, {"abc$efghij$lmnop$rstuvw$"}}});
  ASSERT_EQ(OpenHyperTextFile(viewer, "hyp.hyp"), 0);
  LoadHyperPage(viewer, 1);
  ASSERT_EQ(viewer.link_count, 2);
  EXPECT_EQ(viewer.links[0].start, 4);
  EXPECT_EQ(viewer.links[0].end, 11);
  EXPECT_EQ(viewer.links[1].start, 17);
  EXPECT_EQ(viewer.links[1].end, 24);
  EXPECT_EQ(LinkTarget(viewer, 2), 1);  // page 4 does not exist: page 1
  EXPECT_EQ(HyperLineCount(viewer), 1);
}

TEST_F(HelpTest, PagingThroughAHundredLines) {
  StandardHelp();
  Open(1);
  const std::pair<std::uint8_t, int> steps[] = {{81, 23}, {81, 45}, {81, 67}, {81, 77}, {73, 54}};
  for (const auto& [scan, top] : steps) {
    Key(kEventExtended, scan);
    EXPECT_EQ(Top(), top);
  }
}

TEST_F(HelpTest, EnterFollowsTheFirstVisibleLinkAndBackReturns) {
  StandardHelp();
  Open(1);
  Key(kEventExtended, pc::keys::kScanPgDn);  // top 23: the link on line 30 is the only visible one
  ASSERT_EQ(viewer.first_visible, 2);
  EXPECT_EQ(viewer.selected, 2);
  Key(kEventCharacter, pc::keys::kCharEnter);
  EXPECT_EQ(viewer.current_page, 2);
  EXPECT_EQ(viewer.history.count, 1);
  EXPECT_EQ(Top(), 1);
  Key(kEventExtended, 104);  // Alt-F1
  EXPECT_EQ(viewer.current_page, 1);
  EXPECT_EQ(Top(), 23);
  EXPECT_EQ(viewer.selected, 2);
  EXPECT_EQ(viewer.history.count, 0);
}

TEST_F(HelpTest, AShortPageHasNoScrollingButtonsAndIgnoresPaging) {
  StandardHelp();
  Open(2);
  EXPECT_EQ(screen.Pixel(560 - 48 + 10, 40), 15);  // slot 2 blank
  EXPECT_EQ(screen.Pixel(560 - 72 + 10, 40), 15);  // slot 3 blank
  EXPECT_EQ(screen.Pixel(560 - 24 + 10, 33), 15);  // slot 1 (back) drawn: its light edge
  EXPECT_EQ(screen.Pixel(560 - 24 + 4, 42), 7);    // and its grey face
  Key(kEventExtended, pc::keys::kScanPgDn);
  EXPECT_EQ(Top(), 1);
}

TEST_F(HelpTest, LinkTextOnMagentaAndTheBarSwapsColours) {
  StandardHelp();
  Open(1);
  // Line 1 "See $page two$ here" at byte column 10 + i, row y1 + 29.
  const int y = 30 + 19 + 10;
  const int link_cell = (10 + 6) * 8;  // 'a' of "page", character 6
  std::set<int> colours;
  for (int x = link_cell; x < link_cell + 8; ++x)
    for (int r = y; r < y + 10; ++r) colours.insert(screen.Pixel(x, r));
  // The selected link is highlighted: its paper shows black, its text magenta.
  EXPECT_TRUE(colours.count(0));
  EXPECT_TRUE(colours.count(13));
  Key(kEventExtended, pc::keys::kScanDown);  // Down: the next link is not visible; the selection stays
  EXPECT_EQ(viewer.selected, 1);
  HighlightLink(*tk, viewer, 1);  // removing the bar shows the link on magenta paper
  const auto cell_colours = [&](int x0) {
    std::set<int> c;
    for (int x = x0; x < x0 + 8; ++x)
      for (int r = y; r < y + 10; ++r) c.insert(screen.Pixel(x, r));
    return c;
  };
  EXPECT_EQ(cell_colours(link_cell), (std::set<int>{0, 13}));
  EXPECT_EQ(cell_colours((10 + 1) * 8), (std::set<int>{0, 15}));  // "See" on white
}

TEST_F(HelpTest, AClickSelectsThenFollows) {
  StandardHelp();
  Open(2);
  ASSERT_EQ(viewer.first_visible, 1);
  // The link "$one$" on line 3 spans characters 9..13: a click on 'o' (character 10).
  const int x = (10 + 10) * 8 + 3, y = 30 + 19 + 30 + 4;
  Click(x, y);  // already selected: followed
  EXPECT_EQ(viewer.current_page, 1);
  Click((10 + 5) * 8 + 1, 30 + 19 + 10 + 2);  // on link 1 of page 1, selected: followed
  EXPECT_EQ(viewer.current_page, 2);
}

TEST_F(HelpTest, AMissingFileShowsItsNameAndNothingElse) {
  Open(1);
  EXPECT_TRUE(viewer.not_found);
  EXPECT_FALSE(viewer.open);
  EXPECT_EQ(viewer.not_found_text, "Hyper Text File hyp.hyp Not found");
  Key(kEventExtended, pc::keys::kScanPgDn);
  Key(kEventCharacter, pc::keys::kCharEnter);
  Key(kEventCharacter, pc::keys::kCharEsc);
  EXPECT_EQ(tk->windows.stack.depth, 0);
}

TEST_F(HelpTest, DamagedFilesAreRefusedCleanly) {
  StandardHelp();
  const std::string good = Get("hyp.hyp");
  const auto patch16 = [](std::string s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
    return s;
  };
  struct Case { const char* what; std::string bytes; bool opens; };
  const Case cases[] = {
      {"empty", "", false},
      {"one byte", good.substr(0, 1), false},
      {"header past the end", patch16(good, 0, 60000), false},
      {"directory larger than the header", patch16(good, 12, 900), false},
      {"page past the end", good.substr(0, good.size() - 5), false},
      {"page larger than the buffer", patch16(good, 2, 3), false},
      {"page lying about its targets", patch16(good, static_cast<std::size_t>(static_cast<std::uint8_t>(good[20]) | static_cast<std::uint8_t>(good[21]) << 8), 0xFFF0), true},
  };
  for (const auto& c : cases) {
    Put("hyp.hyp", c.bytes);
    HelpViewer v;
    const int result = OpenHyperTextFile(v, "hyp.hyp");
    EXPECT_EQ(result == 0, c.opens) << c.what;
    LoadHyperPage(v, 1);
    if (c.opens) {
      EXPECT_EQ(HyperLineCount(v), 0) << c.what;
    }
    CloseHyperTextFile(v);
  }
}

}  // namespace

namespace {

// The shipped help: every page opens, and every link leads to a page that exists.
TEST_F(HelpTest, TheShippedHelpIsWholeAndItsLinksResolve) {
  std::ifstream in(std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM/hyp.hyp", std::ios::binary);
  ASSERT_TRUE(in) << "hyp.hyp was not built";
  std::stringstream bytes;
  bytes << in.rdbuf();
  Put("hyp.hyp", bytes.str());
  ASSERT_EQ(OpenHyperTextFile(viewer, "hyp.hyp"), 0);
  int pages = 0;
  for (std::uint16_t p = 1; p <= viewer.header.page_count; ++p) {
    if (viewer.header.directory[p].length == 0) continue;
    ++pages;
    LoadHyperPage(viewer, p);
    EXPECT_GT(HyperLineCount(viewer), 0) << "page " << p;
    EXPECT_EQ(viewer.link_count, viewer.target_count) << "page " << p;
    for (int k = 1; k <= viewer.link_count; ++k) {
      const std::uint16_t target = LinkTarget(viewer, k);
      EXPECT_NE(viewer.header.directory[target].length, 0) << "page " << p << " link " << k;
    }
  }
  EXPECT_GE(pages, 8);
  CloseHyperTextFile(viewer);
  Open(1);
  EXPECT_EQ(viewer.first_visible, 1);
}

}  // namespace
