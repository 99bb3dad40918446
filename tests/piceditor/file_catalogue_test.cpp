/*
 * Checks the file catalogue from its parts up to whole runs. The first tests call the list
 * movement, the category column, the item splitting and the setting ranges directly, without a
 * screen. The later ones queue key presses, run FileCatalogue, and look at the code and name it
 * returns, the choices it stores in the settings record and the files it deletes. A stored choice
 * is where the next run starts, so the order of runs within a test matters.
 */
#include "piceditor/file_catalogue.h"

#include <gtest/gtest.h>

#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "piceditor/editor_config.h"
#include "piceditor/editor_messages.h"
#include "tests/piceditor/program_fixture.h"

namespace {

namespace keys = pc::keys;
using piceditor::CatalogueList;

// Makes the items F1 to Fn. Both first, the top visible line, and chosen count from 1.
CatalogueList ListOf(int count, int first, int chosen) {
  CatalogueList l;
  for (int i = 1; i <= count; ++i) l.items.push_back("F" + std::to_string(i));
  l.first = first;
  l.chosen = chosen;
  return l;
}

TEST(CatalogueList, MovingKeysKeepTheChosenLineInView) {
  struct Case {
    const char* what;
    int count, first, chosen;
    std::uint8_t scan;
    int want_first, want_chosen;
  };
  // Eight lines are visible, so with fifteen items the top line is at most 15 - 7 = 8. PgDn from 1
  // would reach 9 and is held at 8; PgUp from 20 gives 12, and from 8 it is held at 1. Paging puts
  // the choice on the new top line.
  const std::vector<Case> cases = {
      {"PgDn shows the last eight of fifteen", 15, 1, 3, keys::kScanPgDn, 8, 8},
      {"PgDn again stays at the end", 15, 8, 8, keys::kScanPgDn, 8, 8},
      {"PgUp from the end", 15, 8, 12, keys::kScanPgUp, 1, 1},
      {"PgDn in a short list", 5, 1, 2, keys::kScanPgDn, 1, 1},
      {"PgUp of a long list", 40, 20, 25, keys::kScanPgUp, 12, 12},
      {"Down scrolls by one past the last visible", 15, 1, 8, keys::kScanDown, 2, 9},
      {"Down on the last item goes home", 15, 8, 15, keys::kScanDown, 1, 1},
      {"Up scrolls by one before the first visible", 15, 5, 5, keys::kScanUp, 4, 4},
      {"Up on the first item goes to the end", 15, 1, 1, keys::kScanUp, 8, 15},
      {"End", 15, 1, 1, keys::kScanEnd, 8, 15},
      {"Home", 15, 8, 12, keys::kScanHome, 1, 1},
  };
  for (const auto& c : cases) {
    CatalogueList l = ListOf(c.count, c.first, c.chosen);
    EXPECT_TRUE(piceditor::MoveInList(l, c.scan)) << c.what;
    EXPECT_EQ(l.first, c.want_first) << c.what;
    EXPECT_EQ(l.chosen, c.want_chosen) << c.what;
  }
  CatalogueList l = ListOf(3, 1, 2);
  // A key that does not move is reported as false, leaving the choice alone.
  EXPECT_FALSE(piceditor::MoveInList(l, keys::kScanF8));
  EXPECT_EQ(l.chosen, 2);
}

TEST(CatalogueCategories, TheColumnGoesRound) {
  // There are six categories. Up and Left step back, Down and Right step forward, and both
  // directions wrap around; a key without a meaning here returns the category unchanged.
  EXPECT_EQ(piceditor::MoveCategory(1, keys::kScanUp), 6);
  EXPECT_EQ(piceditor::MoveCategory(1, keys::kScanLeft), 6);
  EXPECT_EQ(piceditor::MoveCategory(6, keys::kScanDown), 1);
  EXPECT_EQ(piceditor::MoveCategory(3, keys::kScanRight), 4);
  EXPECT_EQ(piceditor::MoveCategory(3, keys::kScanEnd), 6);
  EXPECT_EQ(piceditor::MoveCategory(3, keys::kScanHome), 1);
  EXPECT_EQ(piceditor::MoveCategory(3, keys::kScanF5), 3);
}

TEST(CatalogueItems, ItemsEndAtTheirSeparatorWithinTheLimits) {
  // The text after the last separator is not an item, so rest is dropped, while two separators in
  // a row give an empty item.
  EXPECT_EQ(piceditor::SplitItems("Copy@And@@Or@rest"), (std::vector<std::string>{"Copy", "And", "", "Or"}));
  std::string many;
  for (int i = 0; i < 300; ++i) many += "n@";
  // The number of items is capped at 255.
  EXPECT_EQ(piceditor::SplitItems(many).size(), 255u);
  std::string long_names;
  for (int i = 0; i < 300; ++i) long_names += "NAME0001.PCC@";  // 13 characters a name
  // The text is also limited, to 2000 characters: 153 names of 13 take 1989, and the next one no
  // longer fits whole.
  EXPECT_EQ(piceditor::SplitItems(long_names).size(), 2000u / 13u);
}

TEST(CatalogueSettings, NumbersAreTakenOnlyInTheirRange) {
  const piceditor::Setting* width = piceditor::SettingOf(6);
  const piceditor::Setting* height = piceditor::SettingOf(7);
  ASSERT_TRUE(width && height);
  EXPECT_EQ(width->offset, piceditor::kWindowWidth);
  EXPECT_TRUE(piceditor::SettingAccepts(*width, "499"));
  EXPECT_TRUE(piceditor::SettingAccepts(*width, "1"));
  // Both sides of the range are tried: 499 is the greatest width taken, so 500 and 0 are refused,
  // as are an empty text and one of five digits.
  for (const char* bad : {"600", "500", "0", "", "12345"}) EXPECT_FALSE(piceditor::SettingAccepts(*width, bad)) << bad;
  EXPECT_TRUE(piceditor::SettingAccepts(*height, "239"));
  EXPECT_FALSE(piceditor::SettingAccepts(*height, "240"));
  EXPECT_EQ(piceditor::SettingOf(2), nullptr) << "saving the picture is no setting";
  EXPECT_EQ(piceditor::SettingOf(1)->offset, piceditor::kCaptureMask);
  EXPECT_EQ(piceditor::SettingOf(3)->offset, piceditor::kPictureDirectory);
}

class CatalogueTest : public editor_test::ProgramTest {
 protected:
  int Run(std::string& name) {
    // The code starts at -1, which no test expects, so a 0 after Esc must have been set by the
    // catalogue.
    int code = -1;
    piceditor::FileCatalogue(*e_, name, code);
    return code;
  }
  // A key word has the scan code in its high byte and the character in its low byte; the arrows
  // and F8 carry no character.
  static constexpr std::uint16_t kDown = keys::kScanDown << 8, kUp = keys::kScanUp << 8;
  static constexpr std::uint16_t kEnter = keys::kScanEnter << 8 | keys::kCharEnter;
  static constexpr std::uint16_t kEsc = keys::kScanEsc << 8 | keys::kCharEsc;
  static constexpr std::uint16_t kF8 = keys::kScanF8 << 8;
};

TEST_F(CatalogueTest, TheCategoryAndTheCommandAreRememberedForTheNextTime) {
  std::string name;
  // Up from the first category wraps to the sixth; Enter opens it, and Down goes to its second
  // item.
  Keys({kUp, kEnter, kDown, kEnter});  // category 6, its second item
  EXPECT_EQ(Run(name), piceditor::kCodeCommand);
  EXPECT_EQ(e_->config.ReadWord(piceditor::kLastCategory), 6);
  EXPECT_EQ(e_->config.ReadWord(piceditor::kLastCommand), 2);
  // No movement keys are needed, since the catalogue opens on the stored category and item.
  Keys({kEnter, kEnter});  // the same category and item again
  EXPECT_EQ(Run(name), piceditor::kCodeCommand);
  EXPECT_EQ(e_->config.ReadWord(piceditor::kLastCommand), 2);
  // Starting from category 1, two Downs reach the third. Up on its first item then wraps to the
  // last, which is stored as 8.
  e_->config.WriteWord(piceditor::kLastCategory, 9);  // no category: the first
  Keys({kDown, kDown, kEnter, kUp, kEnter});
  EXPECT_EQ(Run(name), piceditor::kCodeBlockOperation);
  EXPECT_EQ(e_->config.ReadWord(piceditor::kLastBlockOperation), 8);
  Keys({kEsc});
  EXPECT_EQ(Run(name), 0);
}

TEST_F(CatalogueTest, AFileNameIsTakenWholeAndF8DeletesTheChosenFile) {
  Put("SIMPLERS/A@B.FON", "x");
  Put("SIMPLERS/C.FON", "x");
  Put("SIMPLERS/D.FON", "x");
  std::string name;
  // Stamp sets: F8 on the second file, yes; then the new second file.
  answer_ = piceditor::YES_CODE;
  // Three Downs reach the fourth category. After the deletion the choice is back on the first
  // file, so one Down lands on D.FON, now second of two.
  Keys({kDown, kDown, kDown, kEnter, kDown, kF8, kDown, kEnter});
  EXPECT_EQ(Run(name), piceditor::kCodeStampSet);
  EXPECT_EQ(name, "D.FON");
  EXPECT_FALSE(Exists("SIMPLERS/c.fon") || Exists("SIMPLERS/C.FON"));
  ASSERT_FALSE(windows_.empty());
  EXPECT_EQ(windows_.back().number, piceditor::kDeleteQuestion);
  // The run opens on the stamp sets again and takes the first file. Its name contains the
  // character that SplitItems cuts at, and must still come back whole.
  Keys({kEnter, kEnter});
  EXPECT_EQ(Run(name), piceditor::kCodeStampSet);
  EXPECT_EQ(name, "A@B.FON");
}

TEST_F(CatalogueTest, PicturesOfTheChosenKindComeFromThePictureDirectory) {
  Put("PICS/ONE.PUT", "x");
  Put("PICS/TWO.PCC", "x");
  // The directory is given as a path on drive C, while the files were put under the test drive's
  // root as PICS.
  e_->config.WriteText(piceditor::kPictureDirectory, "C:\\PICS");
  std::string name;
  answer_ = 3;  // the planar pictures
  Keys({kEnter, kEnter});
  EXPECT_EQ(Run(name), piceditor::kCodePutPicture);
  EXPECT_EQ(name, "ONE.PUT");
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].number, piceditor::kFileKindList);
  // A kind without files leaves the list closed; Esc in the kinds too.
  answer_ = 4;
  // The first Enter leads to the question for the kind. As no list opens afterwards, the Esc
  // leaves the catalogue itself with code 0.
  Keys({kEnter, kEsc});
  EXPECT_EQ(Run(name), 0);
  answer_ = 0;
  Keys({kEnter, kEsc});
  EXPECT_EQ(Run(name), 0);
}

}  // namespace
