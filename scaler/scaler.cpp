// The picture scaler's batch, its picture transform and its exits.
#include "scaler/scaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cp866/cp866.h"
#include "imaging/picture_kit.h"
#include "pc/dos/console.h"
#include "pc/dos/dos.h"
#include "pc/input/keyboard.h"
#include "pc/input/poll.h"
#include "pc/machine/machine.h"
#include "pc/video/program_screen.h"

namespace scaler {
namespace {

using pc::literals::operator""_cp866;

constexpr std::string_view kBanner =
    "\n\rVeldor. Ver. 2.0  Picture scaler\n\r"
    "Usage: veldor factor mask [x y w h]\n\r"
    "  factor >= 1 shrinks, 0 < factor < 1 doubles, factor <= 0 cuts the window x y w h\n\r";
constexpr auto kAbortText = "\n\rНепредсказуемая ошибка..."_cp866;
constexpr std::uint8_t kBannerColour = 5;
constexpr std::uint8_t kSearchAttributes = 0x37;  // read-only, hidden, system, directory, archive
// The picture size taken when the kit gives no window.
constexpr int kDefaultWidth = 319, kDefaultHeight = 199;

struct Settings {
  double factor = 0;
  bool crop = false;
  int x = 0, y = 0, w = 0, h = 0;  // the window of crop mode
};

// A word read as the DOS runtime's integer conversion reads it, kept to 16
// bits, then rounded down to a multiple of 8 towards zero.
int WindowValue(const std::string& word) {
  const auto v = static_cast<std::int16_t>(std::strtol(word.c_str(), nullptr, 10));
  return v / 8 * 8;
}

// The factor: a word that is wholly a decimal number (an optional sign,
// digits with an optional fraction, an optional exponent) gives its value;
// anything else, blanks and trailing letters included, reads as 0.
double FactorValue(const std::string& word) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    return i > start;
  };
  const auto sign = [&] {
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  };
  sign();
  if (!digits()) return 0;
  if (i < word.size() && word[i] == '.') {
    ++i;
    if (!digits()) return 0;
  }
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    sign();
    if (!digits()) return 0;
  }
  if (i != word.size()) return 0;
  const double value = std::strtod(word.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

Settings ReadSettings(const std::vector<std::string>& args) {
  Settings s;
  s.factor = FactorValue(args[0]);
  s.crop = !(s.factor > 0);
  if (s.crop) {
    const auto word = [&](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
    s.x = WindowValue(word(2));
    s.y = WindowValue(word(3));
    s.w = WindowValue(word(4));
    s.h = WindowValue(word(5));
  }
  return s;
}

bool KeyWaiting() {
  std::uint16_t key = 0;
  return pc::keyboard::KeyWaiting(key);
}

class Scaler {
 public:
  explicit Scaler(const Settings& settings) : s_(settings), ega_(pc::ThisEga()), graph_(pc::ThisGraph()) {}

  // The graphics library's start: a failure is shown, a key awaited, and the run goes on.
  void StartGraphics() {
    const int driver = graph_.RegisterDriver();
    if (driver < 0) ReportGraphicsError(driver);
    graph_.Init(pc::graph::kDriverEga64, pc::graph::kModeHigh);
    if (const int r = graph_.Result(); r != pc::graph::kOk) ReportGraphicsError(r);
  }

  // `ScaleOnePicture`: false on a kit error.
  bool ScaleOnePicture(const std::string& path) {
    int w = kDefaultWidth, h = kDefaultHeight;
    imaging::PcxHeader header;
    if (imaging::ReadPcxHeader(path, header) == imaging::kKitOk) {
      imaging::SetPaletteFromHeader(ega_, header);
      const imaging::PictureWindow window = imaging::WindowOf(header);
      w = window.right - window.left;
      h = window.bottom - window.top;
    }
    // A crop saves what the screen holds in its window: nothing of the
    // picture before (nor its frame) may remain where this one does not reach.
    if (s_.crop) graph_.ClearDevice();
    if (imaging::DisplayPcx(ega_, path, 0, 0) != imaging::kKitOk) return false;
    const std::string out = OutputName(path);
    if (s_.crop) {
      graph_.SetWriteMode(pc::graph::kXorPut);
      graph_.Rectangle(s_.x - 1, s_.y - 1, s_.x + s_.w + 1, s_.y + s_.h + 1);
      graph_.SetWriteMode(pc::graph::kCopyPut);
      return imaging::SavePcxArea(ega_, out, s_.x, s_.y, s_.x + s_.w, s_.y + s_.h) == imaging::kKitOk;
    }
    const bool shrink = s_.factor >= 1.0;
    TransformPicture(0, 0, w, h, shrink);
    if (shrink) {
      h = static_cast<int>(std::trunc(h / s_.factor));
      w = static_cast<int>(std::trunc(w / s_.factor));
    } else {
      w *= 2;
      h *= 2;
    }
    return imaging::SavePcxArea(ega_, out, 0, 0, w, h) == imaging::kKitOk;
  }

 private:
  void ReportGraphicsError(int code) {
    pc::ConsoleWrite("\n\rInstallation graphic error " + std::string(pc::graph::ErrorMessage(code)));
    pc::ConsoleWrite("\n\rPress any key to terminate job...");
    pc::keyboard::ReadKey();
  }

  // Column c of page 1, rows 0 .. h - 1, into the column buffer.
  void ReadScratchColumn(int c, int h) {
    graph_.SetActivePage(1);
    for (int r = 0; r < h; ++r) column_[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(graph_.GetPixel(c, r));
    graph_.SetActivePage(0);
  }

  // `TransformPicture`: the picture goes to page 1 column by column, page 0
  // is cleared, and the picture comes back shrunk by sampling or doubled. A
  // key waiting ends it where it is. Past the screen every pixel reads 0 and
  // lands off the screen or on the cleared page, so the loops end there:
  // only a sample just past the edge can still fall on a pixel drawn before.
  void TransformPicture(int x, int y, int w, int h, bool shrink) {
    const int step = shrink ? static_cast<int>(std::min(std::trunc(s_.factor), 65536.0)) : 1;
    column_.assign(static_cast<std::size_t>(std::clamp(h, 0, pc::kScreenHeight + step)), 0);
    for (int i = 0; i < std::min(w, pc::kScreenWidth); ++i) {
      if (KeyWaiting()) return;
      for (int k = 0; k < std::min(h, pc::kScreenHeight); ++k)
        column_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(graph_.GetPixel(x + i, y + k));
      graph_.SetActivePage(1);
      for (int k = 0; k < std::min(h, pc::kScreenHeight); ++k) graph_.PutPixel(i, k, column_[static_cast<std::size_t>(k)]);
      graph_.SetActivePage(0);
    }
    graph_.ClearDevice();
    if (shrink) {
      // The step is the whole part of the factor.
      const int columns = std::min(w, pc::kScreenWidth + step), rows = std::min(h, pc::kScreenHeight + step);
      for (int c = 0; c < columns; c += step) {
        if (KeyWaiting()) break;
        ReadScratchColumn(c, rows);
        for (int r = 0; r < rows; r += step)
          graph_.PutPixel(static_cast<int>(std::trunc(c / s_.factor)), static_cast<int>(std::trunc(r / s_.factor)),
                          column_[static_cast<std::size_t>(r)]);
      }
      return;
    }
    const int columns = std::min(w, pc::kScreenWidth), rows = std::min(h, pc::kScreenHeight);
    for (int c = 0; c < columns; ++c) {
      ReadScratchColumn(c, rows);
      for (int r = 0; r < rows; ++r) {
        if (x + 2 * c >= pc::kScreenWidth - 1 || y + 2 * r >= pc::kScreenHeight - 1) continue;
        graph_.SetFillStyle(pc::graph::kSolidFill, column_[static_cast<std::size_t>(r)]);
        graph_.Bar(x + 2 * c, y + 2 * r, x + 2 * c + 2, y + 2 * r + 2);
      }
    }
  }

  const Settings s_;
  pc::Ega& ega_;
  pc::Graph& graph_;
  std::vector<std::uint8_t> column_;
};

// `ScalerAbort`: the message, then the text screen; exit code 0 all the same.
int Abort(pc::Graph& graph) {
  pc::ConsoleWrite(kAbortText.view());
  imaging::LeaveGraphicsMode(graph);
  return 0;
}

}  // namespace

std::string OutputName(const std::string& found) {
  const std::size_t folder = pc::dos::FolderOf(found).size();
  const std::size_t dot = found.rfind('.');
  if (dot == std::string::npos || dot < folder) return found + ".pcx";
  return found.substr(0, dot + 1) + "pcx";
}

int RunScaler(const std::vector<std::string>& args) {
  if (args.empty()) {
    pc::TextScreen& text = pc::ThisMachine().text();
    text.attribute = static_cast<std::uint8_t>((text.attribute & 0xF0) | kBannerColour);
    pc::ConsoleWrite(kBanner);
    return 0;
  }
  const Settings settings = ReadSettings(args);
  const std::string mask = args.size() > 1 ? args[1] : std::string();
  pc::Graph& graph = pc::ThisGraph();
  if (imaging::SelectDisplay(pc::ThisEga(), imaging::kDisplayEga) != imaging::kKitOk ||
      imaging::EnterGraphicsMode(graph) != imaging::kKitOk)
    return Abort(graph);
  Scaler scaler(settings);
  scaler.StartGraphics();
  // The batch works between its polls for a key; it is not waiting for one.
  pc::BusyScope busy;
  // The found names carry no folder: the mask's is put before them.
  const std::string folder(pc::dos::FolderOf(mask));
  pc::dos::SearchRec found;
  if (pc::dos::FindFirst(mask, kSearchAttributes, found) == pc::dos::kOk) {
    do {
      if (!scaler.ScaleOnePicture(folder + found.name)) return Abort(graph);
    } while (pc::dos::FindNext(found) == pc::dos::kOk && !KeyWaiting());
  }
  imaging::LeaveGraphicsMode(graph);
  return 0;
}

}  // namespace scaler
