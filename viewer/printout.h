// The results printout: the results summary or the left pane's text, to
// the printer with ESC/P codes (emphasized rule and credit, 72/72-inch line
// spacing) or appended as plain text to quartex.300, and with the third
// choice the illustration on the screen printed by folian. A key stops the
// lines; the end is written all the same.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "pc/dos/dos_file.h"
#include "viewer/pane_text.h"
#include "viewer/viewer.h"

namespace viewer {

enum class PrintTarget { kPrinter, kFile };

inline constexpr std::string_view kPrintoutFileName = "quartex.300";
inline constexpr std::string_view kPrinterDevice = "PRN";
// The choices of message 37.
enum PrintChoice : int { kPrintCancelled = 0, kPrintText = 1, kPrintToFile = 2, kPrintTextAndPicture = 3 };
inline constexpr int kPrintChoiceMessage = 37;
inline constexpr int kPrinterOffLineMessage = 44;
inline constexpr int kPrintFileMessage = 45;

// The parts of the printout as the target takes them. The file's line ends
// are DOS ones, as a file opened in text mode gets them.
std::string PrintoutHead(PrintTarget target);
std::string PrintoutLine(PrintTarget target, std::string_view line);
std::string PrintoutTail(PrintTarget target);

// The head, the lines of the text while stop() is false, with a
// print_picture the line end kPictureLineEnd and what it prints, and the
// tail; false as soon as a part is refused.
inline constexpr std::string_view kPictureLineEnd = "\r\n";
bool WritePrintout(pc::dos::File& out, PrintTarget target, const PaneText& text, const std::function<bool()>& stop,
                   const std::function<bool()>& print_picture);

// The screen print of the picture pane: print scale and printer words of
// the settings, each read as 1 outside its range.
std::string ScreenPrintCommand(int scale, int printer);

// quartex.300 in the solutions directory, or in the parent of the current
// directory when that setting is empty.
std::string PrintoutFilePath(Viewer& v);

// Item 7 of the F10 menu over the view current before the menu.
void RunPrintout(Viewer& v, int view);

}  // namespace viewer
