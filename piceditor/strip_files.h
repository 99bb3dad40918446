// The page strips on disk: strip n of the tall picture is the PCX file
// "scr_" + n + ".ems" in the working directory, 640 x 118 pixels taken from
// a slot of the hidden page. The editor keeps the highest strip it wrote,
// and deletes every strip file when it starts (what a run that ended
// abruptly left) and when it ends.
#pragma once

#include <string>

#include "piceditor/editor.h"

namespace piceditor {

inline constexpr int kStripRows = 117;       // rows from one slot to the next
inline constexpr int kStripSlots = 3;        // slots at rows 0, 117 and 234 of the hidden page
inline constexpr int kLastFirstStrip = 250;  // the picture moves down no further

std::string StripFileName(int n);

// Saves rows y .. y + 117 of the hidden page as strip n; the kit's code.
int SaveStrip(Editor& e, int n, int y);
// Shows strip n with its top row at row y of the hidden page; the kit's
// code, and the page unchanged unless the file is a whole picture.
int ShowStrip(Editor& e, int n, int y);

// Deletes the strip files 0 .. the highest strip written or reached + 9,
// and any other "scr_" + number + ".ems" in the working directory.
void DeleteStripFiles(Editor& e);

}  // namespace piceditor
