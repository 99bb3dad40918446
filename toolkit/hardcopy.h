// The hardcopy of a screen rectangle: a stream of ESC/P bit-image lines,
// eight pixel rows a band, in which colours 0..6 and 8 print black.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc { class Graph; }

namespace toolkit {

struct Toolkit;

// The bytes of the hardcopy: BEL, CR LF, then per band the prefix, ESC, the
// mode letter of the print type (2 "L", 3 "Y", 4 "Z", else "K"), the column
// count, one byte per column (26 sent as 24), blank, CR, ESC "J" 24.
std::vector<std::uint8_t> HardcopyStream(pc::Graph& graph, int x1, int x2, int y1, int y2, std::string_view prefix,
                                         int type);

// Sends the hardcopy to a DOS device ("Lpt1"). When the device does not
// take the first bytes the hardcopy ends quietly; a later failure is the
// runtime's input/output error stop.
void PrintScreenRect(Toolkit& tk, std::string_view device, int x1, int x2, int y1, int y2, std::string_view prefix,
                     int type);

}  // namespace toolkit
