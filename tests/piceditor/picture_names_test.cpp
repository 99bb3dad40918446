/*
 * Checks the rules for names and text layout on plain strings, with no screen or drive: extensions
 * and paths for saving, the search mask and next number for captured frames, and the cells an
 * imported line fills. Each function is called directly, and the tables hold the ordinary cases
 * beside those at the edges.
 */
#include "piceditor/picture_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace piceditor;

TEST(PictureNames, SavedNamesGetTheirFormatsExtensionUnlessTheyHaveOne) {
  struct Case { std::string name; int format; std::string want; };
  // An extension already typed wins over the format's, and a format outside the known ones adds
  // nothing.
  for (const Case& c : std::vector<Case>{{"pic", kSavePcx, "pic.pcc"},
                                         {"pic", kSaveIma, "pic.ima"},
                                         {"pic", kSavePut, "pic.put"},
                                         {"pic", kSaveSlideShow, "pic.mov"},
                                         {"pic.x", kSaveIma, "pic.x"},
                                         {"noname", 5, "noname"}})
    EXPECT_EQ(WithSaveExtension(c.name, c.format), c.want) << c.name << " " << c.format;
  // The backslash is added only between two parts that lack one, so a root folder does not get a
  // second and an empty folder gets none.
  EXPECT_EQ(JoinPath("C:\\PCX", "a.pcc"), "C:\\PCX\\a.pcc");
  EXPECT_EQ(JoinPath("C:\\", "a.pcc"), "C:\\a.pcc");
  EXPECT_EQ(JoinPath("", "a.pcc"), "a.pcc");
}

TEST(PictureNames, FramePlansFollowTheMask) {
  struct Case { std::string mask, search, prefix; bool reset; };
  // The prefix is what stands before the last star, so a*b*.pcx gives a*b. A mask with no star, or
  // with nothing before it, falls back to flic_ and reports the reset; an empty mask uses the same
  // default without reporting.
  for (const Case& c : std::vector<Case>{{"", "D\\flic_*.pcc", "flic_", false},
                                         {"shot*", "D\\shot*.pcc", "shot", false},
                                         {"a*b*.pcx", "D\\a*b*.pcx", "a*b", false},
                                         {"frame", "D\\flic_*.pcc", "flic_", true},
                                         {"*", "D\\flic_*.pcc", "flic_", true}}) {
    const FramePlan p = PlanFrames("D", c.mask);
    EXPECT_EQ(p.search_mask, c.search) << c.mask;
    EXPECT_EQ(p.prefix, c.prefix) << c.mask;
    EXPECT_EQ(p.mask_reset, c.reset) << c.mask;
  }
}

// Frames continue above the highest number, so that a gap left by a
// deleted frame never makes a capture overwrite a later one.
TEST(PictureNames, TheNextFrameIsOneAboveTheHighest) {
  // Numbers are compared as numbers and without regard to case, so 10 beats 9 and gives 11. Names
  // with no digits, with something after them, or with another prefix or extension do not count.
  struct Case { std::vector<std::string> names; int want; };
  for (const Case& c : std::vector<Case>{
           {{}, 0},
           {{"FLIC_0.PCC", "FLIC_1.PCC", "FLIC_2.PCC"}, 3},
           {{"FLIC_0.PCC", "FLIC_2.PCC"}, 3},  // counting them would give 2
           {{"flic_9.pcc", "FLIC_10.PCC"}, 11},
           {{"FLIC_A.PCC", "FLIC_.PCC", "FLIC_1X.PCC", "OTHER_5.PCC", "FLIC_4.PCX"}, 0},
       })
    EXPECT_EQ(NextFrameNumber("flic_", c.names), c.want) << c.names.size();
  EXPECT_EQ(FrameName("flic_", 3), "flic_3.pcc");
}

TEST(PictureNames, AnImportedLineIsLaidOutInStampCells) {
  // A tab before "A" puts it five cells from the margin: its own cell and four more.
  auto cells = LayOutTextLine("\tA", 10);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].column, 5);
  EXPECT_EQ(cells[0].character, 'A');

  // The line ends at the carriage return, so only a and b are laid out.
  cells = LayOutTextLine("ab\rcd", 10);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].column, 1);

  // 639 / 48 = 13 cells across: the fourteenth character is left out.
  EXPECT_EQ(LayOutTextLine(std::string(20, 'x'), 48).size(), 13u);
  // Each tab takes five cells, so three reach column 15, beyond the last column, 12.
  EXPECT_EQ(LayOutTextLine(std::string("\t\t\t") + std::string(20, 'x'), 48).size(), 0u)
      << "three tabs move past the thirteenth cell";
  // The length 2 keeps the zero byte and the x in the string; the zero ends the line before the x.
  EXPECT_TRUE(LayOutTextLine(std::string("\0x", 2), 10).empty());
}

}  // namespace
