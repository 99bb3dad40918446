/*
 * Drives the editor's loop one EditorPass at a time and checks the state, the pixels and the
 * windows opened after each pass. A command comes in as a key stored in the keyboard buffer, as a
 * start mode or as a cursor resting on a button, and hooks set by the tests catch the calls that
 * would go on to other parts of the editor. The state lives on between the passes of a test, so
 * their order matters. SwatchAt and HitKeyColumn are also called directly for their edges.
 */
#include "piceditor/picture_editor.h"

#include <gtest/gtest.h>

#include "pc/input/key_table.h"
#include "piceditor/drawing_area.h"
#include "piceditor/editor_messages.h"
#include "piceditor/file_catalogue.h"
#include "tests/piceditor/program_fixture.h"

namespace {

namespace keys = pc::keys;
using piceditor::KeyOf;

class LoopTest : public editor_test::ProgramTest {
 protected:
  // One pass with the key waiting (none: 0).
  void Pass(std::uint16_t key = 0) {
    // The key must be in the buffer before the pass reads it. If it cannot be stored, ASSERT_TRUE
    // returns from here and the pass is not run.
    if (key != 0) {
      ASSERT_TRUE(pc::keyboard::StoreKey(key));
    }
    piceditor::EditorPass(*e_);
  }
  piceditor::EditorState& s() { return e_->state; }
};

TEST_F(LoopTest, TheArrowsMoveTheCursorByTheStepOrTheCellWithinTheirBounds) {
  struct Case {
    std::uint8_t scan;
    int x, y, step, mode;
    int want_x, want_y;
  };
  // A step that would cross a bound is dropped whole, not cut short: from 620 a step of 10 stays
  // at 620, while from 615 it reaches 625. In typing mode the cell's height replaces the step, so
  // down goes from 100 to 108 and not to 105.
  const std::vector<Case> cases = {
      {keys::kScanLeft, 100, 100, 10, 0, 90, 100},
      {keys::kScanLeft, 40, 100, 10, 0, 40, 100},  // at the left bound
      {keys::kScanRight, 615, 100, 10, 0, 625, 100},
      {keys::kScanRight, 620, 100, 10, 0, 620, 100},
      {keys::kScanUp, 100, 41, 5, 0, 100, 36},
      {keys::kScanDown, 100, 320, 5, 0, 100, 320},
      {keys::kScanDown, 100, 100, 5, piceditor::kModeTyping, 100, 108},  // one 8 x 8 cell
  };
  for (const auto& c : cases) {
    s().cursor = {static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)};
    s().step = static_cast<std::int16_t>(c.step);
    s().edit_mode = static_cast<std::int16_t>(c.mode);
    s().cell = {8, 8};
    Pass(KeyOf(c.scan, 0));
    EXPECT_EQ(s().cursor.x, c.want_x) << int(c.scan) << " from " << c.x << "," << c.y;
    EXPECT_EQ(s().cursor.y, c.want_y) << int(c.scan) << " from " << c.x << "," << c.y;
  }
}

TEST_F(LoopTest, HomeAndEndChangeTheStepWithinOneToTwentyFive) {
  // The second key of each pair meets the limit: 2 goes to 1 and stays, 24 goes to 25 and stays.
  s().step = 2;
  Pass(KeyOf(keys::kScanHome, 0));
  Pass(KeyOf(keys::kScanHome, 0));
  EXPECT_EQ(s().step, 1);
  s().step = 24;
  Pass(KeyOf(keys::kScanEnd, 0));
  Pass(KeyOf(keys::kScanEnd, 0));
  EXPECT_EQ(s().step, 25);
}

TEST_F(LoopTest, EscAsksBeforeLeavingAndTheStampGridTakesItInstead) {
  Pass(KeyOf(keys::kScanEsc, keys::kCharEsc));
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].number, piceditor::kQuitQuestion);
  EXPECT_EQ(s().running, 1) << "not answered yes";
  answer_ = piceditor::YES_CODE;
  Pass(KeyOf(keys::kScanEsc, keys::kCharEsc));
  EXPECT_EQ(s().running, 0);

  s().running = 1;
  s().tool = piceditor::TOOL_STAMP_EDIT;
  // answer_ is still yes from above, so a quit question asked here would set running to 0 as well
  // as open a window.
  s().edit_mode = piceditor::kModeGridOpen;
  int entries = 0;
  e_->hooks.stamp_number_entry = [&](piceditor::Editor&) { ++entries; };
  windows_.clear();
  Pass(KeyOf(keys::kScanEsc, keys::kCharEsc));
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(windows_.empty());
  EXPECT_EQ(s().running, 1);
}

TEST_F(LoopTest, F2KeepsTheDrawingAreaAndAltF2PutsItBack) {
  PaintPattern();
  const auto kept = Area(0, 31, 31, 499, 239);
  Pass(KeyOf(keys::kScanF2, 0));
  EXPECT_EQ(s().help_topic, 8);
  // The whole page is overwritten, so the old pixels can only come back from what F2 kept.
  Fill(0, 4);
  Pass(KeyOf(keys::kScanAltF2, 0));
  EXPECT_EQ(Area(0, 31, 31, 499, 239), kept);
}

TEST_F(LoopTest, ViewKeysGoToTheTallPictureOrMoveTheCursorWithoutIt) {
  std::vector<piceditor::ViewMove> moves;
  s().cursor = {100, 100};
  Pass(KeyOf(keys::kScanPgUp, 0));  // no tall picture: nothing
  EXPECT_EQ(s().cursor.y, 100);
  // Until this hook is set the page keys have nowhere to go; from here on each move passed to it
  // is recorded.
  e_->hooks.move_view = [&](piceditor::Editor&, piceditor::ViewMove m) { moves.push_back(m); };
  Pass(KeyOf(keys::kScanPgDn, 0));
  Pass(KeyOf(keys::kScanHome, 0));  // without Scroll Lock: the step
  EXPECT_EQ(moves, (std::vector<piceditor::ViewMove>{piceditor::ViewMove::kPageDown}));
  EXPECT_EQ(s().step, 9);
  s().tool = piceditor::TOOL_AREA_BITS;  // the fat-bits tools keep PgUp
  Pass(KeyOf(keys::kScanPgUp, 0));
  EXPECT_EQ(moves.size(), 1u);
}

TEST_F(LoopTest, WithoutAMouseACursorComingToRestOnAButtonChoosesItOnce) {
  // Undo is always offered; resting there again does not choose again.
  PaintPattern();
  // The Undo button puts back a snapshot, so one is taken before the page is filled over.
  piceditor::SnapshotDrawingArea(*e_);
  Fill(0, 4);
  s().cursor = {290, 310};
  Pass();
  EXPECT_EQ(s().help_topic, 8);
  EXPECT_NE(Pixel(40, 40, 0), 4) << "the snapshot is back";
  // Filling again makes a second choice visible: the cursor has not moved, so the colour must stay
  // 4 instead of giving way to the snapshot.
  Fill(0, 4);
  Pass();
  EXPECT_EQ(Pixel(40, 40, 0), 4) << "chosen once";

  // The pen is offered only with the drawing tools.
  s().tool = piceditor::TOOL_NONE;
  s().cursor = {430, 310};
  Pass();
  EXPECT_EQ(s().tool, piceditor::TOOL_NONE);
  e_->hooks.tool_actions = [](piceditor::Editor&) {};
  // One pixel further is a new place to come to rest; left at 430, the cursor could count as
  // already handled by the pass before.
  s().cursor = {431, 310};
  Pass();
  EXPECT_EQ(s().tool, piceditor::TOOL_PEN);
  EXPECT_EQ(s().help_topic, 11);
  s().cursor = {520, 312};
  Pass();
  EXPECT_EQ(s().tool, piceditor::TOOL_LINES);
  // Choosing the lines also gives last_point a value, so a point left from earlier drawing is not
  // carried on.
  EXPECT_EQ(s().last_point.x, 295);
  EXPECT_EQ(s().last_point.y, 145);
}

TEST_F(LoopTest, APaletteChoiceBetweenTwoSwatchesKeepsTheColour) {
  struct Case {
    int x;
    int want;  // -1: none
  };
  // The swatches are 14 pixels wide and 19 apart from 304: swatch 1 is 323..336 and swatch 15
  // starts at 304 + 15 * 19 = 589. The 5 pixels between two of them belong to neither.
  for (const Case c : {Case{304, 0}, Case{317, 0}, Case{318, -1}, Case{323, 1}, Case{336, 1}, Case{337, -1},
                       Case{589, 15}, Case{602, 15}, Case{603, -1}}) {
    const auto swatch = piceditor::SwatchAt(c.x);
    EXPECT_EQ(swatch.value_or(-1), c.want) << c.x;
  }
  s().cursor = {400, 288};  // swatch 5 spans 398..413
  Pass();
  EXPECT_EQ(s().colour, 5);
  EXPECT_EQ(s().stamp_modified, 1);
  EXPECT_EQ(Pixel(80, 285, 0), 5) << "the colour box";
  s().cursor = {414, 288};  // between swatches 5 and 6
  Pass();
  EXPECT_EQ(s().colour, 5);
  EXPECT_EQ(s().second_colour, 15);
}

TEST_F(LoopTest, TheKeyColumnPostsItsKeys) {
  struct Case {
    int y;
    std::uint16_t key;
  };
  for (const Case c : {Case{60, KeyOf(keys::kScanF1, 0)}, Case{100, KeyOf(keys::kScanF5, 0)},
                       Case{130, KeyOf(keys::kScanPgUp, 0)}, Case{170, KeyOf(keys::kScanPgDn, 0)},
                       Case{200, KeyOf(keys::kScanF10, 0)}, Case{250, KeyOf(keys::kScanEsc, keys::kCharEsc)}}) {
    // A miss turns into 0, the value that means no key in Pass, so it cannot match a case.
    EXPECT_EQ(piceditor::HitKeyColumn(*e_, 600, c.y).value_or(0), c.key) << c.y;
  }
  EXPECT_FALSE(piceditor::HitKeyColumn(*e_, 600, 82));   // between two keys
  EXPECT_FALSE(piceditor::HitKeyColumn(*e_, 565, 60));   // left of the column
  EXPECT_FALSE(piceditor::HitKeyColumn(*e_, 600, 320));  // below it
}

TEST_F(LoopTest, TheCommandLinesPictureIsLoadedAtOnceWithoutTheCatalogue) {
  std::vector<std::pair<int, std::string>> loads;
  e_->hooks.load_picture = [&](piceditor::Editor&, int code, const std::string& name) { loads.push_back({code, name}); };
  // The pass has to clear the start mode after loading, or the next pass would load the picture
  // again.
  s().start_mode = piceditor::kStartOpenPicture;
  e_->work_name = "x.pcc";
  s().cursor = {200, 150};
  Pass();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].first, piceditor::kCodePcxPicture);
  EXPECT_EQ(loads[0].second, "x.pcc");
  EXPECT_EQ(s().start_mode, 0);
  EXPECT_EQ(s().tool, piceditor::TOOL_NONE);
  EXPECT_EQ(s().help_topic, 16 + piceditor::kCodePcxPicture);
  EXPECT_EQ(s().cursor.x, 200);
  EXPECT_TRUE(windows_.empty());
}

TEST_F(LoopTest, InvertingTheDrawingAreaFromTheCatalogue) {
  Fill(0, 15);
  // The catalogue opens on the category stored here, so the first Enter takes it without any move;
  // Down and Enter then choose the second item.
  e_->config.WriteWord(piceditor::kLastCategory, 3);
  s().colour = 11;
  // Block operations, their second item.
  Keys({KeyOf(keys::kScanEnter, keys::kCharEnter), KeyOf(keys::kScanDown, 0),
        KeyOf(keys::kScanEnter, keys::kCharEnter)});
  Pass(KeyOf(keys::kScanF10, 0));
  // Inverting is an exclusive or with the drawing colour: 15 ^ 11 gives 4. The corners checked are
  // 31, 31 and 31 + 498, 31 + 238, and the pixel at 30, 30 lies just outside.
  EXPECT_EQ(Pixel(31, 31, 0), 15 ^ 11);
  EXPECT_EQ(Pixel(529, 269, 0), 15 ^ 11);
  EXPECT_EQ(Pixel(30, 30, 0), 15);
  EXPECT_EQ(s().edit_mode, piceditor::kModeNone);
}

}  // namespace

namespace {

class ShowingTest : public editor_test::ProgramTest {};

TEST_F(ShowingTest, F4ShowsTheHiddenPageUntilAKeyThatIsThenTheNextCommand) {
  std::vector<int> shown_pages;
  // Called while the hidden page is up, this notes the page shown and stores F1 as the key that
  // ends the showing. Without a stored key the second pass would have no command to run.
  e_->kit.wait_for_input = [&](int) {
    shown_pages.push_back(pc::ThisEga().VisiblePage());
    pc::keyboard::StoreKey(KeyOf(keys::kScanF1, 0));
  };
  ASSERT_TRUE(pc::keyboard::StoreKey(KeyOf(keys::kScanF4, 0)));
  piceditor::EditorPass(*e_);
  EXPECT_EQ(shown_pages, std::vector<int>{1});
  EXPECT_EQ(pc::ThisEga().VisiblePage(), 0);
  EXPECT_TRUE(windows_.empty());
  // Set between the passes, so a help window numbered 12 can only come from the second one.
  e_->state.help_topic = 12;
  piceditor::EditorPass(*e_);  // the key that ended the showing
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].number, 12);
  EXPECT_EQ(windows_[0].kind, pictoolkit::kContextHelp);
}

}  // namespace
