#include "pc/machine/printer_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::printer::DotImage;
using pc::printer::kA4Paper;
using pc::printer::PrintedJob;
using pc::printer::ReadPrinterStream;
using pc::printer::StreamFault;

constexpr int kLine = pc::printer::kUnitsY / 6;  // the default line spacing
constexpr int kColumn = pc::printer::kUnitsX / 10;
constexpr int kLeft = kA4Paper.left;
constexpr int kTop = kA4Paper.top;
const std::string kBlock = "\xDB";  // a glyph with ink in every column

// The stream in a buffer of its own exact size, so that a read past it is caught.
PrintedJob Read(const std::string& bytes) {
  const std::vector<std::uint8_t> stream(bytes.begin(), bytes.end());
  return ReadPrinterStream(stream);
}

std::string Esc(const std::string& rest) { return "\x1b" + rest; }
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(PrinterPages, LineSpacingMovesTheNextLine) {
  struct Case {
    std::string setting;
    int spacing;
  };
  const Case cases[] = {
      {"", kLine},                             // 1/6 inch at power-on
      {Esc("0"), 540},                         // 1/8 inch
      {Esc("1"), 420},                         // 7/72 inch
      {Esc("0") + Esc("2"), kLine},            // back to 1/6 inch
      {Esc("3") + Bytes({36}), kLine},         // 36/216 inch
      {Esc("3") + Bytes({1}), 20},             // 1/216 inch
      {Esc("A") + Bytes({12}), kLine},         // 12/72 inch
      {Esc("A") + Bytes({6}), 360},            // 6/72 inch
      {Esc("A") + Bytes({100}), 85 * 60},      // at most 85/72 inch
  };
  for (const Case& c : cases) {
    const PrintedJob job = Read(c.setting + kBlock + "\r\n" + kBlock);
    ASSERT_EQ(job.pages.size(), 1u);
    const auto& images = job.pages[0].images;
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].y, kTop);
    EXPECT_EQ(images[1].y - images[0].y, c.spacing) << testing::PrintToString(c.setting);
    EXPECT_EQ(images[1].x, kLeft);  // the line feed returned the carriage
  }
}

TEST(PrinterPages, TextIsTheFontsGlyphsAtEightyByNinetySixDotsAnInch) {
  const PrintedJob job = Read(kBlock + kBlock + " " + kBlock);
  const auto& images = job.pages[0].images;
  ASSERT_EQ(images.size(), 1u);  // one run of characters, blank included
  const DotImage& run = images[0];
  EXPECT_EQ(run.dot_width, pc::printer::kUnitsX / 80);
  EXPECT_EQ(run.dot_height, pc::printer::kUnitsY / 96);
  EXPECT_EQ(run.rows, 16);
  ASSERT_EQ(run.columns, 32);  // four pica columns
  EXPECT_TRUE(run.Dot(0, 0));
  EXPECT_FALSE(run.Dot(16, 8));  // the blank
  EXPECT_TRUE(run.Dot(31, 15));
  // Double width: the same glyph, each dot twice as wide, one column on.
  const PrintedJob wide = Read(Esc("W") + Bytes({1}) + kBlock + Esc("W") + Bytes({0}) + kBlock);
  ASSERT_EQ(wide.pages[0].images.size(), 2u);
  EXPECT_EQ(wide.pages[0].images[0].dot_width, 2 * run.dot_width);
  EXPECT_EQ(wide.pages[0].images[1].x, kLeft + 2 * kColumn);
  // Emphasized letters have more ink than plain ones.
  const auto ink = [](const DotImage& d) { return std::count(d.dots.begin(), d.dots.end(), 1); };
  const PrintedJob plain = Read("H"), bold = Read(Esc("E") + "H" + Esc("F"));
  EXPECT_GT(ink(bold.pages[0].images[0]), ink(plain.pages[0].images[0]));
  // Code page 866: the letters print as the font draws them, a blank line prints nothing.
  EXPECT_EQ(Read("\x80\x9f").pages[0].images.size(), 1u);
  EXPECT_TRUE(Read("   \r\n\n").pages[0].images.empty());
}

TEST(PrinterPages, AResultsPrintoutLaysOutItsLinesAsItsCodesSay) {
  // Double width off, an emphasized rule and credit, line spacing of one
  // inch, then each line after two line feeds, and an emphasized end.
  std::string stream = "\n\r" + Esc("W") + Bytes({0}) + "\n\n";
  stream += "\n\r" + Esc("E") + "     _____\n\n";
  stream += "\n\r" + Esc("E") + "credit\n\n" + "\n\r" + Esc("A") + Bytes({72}) + "\n\n";
  for (int i = 0; i < 4; ++i) stream += "\n\n\r      line";
  stream += "\n\r" + Esc("W") + Bytes({0}) + "\n\r" + Esc("E") + "-end.\r\n";
  const PrintedJob job = Read(stream);
  ASSERT_EQ(job.pages.size(), 2u);
  std::vector<int> lines;  // in sixths of an inch from the top of form
  for (const auto& page : job.pages)
    for (const DotImage& i : page.images) lines.push_back((i.y - kTop) / kLine);
  // rule, credit, three lines of page one; the fourth at 11 2/3 inches is on page two, then the end.
  EXPECT_EQ(lines, (std::vector<int>{4, 7, 34, 46, 58, 4, 16}));
  // Six blanks: the line's first ink lies in its seventh column.
  EXPECT_GE(job.pages[0].images[2].x, kLeft + 6 * kColumn);
  EXPECT_LT(job.pages[0].images[2].x, kLeft + 7 * kColumn);
}

TEST(PrinterPages, FormFeedsAndPageLengthMakePages) {
  struct Case {
    std::string stream;
    std::vector<std::size_t> images;  // by page
    int last_y;                       // of the last page's first image
  };
  std::string sixty_six;
  for (int i = 0; i < 66; ++i) sixty_six += "\n";
  std::string seven;
  for (int i = 0; i < 7; ++i) seven += kBlock + "\n";
  const Case cases[] = {
      {kBlock + "\f" + kBlock, {1, 1}, kTop},
      {kBlock + "\f", {1}, kTop},                       // the last form feed ejects; nothing follows
      {"\f\f" + kBlock, {0, 0, 1}, kTop},               // each form feed ejects a sheet
      {"", {0}, 0},                                     // a job has a page
      {kBlock + sixty_six + kBlock, {1, 1}, kTop},      // 11 inches at power-on
      {Esc("C") + Bytes({3}) + kBlock + "\n" + kBlock + "\n" + kBlock + "\n" + kBlock, {3, 1}, kTop},
      {Esc("C") + Bytes({0, 1}) + seven, {6, 1}, kTop},  // one inch
      {Esc("C") + Bytes({5}) + Esc("N") + Bytes({2}) + kBlock + "\n" + kBlock + "\n" + kBlock + "\n" + kBlock,
       {3, 1}, kTop},                                   // two lines skipped at the bottom
      {Esc("C") + Bytes({2}) + "\n\n\n" + kBlock, {0, 1}, kTop + kLine},  // a long feed carries on
      {kBlock + "\n" + Esc("J") + Bytes({108}) + kBlock, {2}, kTop},       // 108/216 inch
      {kBlock + "\n" + Esc("j") + Bytes({36}) + kBlock, {2}, kTop},        // reverse feed
  };
  for (const Case& c : cases) {
    const PrintedJob job = Read(c.stream);
    std::vector<std::size_t> images;
    for (const auto& p : job.pages) images.push_back(p.images.size());
    EXPECT_EQ(images, c.images) << testing::PrintToString(c.stream);
    if (!job.pages.back().images.empty()) {
      EXPECT_EQ(job.pages.back().images[0].y, c.last_y) << testing::PrintToString(c.stream);
    }
    EXPECT_EQ(job.fault, StreamFault::kNone);
  }
  const PrintedJob fed = Read(kBlock + "\n" + Esc("J") + Bytes({108}) + kBlock);
  EXPECT_EQ(fed.pages[0].images[1].y, kTop + kLine + 108 * 20);
  const PrintedJob back = Read(kBlock + "\n" + Esc("j") + Bytes({36}) + kBlock);
  EXPECT_EQ(back.pages[0].images[1].y, kTop + kLine - 36 * 20);
}

TEST(PrinterPages, MarginsAndHorizontalMoves) {
  struct Case {
    std::string stream;
    std::vector<std::pair<int, int>> places;  // x, y of each image
  };
  const Case cases[] = {
      {Esc("l") + Bytes({10}) + kBlock, {{kLeft + 10 * kColumn, kTop}}},
      {Esc("Q") + Bytes({3}) + kBlock + kBlock + kBlock + kBlock, {{kLeft, kTop}, {kLeft, kTop + kLine}}},
      {Esc("l") + Bytes({2}) + Esc("Q") + Bytes({4}) + kBlock + kBlock + kBlock,
       {{kLeft + 2 * kColumn, kTop}, {kLeft + 2 * kColumn, kTop + kLine}}},
      {Esc("l") + Bytes({5}) + kBlock + "\r" + kBlock, {{kLeft + 5 * kColumn, kTop}, {kLeft + 5 * kColumn, kTop}}},
      {"\t" + kBlock, {{kLeft + 8 * kColumn, kTop}}},
      {"  \b" + kBlock, {{kLeft + kColumn, kTop}}},
      {Esc("$") + Bytes({60, 0}) + kBlock, {{kLeft + 720, kTop}}},  // 60/60 inch
      {kBlock + Esc("\\") + Bytes({24, 0}) + kBlock, {{kLeft, kTop}, {kLeft + kColumn + 24 * 6, kTop}}},
      {Esc("Q") + Bytes({0}) + kBlock, {{kLeft, kTop}}},  // a right margin left of the left one is refused
  };
  for (const Case& c : cases) {
    const PrintedJob job = Read(c.stream);
    std::vector<std::pair<int, int>> places;
    for (const auto& i : job.pages[0].images) places.emplace_back(i.x, i.y);
    EXPECT_EQ(places, c.places) << testing::PrintToString(c.stream);
  }
}

TEST(PrinterPages, BitImagesOfEveryDensity) {
  struct Case {
    std::string command;  // up to the column count
    int dots_per_inch;
    int pins;
  };
  const Case cases[] = {
      {Esc("K"), 60, 8},         {Esc("L"), 120, 8},        {Esc("Y"), 120, 8},        {Esc("Z"), 240, 8},
      {Esc("*") + Bytes({0}), 60, 8},   {Esc("*") + Bytes({1}), 120, 8},  {Esc("*") + Bytes({2}), 120, 8},
      {Esc("*") + Bytes({3}), 240, 8},  {Esc("*") + Bytes({4}), 80, 8},   {Esc("*") + Bytes({5}), 72, 8},
      {Esc("*") + Bytes({6}), 90, 8},   {Esc("*") + Bytes({7}), 144, 8},  {Esc("*") + Bytes({32}), 60, 24},
      {Esc("*") + Bytes({33}), 120, 24}, {Esc("*") + Bytes({38}), 90, 24}, {Esc("*") + Bytes({39}), 180, 24},
      {Esc("*") + Bytes({40}), 360, 24}, {Esc("*") + Bytes({71}), 180, 48}, {Esc("*") + Bytes({72}), 360, 48},
      {Esc("*") + Bytes({73}), 360, 48},
  };
  for (const Case& c : cases) {
    const int bytes = c.pins / 8;
    // Two columns: the top dot of each byte, then the bottom one; text after it.
    std::string data(static_cast<std::size_t>(bytes), '\x80');
    data += std::string(static_cast<std::size_t>(bytes), '\x01');
    const PrintedJob job = Read(c.command + Bytes({2, 0}) + data + kBlock);
    const std::string name = testing::PrintToString(c.command);
    ASSERT_EQ(job.pages[0].images.size(), 2u) << name;
    const DotImage& image = job.pages[0].images[0];
    EXPECT_EQ(image.dot_width, pc::printer::kUnitsX / c.dots_per_inch) << name;
    EXPECT_EQ(image.dot_height * (c.pins == 8 ? 72 : c.pins == 24 ? 180 : 360), pc::printer::kUnitsY) << name;
    ASSERT_EQ(image.columns, 2) << name;
    ASSERT_EQ(image.rows, c.pins) << name;
    for (int b = 0; b < bytes; ++b) {
      EXPECT_TRUE(image.Dot(0, 8 * b) && !image.Dot(0, 8 * b + 1) && !image.Dot(0, 8 * b + 7)) << name << b;
      EXPECT_TRUE(image.Dot(1, 8 * b + 7) && !image.Dot(1, 8 * b)) << name << b;
    }
    EXPECT_EQ(image.x, kLeft);
    EXPECT_EQ(image.y, kTop);
    EXPECT_EQ(job.pages[0].images[1].x, kLeft + 2 * image.dot_width) << name;  // the text follows the image
  }
}

TEST(PrinterPages, BandsOfAHardcopyJoinIntoOnePictureCutAtTheRightMargin) {
  // The shell's hardcopy: bands of ESC L with a blank, CR and a feed of 24/216 inch.
  std::string stream = Bytes({7, 13, 10});
  for (int band = 0; band < 3; ++band)
    stream += Esc("L") + Bytes({3, 0, 0x80 >> band, 0xFF, band == 2 ? 1 : 0}) + " \r" + Esc("J") + Bytes({24});
  const PrintedJob job = Read(stream);
  ASSERT_EQ(job.pages[0].images.size(), 1u);
  const DotImage& picture = job.pages[0].images[0];
  EXPECT_EQ(picture.y, kTop + kLine);
  EXPECT_EQ(picture.rows, 24);
  EXPECT_EQ(picture.columns, 3);
  for (int row = 0; row < 24; ++row) {
    EXPECT_EQ(picture.Dot(0, row), row == 0 || row == 9 || row == 18) << row;
    EXPECT_TRUE(picture.Dot(1, row));
    EXPECT_EQ(picture.Dot(2, row), row == 23) << row;
  }
  // Columns past the right margin are not printed: one pica column holds 12 dots at 120 an inch.
  const PrintedJob cut = Read(Esc("Q") + Bytes({1}) + Esc("L") + Bytes({20, 0}) + std::string(20, '\xFF'));
  EXPECT_EQ(cut.pages[0].images[0].columns, 12);
}

TEST(PrinterPages, AJobOfTwentyFourDotColumnsIsReadAsByATwentyFourPinHead) {
  // A laser printer's screen print: bands of ESC * 39 with a feed of 24/180 inch.
  std::string stream;
  for (int band = 0; band < 2; ++band)
    stream += "\r" + Esc("*") + Bytes({39, 1, 0, 0x80, 0, band}) + "\r" + Esc("J") + Bytes({24});
  stream += Esc("L") + Bytes({1, 0, 0xFF}) + Esc("A") + Bytes({10}) + "\n" + kBlock;
  const PrintedJob job = Read(stream);
  EXPECT_EQ(job.head_pins, 24);
  const auto& images = job.pages[0].images;
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0].rows, 48);  // the bands abut: one picture
  EXPECT_TRUE(images[0].Dot(0, 0) && images[0].Dot(0, 24) && images[0].Dot(0, 47));
  EXPECT_FALSE(images[0].Dot(0, 1) || images[0].Dot(0, 23) || images[0].Dot(0, 46));
  EXPECT_EQ(images[1].y, kTop + 2 * 24 * 24);          // below two bands of 24/180 inch
  EXPECT_EQ(images[1].dot_height, pc::printer::kUnitsY / 60);  // 8-dot columns at 1/60 inch
  EXPECT_EQ(images[2].y - images[1].y, 10 * pc::printer::kUnitsY / 60);  // ESC A in 1/60 inch
  // The same without column images is a 9-pin job: 1/72 inch.
  const PrintedJob nine = Read(Esc("L") + Bytes({1, 0, 0xFF}) + Esc("A") + Bytes({10}) + "\n" + kBlock);
  EXPECT_EQ(nine.head_pins, 9);
  EXPECT_EQ(nine.pages[0].images[0].dot_height, pc::printer::kUnitsY / 72);
  EXPECT_EQ(nine.pages[0].images[1].y - nine.pages[0].images[0].y, 10 * pc::printer::kUnitsY / 72);
}

TEST(PrinterPages, DamagedStreamsEndOrSkipWithinTheirBounds) {
  struct Case {
    const char* what;
    std::string stream;
    StreamFault fault;
    std::size_t fault_offset;
    std::size_t images;
    int unknown;
  };
  const Case cases[] = {
      {"bit image cut short", kBlock + Esc("K") + Bytes({10, 0, 1, 2, 3}), StreamFault::kImageCut, 1, 1, 0},
      {"absurd column count", Esc("Z") + Bytes({0xFF, 0xFF}) + std::string(10, '\xFF'), StreamFault::kImageCut, 0, 0, 0},
      {"24-pin column cut", Esc("*") + Bytes({39, 2, 0, 1, 2, 3, 4}), StreamFault::kImageCut, 0, 0, 0},
      {"header cut", kBlock + Esc("*") + Bytes({1, 5}), StreamFault::kCommandCut, 1, 1, 0},
      {"escape at the end", kBlock + "\x1b", StreamFault::kCommandCut, 1, 1, 0},
      {"parameter missing", kBlock + Esc("A"), StreamFault::kCommandCut, 1, 1, 0},
      {"page length in inches cut", Esc("C") + Bytes({0}), StreamFault::kCommandCut, 0, 0, 0},
      {"unknown escape", Esc("\x90") + kBlock, StreamFault::kNone, 0, 1, 1},
      {"unknown image mode", Esc("*") + Bytes({9, 2, 0, 0xFF, 0xFF}) + kBlock, StreamFault::kNone, 0, 1, 1},
      {"absurd declared length", Esc("(") + "X" + Bytes({0xFF, 0xFF}) + kBlock, StreamFault::kNone, 0, 0, 0},
      {"declared length within the stream", Esc("(") + "X" + Bytes({1, 0, 7}) + kBlock, StreamFault::kNone, 0, 1, 0},
      {"tab list without its end", Esc("D") + Bytes({1, 2, 3}), StreamFault::kNone, 0, 0, 0},
      {"tab list", Esc("D") + Bytes({8, 16, 0}) + kBlock, StreamFault::kNone, 0, 1, 0},
      {"nine-pin graphics skipped", Esc("^") + Bytes({0, 1, 0, 0xFF, 0xFF}) + kBlock, StreamFault::kNone, 0, 1, 0},
      {"fixed parameters skipped", Esc("U") + Bytes({0}) + Esc("x") + Bytes({1}) + kBlock, StreamFault::kNone, 0, 1, 0},
  };
  for (const Case& c : cases) {
    const PrintedJob job = Read(c.stream);
    EXPECT_EQ(job.fault, c.fault) << c.what;
    EXPECT_EQ(job.fault_offset, c.fault_offset) << c.what;
    ASSERT_EQ(job.pages.size(), 1u) << c.what;
    EXPECT_EQ(job.pages[0].images.size(), c.images) << c.what;
    EXPECT_EQ(job.unknown_escapes, c.unknown) << c.what;
  }
  // A cut image ends the job: what follows in the stream is not printed.
  const PrintedJob ended = Read(Esc("K") + Bytes({200, 0}) + kBlock + "\f" + kBlock);
  EXPECT_EQ(ended.fault, StreamFault::kImageCut);
  EXPECT_EQ(ended.pages.size(), 1u);
  EXPECT_TRUE(ended.pages[0].images.empty());
}

}  // namespace
