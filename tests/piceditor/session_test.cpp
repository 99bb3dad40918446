// zelvora played by pc-run scripts on a headless machine over the shipped
// libraries, fonts and message files: what it leaves in its settings and
// on its drive, and the screens on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "tests/pc/drive_fixture.h"

namespace {

namespace fs = std::filesystem;

class Session : public pc_test::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    run_ = root_.parent_path() / (root_.filename().string() + "-run");
    for (const char* f : {"pic_font.lib", "taverlin.lib", "taverli.lib", "zelvora.err", "zelvora.hlp"})
      fs::copy_file(fs::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM" / f, root_ / f);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(run_, ec);
    fs::remove(run_.string() + ".stderr", ec);
    DriveTest::TearDown();
  }
  int Run(const std::string& script, const std::string& args = "", const std::string& options = "") {
    const std::string command = std::string(PC_RUN) + " " + options + " --run " + run_.string() + " --drive " + root_.string() +
                                " --programs " + QUARTEX_PROGRAMS + " --script " +
                                (fs::path(QUARTEX_TEST_SOURCE_DIR) / "sessions" / script).string() + " zelvora " +
                                args + " 2>" + run_.string() + ".stderr";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Log() {
    std::ifstream in(run_.string() + ".stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A pixel of a shot's plane dump: four planes of 80 bytes a row.
  int ShotPixel(const std::string& shot, int x, int y) {
    std::ifstream in(run_ / (shot + ".planes"), std::ios::binary);
    const std::string planes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(planes.size(), 4u * 80u * 350u) << shot;
    if (planes.size() != 4u * 80u * 350u) return -1;
    int colour = 0;
    for (int p = 0; p < 4; ++p)
      if (static_cast<unsigned char>(planes[static_cast<std::size_t>(p * 28000 + y * 80 + x / 8)]) & (0x80 >> (x % 8)))
        colour |= 1 << p;
    return colour;
  }
  int Word(const std::string& record, std::size_t offset) {
    return static_cast<unsigned char>(record[offset]) | static_cast<unsigned char>(record[offset + 1]) << 8;
  }
  fs::path run_;
};

TEST_F(Session, TheWindowWidthIsSetInTheCatalogueAndRememberedWithItsCommand) {
  ASSERT_EQ(Run("settings.txt"), 0) << Log();
  const std::string record = Get("zelvora.cfg");
  ASSERT_EQ(record.size(), 1000u);
  EXPECT_EQ(Word(record, 400), 499);
  EXPECT_EQ(Word(record, 896), 6) << "the category";
  EXPECT_EQ(Word(record, 908), 6) << "the command";
  for (const char* shot : {"start", "catalogue", "commands", "asked_again", "settled", "quit"})
    EXPECT_TRUE(fs::exists(run_ / (std::string(shot) + ".png"))) << shot;
  for (int n = 0; n <= 9; ++n) EXPECT_FALSE(Exists("store_" + std::to_string(n) + ".tmp"));
}

TEST_F(Session, TheMouseChoosesColoursCategoriesItemsAndTheKeysOfTheColumn) {
  ASSERT_EQ(Run("mouse.txt"), 0) << Log();
  const std::string record = Get("zelvora.cfg");
  ASSERT_EQ(record.size(), 1000u);
  EXPECT_EQ(Word(record, 500), 200) << "the window height";
  EXPECT_EQ(Word(record, 896), 6);
  EXPECT_EQ(Word(record, 908), 7);
  EXPECT_EQ(ShotPixel("colours", 80, 285), 4) << "the left button chose the current colour";
  EXPECT_EQ(ShotPixel("colours", 80, 294), 9) << "the right button the second";
  EXPECT_EQ(ShotPixel("settled", 80, 285), 4) << "the key column's click chose no colour";
}

TEST_F(Session, WithoutAMouseTheEditorAsksAndTheCursorChoosesWhereItRests) {
  ASSERT_EQ(Run("keys.txt", "", "--no-mouse"), 0) << Log();
  EXPECT_TRUE(fs::exists(run_ / "asked.png"));
  // From (320, 170) six steps of 20 down and three right: (380, 290) is on
  // swatch 4; the places on the way lay between swatches.
  EXPECT_EQ(ShotPixel("palette", 80, 285), 4) << "the current colour";
  EXPECT_EQ(ShotPixel("palette", 80, 294), 15) << "the second colour";
}

TEST_F(Session, TheMenuStartAndThePictureStartComeUpAndLeave) {
  // The menu's start draws its tool bar from taverlin.lib.
  for (const char* args : {"swap swap /m", "swap swap /s", "swap x.pcc /e"}) {
    ASSERT_EQ(Run("leave.txt", args), 0) << args << ": " << Log();
    EXPECT_TRUE(fs::exists(run_ / "start.png")) << args;
    EXPECT_EQ(ShotPixel("start", 200, 150), 15) << args << ": the drawing area";
  }
}

TEST_F(Session, AnUnknownCommandLinePrintsTheBannerAndEndsWell) {
  ASSERT_EQ(Run("banner.txt", "swap swap"), 0) << Log();
  EXPECT_FALSE(Exists("zelvora.cfg")) << "ended before the settings";
}

}  // namespace
