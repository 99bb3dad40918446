// The status screen's drawing and the polling for a stop.
#include "solverlib/status_screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "pc/input/poll.h"
#include "pc/machine/speaker.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/buttons.h"
#include "toolkit/windows.h"

namespace solver {
namespace {

// The frame's columns are 110 and 530; the 419 pixels between them, 111 to 529, are what a full
// bar paints.
constexpr int kBarLeft = 110, kBarRight = 530, kBarWidth = 419;
constexpr int kFormulaBarTop = 100, kBaseBarTop = 150;
constexpr int kCounterX = 200;
constexpr int kErrorToneHz = 100, kErrorToneMs = 500;
constexpr std::uint8_t kBarColour = 1;

void SetWindow(toolkit::WindowRecord& w, int x1, int y1, int x2, int y2, std::uint8_t fill, std::uint8_t colours,
               std::string_view title) {
  w.x1 = static_cast<std::int16_t>(x1);
  w.y1 = static_cast<std::int16_t>(y1);
  w.x2 = static_cast<std::int16_t>(x2);
  w.y2 = static_cast<std::int16_t>(y2);
  w.fill_colour = fill;
  w.title_bar_height = 10;
  w.title_button_count = 0;
  w.colours = colours;
  w.title = title;
  w.save_mode = 0;
}

// Narrows a screen coordinate for the text and mouse calls; it serves for y as well as for x.
std::int16_t X(int x) { return static_cast<std::int16_t>(x); }

// The lines below the caption that the message window holds, 15 pixels apart
// after the second.
constexpr std::size_t kMessageLines = 5;
constexpr int kMessageLineHeight = 15;

// Text broken at blanks into lines of at most width characters; a word
// longer than a line is cut.
std::vector<std::string> BreakIntoLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    // Reached when only blanks were left at the end of the text; without it an empty word would be
    // handled.
    if (end == i) break;
    std::string_view word = text.substr(i, end - i);
    i = end;
    // The 1 is the joining blank. At width 10 a line of 8 characters cannot take a word of 2,
    // since 8 + 1 + 2 is 11, and the word starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      // A string that was moved from has unspecified contents, so it is emptied before the next
      // word goes in.
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // The cut only affects a word longer than the width, which always starts on an empty line. The
    // rest of that word is dropped and not carried over.
    line += word.substr(0, width - line.size());
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

const StatusProfile kReferenceStatus = {
    .outer_title = "       \"QUARTEX\" EXPERT SYSTEM     ",
    .inner_title = "  SOLVING ...",
    .message_title = "MESSAGE",
    .caption_analysing = "   ANALYSING DATA",
    .caption_access = "   ACCESS TO BASE",
    .caption_found = "           FOUND:",
    .caption_solutions = "       FOUND SOLUTIONS:",
    .error_caption = " ERROR  DURING  ANALYSIS :",
    .error_texts = &FormulaErrorTexts,
    .bar_right_base = 110,
    .narrow_progress = false,
};

StatusScreen::StatusScreen(toolkit::Toolkit& tk, const StatusProfile& profile) : tk_(tk), profile_(profile) {}

// Fills the window records and places the stop button; Draw and ShowMessage rely on them, so this
// has to run first.
void StatusScreen::Init() {
  SetWindow(outer_, 1, 1, 640, 350, 9, 0xE1, profile_.outer_title);
  SetWindow(inner_, 21, 41, 620, 330, 15, 0xE1, profile_.inner_title);
  SetWindow(message_, 180, 120, 457, 270, 15, 0xC1, profile_.message_title);
  toolkit::KeyButton& stop = tk_.keys.buttons[kStopButton];
  stop.x = 280;
  stop.y = 278;
  stop.colours = 0xC0;
  stop.state = toolkit::kButtonPressed;
  toolkit::SetButtonLabel(tk_, kStopButton, "  STOP  ", 0);
}

void StatusScreen::ResetMouse() {
  toolkit::ResetMouse(tk_.cursor);
  // Kept because polling, click tests and the range setting all skip the mouse when there is none.
  mouse_present_ = tk_.cursor.present;
}

void StatusScreen::Draw() {
  pc::Graph& g = tk_.graph;
  toolkit::DrawWindow(tk_, outer_);
  toolkit::DrawWindow(tk_, inner_);
  // The pointer stays hidden while the screen under it changes, so that it neither spoils the
  // drawing nor restores old pixels over it.
  toolkit::HideMouse(tk_.cursor);
  g.SetLineStyle(pc::graph::kSolidLine, 0, pc::graph::kNormalWidth);
  tk_.text.DrawTextTransparent(245, 83, profile_.caption_analysing);
  g.SetColour(0);
  g.Rectangle(kBarLeft, kFormulaBarTop, kBarRight, kFormulaBarTop + 15);
  tk_.text.DrawTextTransparent(245, 133, profile_.caption_access);
  g.SetColour(0);
  g.Rectangle(kBarLeft, kBaseBarTop, kBarRight, kBaseBarTop + 15);
  g.Rectangle(180, 170, 457, 212);
  tk_.text.DrawTextTransparent(kCounterX, 175, profile_.caption_found);
  tk_.text.DrawTextTransparent(kCounterX, 188, "contradictions             0");
  tk_.text.DrawTextTransparent(kCounterX, 198, "optimal parameters         0");
  g.Rectangle(180, 215, 457, 266);
  tk_.text.DrawTextTransparent(kCounterX, 220, profile_.caption_solutions);
  tk_.text.DrawTextTransparent(kCounterX, 232, "principal                  0");
  tk_.text.DrawTextTransparent(kCounterX, 242, "concrete                   0");
  tk_.text.DrawTextTransparent(kCounterX, 252, "standard                   0");
  g.SetFillStyle(pc::graph::kSolidFill, 7);
  g.Bar(220, 275, 417, 300);
  g.SetColour(0);
  g.Rectangle(220, 275, 417, 300);
  tk_.text.state().foreground = 15;
  tk_.text.DrawTextTransparent(235, 283, "Esc");
  toolkit::DrawKeyButtonUp(tk_, kStopButton);
  toolkit::ShowMouse(tk_.cursor);
  // Keeps the pointer within the two result frames and the button panel, where the stop button
  // lies.
  SetMouseRange(180, 170, 457, 300);
}

// A segment from from_fraction to to_fraction of the bar's 419 pixels,
// clamped to the frame; nothing when it is empty.
void StatusScreen::Bar(int y1, int y2, double from_fraction, double to_fraction) {
  // The conversion to int truncates towards zero, as the bar's rule says.
  const int left = std::max(kBarLeft + 1, kBarLeft + 1 + static_cast<int>(from_fraction * kBarWidth));
  // With a right base of 110, a step from 0.25 to 0.5 paints 215 to 319, and the next one starts
  // at 320, so steps join without gap or overlap. A step that stays within one pixel has its left
  // end beyond its right end and paints nothing.
  const int right = std::min(kBarRight - 1, profile_.bar_right_base + static_cast<int>(to_fraction * kBarWidth));
  // A segment that is painted already (the searches repeat a step while it
  // covers less than a pixel) is not painted again; the pause stays.
  const Segment segment{y1, left, right};
  if (left <= right && !(segment == last_segment_)) {
    // Both bars share this memory; the segment's y1 tells them apart.
    last_segment_ = segment;
    toolkit::CursorHidden hidden(tk_.cursor);
    tk_.graph.SetFillStyle(pc::graph::kSolidFill, kBarColour);
    tk_.graph.Bar(left, y1, right, y2);
  }
}

// A step of a bar: the segment from/total .. to/total, then the step's
// pause. The searches repeat a step many times over; a repeat is not worked
// out again.
void StatusScreen::Progress(int y1, std::int64_t from, std::int64_t to, std::int64_t total) {
  // The total must be above 0, because it is the divisor below; both callers test this first.
  const ProgressStep step{y1, from, to, total};
  if (!(step == last_progress_)) {
    last_progress_ = step;
    const double n = static_cast<double>(total);
    // The fill is 14 pixels high: for the formula bar rows 101 to 114, just inside the frame from
    // 100 to 115.
    Bar(y1, y1 + 13, static_cast<double>(from) / n, static_cast<double>(to) / n);
  }
  // The pause stands outside the test, so a repeated step takes as long as a new one.
  tk_.delay(kBarStepMs);
}

// A progress argument as the build keeps it: 16 bits in the earlier build.
std::int64_t StatusScreen::Kept(std::uint32_t value) const {
  // In the narrow form 40000 becomes -25536, and a total like that makes the callers leave the bar
  // alone.
  return profile_.narrow_progress ? std::int64_t{static_cast<std::int16_t>(value)} : std::int64_t{value};
}

void StatusScreen::FormulaProgress(std::uint32_t step, std::uint32_t steps) {
  const std::int64_t s = Kept(step), total = Kept(steps);
  if (total <= 0 || s <= 0) return;
  // Step 3 of 5 paints from 2/5 to 3/5, so each call adds only its own part and relies on earlier
  // calls for the rest.
  Progress(kFormulaBarTop + 1, s - 1, s, total);
}

void StatusScreen::BaseProgress(std::uint32_t from, std::uint32_t to, std::uint32_t total) {
  const std::int64_t n = Kept(total);
  if (n <= 0) return;
  Progress(kBaseBarTop + 1, Kept(from), Kept(to), n);
}

void StatusScreen::Pause(int milliseconds) { tk_.delay(milliseconds); }

void StatusScreen::Counter(std::string_view label, int y, int value) {
  toolkit::CursorHidden hidden(tk_.cursor);
  // The number takes at most two characters, so a row keeps its width. The label ends one
  // character before the 0 that Draw wrote, which leaves the units digit to replace that 0.
  const std::string digits = toolkit::FormatNumber(value, 2).substr(0, 2);
  tk_.text.DrawTextOpaque(kCounterX, X(y), std::string(label) + digits);
}

void StatusScreen::ShowAnalysisCounts(int contradictions, int optimal_values) {
  Counter("contradictions            ", 188, contradictions);
  Counter("optimal parameters        ", 198, optimal_values);
}
void StatusScreen::ShowPrincipleCount(int n) { Counter("principal                 ", 232, n); }
void StatusScreen::ShowConcreteCount(int n) { Counter("concrete                  ", 242, n); }
void StatusScreen::ShowStandardCount(int n) { Counter("standard                  ", 252, n); }

void StatusScreen::ShowAnalysisError(const FormulaError& error) {
  const std::string lines[] = {std::string(error.Text(*profile_.error_texts)), std::string(error.formula.view())};
  ShowMessage(profile_.error_caption, lines);
}

void StatusScreen::ShowStopReason(const StopReason& reason) {
  // The file name takes the first line, cut to the window's width. The problem gets at most four
  // more lines, and what does not fit is left out.
  std::vector<std::string> lines = {reason.file.substr(0, kMessageColumns)};
  for (const std::string& line : BreakIntoLines(reason.problem, kMessageColumns)) {
    if (lines.size() == kMessageLines) break;
    lines.push_back(line);
  }
  ShowMessage(kFileErrorCaption, lines);
}

void StatusScreen::ShowMessage(std::string_view caption, std::span<const std::string> lines) {
  toolkit::DrawWindow(tk_, message_);
  toolkit::HideMouse(tk_.cursor);
  const int x = message_.x1 + 10, y = message_.y1;
  tk_.text.DrawTextOpaque(X(x), X(y + 35), caption);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The window's top is at 120, so the lines stand at 180, 200, 215, 230 and 245, all above its
    // bottom edge at 270.
    const int line_y = i == 0 ? y + 60 : y + 80 + kMessageLineHeight * static_cast<int>(i - 1);
    tk_.text.DrawTextOpaque(X(x), X(line_y), lines[i]);
  }
  pc::speaker::Sound(kErrorToneHz);
  tk_.delay(kErrorToneMs);
  pc::speaker::NoSound();
  toolkit::ShowMouse(tk_.cursor);
  // Polls through StopAsked and not StopRequested, because here the program really waits for input
  // and must not count as busy. The stop button lies below the message window and stays visible
  // for the click.
  while (!StopAsked()) {
  }
  PressStopButton();
}

bool StatusScreen::StopRequested() {
  // Nothing has come in since a poll found nothing: the answer stands.
  if (pc::InputUnchangedSince(nothing_mark_)) return false;
  // The run polls between its steps; it is not waiting for input.
  pc::BusyScope busy;
  const bool stop = StopAsked();
  // The mark is set only when the poll found nothing at all. After some other key or a mouse
  // button it is cleared, so the next call polls again; each poll reads just one key, and an Esc
  // may be waiting behind it.
  nothing_mark_ = !stop && event_.kind == toolkit::kEventNone ? pc::MarkInput() : pc::InputMark{};
  if (!stop) return false;
  PressStopButton();
  return true;
}

bool StatusScreen::StopAsked() {
  PollInputEvent();
  if (event_.code == pc::keys::kCharEsc) return true;
  const toolkit::KeyButton& stop = tk_.keys.buttons[kStopButton];
  // With the button at 280, 278 the area that answers is 288 to 344 across and 282 to 298 down.
  return MouseClickedIn(stop.x + 8, stop.x + 64, stop.y + 4, stop.y + 20);
}

void StatusScreen::PressStopButton() {
  // The button is shown down for a moment and then up again, so that the user sees the stop was
  // taken.
  toolkit::DrawKeyButtonDown(tk_, kStopButton);
  tk_.delay(kButtonPressMs);
  toolkit::DrawKeyButtonUp(tk_, kStopButton);
}

// Looks at the mouse first and then at the keyboard. A waiting key replaces the mouse event, but
// mouse_ keeps the button status, so MouseClickedIn still sees the click.
bool StatusScreen::PollInputEvent() {
  event_.kind = toolkit::kEventNone;
  if (mouse_present_) {
    mouse_ = pc::mouse::GetStatus();
    const pc::mouse::Status& m = mouse_;
    if (m.buttons & 3) {
      event_.kind = toolkit::kEventMouse;
      // With both buttons down bit 0 decides, and the code is 129.
      event_.code = (m.buttons & 1) ? 129 : 131;
      event_.x = m.x;
      event_.y = m.y;
    }
  }
  std::uint16_t waiting = 0;
  if (pc::keyboard::KeyWaiting(waiting)) {
    const std::uint16_t key = pc::keyboard::ReadKey();
    const auto character = static_cast<std::uint8_t>(key & 0xFF);
    // A key word holds the character in its low byte. A 0 there marks an extended key, known by
    // its high byte: F1 arrives as 0x3B00 and gives code 0x3B.
    if (character == 0) {
      event_.kind = toolkit::kEventExtended;
      event_.code = static_cast<std::uint8_t>(key >> 8);
    } else {
      event_.kind = toolkit::kEventCharacter;
      event_.code = character;
    }
  }
  event_.state = static_cast<std::uint16_t>(event_.kind * 256 + event_.code);
  return event_.kind != toolkit::kEventNone;
}

void StatusScreen::ClearInputEvent() {
  event_.kind = toolkit::kEventNone;
  event_.code = 0;
  event_.state = 0;
}

bool StatusScreen::MouseClickedIn(int xmin, int xmax, int ymin, int ymax) const {
  const pc::mouse::Status& m = mouse_;
  // Button 1 must be down alone; with both held the value is 3 and does not count. The edges
  // belong to the area.
  return mouse_present_ && m.buttons == 1 && m.x >= xmin && m.x <= xmax && m.y >= ymin && m.y <= ymax;
}

void StatusScreen::SetMouseRange(int xmin, int ymin, int xmax, int ymax) {
  if (!mouse_present_) return;
  pc::mouse::SetHorizontalRange(X(xmin), X(xmax));
  pc::mouse::SetVerticalRange(X(ymin), X(ymax));
}

}  // namespace solver
