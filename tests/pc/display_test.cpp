/*
 * Checks the host side of the display and keyboard. Frames are rendered from the machine's block
 * into a pixel array, so the picture, the cursor, the change detection and the screenshots can be
 * tested without a window. Text and graphics share the same rendering path, and the machine's mode
 * selects between them. Two further tests need no machine: the translation of SDL keys to BIOS
 * pairs, and the start of a program without a display.
 */
#include "pc/host/display.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include <cstdio>
#include <string>

#include "device_fixture.h"
#include "pc/host/sdl_keys.h"
#include "pc/input/key_table.h"
#include "pc/input/mouse.h"
#include "pc/video/graph.h"

namespace {

using pc_test::DeviceTest;

class Display : public DeviceTest {
 protected:
  std::vector<std::uint32_t> Render() {
    // The cursor is drawn after the screen and into the frame only; in the reverse order the
    // picture would cover it.
    std::vector<std::uint32_t> frame(pc::display::kPixels);
    pc::display::RenderScreen(pc::ThisMachine().block(), frame);
    pc::display::DrawCursor(pc::ThisMachine().block(), frame);
    return frame;
  }
  static std::uint32_t At(const std::vector<std::uint32_t>& f, int x, int y) { return f[y * 640 + x]; }
};

TEST_F(Display, TheCursorIsDrawnOverThePictureOnlyWhileShown) {
  pc::Ega ega = pc::ThisMachine().ega();
  pc::Graph graph(ega);
  graph.Init(pc::graph::kDriverEga, pc::graph::kModeHigh);
  pc::mouse::Reset();
  pc::mouse::SetPosition(50, 60);
  EXPECT_EQ(At(Render(), 51, 62), 0x000000u);  // hidden after the reset
  pc::mouse::ShowCursor();
  const auto shown = Render();
  // The point lies one pixel right of and two below the cursor position (50, 60), within the
  // arrow's white body.
  EXPECT_EQ(At(shown, 51, 62), 0xFFFFFFu);      // inside the arrow
  EXPECT_EQ(At(shown, 50, 60), 0x000000u);      // its outline at the tip
  EXPECT_EQ(ega.PixelAt(0, 51, 62), 0);          // video memory untouched
  pc::mouse::HideCursor();
  EXPECT_EQ(At(Render(), 51, 62), 0x000000u);
}

TEST_F(Display, TheTextScreenIsShownWhileGraphicsAreClosed) {
  pc::TextScreen& t = pc::ThisMachine().text();
  // A cell is a character and its attribute: 0x1F is foreground 15, white, on background 1, blue.
  t.cells[0][0][0] = 0xDB;  // a full block in white on blue
  t.cells[0][0][1] = 0x1F;
  t.cells[0][1][0] = ' ';
  t.cells[0][1][1] = 0x1F;
  const auto frame = Render();
  // Cells are 8 pixels wide, so x = 3 falls in the full block and x = 11 in the blank beside it,
  // which shows only its background. The third point lies in a cell that was not written.
  EXPECT_EQ(At(frame, 3, 5), 0xFFFFFFu);
  EXPECT_EQ(At(frame, 11, 5), 0x0000AAu);
  EXPECT_EQ(At(frame, 20, 30), 0x000000u);
}

TEST_F(Display, TheWatchSeesEveryChangeOfWhatIsShown) {
  pc::display::ScreenWatch watch;
  const pc::MachineBlock& m = pc::ThisMachine().block();
  // A new watch has seen nothing and so reports a change; each call also takes the current state
  // as the one to compare with next, which makes the second call false.
  EXPECT_TRUE(watch.Changed(m));
  EXPECT_FALSE(watch.Changed(m));
  pc::ThisMachine().text().cells[5][5][0] = 'x';
  EXPECT_TRUE(watch.Changed(m));
  pc::Ega ega = pc::ThisMachine().ega();
  pc::Graph graph(ega);
  graph.Init(pc::graph::kDriverEga, pc::graph::kModeHigh);
  EXPECT_TRUE(watch.Changed(m));
  graph.PutPixel(639, 349, 4);
  EXPECT_TRUE(watch.Changed(m));
  // Only the palette changes here, not video memory, yet the pixel just drawn in colour 4 looks
  // different.
  graph.SetPalette(4, 63);
  EXPECT_TRUE(watch.Changed(m));
  pc::mouse::Reset();
  EXPECT_FALSE(watch.Changed(m));  // a hidden cursor changes nothing shown
  pc::mouse::ShowCursor();
  EXPECT_TRUE(watch.Changed(m));
  pc::mouse::SetPosition(7, 7);
  EXPECT_TRUE(watch.Changed(m));
  EXPECT_FALSE(watch.Changed(m));
}

TEST_F(Display, ShotsOfTheTextScreenHaveItsPicture) {
  pc::TextScreen& t = pc::ThisMachine().text();
  t.cells[24][79][0] = 0xDB;
  t.cells[24][79][1] = 0x0C;  // light red
  const std::string stem = (root_ / "text").string();
  ASSERT_TRUE(pc::display::Screenshot(pc::ThisMachine().block(), stem));
  // The file holds the four planes one after another, each kPageBytes long, with 80 bytes to a row
  // of 640 pixels.
  const std::string planes = Get("text.planes");
  ASSERT_EQ(planes.size(), 4u * pc::kPageBytes);
  const std::size_t last = 349 * 80 + 79;  // the bottom right byte: all of the block
  const std::uint8_t bits[4] = {0x00, 0x00, 0xFF, 0xFF};  // colour 12 = planes 2 and 3
  // The byte tested is two rows above the bottom one, still inside the last character cell. The
  // cast is needed because a signed char of 0xFF would compare as -1, not 255.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(static_cast<std::uint8_t>(planes[p * pc::kPageBytes + last - 2 * 80]), bits[p]) << p;
  EXPECT_TRUE(Exists("text.png"));
}

TEST(HostKeys, WindowKeysGiveTheBiosPairs) {
  struct Case {
    int sdl;
    std::uint8_t flags;
    std::uint16_t pair;
  };
  using namespace pc::keys;
  // The high byte of a pair is the scan code and the low byte the character: A gives 0x1E and
  // 0x61, "a", while F1 has no character and ends in 00. The arrow key and keypad 8 share scan
  // code 0x48; the extended flag keeps the arrow from turning into "8" under Num Lock.
  const Case cases[] = {
      {SDL_SCANCODE_F1, 0, 0x3B00},          {SDL_SCANCODE_F6, kAlt, 0x6D00},      {SDL_SCANCODE_W, kAlt, 0x1100},
      {SDL_SCANCODE_S, kAlt, 0x1F00},        {SDL_SCANCODE_Q, kCtrl, 0x1011},      {SDL_SCANCODE_A, 0, 0x1E61},
      {SDL_SCANCODE_M, kLeftShift, 0x324D},  {SDL_SCANCODE_UP, kNumLockOn, 0x4800}, {SDL_SCANCODE_KP_8, kNumLockOn, 0x4838},
      {SDL_SCANCODE_PAGEDOWN, kCtrl, 0x7600}, {SDL_SCANCODE_HOME, kCtrl, 0x7700}, {SDL_SCANCODE_END, kCtrl, 0x7500},
      {SDL_SCANCODE_INSERT, 0, 0x5200},      {SDL_SCANCODE_DELETE, 0, 0x5300},     {SDL_SCANCODE_BACKSPACE, 0, 0x0E08},
      {SDL_SCANCODE_TAB, 0, 0x0F09},         {SDL_SCANCODE_RETURN, 0, 0x1C0D},     {SDL_SCANCODE_KP_ENTER, 0, 0x1C0D},
      {SDL_SCANCODE_ESCAPE, 0, 0x011B},      {SDL_SCANCODE_SLASH, kLeftShift, 0x353F}, {SDL_SCANCODE_0, 0, 0x0B30},
      {SDL_SCANCODE_GRAVE, 0, 0x2960},
  };
  for (const auto& c : cases) {
    const pc::PcKey k = pc::PcKeyOfSdl(c.sdl);
    EXPECT_EQ(BiosPair(k.scan, k.extended, c.flags), c.pair) << "SDL scan code " << c.sdl;
  }
  EXPECT_TRUE(pc::PcKeyOfSdl(SDL_SCANCODE_Q).typing);
  EXPECT_FALSE(pc::PcKeyOfSdl(SDL_SCANCODE_F1).typing);
  // A scan code of 0 stands for a key without a counterpart.
  EXPECT_EQ(pc::PcKeyOfSdl(SDL_SCANCODE_F12).scan, 0);  // not a key of the BIOS functions used
}

TEST(PowerOn, WithoutADisplayTheProgramSaysSoAndNamesTheHeadlessOption) {
  const std::string out = std::string(QUARTEX_BUILD_DIR) + "/poweron.txt";
  // The variables that could offer a display or choose a machine are taken out of the environment,
  // so the result doesn't depend on the desktop the tests run on. Only the error output is
  // captured.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u QUARTEX_MACHINE " +
                              std::string(QUARTEX_BUILD_DIR) + "/bin/echoprog 2>" + out;
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::FILE* f = std::fopen(out.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[512] = {};
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_NE(std::string(line).find("no display available"), std::string::npos) << line;
  EXPECT_NE(std::string(line).find("--headless"), std::string::npos) << line;
  EXPECT_EQ(std::fgets(line, sizeof line, f), nullptr);  // one line
  std::fclose(f);
}

}  // namespace
