/*
 * Runs the viewer's entry function in process and checks its exit code, its printed text, the
 * files on the drive and the pixels on the screen. The fixture swaps the viewer's terminate for an
 * exception and its delay for a recorder, so a run comes back to the test at once and leaves a
 * snapshot at each long wait. Files and key taps have to be in place before Run; said_, frames_
 * and the screen are read after it. The button panel's hit areas are tested apart, without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "imaging/pcx.h"
#include "imaging/picture_library.h"
#include "pc/video/program_screen.h"
#include "results_fixture.h"
#include "tests/pc/device_fixture.h"
#include "viewer/button_panel.h"
#include "viewer/viewer_main.h"

namespace {

namespace fs = std::filesystem;

// Thrown in place of ending the process; it carries the exit code up to the catch in Run.
struct Ended {
  int code;
};

// The viewer in process, its end and its waits caught: each wait of a
// second or more keeps the visible page as it stood.
class ViewerRunTest : public pc_test::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    v_ = std::make_unique<viewer::Viewer>(pc::ThisEga(), pc::ThisGraph());
    // The throw leaves ViewerMain at the point of the call, so nothing after a terminate call
    // runs, just as with a real exit.
    v_->terminate = [](int code) { throw Ended{code}; };
    // No time passes here. Shorter waits, such as animation steps, leave no frame, which is why
    // tests can expect exactly one.
    v_->delay = [this](int ms) {
      if (ms >= 1000) frames_.push_back(VisiblePage());
    };
  }
  void PutLibrary() { Put("taverlin.lib", ReadHost(QUARTEX_VIEWER_TEST_LIBRARY)); }
  static std::string ReadHost(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The viewer may end by returning or through terminate, and both ways give the code here. The
  // capture is closed after the catch, so said_ holds the text of either ending and the next Run
  // can start a new capture.
  int Run(const std::vector<std::string>& args) {
    testing::internal::CaptureStdout();
    int code = -1;
    try {
      code = viewer::ViewerMain(*v_, args);
    } catch (const Ended& e) {
      code = e.code;
    }
    said_ = testing::internal::GetCapturedStdout();
    return code;
  }
  // One byte a pixel, row after row: pixel (30, 3) is at 3 * 640 + 30 = 1950. Tests index frames_
  // by the same rule.
  static std::vector<std::uint8_t> VisiblePage() {
    std::vector<std::uint8_t> page(640 * 350);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) page[static_cast<std::size_t>(y * 640 + x)] = static_cast<std::uint8_t>(pc::ThisEga().PixelAt(0, x, y));
    return page;
  }
  // The pixels of a library member as its picture holds them.
  imaging::PcxPixels Member(const std::string& name) {
    std::vector<imaging::LibraryMember> members;
    const std::string lib = ReadHost(QUARTEX_VIEWER_TEST_LIBRARY);
    const auto bytes = viewer_test::Bytes(lib);
    EXPECT_EQ(imaging::DecodeLibrary(bytes, members), imaging::LibraryCheck::kOk);
    const imaging::LibraryMember* m = imaging::FindMember(members, name);
    // A gtest ASSERT cannot be used in a function that returns a value, so a failed lookup is
    // recorded here and an empty picture is returned.
    EXPECT_NE(m, nullptr) << name;
    if (m == nullptr) return {};
    const auto p = imaging::DecodePcx(bytes.subspan(m->offset, m->length));
    EXPECT_TRUE(p) << name;
    return p.value_or(imaging::PcxPixels{});
  }
  std::unique_ptr<viewer::Viewer> v_;
  std::vector<std::vector<std::uint8_t>> frames_;
  std::string said_;
};

TEST_F(ViewerRunTest, AnyOtherCommandLinePrintsTheBannerAndTouchesNothing) {
  Put("b2.tmp", "results");
  // Too few words, a wrong switch and "show" anywhere but in second place must all fall through to
  // the banner.
  const std::vector<std::vector<std::string>> lines = {{}, {"swap"}, {"swap", "swap"}, {"swap", "swap", "/n"},
                                                       {"show", "swap"}, {"x", "show", "add.ima"}};
  for (const auto& args : lines) {
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(said_, "\n" + std::string(viewer::kViewerBanner)) << args.size();
  }
  EXPECT_FALSE(Exists("taverlin.cfg"));
  EXPECT_EQ(Get("b2.tmp"), "results");
}

TEST_F(ViewerRunTest, CommandLinesAreToldApart) {
  using viewer::RunKind;
  // The switch is told apart by case: "/m" is the normal run and "/M" only the banner. For the
  // show run the second word is enough, even with no picture name after it.
  EXPECT_EQ(viewer::ClassifyCommandLine({"swap", "swap", "/m"}), RunKind::kNormal);
  EXPECT_EQ(viewer::ClassifyCommandLine({"swap", "show", "pic2.ima"}), RunKind::kShow);
  EXPECT_EQ(viewer::ClassifyCommandLine({"swap", "show"}), RunKind::kShow);
  EXPECT_EQ(viewer::ClassifyCommandLine({"swap", "swap", "/M"}), RunKind::kBanner);
}

TEST_F(ViewerRunTest, ASettingsRecordThatCannotBeMadeEndsTheNormalRunWithAReasonAndKeepsTheResults) {
  // A folder under the record's name keeps it from being opened as well as from being made.
  MakeDir("taverlin.cfg");
  Put("b2.tmp", "results");
  Put("1.des", "a description");
  // The key has to be waiting before Run, which does not return until the viewer has ended.
  Tap("Esc");  // closes the error window
  EXPECT_EQ(Run({"swap", "swap", "/m"}), viewer::kExitNoSettings);
  EXPECT_NE(said_.find("taverlin.cfg"), std::string::npos) << said_;
  EXPECT_EQ(said_.find("Ok"), std::string::npos) << said_;
  EXPECT_EQ(Get("b2.tmp"), "results");
  EXPECT_EQ(Get("1.des"), "a description");
}

TEST_F(ViewerRunTest, TheShowModeEndsWithZeroEvenWithoutItsSettingsOrItsPictures) {
  MakeDir("taverlin.cfg");
  Tap("Esc");
  EXPECT_EQ(Run({"swap", "show", "add.ima"}), 0);
  // With the folder gone the second run can make its record, which the size check at the end
  // confirms.
  fs::remove(root_ / "taverlin.cfg");
  Put("b2.tmp", "results");
  EXPECT_EQ(Run({"swap", "show", "pic2.ima"}), 0);  // no taverlin.lib
  EXPECT_EQ(Get("b2.tmp"), "results");
  EXPECT_EQ(Get("taverlin.cfg").size(), 1000u);
}

// The opening picture at the second it stands: the picture revealed on the
// whole screen, and over it, at (55, 50), the picture area again with the
// title in its corner; at the end the screen has closed to black.
TEST_F(ViewerRunTest, TheOpeningPictureShowsTheTitleOverThePictureAndClosesToBlack) {
  PutLibrary();
  Put("b2.tmp", "results");
  Put("b2(des).tmp", "index");
  EXPECT_EQ(Run({"swap", "show", "add.ima"}), 0);
  EXPECT_EQ(said_, "");
  ASSERT_EQ(frames_.size(), 1u);
  const imaging::PcxPixels picture = Member("ADD.IMA"), title = Member("QTXTITLE.IMA");
  // The composed picture before it is copied to the screen: the title in the top left corner, the
  // picture around it and 0 outside both.
  const auto hidden = [&](int x, int y) {
    if (x < title.width && y < title.height) return int{title.At(x, y)};
    if (x < picture.width && y < picture.height) return int{picture.At(x, y)};
    return 0;
  };
  // Mismatches are counted and checked once, so a wrong screen gives one failure rather than one
  // for each of 24000 pixels.
  int differences = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) {
      // From (55, 50) on, the screen shows the composed picture from its own corner: screen pixel
      // (60, 52) must equal hidden(5, 2). Left of or above that point the plain picture stands at
      // its own coordinates.
      const bool in_title = x >= 55 && y >= 50;
      const int expected = in_title ? hidden(x - 55, y - 50)
                                    : (x < picture.width && y < picture.height
                                           ? int{picture.At(x, y)}
                                           : 0);
      differences += frames_[0][static_cast<std::size_t>(y * 640 + x)] != expected;
    }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(pc::ThisEga().PaletteEntry(3), 11);
  EXPECT_EQ(pc::ThisEga().PaletteEntry(6), 13);
  EXPECT_EQ(pc::ThisEga().PaletteEntry(12), 15);
  const auto last = VisiblePage();
  EXPECT_EQ(std::count(last.begin(), last.end(), 0), 640 * 350);
  EXPECT_EQ(Get("b2.tmp"), "results");
  EXPECT_EQ(Get("b2(des).tmp"), "index");
}

TEST_F(ViewerRunTest, APictureFileOfTheLibrariesDirectoryTakesThePlaceOfTheOpeningMember) {
  PutLibrary();
  imaging::PcxPixels own;
  own.width = 8;
  own.height = 4;
  // 8 * 4 = 32 pixels, all of colour 14, so that the file's picture can be told from the member by
  // one pixel.
  own.colours.assign(32, 14);
  const auto file = imaging::EncodePcx(own, imaging::DefaultScreenColours());
  Put("IMAGES/OWN.PCX", std::string(file.begin(), file.end()));
  EXPECT_EQ(Run({"swap", "show", "add.ima"}), 0);
  ASSERT_EQ(frames_.size(), 1u);
  EXPECT_EQ(frames_[0][7], 14);            // the file's picture
  EXPECT_EQ(frames_[0][3 * 640 + 30], 0);  // nothing of the member beside it
}

TEST_F(ViewerRunTest, TheClosingPictureIsAlwaysTheMemberAndClosesItsAreaToBlack) {
  PutLibrary();
  // A file that cannot be decoded would spoil the picture if the closing run looked at it, so a
  // correct frame shows that it is passed over.
  Put("IMAGES/OWN.PCX", "not even a picture");
  EXPECT_EQ(Run({"swap", "show", "pic2.ima"}), 0);
  ASSERT_EQ(frames_.size(), 1u);
  const imaging::PcxPixels picture = Member("PIC2.IMA");
  // Revealed at (45, 20) from the middle outwards: the member's rows below
  // the middle of the 310-row extent stay black, those above it show.
  int differences = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      differences += frames_[0][static_cast<std::size_t>((20 + y) * 640 + 45 + x)] !=
                     picture.At(x, y);
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(pc::ThisEga().PaletteEntry(3), 15);
  const auto last = VisiblePage();
  EXPECT_EQ(std::count(last.begin(), last.end(), 0), 640 * 350);
}

TEST(ButtonPanel, ClicksFallOnTheirButtonsOnly) {
  struct Case {
    int x, y;
    int icon;  // -1: no button
    std::uint8_t character, scan;
  };
  // The rows probe the edges. In x, 566 and 629 hit while 565 and 630 miss; the first button takes
  // y 21 to 48, with 20 and 49 outside. A button stands for a key by its character, with scan 0
  // (27 for Esc), or by its scan code, with character 0 (0x3B for F1).
  const Case cases[] = {
      {600, 21, 0, 0, 0x3B}, {600, 48, 0, 0, 0x3B},  {600, 49, -1, 0, 0},   {600, 50, -1, 0, 0},
      {600, 52, 2, 0, 0x3C}, {600, 150, 8, 0, 0x40}, {600, 190, 5, 9, 0},   {600, 270, 9, 0, 0x44},
      {600, 300, 10, 27, 0}, {600, 319, 10, 27, 0},  {600, 320, -1, 0, 0},  {565, 30, -1, 0, 0},
      {630, 30, -1, 0, 0},   {566, 30, 0, 0, 0x3B},  {629, 240, 4, 0, 0x51}, {600, 20, -1, 0, 0},
  };
  for (const Case& c : cases) {
    const auto b = viewer::PanelButtonAt(c.x, c.y);
    EXPECT_EQ(b ? b->icon : -1, c.icon) << c.x << "," << c.y;
    if (b) {
      EXPECT_EQ(b->character, c.character);
      EXPECT_EQ(b->scan, c.scan);
    }
  }
  EXPECT_EQ(viewer::kPanelButtons[viewer::kF10Button].scan, 0x44);
  EXPECT_EQ(viewer::kPanelButtons[9].icon_y, 303);
}

}  // namespace
