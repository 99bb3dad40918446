// The 16-colour graphics library of the PC: 640x350, two pages, drawn
// pixel-exact into the adapter's planes. Coordinates are relative to the
// viewport; colours are palette indexes (masked to 4 bits). Every operation
// sets the registers it needs itself and leaves the adapter in its default
// state (write mode 0, replace, set/reset off, read map 0, bit mask FFh,
// map mask Fh), since direct-write code may have left them otherwise.
//
// Image blocks of GetImage/PutImage (stored as such in files, so fixed):
//   offset 0  U16  width in pixels
//   offset 2  U16  height in rows
//   offset 4       rows top to bottom; each row is plane 0, 1, 2, 3, each
//                  (width + 7) / 8 bytes, bit 7 of a row's first byte the
//                  block's leftmost pixel; unused low bits of the last byte 0.
// ImageSize gives 4 + 4 * ((width + 7) / 8) * height.
#pragma once

#include "pc/video/ega.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace pc {

namespace graph {

// Drivers and modes.
inline constexpr int kDetect = 0;
inline constexpr int kDriverEga = 3;
inline constexpr int kDriverEga64 = 4;
inline constexpr int kDriverVga = 9;
inline constexpr int kModeHigh = 1;  // 640x350, 16 colours, two pages

// Results.
inline constexpr int kOk = 0;
inline constexpr int kNoInitGraph = -1;
inline constexpr int kNotDetected = -2;
inline constexpr int kFileNotFound = -3;
inline constexpr int kInvalidDriver = -4;
inline constexpr int kNoLoadMem = -5;
inline constexpr int kNoScanMem = -6;
inline constexpr int kNoFloodMem = -7;
inline constexpr int kFontNotFound = -8;
inline constexpr int kNoFontMem = -9;
inline constexpr int kInvalidMode = -10;
inline constexpr int kError = -11;
inline constexpr int kIoError = -12;
inline constexpr int kInvalidFont = -13;
inline constexpr int kInvalidFontNum = -14;

// Fill styles.
enum FillStyle : int {
  kEmptyFill = 0, kSolidFill, kLineFill, kLtSlashFill, kSlashFill, kBkSlashFill, kLtBkSlashFill,
  kHatchFill, kXHatchFill, kInterleaveFill, kWideDotFill, kCloseDotFill, kUserFill
};
// Line styles and thickness.
enum LineStyle : int { kSolidLine = 0, kDottedLine, kCenterLine, kDashedLine, kUserBitLine };
inline constexpr int kNormalWidth = 1;
inline constexpr int kThickWidth = 3;
// Write modes of the line operations.
inline constexpr int kCopyMode = 0;
inline constexpr int kXorMode = 1;
// Put operations of PutImage.
enum PutOp : int { kCopyPut = 0, kXorPut, kOrPut, kAndPut, kNotPut };
// Text.
inline constexpr int kDefaultFont = 0;
inline constexpr int kHorizontalDir = 0;
inline constexpr int kVerticalDir = 1;
enum TextJustify : int { kLeftText = 0, kCenterText = 1, kRightText = 2, kBottomText = 0, kTopText = 2 };

struct Point { int x, y; };

struct ViewPort {
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
  bool clip = true;
};

struct FillSettings {
  int pattern = kSolidFill;
  int colour = 15;
};

struct LineSettings {
  int style = kSolidLine;
  std::uint16_t pattern = 0xFFFF;
  int thickness = kNormalWidth;
};

struct TextSettings {
  int font = kDefaultFont;
  int direction = kHorizontalDir;
  int size = 1;
  int horizontal = kLeftText;
  int vertical = kTopText;
};

using Palette = std::array<std::uint8_t, 16>;

// The 8x8 code-page-866 font of the library: 256 glyphs, 8 rows each.
extern const std::uint8_t kFont8x8[2048];

// The text of a result code.
std::string_view ErrorMessage(int code);

}  // namespace graph

class Graph {
 public:
  explicit Graph(Ega& ega);

  // Start and end.
  int RegisterDriver();              // the linked EGA/VGA driver: its number, or an error
  void Init(int driver, int mode);   // result through Result()
  void Close();
  // What closing graphics does besides (the machine's text screen returns cleared).
  void SetCloseAction(std::function<void()> action) { close_action_ = std::move(action); }
  bool IsOpen() const { return open_; }
  int Result();                      // the last result, then kOk again
  int Driver() const { return driver_; }
  int Mode() const { return mode_; }

  int MaxX() const { return kScreenWidth - 1; }
  int MaxY() const { return kScreenHeight - 1; }
  int MaxColour() const { return 15; }

  // State.
  void SetColour(int colour) { colour_ = colour & 15; }
  int Colour() const { return colour_; }
  void SetBkColour(int colour);
  int BkColour() const { return bk_colour_; }
  void SetFillStyle(int pattern, int colour);
  void SetFillPattern(const std::array<std::uint8_t, 8>& pattern, int colour);
  graph::FillSettings FillSettings() const { return fill_; }
  std::array<std::uint8_t, 8> FillPattern() const { return user_pattern_; }
  void SetLineStyle(int style, std::uint16_t pattern, int thickness);
  graph::LineSettings LineSettings() const { return line_; }
  void SetWriteMode(int mode) { write_mode_ = (mode & 1); }
  int WriteMode() const { return write_mode_; }

  // Viewport and pages.
  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  graph::ViewPort ViewPort() const { return view_; }
  void ClearViewPort();
  void ClearDevice();
  void SetActivePage(int page);
  void SetVisualPage(int page);
  int ActivePage() const { return active_page_; }

  // Palette.
  void SetPalette(int index, int ega_value);
  void SetAllPalette(const std::array<int, 16>& values);  // -1 keeps an entry
  graph::Palette GetPalette() const;
  static graph::Palette DefaultPalette();

  // Pixels and lines.
  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;
  void MoveTo(int x, int y) { cp_ = {x, y}; }
  void MoveRel(int dx, int dy) { cp_ = {cp_.x + dx, cp_.y + dy}; }
  int X() const { return cp_.x; }
  int Y() const { return cp_.y; }
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);
  void LineRel(int dx, int dy);
  void Rectangle(int x1, int y1, int x2, int y2);
  void DrawPoly(std::span<const graph::Point> points);

  // Filled shapes.
  void Bar(int x1, int y1, int x2, int y2);
  void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
  void FillPoly(std::span<const graph::Point> points);
  void FloodFill(int x, int y, int border);

  // Curves; angles in degrees anticlockwise from 3 o'clock.
  void Ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
  void FillEllipse(int x, int y, int x_radius, int y_radius);
  void Circle(int x, int y, int radius) { Ellipse(x, y, 0, 360, radius, radius); }

  // Images (layout above).
  static std::uint32_t ImageSize(int x1, int y1, int x2, int y2);
  void GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block);
  void PutImage(int x, int y, std::span<const std::uint8_t> block, int op);

  // Text in the 8x8 font, in the current colour, background untouched.
  void SetTextStyle(int font, int direction, int size);
  void SetTextJustify(int horizontal, int vertical);
  graph::TextSettings TextSettings() const { return text_; }
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;
  void OutTextXY(int x, int y, std::string_view text);
  void OutText(std::string_view text);

 private:
  struct Clip { int x1, y1, x2, y2; };
  Clip ClipRect() const;
  std::uint32_t PageBase() const { return kPageOffset[active_page_]; }
  // Absolute-coordinate primitives, clipped by the caller.
  void Plot(int x, int y, int colour, int op);
  int PixelAbs(int x, int y) const;
  // Fills x1..x2 of row y (absolute, clipped) with the pattern row: set bits
  // in `colour`, clear bits in colour 0.
  void FillSpan(int y, int x1, int x2, std::uint8_t pattern_row, int colour);
  std::uint8_t PatternRow(int y) const;
  // A line in the line style, thickness and write mode (viewport-relative).
  void StyledLine(int x1, int y1, int x2, int y2);
  void ThinLine(int x1, int y1, int x2, int y2, int op, int& pattern_bit);
  void PlotClipped(int x, int y, int colour, int op);
  void FillSpanClipped(int y, int x1, int x2);
  void DrawGlyph(int x, int y, std::uint8_t code);
  void Done();  // default registers after an operation

  Ega& ega_;
  std::function<void()> close_action_;
  bool open_ = false;
  int result_ = graph::kOk;
  int driver_ = graph::kDriverVga;
  int mode_ = graph::kModeHigh;
  int colour_ = 15;
  int bk_colour_ = 0;
  graph::FillSettings fill_;
  std::array<std::uint8_t, 8> user_pattern_{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  graph::LineSettings line_;
  int write_mode_ = graph::kCopyMode;
  graph::ViewPort view_;
  graph::Point cp_{0, 0};
  graph::TextSettings text_;
  int active_page_ = 0;
};

}  // namespace pc
