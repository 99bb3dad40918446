// The solver's status screen: the outer and inner windows with the formula
// bar, the knowledge-base bar and the counters, the STOP button, the error
// message window, and the polling of keyboard and mouse for a stop. The
// texts and bar details that differ between the two builds of the solver
// come from a profile.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pc/input/mouse.h"
#include "pc/input/poll.h"
#include "solverlib/analysis_observer.h"
#include "solverlib/formula_error.h"
#include "solverlib/stop_reason.h"
#include "toolkit/toolkit.h"

namespace solver {

struct StatusProfile {
  std::string_view outer_title;
  std::string_view inner_title;
  std::string_view message_title;
  std::string_view caption_analysing;  // at (245, 83)
  std::string_view caption_access;     // at (245, 133)
  std::string_view caption_found;      // at (200, 175)
  std::string_view caption_solutions;  // at (200, 220)
  std::string_view error_caption;      // in the message window
  const FormulaErrorTextTable* error_texts;
  // A bar segment ends at this x plus its share of the 419 pixels.
  int bar_right_base;
  // Progress arguments are kept to 16 bits before they are drawn.
  bool narrow_progress;
};

extern const StatusProfile kReferenceStatus;

inline constexpr int kStopButton = 1;
inline constexpr int kButtonPressMs = 500;
inline constexpr int kBarStepMs = 10;
// The caption of the message window when a file stops the run.
inline constexpr std::string_view kFileErrorCaption = " INPUT/OUTPUT  ERROR :";
// Characters of a line that fit in the message window.
inline constexpr std::size_t kMessageColumns = 32;

class StatusScreen : public AnalysisObserver {
 public:
  StatusScreen(toolkit::Toolkit& tk, const StatusProfile& profile);

  // `InitStatusScreen`: the three window records and the STOP button.
  void Init();
  // Mouse reset (true when a driver answered); the cursor's driver is set by the caller.
  void ResetMouse();
  void Draw();

  // AnalysisObserver: `CheckUserAbort`, `ShowFormulaProgress`, `ShowBaseProgress`.
  bool StopRequested() override;
  void FormulaProgress(std::uint32_t step, std::uint32_t steps) override;
  void BaseProgress(std::uint32_t from, std::uint32_t to, std::uint32_t total) override;
  void Pause(int milliseconds) override;

  void ShowAnalysisCounts(int contradictions, int optimal_values);
  void ShowPrincipleCount(int n);
  void ShowConcreteCount(int n);
  void ShowStandardCount(int n);
  // The error window with the error text and the formula; waits for Esc or STOP.
  void ShowAnalysisError(const FormulaError& error);
  // The error window with the file that stopped the run above what is wrong
  // with it, the problem broken into lines at blanks; waits for Esc or STOP.
  void ShowStopReason(const StopReason& reason);

  // `PollInputEvent`: one poll of mouse and keyboard; true when something came.
  bool PollInputEvent();
  void ClearInputEvent();
  // The mouse as the latest poll read it lies in the rectangle (bounds
  // included) with the left button alone down.
  bool MouseClickedIn(int xmin, int xmax, int ymin, int ymax) const;
  void SetMouseRange(int xmin, int ymin, int xmax, int ymax);

  const toolkit::CurrentEvent& event() const { return event_; }

 private:
  bool StopAsked();
  void PressStopButton();
  void Bar(int y1, int y2, double from_fraction, double to_fraction);
  void Progress(int y1, std::int64_t from, std::int64_t to, std::int64_t total);
  std::int64_t Kept(std::uint32_t value) const;
  void Counter(std::string_view label, int y, int value);
  // The message window: the caption, the first line below it, the others
  // further down one under another; a tone, then the wait for a stop.
  void ShowMessage(std::string_view caption, std::span<const std::string> lines);

  toolkit::Toolkit& tk_;
  const StatusProfile& profile_;
  toolkit::WindowRecord outer_, inner_, message_;
  struct Segment {
    int y = 0, left = 0, right = -1;
    friend bool operator==(const Segment&, const Segment&) = default;
  };

  toolkit::CurrentEvent event_;
  pc::mouse::Status mouse_{};  // as the last poll read it
  bool mouse_present_ = false;
  Segment last_segment_;
  struct ProgressStep {
    int y = 0;
    std::int64_t from = 0, to = 0, total = 0;
    friend bool operator==(const ProgressStep&, const ProgressStep&) = default;
  };
  ProgressStep last_progress_;
  // What the polls had seen when the last check for a stop found nothing;
  // the empty mark (which no machine matches) after one that found something.
  pc::InputMark nothing_mark_;
};

}  // namespace solver
