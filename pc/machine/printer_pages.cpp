// The printer's reading of an ESC/P stream.
#include "pc/machine/printer_pages.h"

#include <algorithm>
#include <optional>

namespace pc::printer {

// The printer's font: 256 code-page-866 glyphs of 8 x 16 dots, then their
// emphasized face; a row a byte, bit 7 the leftmost dot.
extern const std::uint8_t kPrinterFont[];

namespace {

constexpr std::uint8_t kEsc = 27;
constexpr int kColumn = kUnitsX / 10;           // a pica column: text and margins
constexpr int kTextDotWidth = kUnitsX / 80;     // eight dots a column
constexpr int kTextDotHeight = kUnitsY / 96;    // sixteen dots a sixth of an inch
constexpr int kGlyphColumns = 8;
constexpr int kGlyphRows = 16;
constexpr int kDefaultSpacing = kUnitsY / 6;
constexpr int kDefaultRight = 80 * kColumn;
constexpr int kTabColumns = 8;
constexpr int kMinPageLength = kUnitsY / 6;
constexpr int kMaxPageLength = 22 * kUnitsY;
constexpr int kMaxX = 100 * kUnitsX;  // far past any paper: a bound for positions

// A bit-image mode: horizontal density and the dots of one column.
struct ImageMode {
  int dots_per_inch;
  int pins;  // 8: one byte a column at 1/72 inch; 24 and 48: 3 and 6 bytes at 1/180 and 1/360 inch
};

std::optional<ImageMode> StarMode(int m) {
  switch (m) {
    case 0: return ImageMode{60, 8};
    case 1: return ImageMode{120, 8};
    case 2: return ImageMode{120, 8};
    case 3: return ImageMode{240, 8};
    case 4: return ImageMode{80, 8};
    case 5: return ImageMode{72, 8};
    case 6: return ImageMode{90, 8};
    case 7: return ImageMode{144, 8};
    case 32: return ImageMode{60, 24};
    case 33: return ImageMode{120, 24};
    case 38: return ImageMode{90, 24};
    case 39: return ImageMode{180, 24};
    case 40: return ImageMode{360, 24};
    case 71: return ImageMode{180, 48};
    case 72: return ImageMode{360, 48};
    case 73: return ImageMode{360, 48};
    default: return std::nullopt;
  }
}

// What differs between the two kinds of print head: the unit of ESC J, ESC j
// and ESC 3, that of ESC A, and the pitch of the dots of 8-dot images.
struct PrintHead {
  int pins;
  int feed;
  int spacing_unit;
  int spacing_max;
  int eight_dot_pitch;
};
constexpr PrintHead kNinePins = {9, kUnitsY / 216, kUnitsY / 72, 85, kUnitsY / 72};
constexpr PrintHead kTwentyFourPins = {24, kUnitsY / 180, kUnitsY / 60, 127, kUnitsY / 60};

// Parameter bytes of the sequences that take a fixed number and have no
// effect on the page here.
int FixedParameters(std::uint8_t c) {
  switch (c) {
    case 0x0F: case '#': case '4': case '5': case '6': case '7': case '8': case '9': case '<':
    case '=': case '>': case 'G': case 'H': case 'M': case 'P': case 'T': case 'g':
      return 0;
    case 0x19: case ' ': case '%': case '-': case '/': case 'I': case 'R': case 'S': case 'U': case 'a': case 'h':
    case 'i': case 'k': case 'm': case 'p': case 'q': case 'r': case 's': case 't': case 'w': case 'x':
      return 1;
    case '?': case 'e': case 'f': case 'c':
      return 2;
    case ':': case 'X':
      return 3;
    default:
      return -1;
  }
}

class StreamReader {
 public:
  StreamReader(std::span<const std::uint8_t> stream, const Paper& paper, const PrintHead& head)
      : in_(stream), paper_(paper), head_(head) {}

  // Whether the stream printed images of 24- or 48-dot columns.
  bool ColumnImages() const { return column_images_; }

  PrintedJob Read() {
    while (at_ < in_.size() && !ended_) Step();
    FlushText();
    if (!page_.images.empty() || job_.pages.empty()) job_.pages.push_back(std::move(page_));
    job_.head_pins = head_.pins;
    return std::move(job_);
  }

 private:
  // --- the stream ---
  bool Has(std::size_t n) const { return in_.size() - at_ >= n; }
  std::uint8_t At(std::size_t k) const { return in_[at_ + k]; }
  int Word(std::size_t k) const { return At(k) | At(k + 1) << 8; }
  // A sequence of n bytes from the current one; false (and the job ends)
  // when the stream holds fewer.
  bool Take(std::size_t n, StreamFault fault = StreamFault::kCommandCut) {
    if (Has(n)) return true;
    Fault(fault);
    return false;
  }
  void Fault(StreamFault fault) {
    job_.fault = fault;
    job_.fault_offset = at_;
    ended_ = true;
  }
  // Skips n bytes, or to the end of the stream.
  void Skip(std::size_t n) { at_ += std::min(n, in_.size() - at_); }
  // Skips a list ended by NUL of at most max entries.
  void SkipList(std::size_t from, std::size_t max) {
    std::size_t k = from;
    while (k < from + max && Has(k + 1) && At(k) != 0) ++k;
    Skip(k + 1);
  }

  void Step() {
    const std::uint8_t c = At(0);
    switch (c) {
      case kEsc: return Escape();
      case 13: ++at_; x_ = left_; return;
      case 10: ++at_; LineFeed(spacing_); return;
      case 12: ++at_; FormFeed(); return;
      case 11: ++at_; LineFeed(spacing_); return;  // no vertical tabs are set: one line
      case 8: ++at_; x_ = std::max(left_, x_ - CharWidth()); return;
      case 9: {
        ++at_;
        const int tab = kTabColumns * kColumn;
        x_ = left_ + ((x_ - left_) / tab + 1) * tab;
        return;
      }
      case 0x0E: ++at_; line_double_ = true; return;
      case 0x14: ++at_; line_double_ = false; return;
      default:
        ++at_;
        if (c >= 0x20 && c != 0x7F) Character(c);
        return;  // other control codes have no effect here
    }
  }

  void Escape() {
    if (!Take(2)) return;
    const std::uint8_t c = At(1);
    switch (c) {
      case '@': Reset(); Skip(2); return;
      case '0': spacing_ = kUnitsY / 8; Skip(2); return;
      case '1': spacing_ = 7 * kUnitsY / 72; Skip(2); return;
      case '2': spacing_ = kDefaultSpacing; Skip(2); return;
      case '3': if (Take(3)) { spacing_ = At(2) * head_.feed; Skip(3); } return;
      case 'A': if (Take(3)) { spacing_ = std::min<int>(At(2), head_.spacing_max) * head_.spacing_unit; Skip(3); } return;
      case '+': if (Take(3)) { spacing_ = At(2) * (kUnitsY / 360); Skip(3); } return;
      case 'J': if (Take(3)) { const int n = At(2); Skip(3); Feed(n * head_.feed); } return;
      case 'j': if (Take(3)) { y_ = std::max(0, y_ - At(2) * head_.feed); Skip(3); } return;
      case 'l': if (Take(3)) { LeftMargin(At(2) * kColumn); Skip(3); } return;
      case 'Q': if (Take(3)) { if (At(2) * kColumn > left_) right_ = At(2) * kColumn; Skip(3); } return;
      case 'N': if (Take(3)) { skip_ = At(2) * spacing_; Skip(3); } return;
      case 'O': skip_ = 0; Skip(2); return;
      case 'C': return PageLength();
      case 'E': emphasized_ = true; Skip(2); return;
      case 'F': emphasized_ = false; Skip(2); return;
      case 'W': if (Take(3)) { double_ = (At(2) & 1) != 0; Skip(3); } return;
      case '!': if (Take(3)) { double_ = (At(2) & 0x20) != 0; emphasized_ = (At(2) & 0x08) != 0; Skip(3); } return;
      case '$': if (Take(4)) { MoveTo(left_ + Word(2) * (kUnitsX / 60)); Skip(4); } return;
      case '\\': if (Take(4)) { MoveTo(std::max(left_, x_ + static_cast<std::int16_t>(Word(2)) * (kUnitsX / 120))); Skip(4); } return;
      case 0x0E: line_double_ = true; Skip(2); return;
      case 'K': return BitImage(4, ImageMode{60, 8});
      case 'L': return BitImage(4, ImageMode{120, 8});
      case 'Y': return BitImage(4, ImageMode{120, 8});
      case 'Z': return BitImage(4, ImageMode{240, 8});
      case '*': return StarImage();
      case '^': if (Take(5)) Skip(5 + 2 * static_cast<std::size_t>(Word(3))); return;
      case '(': if (Take(5)) Skip(5 + static_cast<std::size_t>(Word(3))); return;
      case '&':
        if (Take(5)) Skip(5 + 12 * static_cast<std::size_t>(std::max(0, At(4) - At(3) + 1)));
        return;
      case 'B': return SkipList(2, 16);
      case 'D': return SkipList(2, 32);
      case 'b': if (Take(3)) SkipList(3, 16); return;
      default: break;
    }
    const int n = FixedParameters(c);
    if (n < 0) ++job_.unknown_escapes;
    if (Take(2 + static_cast<std::size_t>(std::max(n, 0)))) Skip(2 + static_cast<std::size_t>(std::max(n, 0)));
  }

  void Reset() {
    FlushText();
    spacing_ = kDefaultSpacing;
    page_length_ = kDefaultPageLength;
    skip_ = 0;
    left_ = 0;
    right_ = kDefaultRight;
    double_ = line_double_ = emphasized_ = false;
  }

  // A new left margin; a line that has not begun starts at it.
  void LeftMargin(int left) {
    if (left >= right_) return;
    if (x_ == left_ || x_ < left) x_ = left;
    left_ = left;
  }

  // ESC C n: n lines of the present spacing; ESC C 0 n: n inches.
  void PageLength() {
    if (!Take(3)) return;
    if (At(2) != 0) {
      page_length_ = std::clamp(At(2) * spacing_, kMinPageLength, kMaxPageLength);
      Skip(3);
      return;
    }
    if (!Take(4)) return;
    if (At(3) != 0) page_length_ = std::min(At(3) * kUnitsY, kMaxPageLength);
    Skip(4);
  }

  // --- movement ---
  void MoveTo(int x) { x_ = std::min(x, kMaxX); }
  void LineFeed(int units) {
    x_ = left_;
    line_double_ = false;
    Feed(units);
  }
  void Feed(int units) {
    y_ += units;
    const int limit = page_length_ - skip_;
    while (y_ >= std::max(limit, 1)) {
      const int rest = skip_ > 0 ? 0 : y_ - page_length_;
      EjectPage();
      y_ = std::max(0, rest);
    }
  }
  void FormFeed() {
    EjectPage();
    y_ = 0;
    x_ = left_;
  }
  void EjectPage() {
    FlushText();
    job_.pages.push_back(std::move(page_));
    page_ = PrintedPage{};
  }

  // --- text ---
  int TextDotWidth() const { return (double_ || line_double_) ? 2 * kTextDotWidth : kTextDotWidth; }
  int CharWidth() const { return kGlyphColumns * TextDotWidth(); }

  void Character(std::uint8_t c) {
    if (x_ + CharWidth() > right_) LineFeed(spacing_);
    const int dot_width = TextDotWidth();
    if (!run_.empty() && (run_y_ != y_ || run_dot_width_ != dot_width ||
                          run_x_ + static_cast<int>(run_.size()) * kGlyphColumns * dot_width != x_))
      FlushText();
    if (run_.empty()) {
      run_x_ = x_;
      run_y_ = y_;
      run_dot_width_ = dot_width;
    }
    run_.push_back(static_cast<std::uint16_t>((emphasized_ ? 256 : 0) + c));
    MoveTo(x_ + CharWidth());
  }

  // The glyphs of the run of characters at hand become one dot image,
  // without the blank columns at its ends.
  void FlushText() {
    if (run_.empty()) return;
    const int columns = static_cast<int>(run_.size()) * kGlyphColumns;
    const auto bit = [&](int column, int row) {
      const std::uint8_t line = kPrinterFont[run_[static_cast<std::size_t>(column / kGlyphColumns)] * kGlyphRows + row];
      return (line >> (7 - column % kGlyphColumns)) & 1;
    };
    const auto blank = [&](int column) {
      for (int r = 0; r < kGlyphRows; ++r)
        if (bit(column, r)) return false;
      return true;
    };
    int first = 0, last = columns - 1;
    while (first <= last && blank(first)) ++first;
    while (last >= first && blank(last)) --last;
    if (first <= last) {
      DotImage image;
      image.x = paper_.left + run_x_ + first * run_dot_width_;
      image.y = paper_.top + run_y_;
      image.dot_width = run_dot_width_;
      image.dot_height = kTextDotHeight;
      image.columns = last - first + 1;
      image.rows = kGlyphRows;
      image.dots.resize(static_cast<std::size_t>(image.columns * image.rows));
      for (int r = 0; r < kGlyphRows; ++r)
        for (int col = first; col <= last; ++col)
          image.dots[static_cast<std::size_t>(r * image.columns + col - first)] = static_cast<std::uint8_t>(bit(col, r));
      page_.images.push_back(std::move(image));
    }
    run_.clear();
  }

  // --- bit images ---
  void StarImage() {
    if (!Take(5)) return;
    const int m = At(2);
    if (const auto mode = StarMode(m)) return BitImage(5, *mode);
    // An unknown mode: its data skipped by the column size its number implies.
    ++job_.unknown_escapes;
    const std::size_t bytes = m >= 64 ? 6 : m >= 32 ? 3 : 1;
    Skip(5 + bytes * static_cast<std::size_t>(Word(3)));
  }

  // A bit image whose column count is the word at header - 2; the columns
  // past the right margin are not printed.
  void BitImage(std::size_t header, ImageMode mode) {
    if (!Take(header)) return;
    const int count = Word(header - 2);
    const int bytes_per_column = mode.pins / 8;
    const std::size_t size = header + static_cast<std::size_t>(count) * static_cast<std::size_t>(bytes_per_column);
    if (!Take(size, StreamFault::kImageCut)) return;
    FlushText();
    if (mode.pins > 8) column_images_ = true;
    const int dot_width = kUnitsX / mode.dots_per_inch;
    const int printed = std::clamp((right_ - x_) / dot_width, 0, count);
    if (printed > 0) {
      DotImage image;
      image.x = paper_.left + x_;
      image.y = paper_.top + y_;
      image.dot_width = dot_width;
      image.dot_height = mode.pins == 8 ? head_.eight_dot_pitch : mode.pins == 24 ? kUnitsY / 180 : kUnitsY / 360;
      image.columns = printed;
      image.rows = mode.pins;
      image.dots.resize(static_cast<std::size_t>(printed * mode.pins));
      for (int col = 0; col < printed; ++col)
        for (int b = 0; b < bytes_per_column; ++b) {
          const std::uint8_t byte = At(header + static_cast<std::size_t>(col * bytes_per_column + b));
          for (int k = 0; k < 8; ++k)
            image.dots[static_cast<std::size_t>((b * 8 + k) * printed + col)] = static_cast<std::uint8_t>((byte >> (7 - k)) & 1);
        }
      Place(std::move(image));
    }
    MoveTo(x_ + count * dot_width);
    Skip(size);
  }

  // An image that continues the one above it (same place, width and pitch,
  // starting where it ends) joins it, so a band-by-band picture is one image.
  void Place(DotImage image) {
    if (!page_.images.empty()) {
      DotImage& above = page_.images.back();
      if (above.x == image.x && above.columns == image.columns && above.dot_width == image.dot_width &&
          above.dot_height == image.dot_height && above.y + above.rows * above.dot_height == image.y) {
        above.dots.insert(above.dots.end(), image.dots.begin(), image.dots.end());
        above.rows += image.rows;
        return;
      }
    }
    page_.images.push_back(std::move(image));
  }

  std::span<const std::uint8_t> in_;
  const Paper& paper_;
  const PrintHead& head_;
  bool column_images_ = false;
  std::size_t at_ = 0;
  bool ended_ = false;
  PrintedJob job_;
  PrintedPage page_;

  int x_ = 0, y_ = 0;  // from the print line's start and the top of form
  int spacing_ = kDefaultSpacing;
  int page_length_ = kDefaultPageLength;
  int skip_ = 0;  // the bottom margin that ESC N skips
  int left_ = 0, right_ = kDefaultRight;
  bool double_ = false, line_double_ = false, emphasized_ = false;

  std::vector<std::uint16_t> run_;  // glyphs of the text run at hand
  int run_x_ = 0, run_y_ = 0, run_dot_width_ = 0;
};

}  // namespace

PrintedJob ReadPrinterStream(std::span<const std::uint8_t> stream, const Paper& paper) {
  StreamReader nine(stream, paper, kNinePins);
  PrintedJob job = nine.Read();
  if (!nine.ColumnImages()) return job;
  return StreamReader(stream, paper, kTwentyFourPins).Read();
}

}  // namespace pc::printer
