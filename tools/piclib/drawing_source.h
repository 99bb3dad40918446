// Pictures drawn by commands of the graphics library, for schematic
// pictures (illustrations, buttons, title screens) kept as readable text:
//
//   macro NAME               a group of commands used by name; in its body
//     ...                    $1..$9 are the words given after X Y by `use`
//   end
//   draw NAME W H BACKGROUND a picture of W x H pixels (at most 640 x 350)
//     colour C               line and text colour 0..15
//     fill C                 fill colour (solid)
//     thick 1|3              line thickness
//     dashed | dotted | solid
//     line X Y X Y ...       a line through the points
//     rect X1 Y1 X2 Y2       an outline
//     bar X1 Y1 X2 Y2        filled, no outline
//     box X1 Y1 X2 Y2        filled and outlined
//     circle X Y R
//     ellipse X Y RX RY
//     disc X Y RX RY         a filled ellipse, outlined
//     arc X Y FROM TO R      degrees anticlockwise from 3 o'clock
//     poly X Y X Y X Y ...   a closed outline
//     shape X Y X Y X Y ...  a filled polygon, outlined
//     flood X Y BORDER       fills the area around (X, Y) up to BORDER
//     arrow X1 Y1 X2 Y2      a line with a filled head at (X2, Y2)
//     text X Y SIZE "words"  8x8 characters SIZE times enlarged, top left at X Y
//     ctext X Y SIZE "words" the same, centred on X
//     use NAME X Y WORD ...  the macro, its coordinates moved by X Y
//   end
// Commands inside a macro body are the same; a macro may use earlier macros.
// ';' starts a comment line. A line 'macros FILE' of a library source
// reads the macros of FILE beside it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/pcx.h"

namespace piclib {

struct Drawing {
  std::string name;
  imaging::PcxPixels pixels;
};

// Takes the macro and draw blocks out of a library source line by line and
// draws each picture when its block ends.
class DrawingReader {
 public:
  DrawingReader();
  ~DrawingReader();
  // True when the line belongs to a block (the reader took it); a fault sets
  // the error, naming the line.
  bool Take(int number, std::string_view line);
  // A file of macros only (no pictures), shared by several sources; a fault
  // names the file and its line.
  bool TakeMacros(const std::string& file, std::string_view text);
  // After the last line: false when a block is still open or a fault was met.
  bool Finish();
  const std::string& error() const { return error_; }
  std::vector<Drawing>& drawings() { return drawings_; }

 private:
  struct Canvas;
  struct Command {
    int line;
    std::vector<std::string> words;
  };
  bool Fail(int number, const std::string& what);
  bool Run(const std::vector<Command>& commands, int dx, int dy, int depth);
  bool RunOne(const Command& c, int dx, int dy, int depth);

  enum class Block { kNone, kMacro, kDraw } block_ = Block::kNone;
  std::string block_name_;
  int block_line_ = 0, width_ = 0, height_ = 0, background_ = 0;
  std::vector<Command> body_;
  std::map<std::string, std::vector<Command>> macros_;
  std::vector<Drawing> drawings_;
  std::unique_ptr<Canvas> canvas_;
  std::string error_;
};

}  // namespace piclib
