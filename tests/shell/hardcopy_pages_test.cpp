// F8 on the main menu prints it; the page that comes out of the printer,
// rasterised back from its PDF, shows the menu's pixels dot for dot.
#include "pc/machine/printer_pages.h"
#include "pc/printer.h"
#include "shell/main_menu.h"
#include "shell/shell_frame.h"
#include "shell/task_data.h"
#include "tests/pc/pdf_raster.h"
#include "tests/shell/shell_fixture.h"
#include "toolkit/windows.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using pc::printer::kA4Paper;
using pc::printer::kUnitsX;
using pc::printer::kUnitsY;

class MainMenuHardcopy : public shell_test::ShellTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override {
    o.printer_file = (root_ / "printer.out").string();
    o.page_folder = (root_ / "pages").string();
  }
  void SetUp() override {
    ShellTest::SetUp();
    shell::InitHandlerTables(*s);
    shell::InitKeyBar(*s);
    shell::ClearTask(*s);
    s->tk.delay = [](int) {};
    toolkit::DrawWindow(s->tk, toolkit::Window(s->tk, shell::kMainMenu));
    toolkit::PushWindow(s->tk, shell::kMainMenu);
    shell::DrawMainMenu(*s);
  }
};

TEST_F(MainMenuHardcopy, ThePrintedPageIsTheMenuScaledByItsDensity) {
  s->tk.events.current = {toolkit::kEventExtended, 66, 0, 0, toolkit::kEventExtended * 256 + 66};  // F8
  ASSERT_TRUE(shell::HandleFunctionKey(*s));
  pc::printer::EndOpenJob();  // as when the shell ends
  std::vector<fs::path> documents;
  for (const auto& e : fs::directory_iterator(root_ / "pages")) documents.push_back(e.path());
  ASSERT_EQ(documents.size(), 1u);
  std::ifstream in(documents[0], std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(pc_test::PdfPageCount(pdf), 1);

  // The shell prints with ESC L: 120 dots an inch across, 72 down. At
  // 480 x 288 an inch each screen pixel is a block of 4 x 4 pixels.
  const toolkit::WindowRecord& w = toolkit::Window(s->tk, shell::kMainMenu);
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
