// Stamp sets on the drive: open and check, draw, write.
#include "piceditor/stamps.h"

#include <array>
#include <vector>

#include "pc/dos/dos.h"

namespace piceditor {

// Keeps one stamp set file open and moves single stamps between it and the active page, holding no
// stamp in memory between calls. Open has to succeed first, because the sizes and file offsets
// come from the header it decodes; while the set is closed, drawing does nothing and writing
// returns false. When Open refuses a file, problem_ still tells why, since Close resets the header
// but not problem_.
StampSetOpen StampSet::Open(std::string_view path) {
  Close();
  problem_ = formats::StampSetProblem::kNone;
  if (file_.Open(path, pc::dos::OpenMode::kReadWrite) != pc::dos::kOk) return StampSetOpen::kMissing;
  std::array<std::uint8_t, formats::kGlyphSetHeaderSize> bytes{};
  std::size_t got = 0;
  std::uint32_t size = 0;
  if (file_.Read(bytes.data(), bytes.size(), got) != pc::dos::kOk || file_.Size(size) != pc::dos::kOk) {
    problem_ = formats::StampSetProblem::kNoHeader;
  } else {
    // A short read is not an error by itself: the decoder gets just the bytes that arrived and
    // judges them.
    header_ = formats::DecodeStampSetHeader(std::span(bytes).first(got), problem_);
    if (problem_ == formats::StampSetProblem::kNone) problem_ = formats::CheckStampSet(header_, size);
  }
  if (problem_ != formats::StampSetProblem::kNone) {
    Close();
    return StampSetOpen::kBad;
  }
  return StampSetOpen::kOpened;
}

void StampSet::Close() {
  file_.Close();
  header_ = {};
}

bool StampSet::WriteLastStamp(int n) {
  if (!is_open()) return false;
  header_.last_stamp = static_cast<std::uint16_t>(n & 0xFF);
  // The file holds a 16-bit word, low byte first, whose high byte stays 0; n = 300 is kept as 44.
  const std::array<std::uint8_t, 2> word{static_cast<std::uint8_t>(header_.last_stamp), 0};
  std::size_t written = 0;
  return file_.Seek(formats::kLastStampOffset) == pc::dos::kOk &&
         file_.Write(word.data(), word.size(), written) == pc::dos::kOk && written == word.size();
}

void StampSet::DrawStamp(int x, int y, int h, int v, int colour, int n) {
  if (!is_open()) return;
  const int rb = formats::StampRowBytes(width());
  // One seek is enough, as the rows of a stamp follow each other and each read moves on to the
  // next.
  if (file_.Seek(formats::StampOffset(width(), height(), n)) != pc::dos::kOk) return;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rb));
  graph_.SetFillStyle(pc::graph::kSolidFill, colour);
  for (int r = 0; r < height(); ++r) {
    std::size_t got = 0;
    // A stamp cut off by the end of the file keeps the rows already drawn.
    if (file_.Read(row.data(), row.size(), got) != pc::dos::kOk || got < row.size()) return;
    for (int c = 0; c < width(); ++c) {
      if (!formats::StampPixel(row, c)) continue;
      // Enlarged pixels become bars with inclusive corners: x = 10, h = 3, c = 2 fills columns 16
      // to 18.
      if (h == 1 && v == 1)
        graph_.PutPixel(x + c, y + r, colour);
      else
        graph_.Bar(x + c * h, y + r * v, x + c * h + h - 1, y + r * v + v - 1);
    }
  }
}

void StampSet::DrawStamp(int x, int y, std::uint8_t code, bool second) {
  DrawStamp(x, y, 1, 1, second ? text_second_colour : text_colour, code);
}

bool StampSet::WriteStamp(int x, int y, int colour, int n) {
  if (!is_open()) return false;
  // Colour 8 is looked for as 0; otherwise the low four bits count, so 17 matches pixels of 1.
  const int wanted = colour == 8 ? 0 : colour & 15;
  const int rb = formats::StampRowBytes(width());
  std::vector<std::uint8_t> rows(formats::StampBytes(width(), height()), 0);
  // Bits fill each byte from the lowest up: column 10 is bit 2 of the row's second byte.
  for (int r = 0; r < height(); ++r)
    for (int c = 0; c < width(); ++c)
      if (graph_.GetPixel(x + c, y + r) == wanted)
        rows[static_cast<std::size_t>(r * rb + c / 8)] |= static_cast<std::uint8_t>(1 << (c % 8));
  std::size_t written = 0;
  return file_.Seek(formats::StampOffset(width(), height(), n)) == pc::dos::kOk &&
         file_.Write(rows.data(), rows.size(), written) == pc::dos::kOk && written == rows.size();
}

bool CreateStampSet(std::string_view path, std::string_view banner, int width, int height) {
  // A refused size returns before anything is written, so a file already at the path stays.
  if (!formats::ValidStampSize(width, height)) return false;
  return pc::dos::WriteFileReplacing(path, formats::NewStampSet(banner, width, height)) == pc::dos::kOk;
}

}  // namespace piceditor
