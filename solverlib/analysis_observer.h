// What the analysis and the solution searches report while they work, and
// where they ask whether to stop: the status screen implements this; the
// default does nothing.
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
  // The knowledge-base bar from from/total to to/total, with
  // 0 <= from <= to <= total and total > 0.
  virtual void BaseProgress(std::uint32_t /*from*/, std::uint32_t /*to*/, std::uint32_t /*total*/) {}
  // A pause that paces the screen (the relation items).
  virtual void Pause(int /*milliseconds*/) {}
};

}  // namespace solver
