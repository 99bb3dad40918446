// Printing the picture through folian: a rectangle of the screen or of the
// hidden page, or the tall picture strip by strip to the printer on LPT1.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "piceditor/editor.h"

namespace piceditor {

// folian's print command line for a rectangle of the visible page: the
// corners, the option less one and the carriage width 10, then "dot" for
// the matrix printer or "las" for the laser printer.
std::string PrintCommand(int x1, int y1, int x2, int y2, int option, bool laser);

// Runs a command line through the command interpreter; its code is not read.
using CommandRunner = std::function<void(const std::string& line)>;

enum PrintArea : int { kAreaWindow = 1, kAreaDrawing = 2, kAreaPage = 3, kAreaAllStrips = 4, kAreaSixStrips = 5 };

// The print button: printer, area and option asked, then PrintArea.
void PrintPicture(Editor& e, const CommandRunner& run = {});
// Prints an area: 1 the window of the settings' size, 2 the drawing area
// with its frame, 3 the hidden page, 4 the strips from the top slot to
// the last reached + 2, 5 six strips 501 pixels wide. Strip printing saves
// the three slots to their strip files first (a failure prints nothing),
// moves through the picture without saving and shows the slots again.
void PrintArea(Editor& e, int area, int option, bool laser, const CommandRunner& run = {});

}  // namespace piceditor
