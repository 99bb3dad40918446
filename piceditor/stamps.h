// An open stamp set of the picture editor: its stamps drawn onto the active
// graphics page and written from the screen, row by row at the stamp's
// offset in the file. The same set draws the toolkit's stamp text.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/stamp_set.h"
#include "pc/dos/dos_file.h"
#include "pc/video/graph.h"
#include "pictoolkit/fonts.h"

namespace piceditor {

enum class StampSetOpen {
  kOpened,
  kMissing,  // the file cannot be opened
  kBad,      // not a stamp set, or a damaged one (`problem` says which)
};

class StampSet : public pictoolkit::StampPainter {
 public:
  explicit StampSet(pc::Graph& graph) : graph_(graph) {}

  // Opens an existing set for reading and writing and checks its header
  // against the file's length; a bad set is closed again.
  StampSetOpen Open(std::string_view path);
  void Close();
  bool is_open() const { return file_.is_open(); }
  formats::StampSetProblem problem() const { return problem_; }
  int width() const { return header_.width; }
  int height() const { return header_.height; }

  // The number of the stamp last edited, as the set keeps it.
  int LastStamp() const { return header_.last_stamp; }
  bool WriteLastStamp(int n);

  // Stamp n (its low byte) with its top-left corner at (x, y) of the active
  // page: each set bit becomes a block of h x v pixels in the colour, clear
  // bits leave the page alone. Rows the file does not hold draw nothing.
  void DrawStamp(int x, int y, int h, int v, int colour, int n);
  // The area of stamp size at (x, y) of the active page as stamp n: a bit
  // is set where the pixel has the colour (8 stands for 0). False when the
  // file cannot be written.
  bool WriteStamp(int x, int y, int colour, int n);

  // The colours of stamp text (the toolkit's style 4): the drawing colour
  // and the second colour of the editor.
  int text_colour = 11;
  int text_second_colour = 15;
  int StampWidth() const override { return width(); }
  void DrawStamp(int x, int y, std::uint8_t code, bool second) override;

 private:
  pc::Graph& graph_;
  pc::dos::File file_;
  formats::StampSetHeader header_;
  formats::StampSetProblem problem_ = formats::StampSetProblem::kNone;
};

// Writes a new set of that size: the banner's first 90 bytes and a blank
// stamp 0. The file appears only when whole. False when it cannot be written.
bool CreateStampSet(std::string_view path, std::string_view banner, int width, int height);

}  // namespace piceditor
