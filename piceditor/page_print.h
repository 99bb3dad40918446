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

// The print button: printer, area and option asked, then the print. The
// strips of the hidden page are saved to their files before strip printing
// moves through the picture, and shown again after it.
void PrintPicture(Editor& e, const CommandRunner& run = {});

}  // namespace piceditor
