#include "shell/main_menu.h"

#include "shell/message_window.h"
#include "shell/solver_input.h"

#include "pc/input/key_table.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/printer.h"
#include "pc/machine/printer_pages.h"
#include "shell/shell_frame.h"
#include "shell/task_data.h"
#include "tests/pc/pdf_raster.h"
#include "tests/shell/shell_fixture.h"
#include "toolkit/request_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace toolkit;

class MainMenuTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::InitHandlerTables(*s);
    shell::InitKeyBar(*s);
    shell::ClearTask(*s);
    s->tk.delay = [](int) {};
    DrawWindow(s->tk, Window(s->tk, shell::kMainMenu));
    PushWindow(s->tk, shell::kMainMenu);
    shell::DrawMainMenu(*s);
    ClearEventRing(s->tk.events);
  }
  void Event(std::uint8_t kind, std::uint8_t code, int x = 0, int y = 0) {
    s->tk.events.current = {kind, code, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                            static_cast<std::uint16_t>(kind * 256 + code)};
    shell::HandleMainMenu(*s);
  }
  // What the event loop does with one event.
  void Dispatch(std::uint8_t kind, std::uint8_t code) {
    s->tk.events.current = {kind, code, 0, 0, static_cast<std::uint16_t>(kind * 256 + code)};
    if (shell::HandleFunctionKey(*s) || shell::SwitchWindowByEvent(*s)) return;
    s->tk.windows.event_table[CurrentWindow(s->tk)]();
  }
  bool QuitSet() const { return s->tk.events.entries[NextEventIndex(s->tk.events)].code == kQuitCode; }
  // A request block as the server leaves it for the shell at position 1.
  formats::RequestBlockView PublishBlock() {
    const pc::FarPtr address = pc::ThisMachine().ArenaAllocate(formats::kRequestBlockSize);
    std::uint8_t* bytes = pc::ThisMachine().Resolve(address, formats::kRequestBlockSize);
    formats::RequestBlockView block(std::span<std::uint8_t, formats::kRequestBlockSize>(bytes, formats::kRequestBlockSize));
    block.WriteSignature();
    block.SetCount(1);
    block.SetProgram(1, 1);
    pc::SetDataVector(pc::kServerVector, address);
    return block;
  }
};

TEST_F(MainMenuTest, SelectionMovesWithKeysAndMouse) {
  auto& list = s->tk.lists[shell::kMainMenu];
  EXPECT_EQ(list.selected, 1);
  const std::string first = testing_pc::Region(screen, 94, 60, 437, 174);
  Event(kEventExtended, pc::keys::kScanDown);
  EXPECT_EQ(list.selected, 2);
  Event(kEventExtended, pc::keys::kScanEnd);
  EXPECT_EQ(list.selected, 6);
  Event(kEventExtended, pc::keys::kScanDown);
  EXPECT_EQ(list.selected, 6);
  Event(kEventExtended, pc::keys::kScanHome);
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(testing_pc::Region(screen, 94, 60, 437, 174), first);  // the bar moved back exactly
  // A press on another row selects it; a second press on it starts the item.
  const int row4 = 60 + 9 + 22 * 4 + 5;
  Event(kEventMouse, 0x81, 300, row4);
  EXPECT_EQ(list.selected, 4);
  EXPECT_EQ(s->tk.events.current.kind, kEventMouse);
  EXPECT_FALSE(QuitSet());
}

TEST_F(MainMenuTest, LeaveEscAndTheCloseBoxEndTheShell) {
  Event(kEventCharacter, pc::keys::kCharEsc);
  EXPECT_TRUE(QuitSet());
  ClearEventRing(s->tk.events);
  Event(kEventExtended, pc::keys::kScanEnd);  // item 6
  Event(kEventCharacter, pc::keys::kCharEnter);
  EXPECT_TRUE(QuitSet());
  ClearEventRing(s->tk.events);
  Event(kEventMouse, 0x81, 94 + 10, 60 + 10);  // the close box
  EXPECT_TRUE(QuitSet());
}

TEST_F(MainMenuTest, SolveWritesBothFilesAndQueuesTheSolver) {
  auto block = PublishBlock();
  s->task.has_optimal_values = 1;
  Event(kEventExtended, pc::keys::kScanDown);
  Event(kEventExtended, pc::keys::kScanDown);  // item 3
  EXPECT_EXIT(Event(kEventCharacter, pc::keys::kCharEnter), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(Exists("b1.tmp"));
  EXPECT_EQ(Get("current.tmp").size(), 4252u);
  EXPECT_EQ(static_cast<std::uint8_t>(Get("current.tmp")[26]), 0);  // b1.tmp cleared the flag first
  EXPECT_EQ(block.Count(), 3);
  EXPECT_EQ(block.Program(2), 2);
}

TEST_F(MainMenuTest, CommandInterpreterShowsTheBoxAndQueuesProgramFour) {
  auto block = PublishBlock();
  for (int i = 0; i < 4; ++i) Event(kEventExtended, pc::keys::kScanDown);  // item 5
  testing::internal::CaptureStdout();
  EXPECT_EXIT(Event(kEventCharacter, pc::keys::kCharEnter), ::testing::ExitedWithCode(0), "");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(block.Program(2), 4);
  EXPECT_TRUE(Exists("current.tmp"));
  EXPECT_FALSE(Exists("b1.tmp"));
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST_F(MainMenuTest, SolveRefusesAWeightThatIsNoNumber) {
  auto block = PublishBlock();
  s->task.name_texts[0] = Padded("Speed", 25);
  s->task.weight_texts[0] = "0,5 ";
  const std::string menu = testing_pc::Region(screen, 0, 0, 640, 350);
  Event(kEventExtended, pc::keys::kScanDown);
  Event(kEventExtended, pc::keys::kScanDown);  // item 3
  const std::string selected = testing_pc::Region(screen, 0, 0, 640, 350);
  Event(kEventCharacter, pc::keys::kCharEnter);  // the shell goes on
  EXPECT_EQ(CurrentWindow(s->tk), shell::kMessageWindow);
  EXPECT_EQ(WindowBelowTop(s->tk), shell::kMainMenu);
  EXPECT_FALSE(Exists("b1.tmp"));
  EXPECT_FALSE(Exists("current.tmp"));
  EXPECT_EQ(block.Count(), 1);
  EXPECT_FALSE(QuitSet());
  const std::string refusal = testing_pc::Region(screen, 104, 83, 417, 173);
  Dispatch(kEventCharacter, pc::keys::kCharEsc);  // Esc closes the message
  EXPECT_EQ(CurrentWindow(s->tk), shell::kMainMenu);
  EXPECT_EQ(testing_pc::Region(screen, 0, 0, 640, 350), selected);
  EXPECT_NE(selected, menu);
  // The message shown is the refusal's own, above the field's name.
  shell::ShowMessageWindow(*s, '<', 0, 'w', "Speed: 0,5", shell::kBadNumberMessage);
  EXPECT_EQ(testing_pc::Region(screen, 104, 83, 417, 173), refusal);
  Dispatch(kEventCharacter, pc::keys::kCharEsc);
  shell::ShowMessageWindow(*s, '<', 0, 'w', "Speed: 0,5");
  EXPECT_NE(testing_pc::Region(screen, 104, 83, 417, 173), refusal);
}

TEST_F(MainMenuTest, PickANameFromTheCatalogueAndSolve) {
  formats::DictionaryFile d;
  d.groups.emplace_back().title = "General";
  d.groups[0].rows = 2;
  for (const char* name : {"Mass", "Cost"}) d.entries.emplace_back().name = name;
  s->dictionary = d;
  shell::LoadMessageTexts(*s);
  s->tk.windows.draw_table[shell::kMainMenu] = [this] { shell::DrawMainMenu(*s); };
  s->tk.windows.event_table[shell::kMainMenu] = [this] { shell::HandleMainMenu(*s); };
  // The field table's transfer, as far as this run needs it: into the first indicator name.
  s->append_to_field = [this](std::string_view text, int entry) {
    s->task.name_texts[0] = Padded(std::string(text), 25);
    s->task.catalogue_codes[0] = static_cast<std::int16_t>(entry);
  };
  auto block = PublishBlock();
  Dispatch(kEventExtended, pc::keys::kScanDown);
  Dispatch(kEventCharacter, pc::keys::kCharEnter);  // item 2: the catalogue beside the indicators
  ASSERT_EQ(CurrentWindow(s->tk), shell::kIndicatorsWindow);
  EXPECT_EQ(WindowBelowTop(s->tk), shell::kCatalogueMenu);
  Dispatch(kEventCharacter, pc::keys::kCharTab);   // Tab to the catalogue
  Dispatch(kEventCharacter, pc::keys::kCharEnter);  // group 0
  ASSERT_EQ(CurrentWindow(s->tk), 0);
  Dispatch(kEventExtended, pc::keys::kScanDown);
  Dispatch(kEventExtended, pc::keys::kScanF6);  // F6
  EXPECT_EQ(s->task.name_texts[0].view(), Padded("Cost", 25));
  // Back in the main menu, as Esc in a data-entry window leads there.
  ClearWindowStack(s->tk);
  PushWindow(s->tk, shell::kMainMenu);
  DrawWindow(s->tk, Window(s->tk, shell::kMainMenu));
  shell::DrawMainMenu(*s);
  Dispatch(kEventExtended, pc::keys::kScanDown);  // item 3
  EXPECT_EXIT(Dispatch(kEventCharacter, pc::keys::kCharEnter), ::testing::ExitedWithCode(0), "");
  const std::string b1 = Get("b1.tmp");
  EXPECT_NE(b1.find("\r\n1 0.5  0 " + Padded("Cost", 25) + "\r\n"), std::string::npos) << b1;
  EXPECT_TRUE(Exists("current.tmp"));
  EXPECT_EQ(block.Count(), 3);
  EXPECT_EQ(block.Program(2), 2);
}

// F8 on the main menu prints it; the page that comes out of the printer,
// rasterised back from its PDF, shows the menu's pixels dot for dot.
namespace fs = std::filesystem;
using pc::printer::kA4Paper;
using pc::printer::kUnitsX;
using pc::printer::kUnitsY;

class MainMenuHardcopy : public MainMenuTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override {
    o.printer_file = (root_ / "printer.out").string();
    o.page_folder = (root_ / "pages").string();
  }
};

TEST_F(MainMenuHardcopy, ThePrintedPageIsTheMenuScaledByItsDensity) {
  Dispatch(kEventExtended, pc::keys::kScanF8);  // F8
  pc::printer::EndOpenJob();  // as when the shell ends
  std::vector<fs::path> documents;
  for (const auto& e : fs::directory_iterator(root_ / "pages")) documents.push_back(e.path());
  ASSERT_EQ(documents.size(), 1u);
  std::ifstream in(documents[0], std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(pc_test::PdfPageCount(pdf), 1);

  // The shell prints with ESC L: 120 dots an inch across, 72 down. At
  // 480 x 288 an inch each screen pixel is a block of 4 x 4 pixels.
  const WindowRecord& w = Window(s->tk, shell::kMainMenu);
  const int columns = w.x2 - w.x1 + 1;
  const int rows = ((w.y2 - w.y1) / 8 + 1) * 8;  // the last band reaches below the window
  constexpr int kScale = 4;
  const int left = kA4Paper.left * 480 / kUnitsX;
  const int top = (kA4Paper.top + kUnitsY / 6) * 288 / kUnitsY;  // BEL CR LF: one line down
  const pc_test::Raster r = pc_test::RasterisePdf(pdf, 1, 480, 288, left - kScale, top - kScale,
                                                  (columns + 2) * kScale, (rows + 2) * kScale);
  ASSERT_EQ(r.height, (rows + 2) * kScale);
  int wrong = 0, black = 0;
  for (int y = -1; y <= rows; ++y)
    for (int x = -1; x <= columns; ++x) {
      bool ink = false;
      if (x >= 0 && x < columns && y >= 0 && y < rows) {
        const int colour = screen.graph->GetPixel(w.x1 + x, w.y1 + y);
        ink = colour < 7 || colour == 8;
      }
      black += ink;
      for (int k = 0; k < kScale * kScale; ++k)
        wrong += r.Black((x + 1) * kScale + k % kScale, (y + 1) * kScale + k / kScale) != ink;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(black, 500);  // frame and texts
  EXPECT_LT(black, columns * rows / 2);
}

}  // namespace

namespace {

class HandOverTest : public MainMenuTest {};

// When current.tmp cannot be written, Solve, Browse and the interpreter
// show message 8 and the shell goes on with its task: nothing is queued.
TEST_F(HandOverTest, AWorkingCopyThatCannotBeWrittenQueuesNothing) {
  auto block = PublishBlock();
  MakeDir("current.tmp");
  s->task.name_texts[0] = std::string("Mass") + std::string(21, ' ');
  for (int item = 3; item <= 5; ++item) {
    ClearWindowStack(s->tk);
    PushWindow(s->tk, shell::kMainMenu);
    Event(kEventExtended, pc::keys::kScanHome);
    for (int i = 1; i < item; ++i) Event(kEventExtended, pc::keys::kScanDown);
    Event(kEventCharacter, pc::keys::kCharEnter);
    EXPECT_EQ(CurrentWindow(s->tk), shell::kMessageWindow) << item;
    EXPECT_EQ(block.Count(), 1) << item;
    EXPECT_FALSE(QuitSet()) << item;
    EXPECT_EQ(s->task.name_texts[0].view().substr(0, 4), "Mass");
    Dispatch(kEventCharacter, pc::keys::kCharEsc);
    EXPECT_EQ(CurrentWindow(s->tk), shell::kMainMenu) << item;
  }
}

}  // namespace
