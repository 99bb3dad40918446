// The status line of the picture programs, the bottom 15 pixel rows
// (0, 335)-(639, 349) in the edition's colour (2 in the picture editor): cleared, then key hints (key names in
// literal text, their meanings by number from the program's message file)
// and short status texts drawn at row 338.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pictoolkit {

struct ToolkitState;

inline constexpr int kStatusTop = 335;
inline constexpr int kStatusTextRow = 338;
inline constexpr int kStatusColour = 2;
// ShowStatusText without a number.
inline constexpr int kNoStatusNumber = -32117;

void ClearStatusLine(ToolkitState& tk);

// One piece of a hint: a literal text, or (text empty) a message of the
// program's message file by number, drawn in a colour at x of row 338.
struct HintPart {
  int colour;
  int x;
  std::string_view text;
  int message = 0;
};
// The parts drawn one after the other in the given style of the font text
// writer, over what the status line shows.
void DrawHint(ToolkitState& tk, std::initializer_list<HintPart> parts, int style = 1);
// F1 and message 1090; with variant 1 also F8 and message 1091.
void ShowHelpKeyHint(ToolkitState& tk, int variant);
void ShowEditKeyHint(ToolkitState& tk);
void ShowWaitHint(ToolkitState& tk);
// Alt-F1 and message 1096; kind 3 adds Y\N and message 1095.
void ShowAltF1Hint(ToolkitState& tk, int kind);
// Only for kind 4: F1, message 1084, the four arrows and " - Курсор".
void ShowCursorKeysHint(ToolkitState& tk, int kind);
void ShowFunctionKeysHint(ToolkitState& tk);

// a, b and c (each first cut to 79 characters in place) and the number
// unless it is kNoStatusNumber, in the loaded font and the text colour; the
// whole line is cut to 79 characters.
void ShowStatusText(ToolkitState& tk, std::string& a, std::string& b, std::string& c, int number);
// The text window's line of three labels and numbers in colour 4, in the
// graphics library's own font or the edition's.
void ShowPositionStatus(ToolkitState& tk, std::string& label_a, int number_a, std::string& label_b, int number_b,
                        std::string& label_c, int number_c);
// That line for the current, first and last link in view of a pattern text.
void ShowLinkPosition(ToolkitState& tk, int current, int first, int last);

}  // namespace pictoolkit
