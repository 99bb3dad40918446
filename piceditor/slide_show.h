// Slide shows: built from the numbered PCX pictures of the picture
// directory (the frames F5 captures), and played back over the drawing area
// with a chosen delay, optionally saving every played frame as a picture.
#pragma once

#include <span>
#include <string>

#include "formats/flic_file.h"
#include "piceditor/editor.h"

namespace piceditor {

enum FlicType : int { kFlicBuild = 0, kFlicPlay = 1 };

// Type 0 builds the show `name` of an area w x h (x, y; at most 320 x 200)
// from the pictures the capture mask names; type 1 plays it with its
// blocks placed from (x, y). Returns 0.
int BuildOrPlayFlic(Editor& e, const std::string& name, int x, int y, int type);

// Applies a play choice: 1 and 4 set the delay to 0, 2 and 5 to 50 ms, 3 to
// 120 ms; 6 shows the information page on page 1 until a key or a mouse
// button, leaving the delay as it is.
void FlicPlayOptions(Editor& e, const std::string& name, int choice, int& delay, int block_width, int block_height,
                     int frames, int min_blocks, int max_blocks);

// The source pictures of a build in frame order: names compare with their
// runs of digits taken as numbers, so that flic_10 follows flic_9.
bool FrameNameLess(const std::string& a, const std::string& b);

// The blocks of a picture of the show's area from video page 0 at (x, y),
// row-major (B x 160 bytes).
std::vector<std::uint8_t> ReadFlicBlocks(pc::Ega& ega, const formats::FlicHeader& header, int x, int y);
// Draws the first picture, or delta frame i, of a checked show at (x, y) of page 0.
void DrawFlicPicture(pc::Ega& ega, const formats::FlicShow& show, int x, int y);
void DrawFlicFrame(pc::Ega& ega, const formats::FlicShow& show, std::size_t frame, int x, int y);

}  // namespace piceditor
