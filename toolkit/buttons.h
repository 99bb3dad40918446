// The toolkit's push buttons: the title buttons of a window (the close box
// at the left of the title bar, slots of 24 pixels at its right end) and the
// function-key buttons of the key bar at the bottom of the screen, drawn from
// fixed faces with glyph labels on top and hit-tested against the current
// event.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace toolkit {

struct Toolkit;
struct WindowRecord;

// The faces, image blocks of the graphics library made from data/images.
extern const std::uint8_t kTitleButtonUp[];
extern const std::uint8_t kTitleButtonDown[];
extern const std::uint8_t kKeyButtonUp[];
extern const std::uint8_t kKeyButtonDown[];
// An image block with the size its header states.
std::span<const std::uint8_t> ImageBlock(const std::uint8_t* block);

inline constexpr std::uint8_t kButtonHidden = 0;
inline constexpr std::uint8_t kButtonReleased = 1;
inline constexpr std::uint8_t kButtonPressed = 2;
inline constexpr std::uint8_t kButtonAlternate = 3;  // to be shown released in the alternate colour
inline constexpr int kKeyButtonCount = 11;           // buttons 1..11
inline constexpr std::uint8_t kNoTitleButton = 255;

struct KeyButton {
  std::int16_t x = 0, y = 0;
  std::uint8_t state = kButtonHidden;
  std::uint8_t colours = 0;  // low nibble: label colour; high nibble: in state 3
  std::array<std::uint16_t, 8> label{32, 32, 32, 32, 32, 32, 32, 32};  // glyph indexes
};

struct KeyBar {
  std::array<KeyButton, kKeyButtonCount + 1> buttons{};  // index 0 unused
};

// The symbol glyph of title-button slot n (0 the close box) in the global set.
std::uint16_t TitleButtonSymbol(int n);
// The glyph that title button n of window w shows in the toolkit's edition:
// the global symbol, or the window's own icon.
std::uint16_t TitleButtonGlyph(Toolkit& tk, int w, int n);

void DrawTitleButtonUp(Toolkit& tk, const WindowRecord& record, int n);
void DrawTitleButtonDown(Toolkit& tk, const WindowRecord& record, int n);
void ClearTitleButton(Toolkit& tk, const WindowRecord& record, int n);
void DrawTitleButtonIcon(Toolkit& tk, const WindowRecord& record, int n, std::uint16_t glyph);
// Slots 0 .. the top window's button count, released, with their symbols.
void DrawTitleButtons(Toolkit& tk);
// For slots 0..3 of the top window: pressed face and symbol, 300 ms, released.
void AnimateTitleButton(Toolkit& tk, int n);
// The title-button meaning of the current event: 0 close (or Esc), 1..5 a
// slot, 2 and 3 also PgUp and PgDn, 255 none.
std::uint8_t TitleBarHit(Toolkit& tk);

void PutButtonUpImage(Toolkit& tk, int x, int y);
void PutButtonDownImage(Toolkit& tk, int x, int y);
void DrawKeyButtonUp(Toolkit& tk, int n);
void DrawKeyButtonDown(Toolkit& tk, int n);
// Mode 0: a cell a character (face 0). Mode 1: pairs of a face digit and a
// character; a pair whose digit names no face leaves a blank cell.
void SetButtonLabel(Toolkit& tk, int n, std::string_view text, int mode);
// The editor's form: the label's first character chooses the mode ("0"
// plain characters, anything else pairs) and is not shown.
void SetButtonLabel(Toolkit& tk, int n, std::string_view label);
// The highest button of first..last under the current event, 0 for none.
std::uint8_t ButtonAtMouse(Toolkit& tk, int first, int last);
void DrawKeyBar(Toolkit& tk);
// The function key of the current event: F1..F8 by key or by a click on the
// key bar, 0 for none.
std::uint8_t FunctionBarHit(Toolkit& tk);

}  // namespace toolkit
