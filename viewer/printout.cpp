// The results printout.
#include "viewer/printout.h"

#include <algorithm>

#include "pc/dos/dos_file.h"
#include "pc/dos/exec.h"
#include "pc/input/keyboard.h"
#include "viewer/archives.h"
#include "viewer/config_paths.h"
#include "viewer/normal_run.h"
#include "viewer/solution_views.h"
#include "viewer/text_window_viewer.h"

namespace viewer {
namespace {

constexpr char kEsc = '\x1B';
// Five blanks and 45 underscores, 50 characters in all.
const std::string kRule = "     " + std::string(45, '_');
// 39 characters.
constexpr std::string_view kCredit = "  Printed by the QUARTEX expert system ";
static_assert(kCredit.size() == 39);
constexpr std::string_view kIndent = "      ";
constexpr char kFieldMark = '@';

// The argument is appended with its length, so a zero byte in it is kept, as the ESC W 0 of the
// head and tail needs.
std::string Esc(char command, std::string_view argument) { return std::string{kEsc, command} + std::string(argument); }

// "\n" as a file opened in text mode writes it.
std::string DosLines(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // "a\nb" becomes "a\r\nb". Text that already has "\r\n" would get a second "\r", so callers
    // pass bare "\n".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool Put(pc::dos::File& out, const std::string& bytes) {
  // A write that reports success but took fewer bytes than asked, as on a full disk, counts as a
  // failure too.
  std::size_t written = 0;
  return out.Write(bytes.data(), bytes.size(), written) == pc::dos::kOk && written == bytes.size();
}

bool IsSolutionView(int view) { return view == kPrincipalView || view == kConcreteView || view == kStandardView; }

}  // namespace

std::string PrintoutHead(PrintTarget target) {
  if (target == PrintTarget::kFile) return DosLines("\n" + kRule + "\n\n" + "\n" + std::string(kCredit) + "\n\n");
  // ESC W 0 turns double width off. ESC E takes no argument, so the rule and the credit after it
  // are simply printed, emphasized. 48h is 72, the line spacing.
  return "\n\r" + Esc('W', std::string(1, '\0')) + "\n\n" + "\n\r" + Esc('E', kRule) + "\n\n" + "\n\r" +
         Esc('E', kCredit) + "\n\n" + "\n\r" + Esc('A', "\x48") + "\n\n";
}

std::string PrintoutLine(PrintTarget target, std::string_view line) {
  std::string text(line);
  // Each mark becomes one blank, so the columns of the line do not shift.
  std::replace(text.begin(), text.end(), kFieldMark, ' ');
  if (target == PrintTarget::kFile) return DosLines("\n" + std::string(kIndent) + text);
  return "\n\n\r" + std::string(kIndent) + text;
}

std::string PrintoutTail(PrintTarget target) {
  // The empty text still passes through Put, where zero bytes written out of zero is a success.
  if (target == PrintTarget::kFile) return {};
  return "\n\r" + Esc('W', std::string(1, '\0')) + "\n\r" + Esc('E', "-end.") + "\r\n";
}

bool WritePrintout(pc::dos::File& out, PrintTarget target, const PaneText& text, const std::function<bool()>& stop,
                   const std::function<bool()>& print_picture) {
  // A printer that is off line takes no byte: the printout ends there.
  bool ok = Put(out, PrintoutHead(target));
  // stop() is asked before each line and does not touch `ok`, so after a key the picture, if there
  // is one, and the tail still follow. A refused write clears `ok` and skips all that remains.
  for (std::size_t i = 0; ok && i < text.lines.size() && !stop(); ++i) ok = Put(out, PrintoutLine(target, text.Line(i)));
  // The lines leave the head on the last one: the picture starts on a line of its own.
  if (ok && print_picture) ok = Put(out, std::string(kPictureLineEnd)) && print_picture();
  return ok && Put(out, PrintoutTail(target));
}

std::string ScreenPrintCommand(int scale, int printer) {
  // Scale 2 with printer 2 gives "folian 280 60 520 200 1 15 las"; scale 0 or 7 is taken as 1 and
  // gives "0 15", and a printer other than 2 gives "dot".
  const int s = scale >= 1 && scale <= 3 ? scale : 1;
  const bool laser = printer == 2;
  return "folian 280 60 520 200 " + std::to_string(s - 1) + " 15" + (laser ? " las" : " dot");
}

std::string PrintoutFilePath(Viewer& v) {
  return WithBackslash(BuildConfigPathViewer(v, "..", "", kSolutionsField)) + std::string(kPrintoutFileName);
}

void RunPrintout(Viewer& v, int view) {
  if (!IsSolutionView(view)) return;
  pictoolkit::WindowText choices;
  const int choice = ShowTextWindowViewer(v, 140, 70, 320, 170, kPrintChoiceMessage, pictoolkit::kChoiceList,
                                          pictoolkit::kFullWindow, choices);
  // Cancelling, or any answer outside 1..3, prints nothing; the header of the view is drawn again
  // over what the window left.
  if (choice < kPrintText || choice > kPrintTextAndPicture) {
    ShowViewHeader(v, view);
    return;
  }
  const PrintTarget target = choice == kPrintToFile ? PrintTarget::kFile : PrintTarget::kPrinter;
  // One message serves a failure to open, to write and to close.
  const int failure = target == PrintTarget::kFile ? kPrintFileMessage : kPrinterOffLineMessage;
  pc::dos::File out;
  // The file is opened for appending, so earlier printouts in it are kept.
  if (out.Append(target == PrintTarget::kFile ? PrintoutFilePath(v) : std::string(kPrinterDevice)) != pc::dos::kOk) {
    ShowErrorWindow(v, failure);
    ShowViewHeader(v, view);
    return;
  }
  ShowViewHeader(v, kPrintoutView);
  PaneText text;
  if (choice == kPrintTextAndPicture) {
    text = v.panes[kLeftPane];
  } else {
    BuildResultsSummary(v);
    text = v.information;
  }
  // WritePrintout walks the line table and not the bytes, so the table of this copy is rebuilt
  // from the bytes first.
  text.IndexLines();
  // In the standard view the third choice prints the left pane's text without a picture.
  const bool picture = choice == kPrintTextAndPicture && view != kStandardView;
  const std::string command = ScreenPrintCommand(v.config.ReadWord(kPrintScaleWord), v.config.ReadWord(kPrinterWord));
  std::function<bool()> print_picture;
  // The lambda refers to `command`, which outlives its use in WritePrintout. An exit code other
  // than 0 makes the printout fail.
  if (picture) print_picture = [&command] { return pc::dos::System(command) == 0; };
  bool ok = WritePrintout(out, target, text, [] {
    std::uint16_t key = 0;
    return pc::keyboard::KeyWaiting(key);
  }, print_picture);
  // An error that shows up as late as the close also makes the printout fail.
  if (out.Close() != pc::dos::kOk) ok = false;
  // The key that stopped the lines was tested but not read; it is dropped here so that it does not
  // act as a command.
  pc::keyboard::Flush();
  if (!ok) ShowErrorWindow(v, failure);
  v.panes[kLeftPane].IndexLines();
  ShowViewHeader(v, view);
}

}  // namespace viewer
