// Picture libraries built from readable sources: pictures drawn in text (as
// imagesrc reads them, the picture's name being its member name), pictures
// drawn by commands (drawing_source.h) and PNG files, each made a 16-colour
// PCX picture in the screen's default colours.
//
//   ; a comment
//   image P_1.PCC 4 2        (width, height; then the rows of hex digits)
//   0f0f
//   f0f0
//   png K_257.PCC k_257.png  (a PNG file beside the source)
//   draw STD_1.PCC 249 161 15 (commands; then 'end')
//
// Members are stored in name order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace piclib {

// The library's bytes; on failure the error names the line or the file.
// folder is where the source's PNG files lie.
bool BuildLibrary(const std::string& source, const std::string& folder, std::vector<std::uint8_t>& library,
                  std::string& error);

}  // namespace piclib
