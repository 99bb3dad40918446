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
#include <vector>

#include <sys/wait.h>

#include "formats/flic_file.h"
#include "formats/ima_file.h"
#include "imaging/pcx.h"
#include "tests/pc/pc_run_session.h"

namespace {

namespace fs = std::filesystem;

class Session : public pc_test::PcRunSession {
 protected:
  void SetUp() override {
    PcRunSession::SetUp();
    for (const char* f : {"pic_font.lib", "taverlin.lib", "taverli.lib", "zelvora.err", "zelvora.hlp"})
      fs::copy_file(fs::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM" / f, root_ / f);
  }
  int Run(const std::string& script, const std::string& args = "", const std::string& options = "") {
    return RunProgram("zelvora", script, args, options);
  }
  // A shot's plane dump: four planes of 80 bytes a row.
  static constexpr std::size_t kPlanesSize = 4u * 80u * 350u;
  std::string ShotPlanes(const std::string& shot) {
    std::ifstream in(run_ / (shot + ".planes"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static int PlanePixel(const std::string& planes, int x, int y) {
    int colour = 0;
    for (int p = 0; p < 4; ++p)
      if (static_cast<unsigned char>(planes[static_cast<std::size_t>(p * 28000 + y * 80 + x / 8)]) & (0x80 >> (x % 8)))
        colour |= 1 << p;
    return colour;
  }
  int ShotPixel(const std::string& shot, int x, int y) {
    const std::string planes = ShotPlanes(shot);
    EXPECT_EQ(planes.size(), kPlanesSize) << shot;
    return planes.size() == kPlanesSize ? PlanePixel(planes, x, y) : -1;
  }
  int Word(const std::string& record, std::size_t offset) {
    return static_cast<unsigned char>(record[offset]) | static_cast<unsigned char>(record[offset + 1]) << 8;
  }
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

// A picture drawn with five tools and typed text, three frames captured
// with F5 and the picture saved in each format: the files hold what the
// screen showed, and the run leaves no work file behind.
TEST_F(Session, ADrawingIsCapturedInFramesAndSavedInEachFormat) {
  MakeDir("PCX");
  std::string record(1000, '\0');
  record.replace(0, 7, "Zelvora");
  record[400] = static_cast<char>(200);  // the window of the settings: 200 x 100
  record[500] = 100;
  Put("zelvora.cfg", record);
  ASSERT_EQ(Run("draw_and_save.txt"), 0) << Log();
  const auto picture = [this](const std::string& name) {
    const std::string b = Get("PCX/" + name);
    return imaging::DecodePcx(std::vector<std::uint8_t>(b.begin(), b.end()));
  };
  // The frames: the window (32, 31)-(232, 131); the pen's points of colour
  // 11 in each, and in the later ones the green points put between them.
  struct Frame { std::string name; int at_68, at_78; };
  for (const Frame& f : std::vector<Frame>{{"flic_0.pcc", 15, 15}, {"flic_1.pcc", 2, 15}, {"flic_2.pcc", 2, 2}}) {
    const auto p = picture(f.name);
    ASSERT_TRUE(p) << f.name;
    EXPECT_EQ(p->width, 201) << f.name;
    EXPECT_EQ(p->height, 101) << f.name;
    EXPECT_EQ(p->At(28, 29), 11) << f.name;
    EXPECT_EQ(p->At(68, 69), f.at_68) << f.name;
    EXPECT_EQ(p->At(78, 69), f.at_78) << f.name;
  }
  // The PCX picture is (32, 31)-(531, 270) of the screen as the last shot shows it.
  const auto pcx = picture("pic.pcc");
  ASSERT_TRUE(pcx);
  ASSERT_EQ(pcx->width, 500);
  ASSERT_EQ(pcx->height, 240);
  const std::string planes = ShotPlanes("saved");
  ASSERT_EQ(planes.size(), kPlanesSize);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 500; ++x) ASSERT_EQ(pcx->At(x, y), PlanePixel(planes, 32 + x, 31 + y)) << x << "," << y;
  EXPECT_EQ(pcx->At(320 - 32, 165 - 31), 1) << "the box filled red, then blue by spans";
  EXPECT_EQ(pcx->At(355 - 32, 165 - 31), 0) << "the box's black line";
  int green = 0;
  for (int y = 230; y < 238; ++y)
    for (int x = 60; x < 116; ++x) green += pcx->At(x - 32, y - 31) == 2;
  EXPECT_GT(green, 40) << "the typed text";

  const std::string ima = Get("PCX/pic.ima");
  formats::ImaHeader header;
  std::vector<formats::ImaBand> bands;
  ASSERT_EQ(formats::DecodeImaFile(std::vector<std::uint8_t>(ima.begin(), ima.end()), header, bands), formats::ImaCheck::kOk);
  EXPECT_EQ(header.width_extent, 499);
  EXPECT_EQ(header.height_extent, 239);
  EXPECT_EQ(bands.size(), 2u);
  // Four planes of (499 + 7) / 8 bytes in each of 239 rows after the size.
  EXPECT_EQ(Get("PCX/pic.put").size(), 4u + 239 * 4 * 63);
  const std::string mov = Get("PCX/pic.mov");
  formats::FlicShow show;
  ASSERT_EQ(formats::ReadFlicShow(std::vector<std::uint8_t>(mov.begin(), mov.end()), show), formats::FlicProblem::kNone);
  EXPECT_EQ(show.header.width, 200);
  EXPECT_EQ(show.header.height, 100);
  EXPECT_EQ(show.header.frames, 2);

  for (const auto& entry : fs::directory_iterator(root_ / "PCX"))
    EXPECT_EQ(entry.path().extension().string().find('$'), std::string::npos) << "a temporary left: " << entry.path();
  EXPECT_FALSE(Exists("back.ems"));
  for (int n = 0; n <= 9; ++n) EXPECT_FALSE(Exists("store_" + std::to_string(n) + ".tmp"));
}

TEST_F(Session, TheViewMovesOverTheStripsAndEveryStripIsPrintedFromTheTopSlot) {
  // A black strip 3 left by an earlier run: the start deletes it, so the
  // strip shown below the others after PgDn is white.
  imaging::PcxPixels black;
  black.width = 640;
  black.height = 118;
  black.colours.assign(640 * 118, 0);
  const auto stale = imaging::EncodePcx(black, imaging::DefaultScreenColours());
  Put("scr_3.ems", std::string(stale.begin(), stale.end()));
  ASSERT_EQ(Run("strips.txt"), 0) << Log();
  EXPECT_EQ(ShotPixel("down", 200, 31 + 238), 15) << "the bottom slot after two strips down";
  for (const char* shot : {"up", "laser", "area", "option", "printed"})
    EXPECT_TRUE(fs::exists(run_ / (std::string(shot) + ".png"))) << shot;
  // Two strips down and one up: strips 1 to 4, each through folian.
  std::ifstream exec_log(run_ / "exec.log");
  int strips = 0;
  for (std::string line; std::getline(exec_log, line);)
    if (line.rfind("folian\t 0 0 639 117 0 10 dot\t", 0) == 0) ++strips;
  EXPECT_EQ(strips, 4);
  std::ifstream printer(run_ / "printer.out", std::ios::binary);
  const std::string stream((std::istreambuf_iterator<char>(printer)), std::istreambuf_iterator<char>());
  auto count = [&stream](const std::string& what) {
    int n = 0;
    for (auto at = stream.find(what); at != std::string::npos; at = stream.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(std::string("\x1bU\x00", 3)), 4) << "bidirectional printing before each strip";
  EXPECT_EQ(count("\x1bj!"), 4) << "a reverse feed of 33/216 inch after each";
  EXPECT_EQ(stream.rfind("\x1bj!"), stream.size() - 3);
  for (int n = 0; n <= 12; ++n) EXPECT_FALSE(Exists("scr_" + std::to_string(n) + ".ems")) << n;
}

// Frame k of a show of 64 x 20 (2 x 2 blocks), as F5 captures it (65 x 21),
// in black and white, which the editor's palette shows as they are: a
// checkerboard, block 3 black from frame 1, in frame 2 block 0 white and
// block 2 striped.
imaging::PcxPixels ShowFrame(int k) {
  imaging::PcxPixels p;
  p.width = 65;
  p.height = 21;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int block = y < 20 && x < 64 ? (y / 10) * 2 + x / 32 : -1;
      int colour = (x / 4 + y / 2) % 2 == 0 ? 0 : 15;
      if (block == 3 && k >= 1) colour = 0;
      if (block == 0 && k == 2) colour = 15;
      if (block == 2 && k == 2) colour = x % 2 == 0 ? 0 : 15;
      p.colours.push_back(static_cast<std::uint8_t>(colour));
    }
  return p;
}

TEST_F(Session, ASlideShowIsSavedFromTheFramesAndPlayedFromTheCatalogue) {
  MakeDir("PCX");
  for (int k = 0; k < 3; ++k) {
    const auto bytes = imaging::EncodePcx(ShowFrame(k), imaging::DefaultScreenColours());
    Put("PCX/flic_" + std::to_string(k) + ".pcc", std::string(bytes.begin(), bytes.end()));
  }
  std::string settings(1000, '\0');
  settings[400] = 64;  // the window: 64 x 20
  settings[500] = 20;
  Put("zelvora.cfg", settings);
  ASSERT_EQ(Run("show.txt"), 0) << Log();

  // 116 + 4 x 160 for the first picture, frames of one and two blocks.
  const std::string show = Get("PCX/show.mov");
  ASSERT_EQ(show.size(), 756u + 166 + 330);
  EXPECT_EQ(Word(show, 94), 3706);
  EXPECT_EQ(Word(show, 96), 64);
  EXPECT_EQ(Word(show, 98), 20);
  EXPECT_EQ(Word(show, 100), 2) << "delta frames";
  EXPECT_EQ(Word(show, 108), 1);
  EXPECT_EQ(Word(show, 110), 2);
  for (const char* shot : {"format", "built", "shows", "choices", "stopped", "played"})
    EXPECT_TRUE(fs::exists(run_ / (std::string(shot) + ".png"))) << shot;
  // Played at (32, 31): the drawing area holds the picture of the frame
  // the key stopped it at (but for its corner, where the cursor, now at
  // (31, 31), may flash).
  int matches = 0;
  for (int k = 0; k < 3; ++k) {
    const imaging::PcxPixels frame = ShowFrame(k);
    bool same = true;
    for (int y = 0; y < 20 && same; ++y)
      for (int x = 0; x < 64 && same; ++x)
        same = (x < 12 && y < 12) || ShotPixel("played", 32 + x, 31 + y) == frame.At(x, y);
    matches += same ? 1 : 0;
  }
  EXPECT_EQ(matches, 1) << "the drawing area shows one of the show's pictures";
}

TEST_F(Session, AnUnknownCommandLinePrintsTheBannerAndEndsWell) {
  ASSERT_EQ(Run("banner.txt", "swap swap"), 0) << Log();
  EXPECT_FALSE(Exists("zelvora.cfg")) << "ended before the settings";
}

}  // namespace
