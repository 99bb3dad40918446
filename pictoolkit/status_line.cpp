// Status line and key hints.
#include "pictoolkit/status_line.h"


#include "cp866/cp866.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/message_text.h"
#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {
namespace {

using pc::literals::operator""_cp866;

constexpr std::size_t kLineCharacters = 79;
constexpr auto kCursorText = " - Курсор"_cp866;
// The closing zero is needed, because the conversion to string_view measures the array by looking
// for it.
constexpr char kArrows[] = {26, 24, 25, 27, 0};

// Shortens the caller's own string, while CutLine below works on a copy.
void CutInPlace(std::string& s) {
  if (s.size() > kLineCharacters) s.resize(kLineCharacters);
}

std::string CutLine(std::string line) {
  if (line.size() > kLineCharacters) line.resize(kLineCharacters);
  return line;
}

}  // namespace

void DrawHint(ToolkitState& tk, std::initializer_list<HintPart> parts, int style) {
  for (const HintPart& p : parts) {
    tk.font.text_colour = static_cast<std::int16_t>(p.colour);
    std::string_view text = p.text;
    if (text.empty()) {
      ReadMessageLine(tk, tk.message_file, p.message, tk.message_line);
      // The view spans the whole shared line buffer. The next message is read into the same
      // buffer, so each part must be drawn before the following one is fetched.
      text = std::string_view(tk.message_line.data(), tk.message_line.size());
    }
    DrawFontText(tk, p.x, kStatusTextRow, text, style);
  }
}

void ClearStatusLine(ToolkitState& tk) {
  tk.graph.SetFillStyle(pc::graph::kSolidFill, tk.edition.status_colour);
  tk.graph.Bar(0, kStatusTop, pc::kScreenWidth - 1, pc::kScreenHeight - 1);
}

// The hint font stays loaded on return; ShowFunctionKeysHint, by contrast, loads the normal font
// again.
void ShowHelpKeyHint(ToolkitState& tk, int variant) {
  ClearStatusLine(tk);
  LoadFont(tk, kHintFont);
  DrawHint(tk, {{1, 10, "F1"}, {1, 30, {}, 1090}});
  if (variant == 1) DrawHint(tk, {{1, 130, "F8"}, {1, 150, {}, 1091}});
}

void ShowEditKeyHint(ToolkitState& tk) {
  ClearStatusLine(tk);
  LoadFont(tk, kHintFont);
  DrawHint(tk, {{4, 10, "F1"}, {4, 120, "Enter"}, {1, 30, {}, 1092}, {1, 180, {}, 1093}});
}

void ShowWaitHint(ToolkitState& tk) {
  ClearStatusLine(tk);
  LoadFont(tk, kNormalFont);
  DrawHint(tk, {{1, 200, {}, 1094}});
}

// Loads no font, so the hint appears in whichever one the previous drawing left loaded.
void ShowAltF1Hint(ToolkitState& tk, int kind) {
  ClearStatusLine(tk);
  if (kind == 3) DrawHint(tk, {{4, 230, "Y\\N"}, {1, 270, {}, 1095}});
  DrawHint(tk, {{4, 20, "Alt-F1"}, {1, 70, {}, 1096}});
}

void ShowCursorKeysHint(ToolkitState& tk, int kind) {
  // Returns before clearing, so for other kinds the present status line stays as it is.
  if (kind != 4) return;
  ClearStatusLine(tk);
  LoadFont(tk, kHintFont);
  DrawHint(tk, {{1, 13, "F1"}, {1, 250, kArrows}, {4, 20, {}, 1084}, {4, 280, kCursorText}});
}

void ShowFunctionKeysHint(ToolkitState& tk) {
  ClearStatusLine(tk);
  LoadFont(tk, kHintFont);
  DrawHint(tk, {{4, 13, "F1"}, {4, 120, "F2"}, {4, 270, "F4"}, {4, 450, "F9"}, {4, 537, "Esc"},
                {1, 20, {}, 1084}, {1, 132, {}, 1085}, {1, 280, {}, 1086}, {1, 470, {}, 1087},
                {1, 570, {}, 1088}});
  LoadFont(tk, kNormalFont);
}

void ShowStatusText(ToolkitState& tk, std::string& a, std::string& b, std::string& c, int number) {
  ClearStatusLine(tk);
  // The cut reaches the caller's strings and lasts after the call.
  for (std::string* s : {&a, &b, &c}) CutInPlace(*s);
  std::string line = a + b + c;
  if (number != kNoStatusNumber) line += std::to_string(number);
  tk.graph.SetColour(4);
  // The number stands at the end and is the first thing lost: labels of 30, 30 and 19 characters
  // already fill all 79 places.
  DrawFontText(tk, 10, kStatusTextRow, CutLine(line), kStyleRaised);
}

void ShowPositionStatus(ToolkitState& tk, std::string& label_a, int number_a, std::string& label_b, int number_b,
                        std::string& label_c, int number_c) {
  ClearStatusLine(tk);
  const auto cut = static_cast<std::size_t>(tk.edition.position_label_cut);
  // The test and the cut use different lengths: a label of 79 characters stays whole, while one of
  // 80 is resized to the edition's own length.
  for (std::string* s : {&label_a, &label_b, &label_c})
    if (s->size() > kLineCharacters) s->resize(cut);
  const std::string line = CutLine(label_a + std::to_string(number_a) + label_b + std::to_string(number_b) + label_c +
                                   std::to_string(number_c));
  tk.graph.SetColour(4);
  // An empty font name selects the library's own text output, and the loaded font is left alone.
  // Otherwise the edition's font is loaded and remains so after the return.
  if (tk.edition.position_font.empty()) {
    tk.graph.OutTextXY(10, kStatusTextRow, line);
    return;
  }
  LoadFont(tk, tk.edition.position_font);
  tk.font.text_colour = 4;
  DrawFontText(tk, 10, kStatusTextRow, line, tk.edition.position_style);
}

void ShowLinkPosition(ToolkitState& tk, int current, int first, int last) {
  // Named strings are needed, because ShowPositionStatus takes its labels by non-const reference
  // and may shorten them.
  std::string a = " Var = ", b = " Home = ", c = " End  = ";
  ShowPositionStatus(tk, a, current, b, first, c, last);
}

}  // namespace pictoolkit
