// Why the run stopped on one of its files: the file (with the line, for the
// task) and what is wrong with it. The terminal gets it as one line, the
// status screen's message window as the file above the problem.
#pragma once

#include <string>

namespace solver {

struct StopReason {
  std::string file;
  std::string problem;

  std::string Line() const { return file + " " + problem; }
};

}  // namespace solver
