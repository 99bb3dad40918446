// Window hardcopies on the printer.
#include "toolkit/hardcopy.h"

#include "pc/dos/dos_file.h"
#include "pc/dos/run_error.h"
#include "pc/video/graph.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

// Builds the whole print job in memory, then sends it in two parts. The opening bytes serve as a
// probe: only when the device takes all of them does the rest follow, and from there a failure is
// a run error. This constant must equal the number of bytes HardcopyStream puts before its first
// band.
constexpr std::size_t kHeaderBytes = 3;  // BEL CR LF

char ModeLetter(int type) {
  switch (type) {
    case 2: return 'L';
    case 3: return 'Y';
    case 4: return 'Z';
    default: return 'K';
  }
}

bool PrintsBlack(int colour) { return colour < 7 || colour == 8; }

}  // namespace

std::vector<std::uint8_t> HardcopyStream(pc::Graph& graph, int x1, int x2, int y1, int y2, std::string_view prefix,
                                         int type) {
  std::vector<std::uint8_t> out = {7, 13, 10};
  const int width = x2 - x1 + 1;
  // Rows are printed in whole bands: y1 = 0, y2 = 99 gives bands = 12, so 13 bands run and the
  // last reads rows 96..103.
  const int bands = (y2 - y1) / 8;
  for (int b = 0; b <= bands; ++b) {
    out.insert(out.end(), prefix.begin(), prefix.end());
    out.push_back(27);
    out.push_back(static_cast<std::uint8_t>(ModeLetter(type)));
    // Low byte first: a width of 320 is sent as 64, 1.
    out.push_back(static_cast<std::uint8_t>(width & 0xFF));
    out.push_back(static_cast<std::uint8_t>((width >> 8) & 0xFF));
    for (int x = x1; x <= x2; ++x) {
      std::uint8_t column = 0;
      // The top row of the band is the high bit: black in the first and last rows alone gives
      // 0x81.
      for (int k = 0; k < 8; ++k)
        if (PrintsBlack(graph.GetPixel(x, y1 + 8 * b + k))) column |= static_cast<std::uint8_t>(0x80 >> k);
      out.push_back(column == 26 ? 24 : column);  // 26 would end a text stream
    }
    out.insert(out.end(), {32, 13, 27, 'J', 24});
  }
  return out;
}

void PrintScreenRect(Toolkit& tk, std::string_view device, int x1, int x2, int y1, int y2, std::string_view prefix,
                     int type) {
  pc::dos::File printer;
  if (printer.Append(device) != pc::dos::kOk && printer.Create(device) != pc::dos::kOk) return;
  const std::vector<std::uint8_t> stream = HardcopyStream(tk.graph, x1, x2, y1, y2, prefix, type);
  std::size_t written = 0;
  if (printer.Write(stream.data(), kHeaderBytes, written) != pc::dos::kOk || written != kHeaderBytes) {
    printer.Close();  // the printer is off line: nothing else is sent
    return;
  }
  pc::CheckIo(printer.Write(stream.data() + kHeaderBytes, stream.size() - kHeaderBytes, written), pc::kRunWriteError);
  if (written != stream.size() - kHeaderBytes) pc::RunError(pc::kRunWriteError);
  pc::CheckIo(printer.Close(), pc::kRunWriteError);
}

}  // namespace toolkit
