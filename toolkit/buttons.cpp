// Title buttons, key buttons and the key bar.
#include "toolkit/buttons.h"

#include "pc/dos/run_error.h"
#include "pc/input/key_table.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

constexpr std::uint16_t kSlotSymbols[6] = {4, 27, 24, 25, 65, 66};
constexpr int kFaces = 2;

// Slot 0 is at the left end of the title bar; the others count from the right, 24 pixels apart.
// With x2 = 600, slot 1 starts at 576 and slot 2 at 552.
int SlotX(const WindowRecord& r, int n) { return n == 0 ? r.x1 + 4 : r.x2 - 24 * n; }

// Button numbers start at 1: the range check takes n - 1, while the array is indexed with n
// itself.
KeyButton& Button(Toolkit& tk, int n) {
  pc::CheckRange(n - 1, kKeyButtonCount);
  return tk.keys.buttons[static_cast<std::size_t>(n)];
}

void PutFace(Toolkit& tk, const std::uint8_t* face, int x, int y) {
  CursorHidden hidden(tk.cursor);
  tk.graph.PutImage(x, y, ImageBlock(face), pc::graph::kCopyPut);
}

// Unless the profile asks for constant redrawing, a button is drawn only when it leaves state
// from_a or the alternate state, so pressing a pressed button does nothing. A hidden button is not
// drawn in either case, and its state stays.
void DrawKeyButton(Toolkit& tk, int n, const std::uint8_t* face, std::uint8_t from_a, std::uint8_t new_state) {
  KeyButton& b = Button(tk, n);
  const bool drawn = tk.profile->redraw_key_buttons_always ? b.state != kButtonHidden
                                                           : b.state == from_a || b.state == kButtonAlternate;
  if (!drawn) return;
  CursorHidden hidden(tk.cursor);
  // The high half of colours serves the alternate state and the low half the others: 0x4F gives 4
  // or 15. It must be picked before the state is replaced below, and it stays set in the shared
  // text state afterwards.
  tk.text.state().foreground = b.state == kButtonAlternate ? (b.colours >> 4) : (b.colours & 15);
  PutFace(tk, face, b.x, b.y);
  for (int i = 0; i < 8; ++i)
    tk.text.DrawGlyphInk(static_cast<std::int16_t>(b.x + 8 + 8 * i), static_cast<std::int16_t>(b.y + 5),
                         b.label[static_cast<std::size_t>(i)]);
  b.state = new_state;
}

}  // namespace

// The block begins with its width and height, low byte first. ImageSize takes inclusive corners,
// so 88 by 25 is measured as (0, 0) to (87, 24). The span only refers to the block, which has to
// outlive it.
std::span<const std::uint8_t> ImageBlock(const std::uint8_t* block) {
  const int w = block[0] | block[1] << 8, h = block[2] | block[3] << 8;
  return {block, pc::Graph::ImageSize(0, 0, w - 1, h - 1)};
}

// A slot number outside 0 to 5 takes the symbol of slot 0 instead of reading past the table.
std::uint16_t TitleButtonSymbol(int n) { return kSlotSymbols[n < 0 || n > 5 ? 0 : n]; }

// The window's own icons count only if the profile has them and n is a valid slot; otherwise the
// fixed symbol is used.
std::uint16_t TitleButtonGlyph(Toolkit& tk, int w, int n) {
  if (!tk.profile->window_icons || n < 0 || n > 5) return TitleButtonSymbol(n);
  return KbWindow(tk, w).icons[static_cast<std::size_t>(n)];
}

void DrawTitleButtonUp(Toolkit& tk, const WindowRecord& r, int n) { PutFace(tk, kTitleButtonUp, SlotX(r, n), r.y1 + 2); }

void DrawTitleButtonDown(Toolkit& tk, const WindowRecord& r, int n) { PutFace(tk, kTitleButtonDown, SlotX(r, n), r.y1 + 2); }

void ClearTitleButton(Toolkit& tk, const WindowRecord& r, int n) {
  CursorHidden hidden(tk.cursor);
  const int x = SlotX(r, n);
  tk.graph.SetFillStyle(pc::graph::kSolidFill, 15);
  // Corners are inclusive, so this whitens 22 by 21 pixels at the place where the face is put.
  tk.graph.Bar(x, r.y1 + 2, x + 21, r.y1 + 22);
}

void DrawTitleButtonIcon(Toolkit& tk, const WindowRecord& r, int n, std::uint16_t glyph) {
  CursorHidden hidden(tk.cursor);
  // x1 + 10 is again six pixels into the slot, but here the glyph sits one row lower than in the
  // slots on the right.
  if (n == 0) tk.text.DrawGlyphInk(static_cast<std::int16_t>(r.x1 + 10), static_cast<std::int16_t>(r.y1 + 8), glyph);
  else tk.text.DrawGlyphInk(static_cast<std::int16_t>(SlotX(r, n) + 6), static_cast<std::int16_t>(r.y1 + 7), glyph);
}

void DrawTitleButtons(Toolkit& tk) {
  const std::uint8_t w = CurrentWindow(tk);
  const WindowRecord& r = Window(tk, w);
  // The count covers the slots on the right only; slot 0 is drawn even when it is 0.
  for (int n = 0; n <= r.title_button_count; ++n) {
    DrawTitleButtonUp(tk, r, n);
    DrawTitleButtonIcon(tk, r, n, TitleButtonGlyph(tk, w, n));
  }
}

void AnimateTitleButton(Toolkit& tk, int n) {
  // Other slots return without drawing or waiting.
  if (n < 0 || n > 3) return;
  const std::uint8_t w = CurrentWindow(tk);
  const WindowRecord& r = Window(tk, w);
  DrawTitleButtonDown(tk, r, n);
  DrawTitleButtonIcon(tk, r, n, TitleButtonGlyph(tk, w, n));
  // The pressed face stays on the screen until this call returns; then the raised face and the
  // icon are drawn over it.
  tk.delay(300);
  DrawTitleButtonUp(tk, r, n);
  DrawTitleButtonIcon(tk, r, n, TitleButtonGlyph(tk, w, n));
}

std::uint8_t TitleBarHit(Toolkit& tk) {
  const CurrentEvent& e = tk.events.current;
  if (e.kind == kEventCharacter && e.code == pc::keys::kCharEsc) return 0;
  if (e.kind == kEventExtended && e.code == pc::keys::kScanPgUp) return 2;
  if (e.kind == kEventExtended && e.code == pc::keys::kScanPgDn) return 3;
  // The keys above work wherever the mouse is. A mouse event counts only if its code is exactly a
  // press of the left button, with no other bits set.
  if (e.kind != kEventMouse || e.code != (kButtonDown | kLeftPressed)) return kNoTitleButton;
  const WindowRecord& r = Window(tk, CurrentWindow(tk));
  if (e.y < r.y1 + 4 || e.y > r.y1 + 17) return kNoTitleButton;
  if (r.x1 + 5 < e.x && e.x < r.x1 + 20) return 0;
  // Both bounds are exclusive: with x2 = 600, slot 1 takes x 577 to 592 and slot 2 takes 553 to
  // 568. The gap between them hits nothing.
  for (int n = 1; n <= 5; ++n)
    if (r.x2 - 24 * n < e.x && e.x < r.x2 - 24 * n + 17) return static_cast<std::uint8_t>(n);
  return kNoTitleButton;
}

void PutButtonUpImage(Toolkit& tk, int x, int y) { PutFace(tk, kKeyButtonUp, x, y); }
void PutButtonDownImage(Toolkit& tk, int x, int y) { PutFace(tk, kKeyButtonDown, x, y); }

void DrawKeyButtonDown(Toolkit& tk, int n) { DrawKeyButton(tk, n, kKeyButtonDown, kButtonReleased, kButtonPressed); }
void DrawKeyButtonUp(Toolkit& tk, int n) { DrawKeyButton(tk, n, kKeyButtonUp, kButtonPressed, kButtonReleased); }

// Only stores the eight glyphs; the button changes on the screen when it is next drawn. Places
// beyond the end of the text become spaces, so nothing of a longer old label remains.
void SetButtonLabel(Toolkit& tk, int n, std::string_view text, int mode) {
  KeyButton& b = Button(tk, n);
  for (std::size_t i = 0; i < 8; ++i) {
    std::uint16_t glyph = 32;
    if (mode == 1) {
      if (2 * i + 1 < text.size()) {
        // In mode 1 two characters make one glyph, a face digit and a character: "1A" is 1 * 256 +
        // 65 = 321. An unknown face digit leaves a space.
        const int face = text[2 * i] - '0';
        if (face >= 0 && face < kFaces)
          glyph = static_cast<std::uint16_t>(face * 256 + static_cast<std::uint8_t>(text[2 * i + 1]));
      }
    } else if (i < text.size()) {
      glyph = static_cast<std::uint8_t>(text[i]);
    }
    b.label[i] = glyph;
  }
}

void SetButtonLabel(Toolkit& tk, int n, std::string_view label) {
  // An empty label has no mode character to read, and substr(1) would throw on it, so it is
  // handled first and gives eight spaces.
  if (label.empty()) {
    SetButtonLabel(tk, n, label, 0);
    return;
  }
  // The first character picks the mode and is not shown: "0Help" is the plain text Help, and any
  // other first character means face and character pairs.
  SetButtonLabel(tk, n, label.substr(1), label[0] == '0' ? 0 : 1);
}

std::uint8_t ButtonAtMouse(Toolkit& tk, int first, int last) {
  // The search runs downwards, so where areas overlap the highest number wins. The result 0 means
  // no button, which is free because numbers start at 1.
  for (int n = last; n >= first && n >= 1; --n) {
    const KeyButton& b = Button(tk, n);
    if (MouseInRect(tk.events, static_cast<std::int16_t>(b.x + 8), static_cast<std::int16_t>(b.x + 64),
                    static_cast<std::int16_t>(b.y + 4), static_cast<std::int16_t>(b.y + 20)))
      return static_cast<std::uint8_t>(n);
  }
  return 0;
}

void DrawKeyBar(Toolkit& tk) {
  CursorHidden hidden(tk.cursor);
  const int max_x = tk.graph.MaxX(), max_y = tk.graph.MaxY();
  tk.graph.SetLineStyle(pc::graph::kSolidLine, 0, pc::graph::kNormalWidth);
  tk.graph.SetColour(0);
  // With max_y = 349 the line is at row 327 and the white bar takes 328 to 349. The buttons come
  // last, as the bar would cover them.
  tk.graph.Line(0, max_y - 22, max_x, max_y - 22);
  tk.graph.SetFillStyle(pc::graph::kSolidFill, 15);
  tk.graph.Bar(0, max_y - 21, max_x, max_y);
  for (int n = 1; n <= 8; ++n) DrawKeyButtonUp(tk, n);
}

std::uint8_t FunctionBarHit(Toolkit& tk) {
  const CurrentEvent& e = tk.events.current;
  if (e.kind == kEventExtended && e.code >= pc::keys::kScanF1 && e.code <= pc::keys::kScanF8)
    return static_cast<std::uint8_t>(pc::keys::FunctionKeyNumber(e.code));
  if (e.kind != kEventMouse || e.code != (kButtonDown | kLeftPressed)) return 0;
  if (e.y < tk.graph.MaxY() - 18) return 0;
  // The bar is split into cells 80 pixels wide, with dead edges of 0 to 4 and 76 to 79. x = 165
  // has offset 5 and gives key 3; x = 164 gives 0.
  const int offset = e.x % 80;
  if (offset < 5 || offset > 75) return 0;
  return static_cast<std::uint8_t>(e.x / 80 + 1);
}

}  // namespace toolkit
