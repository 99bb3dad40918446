// Pictures brought into the editor and written out: PCX, .sim, banded .ima
// and planar .put pictures, slide shows and text files typeset with stamps;
// saving as PCX, .ima, .put or a slide show; numbered frames captured with
// F5. A save never destroys the old file: each is written under a
// temporary name and takes the old one's place only when whole.
#pragma once

#include <string>

#include "piceditor/editor.h"

namespace piceditor {

// Catalogue codes of the kinds of file.
enum PictureCode : int {
  kCodePcx = 770,
  kCodeIma = 771,
  kCodeSlideShow = 773,
  kCodePut = 774,
  kCodeText = 775,
  kCodeSim = 778,
};

// A wider or higher picture cannot be placed as a block; it is shown
// through the view of the hidden page.
inline bool IsOversize(int width, int height) { return width > 498 || height > 239; }

void LoadPicture(Editor& e, int code, const std::string& name);
void SavePicture(Editor& e);
void CaptureFrame(Editor& e);
// Typesets the text file with the stamps of the set chosen in the
// catalogue, down the tall picture, until a key or a button stops it.
void ImportText(Editor& e, const std::string& path);

}  // namespace piceditor
