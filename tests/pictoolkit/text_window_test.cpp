#include "pictoolkit/text_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formats/message_file.h"
#include "pc/input/key_table.h"
#include "pc/input/mouse.h"
#include "pc/input/poll.h"
#include "pictoolkit/save_under.h"
#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::ToolkitTest;
namespace pt = pictoolkit;

// Plays the user: each time the window waits with nothing to do, the next
// step pushes its input. Past the last step it presses Esc.
class TextWindow : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    MakeIcons();
    current_ = this;
    pc::SetIdleAnswer(&TextWindow::Answer);
    edition_ = pt::EditorTextWindowEdition(kit());
    edition_.bell = [this] { calls_.push_back("bell"); };
    // The texts come from message files written from messages_ before each
    // window; the reads are recorded by file and number.
    edition_.read_text = [this, read = edition_.read_text](int kind, int number, pt::WindowText& text) {
      if (const char* file = pt::EditorTextSource(kind)) reads_.push_back(std::string(file) + ":" + std::to_string(number));
      return read(kind, number, text);
    };
    // Records the first line of each page drawn.
    edition_.draw_line = [this](pt::ToolkitState& k, int x, int y, int visible, int cell, std::string_view text,
                                bool draw, std::array<pt::MarkedSpan, pt::kMaxLineSpans>& spans) {
      if (draw && y == last_window_y_ + 23) pages_.push_back(std::string(text));
      return pt::DrawMessageLine(k, x, y, visible, cell, text, draw, spans);
    };
  }
  void TearDown() override {
    pc::SetIdleAnswer(nullptr);
    current_ = nullptr;
    ToolkitTest::TearDown();
  }
  static void Answer() {
    TextWindow* t = current_;
    if (t->next_ < t->steps_.size()) {
      t->steps_[t->next_++]();
    } else {
      ++t->overruns_;
      t->Tap("Esc");
    }
  }
  void Keys(std::initializer_list<const char*> names) {
    for (const char* n : names) steps_.push_back([this, n] { Tap(n); });
  }
  void Click(int x, int y) {
    steps_.push_back([this, x, y] {
      Move(x, y);
      Button(0, true);
    });
    steps_.push_back([this] { Button(0, false); });
  }
  // The three message files of the editor's kinds, each with every message.
  void WriteMessages() {
    if (messages_.empty()) return;
    std::vector<formats::MessageSource> sources;
    for (const auto& [number, text] : messages_) {
      formats::MessageSource m;
      m.number = static_cast<std::uint16_t>(number);
      m.lines = text.first;
      for (const int t : text.second) m.links.push_back(static_cast<std::uint16_t>(t));
      sources.push_back(m);
    }
    std::string error;
    const auto bytes = formats::WriteMessageFile(sources, error);
    ASSERT_TRUE(bytes) << error;
    for (const char* f : {"zelvora.err", "zelvora.hlp", "taverlin.pat"}) Put(f, std::string(bytes->begin(), bytes->end()));
  }
  int Show(int number, int kind, int x = 100, int y = 80, int w = 445, int h = 175) {
    WriteMessages();
    last_window_y_ = y + 30;
    pt::WindowText block;
    const int r = pt::ShowTextWindow(kit(), edition_, x, y, w, h, number, kind, pt::kFullWindow, block);
    last_block_ = block;
    return r;
  }
  static std::vector<std::string> Numbered(int from, int to, const std::string& prefix = "line ") {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
  }

  static inline TextWindow* current_ = nullptr;
  pt::TextWindowEdition edition_;
  std::map<int, std::pair<std::vector<std::string>, std::vector<int>>> messages_;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  int overruns_ = 0;
  std::vector<std::string> reads_;
  std::vector<std::string> pages_;
  pt::WindowText last_block_;
  int last_window_y_ = 0;
};

TEST_F(TextWindow, PagesOfEightLinesAndTheScreenComesBack) {
  messages_[5] = {Numbered(1, 20), {}};
  PaintPattern();
  const auto before = Screen();
  Keys({"PgDn", "PgDn", "PgUp", "Esc"});
  EXPECT_EQ(Show(5, pt::kErrorMessage), 0);
  EXPECT_EQ(pages_, (std::vector<std::string>{"line 1", "line 9", "line 13", "line 5"}));
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(kit().save_level, 0);
  EXPECT_TRUE(Exists("store_2.tmp"));  // the window; the status line went to a buffer
  EXPECT_FALSE(Exists("store_1.tmp"));
  EXPECT_EQ(reads_, std::vector<std::string>{"zelvora.err:5"});
  EXPECT_EQ(overruns_, 0);
}

TEST_F(TextWindow, QuestionsAnswerYesOnlyByYes) {
  messages_[3] = {{"Save the picture?"}, {}};
  struct Case {
    std::function<void()> script;
    int result;
  };
  const int right = 120 + 445, bottom = 110 + 175;  // the window after its move by (20, 30)
  const std::vector<Case> cases = {
      {[&] { Keys({"y"}); }, pt::kYesCode},
      {[&] { Keys({"Y"}); }, pt::kYesCode},
      {[&] { Keys({"n"}); }, 0},
      {[&] { Keys({"Esc"}); }, 0},
      {[&] { Click(right - 200, bottom - 10); }, pt::kYesCode},  // the Yes button
      {[&] { Click(right - 120, bottom - 10); }, 0},             // No
      {[&] { Click(right - 50, bottom - 10); }, 0},              // Esc
  };
  kit().mouse_present = true;
  for (const Case& c : cases) {
    steps_.clear();
    next_ = 0;
    c.script();
    EXPECT_EQ(Show(3, pt::kQuestion), c.result) << next_;
    // The window ends on the press; the release comes after it.
    EXPECT_EQ(next_ + (c.result == 0 && steps_.size() == 2 ? 1 : 0) + (c.result != 0 && steps_.size() == 2 ? 1 : 0),
              steps_.size());
    while (next_ < steps_.size()) steps_[next_++]();
    pc::mouse::GetStatus();
  }
  EXPECT_EQ(overruns_, 0);
}

TEST_F(TextWindow, AChoiceListGivesTheHighlightedItemAndEscNothing) {
  messages_[40] = {{"$One$", "$Two$", "$Three$"}, {0, 0, 0}};
  Keys({"Down", "Down", "Enter"});
  EXPECT_EQ(Show(40, pt::kChoiceList), 3);
  Keys({"Down", "Down", "Down", "Enter"});  // wraps to the first
  EXPECT_EQ(Show(40, pt::kChoiceList), 1);
  Keys({"Up", "Enter"});  // wraps to the last
  EXPECT_EQ(Show(40, pt::kChoiceList), 3);
  Keys({"Down", "Esc"});
  EXPECT_EQ(Show(40, pt::kChoiceList), 0);
  Keys({"End", "Home", "Right", "Enter"});
  EXPECT_EQ(Show(40, pt::kChoiceList), 2);
  EXPECT_EQ(overruns_, 0);
}

TEST_F(TextWindow, ScrollLockTurnsTheArrowsFromLinksToLines) {
  messages_[40] = {{"$One$", "$Two$", "$Three$"}, {0, 0, 0}};
  Keys({"ScrollLock", "Right", "Left", "Right", "ScrollLock", "Enter"});
  EXPECT_EQ(Show(40, pt::kChoiceList), 1);
  messages_[41] = {Numbered(1, 20), {}};
  // Scroll Lock on: Down moves the line and scrolls at the bottom of the view.
  Keys({"ScrollLock", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "ScrollLock", "Esc"});
  Show(41, pt::kErrorMessage);
  EXPECT_EQ(pages_.back(), "line 3");
  pages_.clear();
  // Up on line 1 goes to the end, Down on the last line back to the top.
  Keys({"ScrollLock", "Up", "Down", "ScrollLock", "Esc"});
  Show(41, pt::kErrorMessage);
  EXPECT_EQ(pages_, (std::vector<std::string>{"line 1", "line 13", "line 1"}));
  EXPECT_EQ(overruns_, 0);
}

TEST_F(TextWindow, LinksAreFollowedAndTheHistoryLeadsBack) {
  messages_[10] = {{"See $one$ or $two$."}, {11, 12}};
  messages_[11] = {{"Page eleven"}, {}};
  messages_[12] = {{"Page twelve"}, {}};
  Keys({"Right", "Enter", "Alt-F1", "Enter", "Esc"});
  Show(10, pt::kErrorMessage);
  // Back from 12 the second link is current again, so Enter follows it once more.
  EXPECT_EQ(reads_, (std::vector<std::string>{"zelvora.err:10", "zelvora.err:12", "zelvora.err:10",
                                              "zelvora.err:12"}));
  EXPECT_EQ(overruns_, 0);
}

TEST_F(TextWindow, TheHistoryKeepsTheLastHundredLinks) {
  for (int k = 1; k <= 120; ++k) messages_[k] = {{"next $" + std::to_string(k + 1) + "$"}, {k + 1}};
  for (int i = 0; i < 101; ++i) Keys({"Enter"});
  for (int i = 0; i < 101; ++i) Keys({"Alt-F1"});
  Keys({"Esc"});
  Show(1, pt::kErrorMessage);
  ASSERT_EQ(reads_.size(), 1u + 101u + 100u);
  EXPECT_EQ(reads_[101], "zelvora.err:102");
  EXPECT_EQ(reads_[102], "zelvora.err:101");
  // The oldest entry (back to 1) was dropped for the 101st: the way back ends at 2.
  EXPECT_EQ(reads_.back(), "zelvora.err:2");
  EXPECT_EQ(overruns_, 0);
}

TEST_F(TextWindow, AMissingFileRingsAndShowsAnEmptyWindow) {
  Keys({"PgDn", "Enter", "Esc"});
  EXPECT_EQ(Show(99, pt::kErrorMessage), 0);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "bell"), 1);
  EXPECT_TRUE(pages_.empty());
  EXPECT_EQ(kit().save_level, 0);
}

TEST_F(TextWindow, ATextOfMoreThan150LinesShowsWhatFits) {
  messages_[7] = {Numbered(1, 200), {}};
  Keys({"ScrollLock", "End", "ScrollLock", "Esc"});
  Show(7, pt::kErrorMessage);
  EXPECT_EQ(pages_.back(), "line 143");
}

TEST_F(TextWindow, PatternWindowsReturnNothing) {
  messages_[3] = {{"@x@ @yy@ @z@"}, {}};
  Keys({"Right", "Enter", "Esc"});
  EXPECT_EQ(Show(3, pt::kPatternRead), 0);
  EXPECT_EQ(reads_.back(), "taverlin.pat:3");
}

TEST_F(TextWindow, AClickOnTheTrackScrollsAndOnALinkMakesItCurrent) {
  messages_[41] = {Numbered(1, 20, "$l$ "), std::vector<int>(20, 0)};
  kit().mouse_present = true;
  const int x = 120, y = 110, w = 445;
  // H = 195 for the scroll bar: 45 rows of travel, 2.25 a line; line 15 from the track's top.
  Click(x + w - 15, y + 65 + 32);
  Keys({"Enter"});
  EXPECT_EQ(Show(41, pt::kChoiceList), 13);  // the first visible line's link became current
  EXPECT_EQ(pages_.back(), "$l$ 13");
  pages_.clear();
  // A click on the third row's link, a second click on it chooses it.
  Click(x + 20, y + 46 + 2 * 12 + 5);
  Click(x + 20, y + 46 + 2 * 12 + 5);
  EXPECT_EQ(Show(41, pt::kChoiceList), 3);
  EXPECT_EQ(overruns_, 0);
}

TEST_F(TextWindow, ThePicturePaneRestoresWhatItSaved) {
  PaintPattern();
  const auto before = Screen();
  EXPECT_EQ(Show(0, pt::kPicturePane), 0);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(kit().save_level, 0);
}

TEST_F(TextWindow, AnEditedLineIsKeptOnlyWhenAccepted) {
  messages_[20] = {{"$first$", "$second$"}, {0, 0}};
  std::vector<std::string> accepted;
  Keys({"Enter", "x", "Enter", "Esc"});
  Show(20, pt::kEditableText);
  EXPECT_EQ(last_block_.lines[0], "$first$x");
  Keys({"Enter", "x", "Esc", "Esc"});
  Show(20, pt::kEditableText);
  EXPECT_EQ(last_block_.lines[0], "$first$");
}

TEST_F(TextWindow, ANestedHelpWindowGoesOneLevelDeeper) {
  messages_[9] = {{"$a$ $b$"}, {0, 0}};
  messages_[304] = {{"help"}, {}};
  int deepest = 0;
  steps_.push_back([this] { Tap("Right"); });
  steps_.push_back([this] { Tap("F1"); });
  steps_.push_back([this, &deepest] {
    deepest = kit().save_level;
    Tap("Esc");
  });
  Keys({"Esc"});
  EXPECT_EQ(Show(9, pt::kPatternEdit), 0);
  EXPECT_EQ(deepest, 4);  // the help window saves the status line again, then itself
  EXPECT_EQ(reads_, (std::vector<std::string>{"taverlin.pat:9", "zelvora.hlp:304"}));
  EXPECT_TRUE(Exists("store_3.tmp"));
  EXPECT_TRUE(Exists("store_4.tmp"));
  EXPECT_EQ(kit().save_level, 0);
  pt::DeleteStoreFiles(kit());
  for (const char* f : {"store_2.tmp", "store_3.tmp", "store_4.tmp"}) EXPECT_FALSE(Exists(f)) << f;
}

}  // namespace

namespace {

// A small edition of the test's own where the points of the table differ
// from the editor's: no status-line save (the line is cleared at the end),
// a lower box, title-bar buttons in mode 3 with the history button as Esc,
// footer buttons only in mode 2, the clicked line made current on the
// track, no current-line mark in choice lists.
class OtherEdition : public TextWindow {
 protected:
  void SetUp() override {
    TextWindow::SetUp();
    edition_.save_status_line = false;
    edition_.box_height_less = 10;
    edition_.subtitle = [](int mode) { return std::string(mode == pt::kTitleButtonWindow ? "w" : ""); };
    edition_.footer_rise = 22;
    edition_.footer_only_in_full_window = true;
    edition_.history_button_is_esc = true;
    edition_.title_enter_always_f1 = true;
    edition_.track_click_sets_clicked_line = true;
    edition_.current_line_mark = [](int kind) { return kind != pt::kChoiceList; };
  }
  int ShowMode(int number, int kind, int mode) {
    WriteMessages();
    last_window_y_ = 110;
    pt::WindowText block;
    return pt::ShowTextWindow(kit(), edition_, 100, 80, 445, 175, number, kind, mode, block);
  }
};

TEST_F(OtherEdition, TheWindowAloneIsSavedAndTheStatusLineClearedAtTheEnd) {
  messages_[5] = {Numbered(1, 20), {}};
  int level = 0;
  steps_.push_back([this, &level] {
    level = kit().save_level;
    Tap("Esc");
  });
  ShowMode(5, pt::kErrorMessage, pt::kFullWindow);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(calls_.back(), "font chegaga.fon");
  EXPECT_NE(std::find(calls_.begin(), calls_.end(), "clear status"), calls_.end());
  EXPECT_FALSE(Exists("store_1.tmp"));
}

TEST_F(OtherEdition, InModeThreeTheHistoryButtonClosesTheWindow) {
  messages_[40] = {{"$One$", "$Two$"}, {0, 0}};
  kit().mouse_present = true;
  Keys({"Down"});
  Click(120 + 40, 110 + 35);  // the history button's place
  EXPECT_EQ(ShowMode(40, pt::kChoiceList, pt::kTitleButtonWindow), 0);
  EXPECT_EQ(overruns_, 0);
}

TEST_F(OtherEdition, AClickOnTheTrackMakesTheClickedLineCurrent) {
  messages_[41] = {Numbered(1, 20, "$l$ "), std::vector<int>(20, 0)};
  kit().mouse_present = true;
  Click(120 + 445 - 15, 110 + 65 + 32);  // line 15
  Keys({"Enter"});
  // Line 15 is in the last page (13-20): its link is made current by the clamp to the view.
  EXPECT_EQ(ShowMode(41, pt::kChoiceList, pt::kFullWindow), 13);
  EXPECT_EQ(pages_.back(), "$l$ 13");
}

TEST_F(OtherEdition, ThePointerIsHiddenWhileTheWindowDraws) {
  messages_[5] = {Numbered(1, 20), {}};
  edition_.hide_pointer = true;
  kit().mouse_present = pc::mouse::Reset();
  pc::mouse::ShowCursor();
  std::vector<bool> shown_while_drawing;
  edition_.draw_line = [&](pt::ToolkitState& k, int x, int y, int visible, int cell, std::string_view text, bool draw,
                           std::array<pt::MarkedSpan, pt::kMaxLineSpans>& spans) {
    if (draw) shown_while_drawing.push_back(pc::mouse::CursorShown(pc::ThisMachine().block().mouse));
    return pt::DrawMessageLine(k, x, y, visible, cell, text, draw, spans);
  };
  bool shown_while_waiting = false;
  steps_.push_back([&] {
    shown_while_waiting = pc::mouse::CursorShown(pc::ThisMachine().block().mouse);
    Tap("PgDn");
  });
  Keys({"Esc"});
  ShowMode(5, pt::kErrorMessage, pt::kFullWindow);
  ASSERT_EQ(shown_while_drawing.size(), 16u);  // two pages
  EXPECT_EQ(std::count(shown_while_drawing.begin(), shown_while_drawing.end(), true), 0);
  EXPECT_TRUE(shown_while_waiting);
  EXPECT_TRUE(pc::mouse::CursorShown(pc::ThisMachine().block().mouse));
}

TEST_F(OtherEdition, PanesKeepTheirPlaceAcrossCalls) {
  std::vector<pt::PaneState> panes(3);
  edition_.panes = &panes;
  pt::WindowText pane;
  pane.lines = Numbered(1, 20);
  EXPECT_EQ(pt::ShowTextWindow(kit(), edition_, 10, 10, 300, 175, 2, pt::kInformation, pt::kPreparedText, pane), 0);
  EXPECT_EQ(panes[2].line_count, 20);
  EXPECT_EQ(panes[2].last, 8);
  EXPECT_EQ(panes[2].has_text, 1);
  EXPECT_EQ(kit().save_level, 0);
  const std::uint16_t pgdn = pc::keys::kScanPgDn << 8;
  EXPECT_EQ(pt::ShowTextWindow(kit(), edition_, 10, 10, 300, 175, 2, pt::kInformation, pt::kReenterPane, pane, pgdn),
            9);
  EXPECT_EQ(pt::ShowTextWindow(kit(), edition_, 10, 10, 300, 175, 2, pt::kInformation, pt::kReenterPane, pane, pgdn),
            13);
  EXPECT_EQ(panes[2].first, 13);
  // A pane without text takes no event.
  EXPECT_EQ(pt::ShowTextWindow(kit(), edition_, 10, 10, 300, 175, 1, pt::kInformation, pt::kReenterPane, pane, pgdn),
            0);
}

}  // namespace

namespace {

// A re-entered pane answers the click of the caller's event: one outside
// its text area leaves it untouched, one inside lets it take the key; the
// mouse itself is not read again.
TEST_F(OtherEdition, AReenteredPaneAnswersTheCallersClick) {
  std::vector<pt::PaneState> panes(3);
  edition_.panes = &panes;
  pc::mouse::Status click{1, 600, 270};
  edition_.pane_mouse = [&click] { return click; };
  pt::WindowText pane;
  pane.lines = Numbered(1, 20);
  pt::ShowTextWindow(kit(), edition_, 10, 10, 300, 175, 2, pt::kInformation, pt::kPreparedText, pane);
  kit().mouse_present = true;
  const std::uint16_t pgdn = pc::keys::kScanPgDn << 8;
  EXPECT_EQ(pt::ShowTextWindow(kit(), edition_, 10, 10, 300, 175, 2, pt::kInformation, pt::kReenterPane, pane, pgdn),
            0);
  EXPECT_EQ(panes[2].first, 1);
  click = {1, 100, 100};
  EXPECT_EQ(pt::ShowTextWindow(kit(), edition_, 10, 10, 300, 175, 2, pt::kInformation, pt::kReenterPane, pane, pgdn),
            9);
  kit().mouse_present = false;
}

// A pane re-entered draws its lines in the cells and font it was first
// drawn in, so that they keep their place and length.
TEST_F(OtherEdition, AReenteredPaneKeepsItsFontAndCells) {
  std::vector<pt::PaneState> panes(3);
  edition_.panes = &panes;
  std::vector<int> cells;
  edition_.draw_line = [&cells](pt::ToolkitState& k, int x, int y, int visible, int cell, std::string_view text, bool draw,
                                std::array<pt::MarkedSpan, pt::kMaxLineSpans>& spans) {
    if (draw) cells.push_back(cell);
    return pt::DrawMessageLine(k, x, y, visible, cell, text, draw, spans);
  };
  pt::WindowText pane;
  pane.lines = Numbered(1, 20);
  pt::ShowTextWindow(kit(), edition_, 10, 10, 300, 175, 2, pt::kInformation, pt::kPreparedText, pane);
  ASSERT_EQ(cells, std::vector<int>(8, edition_.pane_cell));
  cells.clear();
  calls_.clear();
  pt::ShowTextWindow(kit(), edition_, 10, 10, 300, 175, 2, pt::kInformation, pt::kReenterPane, pane,
                     pc::keys::kScanPgDn << 8);
  ASSERT_FALSE(cells.empty());  // drawn as it was, then the next page
  EXPECT_EQ(cells, std::vector<int>(cells.size(), edition_.pane_cell));
  EXPECT_NE(std::find(calls_.begin(), calls_.end(), "font " + edition_.pane_font), calls_.end());
}

// A key the edition takes may change the text and move the current line:
// the window counts the lines again and scrolls the line into view.
TEST_F(OtherEdition, AnEditionsKeyMovesTheCurrentLineIntoView) {
  messages_[5] = {Numbered(1, 20), {}};
  std::vector<std::pair<int, int>> cursor;  // current line and first line, at each key
  edition_.toggle_cursor = [&cursor](const pt::TextWindowContext& w) { cursor.emplace_back(w.current_line, w.first); };
  edition_.own_key = [](pt::TextWindowContext& w, std::uint16_t key, pt::WindowText& text) {
    if ((key & 0xFF) != 'x') return false;
    text.lines.insert(text.lines.begin(), "new");
    w.current_line = 21;
    w.redraw = true;
    return true;
  };
  Keys({"x", "Esc"});
  Show(5, pt::kErrorMessage);
  ASSERT_GE(pages_.size(), 2u);
  EXPECT_EQ(pages_.front(), "line 1");
  EXPECT_EQ(pages_.back(), "line 13");  // lines 14..21 of 21 fill the last page
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(cursor.back(), std::make_pair(21, 14));
}

}  // namespace
