// What the analysis reports while it works, and where it asks whether to
// stop: the status screen implements this; the default does nothing.
#pragma once

#include <cstdint>

namespace solver {

class AnalysisObserver {
 public:
  virtual ~AnalysisObserver() = default;

  // One poll of the keyboard and mouse; true when the user asked to stop.
  virtual bool StopRequested() { return false; }
  // Segment step of steps of the formula bar.
  virtual void FormulaProgress(std::uint32_t /*step*/, std::uint32_t /*steps*/) {}
  // A pause that paces the screen (the relation items).
  virtual void Pause(int /*milliseconds*/) {}
};

}  // namespace solver
