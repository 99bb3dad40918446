// The editor's message window 60: a note shown for a moment, a note that
// stays until Esc, or a question answered with the Yes button or Esc.
#pragma once

#include "kbedit/kbedit_state.h"

#include <functional>
#include <string>
#include <string_view>

namespace kbedit {

// Dialog modes, set before OpenMessageWindow.
inline constexpr std::uint8_t kDialogDrawn = 0;     // drawn, not pushed: the caller writes and closes
inline constexpr std::uint8_t kDialogMoment = 1;    // half a second, then the screen restored
inline constexpr std::uint8_t kDialogUntilEsc = 2;  // pushed until Esc or the close box
inline constexpr std::uint8_t kDialogQuestion = 3;  // pushed with the Yes button, for WaitForAnswer

// Kind 0 draws the window alone; 1 and 2 a browse status with its number,
// 10 the status of a long run. Other kinds do nothing.
void OpenMessageWindow(KbEdit& s, int kind);
// Reads the ring until Esc, the close box (answer 0) or the Yes button
// (answer 1); the answer goes into the dialog mode. The window closes.
void WaitForAnswer(KbEdit& s, const std::function<void()>& wait);
void ShowNumberedMessage(KbEdit& s, int message, int field);
void ShowMessageLines(KbEdit& s, int first, int count);
// Text at (x, y) of the message window.
void WriteInMessageWindow(KbEdit& s, int x, int y, std::string_view text);
// A line of text (a refusal or a failure) in the message window until Esc.
void ShowTextUntilEsc(KbEdit& s, std::string_view text);
// EventTable[60]: Esc or the close box close the window.
void KbHandleMessageWindow(KbEdit& s);

// `ParseDigitsOnly`: the digits of text as a number 0..65535; error is 0
// when they make one, -1 when there are none and the position of the digit
// that overflows otherwise; on an error number is the default.
void ParseDigitsOnly(std::string_view text, int& number, int& error, int default_number);
// n right-aligned in a text of width characters (longer when n needs more).
std::string NumberText(unsigned n, std::size_t width);

}  // namespace kbedit
