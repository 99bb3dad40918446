#include "piceditor/slide_show.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formats/message_file.h"
#include "pictoolkit/registers.h"
#include "tests/piceditor/page_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class SlideShowTest : public piceditor_test::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    MakeDir("PCX");
  }
  // A 64 x 20 picture (2 x 2 blocks): a pattern, with block n painted in
  // colour fills[n] when that is not 0.
  static imaging::PcxPixels Frame(std::array<int, 4> fills, int w = 64, int h = 20) {
    imaging::PcxPixels p = Pattern(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int n = (y / 10) * 2 + x / 32;
        if (n < 4 && x < 64 && y < 20 && fills[n] != 0) p.colours[y * w + x] = static_cast<std::uint8_t>(fills[n]);
      }
    return p;
  }
  void PutFrames(const std::vector<imaging::PcxPixels>& frames) {
    for (std::size_t k = 0; k < frames.size(); ++k)
      PutPicture("PCX/flic_" + std::to_string(k) + ".pcc", frames[k], imaging::DefaultScreenColours());
  }
  formats::FlicShow ReadShow(const std::string& name, formats::FlicProblem expected = formats::FlicProblem::kNone) {
    const std::string bytes = Get(name);
    formats::FlicShow show;
    EXPECT_EQ(formats::ReadFlicShow(Bytes(bytes.begin(), bytes.end()), show), expected);
    return show;
  }
  // The w x h area at (32, 31) of page 0 against the picture.
  void ExpectAreaShows(const imaging::PcxPixels& p, int w, int h, const std::string& what) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(pc::ThisEga().PixelAt(0, 32 + x, 31 + y), p.At(x, y)) << what << " at " << x << "," << y;
  }
  void ClearScreen() {
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) pc::ThisEga().SetPixelAt(0, x, y, 0);
  }
  // Each picture of the show played on a cleared screen against its source.
  void ExpectPlaysAs(const formats::FlicShow& show, const std::vector<imaging::PcxPixels>& sources, int w, int h) {
    ASSERT_EQ(show.frames.size() + 1, sources.size());
    ClearScreen();
    piceditor::DrawFlicPicture(pc::ThisEga(), show, 32, 31);
    ExpectAreaShows(sources[0], w, h, "first picture");
    for (std::size_t i = 0; i < show.frames.size(); ++i) {
      piceditor::DrawFlicFrame(pc::ThisEga(), show, i, 32, 31);
      ExpectAreaShows(sources[i + 1], w, h, "frame " + std::to_string(i));
    }
  }
  // zelvora.err with the play choices (six links) and the stop question.
  void PutMessages() {
    std::vector<formats::MessageSource> messages;
    for (std::uint16_t list : {36, 37})
      messages.push_back({list, {"$1$", "$2$", "$3$", "$4$", "$5$", "$6$"}, {1, 2, 3, 4, 5, 6}});
    messages.push_back({33, {"Stop recording?"}, {}});
    std::string error;
    const auto file = formats::WriteMessageFile(messages, error);
    ASSERT_TRUE(file) << error;
    Put("zelvora.err", std::string(file->begin(), file->end()));
    e().kit.message_file = "zelvora.err";
  }
};

TEST_F(SlideShowTest, ThreeChangingPicturesBuildAShowThatPlaysBackAsThem) {
  const std::vector<imaging::PcxPixels> frames = {Frame({0, 0, 0, 0}), Frame({0, 0, 0, 5}), Frame({9, 0, 12, 5})};
  PutFrames(frames);
  // What text drawing leaves in the graphics controller changes no byte of
  // a block: read mode 1 while building, a bit mask and set/reset while playing.
  pictoolkit::SetGraphicsRegister(pc::ThisEga(), pc::kGcMode, 0x08);
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\show.mov", 64, 20, piceditor::kFlicBuild);
  pictoolkit::SetGraphicsRegister(pc::ThisEga(), pc::kGcBitMask, 0x0F);
  pictoolkit::SetGraphicsRegister(pc::ThisEga(), pc::kGcEnableSetReset, 0x05);
  const formats::FlicShow show = ReadShow("PCX/show.mov");
  // 116 + 4 x 160, then 2 + 164 for one block and 2 + 2 x 164 for two.
  EXPECT_EQ(Get("PCX/show.mov").size(), 756u + 166 + 330);
  EXPECT_EQ(show.header.frames, 2);
  EXPECT_EQ(show.header.min_blocks, 1);
  EXPECT_EQ(show.header.max_blocks, 2);
  ASSERT_EQ(show.frames.size(), 2u);
  EXPECT_EQ(show.frames[0].at(0).column, 1);
  EXPECT_EQ(show.frames[0].at(0).row, 1);
  ExpectPlaysAs(show, frames, 64, 20);
  // The builder gave the area buffers back.
  EXPECT_NE(e().area_buffer, imaging::kNullBuffer);
  EXPECT_NE(e().block_buffer, imaging::kNullBuffer);
}

TEST_F(SlideShowTest, ThreeIdenticalPicturesGiveTwoEmptyFrames) {
  PutFrames({Frame({3, 0, 0, 0}), Frame({3, 0, 0, 0}), Frame({3, 0, 0, 0})});
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\same.mov", 64, 20, piceditor::kFlicBuild);
  const formats::FlicShow show = ReadShow("PCX/same.mov");
  EXPECT_EQ(Get("PCX/same.mov").size(), 760u);
  ASSERT_EQ(show.frames.size(), 2u);
  EXPECT_TRUE(show.frames[0].empty());
  EXPECT_TRUE(show.frames[1].empty());
  EXPECT_EQ(show.header.max_blocks, 0);
}

TEST_F(SlideShowTest, PicturesAreTakenInTheOrderOfTheirNumbersAndTheMaskOfTheSettings) {
  // Twelve one-block frames, each its own colour: flic_10 comes after flic_9.
  std::vector<imaging::PcxPixels> frames;
  for (int k = 0; k < 12; ++k) frames.push_back(Frame({k + 1, 0, 0, 0}, 32, 10));
  for (std::size_t k = 0; k < frames.size(); ++k)
    PutPicture("PCX/take" + std::to_string(k) + ".pcc", frames[k], imaging::DefaultScreenColours());
  PutPicture("PCX/flic_0.pcc", Frame({15, 0, 0, 0}, 32, 10), imaging::DefaultScreenColours());
  ASSERT_TRUE(e().config.WriteText(piceditor::kCaptureMask, "take*"));
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\take.mov", 32, 10, piceditor::kFlicBuild);
  ExpectPlaysAs(ReadShow("PCX/take.mov"), frames, 32, 10);
}

TEST_F(SlideShowTest, NothingToBuildFromKeepsTheOldShow) {
  Put("PCX/show.mov", "old show");
  // No source picture; then an area without a whole block.
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\show.mov", 64, 20, piceditor::kFlicBuild);
  EXPECT_EQ(Get("PCX/show.mov"), "old show");
  PutFrames({Frame({1, 2, 3, 4})});
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\show.mov", 0, 0, piceditor::kFlicBuild);
  EXPECT_EQ(Get("PCX/show.mov"), "old show");
  EXPECT_NE(e().area_buffer, imaging::kNullBuffer);
  // A single picture: a show without delta frames, built whole.
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\show.mov", 64, 20, piceditor::kFlicBuild);
  EXPECT_EQ(ReadShow("PCX/show.mov").header.frames, 0);
  EXPECT_FALSE(Exists("PCX/SHOW.$$$"));
}

TEST_F(SlideShowTest, AShowThatIsNotWholeIsRefusedWithItsMessageAndNothingDrawn) {
  PutFrames({Frame({0, 0, 0, 0}), Frame({0, 0, 0, 5})});
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\good.mov", 64, 20, piceditor::kFlicBuild);
  const std::string good = Get("PCX/good.mov");
  auto with_word = [&](std::size_t at, int v) {
    std::string b = good;
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
    return b;
  };
  // A show of the whole screen does not fit from the drawing area's corner.
  std::string whole_screen = with_word(96, 640);
  whole_screen = whole_screen.substr(0, 116) + std::string(20 * 2 * 160, '\0');
  whole_screen[100] = whole_screen[101] = 0;
  whole_screen[112] = static_cast<char>((116 + 6400) & 0xFF);
  whole_screen[113] = static_cast<char>((116 + 6400) >> 8);
  whole_screen[114] = 0;
  struct Case {
    const char* what;
    std::string bytes;
    const char* window;
  };
  const std::vector<Case> cases = {
      {"not a show", with_word(94, 1234), "2:40"},
      {"refused", with_word(92, 77), "2:50"},
      {"a block past the area", with_word(756 + 2, 7), "2:40"},
      {"cut short", good.substr(0, good.size() - 10), "2:40"},
      {"past the page", whole_screen, "2:40"},
  };
  PaintPattern();
  for (const Case& c : cases) {
    Put("PCX/bad.mov", c.bytes);
    windows_.clear();
    imaging::DrawPageRow(pc::ThisEga(), 1, 0, 5, std::vector<std::uint8_t>(640, 9));
    const auto before = Screen();
    piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\bad.mov", 32, 31, piceditor::kFlicPlay);
    EXPECT_EQ(windows_, std::vector<std::string>{c.window}) << c.what;
    EXPECT_EQ(Screen(), before) << c.what;
    EXPECT_EQ(PageRow(5), std::vector<std::uint8_t>(640, 0)) << c.what << ": the hidden page is cleared";
  }
  // A show that cannot be opened: the kit's file error, the hidden page kept.
  windows_.clear();
  imaging::DrawPageRow(pc::ThisEga(), 1, 0, 5, std::vector<std::uint8_t>(640, 9));
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\none.mov", 32, 31, piceditor::kFlicPlay);
  EXPECT_EQ(windows_, std::vector<std::string>{"2:-3"});
  EXPECT_EQ(PageRow(5), std::vector<std::uint8_t>(640, 9));
}

TEST_F(SlideShowTest, PlayingDrawsEachFrameAfterItsDelayUntilEscEndsIt) {
  PutMessages();
  const std::vector<imaging::PcxPixels> frames = {Frame({0, 0, 0, 0}), Frame({0, 0, 0, 5}), Frame({9, 0, 12, 5})};
  PutFrames(frames);
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\show.mov", 64, 20, piceditor::kFlicBuild);
  ClearScreen();
  // Choice 2 (50 ms); the third delay comes after the last frame, when a
  // key interrupts: Esc in the interruption menu ends the show.
  Keys({"Down", "Enter"});
  std::vector<int> waits;  // the player's own delays, apart from the toolkit's blinks
  e().delay = [this, &waits](int ms) {
    waits.push_back(ms);
    if (waits.size() == 3) Tap("Esc");
  };
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\show.mov", 32, 31, piceditor::kFlicPlay);
  EXPECT_EQ(waits, (std::vector<int>{50, 50, 50}));
  EXPECT_EQ(windows_, (std::vector<std::string>{"4:37", "4:36"}));
  ExpectAreaShows(frames[2], 64, 20, "the last frame played");
}

TEST_F(SlideShowTest, RecordingSavesEveryPlayedFrameAfterTheHighestNumber) {
  PutMessages();
  const std::vector<imaging::PcxPixels> frames = {Frame({0, 0, 0, 0}), Frame({0, 0, 0, 5}), Frame({9, 0, 12, 5})};
  PutFrames(frames);
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\show.mov", 64, 20, piceditor::kFlicBuild);
  PutPicture("PCX/flic_7.pcc", frames[0], imaging::DefaultScreenColours());  // an earlier recording
  // Choice 5, the name left empty ("flic"); after one pass the show goes on
  // without recording, and Esc ends it.
  Keys({"Down", "Down", "Down", "Down", "Enter", "Enter"});
  int waits = 0;
  e().delay = [this, &waits](int) {
    if (++waits == 4) Tap("Esc");
  };
  piceditor::BuildOrPlayFlic(e(), "C:\\PCX\\show.mov", 32, 31, piceditor::kFlicPlay);
  for (int k = 0; k < 3; ++k) {
    const auto saved = GetPicture("PCX/flic_" + std::to_string(8 + k) + ".pcc");
    ASSERT_TRUE(saved) << k;
    EXPECT_EQ(saved->width, 65);
    EXPECT_EQ(saved->height, 21);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(saved->At(x, y), frames[k].At(x, y)) << k << ": " << x << "," << y;
  }
  EXPECT_FALSE(Exists("PCX/flic_11.pcc")) << "recording ends after one pass";
}

TEST(FrameNameLess, RunsOfDigitsCompareAsNumbers) {
  std::vector<std::string> names = {"FLIC_10.PCC", "FLIC_9.PCC", "FLIC_0.PCC", "A.PCC", "FLIC_010.PCC", "FLIC_2.PCC"};
  std::sort(names.begin(), names.end(), piceditor::FrameNameLess);
  EXPECT_EQ(names, (std::vector<std::string>{"A.PCC", "FLIC_0.PCC", "FLIC_2.PCC", "FLIC_9.PCC", "FLIC_010.PCC",
                                             "FLIC_10.PCC"}));
}

}  // namespace
