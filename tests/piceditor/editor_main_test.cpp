/*
 * Runs the editor's start, its exit and its kit error display in a scratch working directory. The
 * fixture first undoes what the base set-up prepared, so that StartUp has to make the settings
 * record and buffers itself. An exit reaches the tests as a thrown Exited, which ExitCode turns
 * into a number, and the results are then read from the files, the screen pixels and the recorded
 * windows.
 */
#include "piceditor/editor_main.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pc/input/mouse.h"
#include "piceditor/editor_config.h"
#include "piceditor/editor_messages.h"
#include "piceditor/screen_furniture.h"
#include "tests/piceditor/program_fixture.h"

namespace {

namespace fs = std::filesystem;

class StartTest : public editor_test::ProgramTest {
 protected:
  // The start makes the settings record and the buffers itself.
  void SetUp() override {
    // The base set-up leaves the record open and both buffers made. The record is closed before
    // its file is removed.
    ProgramTest::SetUp();
    e_->config.Close();
    imaging::FreeBuffer(e_->area_buffer);
    imaging::FreeBuffer(e_->block_buffer);
    std::filesystem::remove(root_ / "zelvora.cfg");
  }
  // The shipped libraries, fonts and message files in the working directory.
  void PutShippedFiles() {
    for (const char* f : {"pic_font.lib", "taverlin.lib", "taverli.lib", "zelvora.err", "zelvora.hlp"}) {
      const fs::path from = fs::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM" / f;
      ASSERT_TRUE(fs::exists(from)) << from;
      fs::copy_file(from, root_ / f, fs::copy_options::overwrite_existing);
    }
  }
  // Gives the code of the exit that run ends in, or -1 when run returns normally, which tells a
  // plain return from an exit with code 0.
  int ExitCode(const std::function<void()>& run) {
    try {
      run();
    } catch (const editor_test::Exited& x) {
      return x.code;
    }
    return -1;
  }
};

TEST_F(StartTest, TheFirstStartMakesTheSettingsAndDrawsTheEditorsScreen) {
  PutShippedFiles();
  answer_ = piceditor::YES_CODE;  // go on without a mouse, if asked
  piceditor::StartUp(*e_);
  const std::string record = Get("zelvora.cfg");
  ASSERT_EQ(record.size(), 1000u);
  EXPECT_EQ(record.substr(0, 7), "Zelvora");
  EXPECT_EQ(record.substr(100), std::string(900, '\0'));
  EXPECT_EQ(e_->state.paste_operation, 0) << "a new record places by copying";
  EXPECT_EQ(e_->state.colour, 11);
  EXPECT_EQ(e_->state.tool, piceditor::TOOL_PEN);
  // Swatch i must show colour i; the probe is 7 pixels in from the swatch's left edge.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Pixel(piceditor::SwatchLeft(i) + 7, 288, 0), i) << "swatch " << i;
  EXPECT_EQ(Pixel(200, 150, 0), 15) << "the white drawing area";
  EXPECT_EQ(Pixel(29, 29, 0), 0) << "its frame";
  EXPECT_EQ(Pixel(80, 285, 0), 3) << "the current-colour box before the first choice";
  EXPECT_EQ(Pixel(300, 200, 1), 15) << "the hidden page is white";
  for (const auto& w : windows_) EXPECT_EQ(w.number, piceditor::kNoMouseQuestion) << "no error at the start";

  // A second start keeps what the record holds.
  e_->config.WriteWord(piceditor::kLastPlacingMode, 4);
  e_->config.Close();
  const std::string kept = Get("zelvora.cfg");
  // The second editor works on the same screen and graphics, but needs its own services, window
  // handler and delay before StartUp can use them.
  piceditor::Editor again(pc::ThisEga(), pc::ThisGraph());
  piceditor::InstallToolkitServices(again);
  again.show_text_window = e_->show_text_window;
  again.delay = [](int) {};
  piceditor::StartUp(again);
  EXPECT_EQ(again.state.paste_operation, 3);
  again.config.Close();
  EXPECT_EQ(Get("zelvora.cfg"), kept);
}

TEST_F(StartTest, AMissingLibraryEndsTheStartWithAnErrorCodeAndNoWorkFileLeft) {
  PutShippedFiles();
  fs::remove(root_ / "taverli.lib");
  answer_ = piceditor::YES_CODE;
  EXPECT_EQ(ExitCode([&] { piceditor::StartUp(*e_); }), piceditor::kExitNoPictures);
  EXPECT_FALSE(e_->graphics_open) << "the graphics were closed";
}

TEST_F(StartTest, SettingsThatCanBeNeitherOpenedNorMadeEndTheProgram) {
  PutShippedFiles();
  MakeDir("zelvora.cfg");
  EXPECT_NE(ExitCode([&] { piceditor::StartUp(*e_); }), 0);
}

TEST_F(StartTest, TheExitDeletesEveryWorkFileOfTheEditor) {
  // There are 23 strip files on the disk while the strip count says 12, so the exit cannot go by
  // the count alone. The picture keep.pcc must survive.
  for (int n = 0; n <= 22; ++n) Put("scr_" + std::to_string(n) + ".ems", "strip");
  for (int n = 0; n <= 9; ++n) Put("store_" + std::to_string(n) + ".tmp", "store");
  Put("back.ems", "back");
  Put("keep.pcc", "picture");
  e_->state.strip_count = 12;
  EXPECT_EQ(ExitCode([&] { piceditor::EditorExit(*e_, piceditor::kExitNoMemory, "test"); }), piceditor::kExitNoMemory);
  for (int n = 0; n <= 21; ++n) EXPECT_FALSE(Exists("scr_" + std::to_string(n) + ".ems")) << n;
  EXPECT_FALSE(Exists("scr_22.ems")) << "every strip file goes, past the last reached too";
  for (int n = 0; n <= 9; ++n) EXPECT_FALSE(Exists("store_" + std::to_string(n) + ".tmp")) << n;
  EXPECT_FALSE(Exists("back.ems"));
  EXPECT_TRUE(Exists("keep.pcc"));
  // A second exit finds the work files already gone and must still end with the default code 0.
  EXPECT_EQ(ExitCode([&] { piceditor::EditorExit(*e_); }), 0);
}

}  // namespace

namespace {

class KitErrorTest : public editor_test::ProgramTest {};

TEST_F(KitErrorTest, AKitErrorOfTheErrorWindowItselfOrBeforeTheIconsIsNotShownAgain) {
  // The window fails as it draws: its kit error must not open another.
  e_->show_text_window = [this](int, int, int, int, int number, int kind) {
    // The window is recorded before it raises its own error, so a nested window would show up as a
    // second entry.
    windows_.push_back({number, kind});
    e_->kit.services.show_kit_error(imaging::kKitBadBuffer);
    return 0;
  };
  e_->kit.services.show_kit_error(imaging::kKitNoMemory);
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].number, imaging::kKitNoMemory);
  // With the icon buffers freed, a further error must leave the window count as it was.
  pictoolkit::FreeIconBuffers(e_->kit);
  e_->kit.services.show_kit_error(imaging::kKitNoMemory);
  EXPECT_EQ(windows_.size(), 1u) << "no icons to draw a window with";
}

}  // namespace
