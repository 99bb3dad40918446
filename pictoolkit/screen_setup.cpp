// Screen set-up.
#include "pictoolkit/screen_setup.h"

#include <string>
#include <string_view>

#include "cp866/cp866.h"
#include "pc/dos/console.h"
#include "pc/input/keyboard.h"
#include "pc/machine/machine.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/toolkit_state.h"
#include "pictoolkit/status_line.h"

namespace pictoolkit {
namespace {

using pc::literals::operator""_cp866;

constexpr auto kLoadingText = " Идет подгрузка системы с диска...  "_cp866;
constexpr auto kViewerTitleText = "П Р О С М О Т Р    Р Е Ш Е Н И Й  "_cp866;
constexpr auto kSystemTitleText = "  ЭКСПЕРТНАЯ  СИСТЕМА \"QUARTEX\" 3.0 "_cp866;

// The key legends, cut into cells of ten characters; a cell is drawn from
// its second character.
constexpr std::string_view kSixKeys = "  F1        F5       PgUP      PgDN       F10       Esc     ";
constexpr std::size_t kKeyCell = 10;
constexpr int kKeyIconX = 565;

// For n = 1 this takes characters 11 to 19, which in kSixKeys hold F5 and its padding. The legend
// must reach the start of the cell: for n = 9 a text shorter than 91 characters makes substr
// throw.
std::string KeyCell(std::string_view legend, int n) {
  return std::string(legend.substr(static_cast<std::size_t>(n) * kKeyCell + 1, kKeyCell - 1));
}

// Both corners belong to the bar, which is why callers pass the screen width and height less one.
void Fill(ToolkitState& tk, int colour, int x1, int y1, int x2, int y2) {
  tk.graph.SetFillStyle(pc::graph::kSolidFill, colour);
  tk.graph.Bar(x1, y1, x2, y2);
}

std::int16_t StartGraphics(ToolkitState& tk) {
  int result = tk.graph.RegisterDriver();
  // A negative result from the registration skips Init and goes straight to the message, so the
  // text printed belongs to whichever step failed.
  if (result >= 0) {
    tk.graph.Init(pc::graph::kDriverEga64, pc::graph::kModeHigh);
    result = tk.graph.Result();
    if (result == pc::graph::kOk) return 0;
  }
  pc::TextScreen& text = pc::ThisMachine().text();
  // Keeps the background half of the attribute and sets the foreground to 4: 0x17 becomes 0x14.
  text.attribute = static_cast<std::uint8_t>((text.attribute & 0xF0) | 4);
  pc::ConsoleWrite("\n\rInstallation graphic error " + std::string(pc::graph::ErrorMessage(result)));
  pc::ConsoleWrite("\n\rPress any key to terminate job...");
  return static_cast<std::int16_t>(pc::keyboard::ReadKey());
}

// Palette entry 2 is changed before the fill that uses it, so the background shows in its final
// colour from the start.
void LoadingScreen(ToolkitState& tk) {
  tk.graph.SetPalette(3, 11);
  tk.graph.SetPalette(6, 15);
  tk.graph.SetPalette(2, 3);
  Fill(tk, 2, 0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1);
  LoadFont(tk, kNormalFont);
  Fill(tk, 2, 0, kStatusTop, pc::kScreenWidth - 1, pc::kScreenHeight - 1);
  tk.font.text_colour = 1;
  DrawFontText(tk, 200, kStatusTextRow, kLoadingText, kStyleRaised);
}

// The legend is cut by position, so its spacing matters. The tab after F3 counts as one of the
// hundred characters; without it the Enter, F10 and Esc cells would shift by one.
constexpr KeyColumn kTenKeys = {
    "  F1        F4        F2       PgUP      PgDN       Tab       F3\t      Enter      F10       Esc     ",
    {0, 1, 2, 3, 4, 5, 7, 8, 9, 10},
    {20, 51, 82, 113, 144, 175, 206, 237, 268, 303},
    533,
    kSmallFont,
    15,
    kStyleRaised,
};

void SixKeyColumn(ToolkitState& tk) {
  // Pairs of icon number and y, from the bottom button up. The rows are 36 apart from 51 to 195,
  // and the last one is 46 lower, at 241.
  constexpr int kIcons[][2] = {{10, 241}, {9, 195}, {4, 159}, {3, 123}, {2, 87}, {0, 51}};
  for (const auto& [icon, y] : kIcons) DrawIcon(tk, kKeyIconX, y, icon);
  LoadFont(tk, kSmallFont);
  for (int n = 5; n >= 0; --n) {
    // The extra 10 follows the wider gap above the last button, so that each text sits 9 rows
    // below the top of its icon: n = 4 gives 204 for the icon at 195, n = 5 gives 250 for the icon
    // at 241.
    const int v = n == 5 ? 10 : 0;
    tk.font.text_colour = 1;
    DrawFontText(tk, 535, 36 * n + v + 60, KeyCell(kSixKeys, n), kStyleRaised);
  }
  LoadFont(tk, kNormalFont);
}

// The pairs of -1 and 0 fill the unused palette places, which DrawTitleScreen skips.
constexpr TitleScreen kViewerTitleScreen = {
    {{{3, 3}, {-1, 0}, {-1, 0}}}, 3, 15, 9, kViewerTitleText.view(), 200, kLoadingText.view(), kStyleRaised};
constexpr TitleScreen kSystemTitleScreen = {
    {{{3, 11}, {6, 15}, {-1, 0}}}, 2, 15, 3, kSystemTitleText.view(), 180, kLoadingText.view(), kStyleRaised};

}  // namespace

std::int16_t SetUpScreen(ToolkitState& tk, int type) {
  switch (type) {
    case kStartGraphics:
      return StartGraphics(tk);
    case kEndGraphics:
      tk.graph.Close();
      break;
    case kLoadingScreen:
      LoadingScreen(tk);
      break;
    case kTenKeyColumn:
      DrawKeyColumn(tk, kTenKeys);
      break;
    case kSixKeyColumn:
      SixKeyColumn(tk);
      break;
    default:
      // Any number without a case of its own lands here, so an unknown type draws the system title
      // screen and still returns 0.
      DrawTitleScreen(tk, type == kViewerTitle ? kViewerTitleScreen : kSystemTitleScreen);
      break;
  }
  return 0;
}

// The arrays hold exactly ten buttons, and the legend needs a cell for each of them, because the
// loop always runs from 9 down to 0.
void DrawKeyColumn(ToolkitState& tk, const KeyColumn& column) {
  LoadFont(tk, column.font);
  for (int n = 9; n >= 0; --n) {
    const auto i = static_cast<std::size_t>(n);
    DrawIcon(tk, kKeyIconX, column.y[i], column.icons[i]);
    tk.font.text_colour = static_cast<std::int16_t>(column.text_colour);
    DrawFontText(tk, column.text_x, column.y[i] + 9, KeyCell(column.legend, n), column.style);
  }
  LoadFont(tk, kNormalFont);
}

void DrawTitleScreen(ToolkitState& tk, const TitleScreen& screen) {
  for (const auto& [entry, value] : screen.palette)
    if (entry >= 0) tk.graph.SetPalette(entry, value);
  tk.graph.SetColour(screen.line_colour);
  Fill(tk, screen.fill_colour, 0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1);
  LoadFont(tk, kNormalFont);
  // Both bars lie inside the area just filled, so they must come after the full-screen fill, and
  // the texts after the bars.
  Fill(tk, screen.bar_colour, 0, 0, pc::kScreenWidth - 1, 15);
  Fill(tk, screen.bar_colour, 0, kStatusTop, pc::kScreenWidth - 1, pc::kScreenHeight - 1);
  tk.graph.SetColour(4);
  DrawFontText(tk, screen.title_x, 3, screen.title, screen.style);
  DrawFontText(tk, 200, kStatusTextRow, screen.loading, screen.style);
}

}  // namespace pictoolkit
