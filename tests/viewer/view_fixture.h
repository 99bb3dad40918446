// The results of a small task as the loaded results keep them, for the
// tests of the views: two contradictions, the first with a principal
// solution that has a second page; and knowledge-base texts as stored.
#pragma once

#include <string>
#include <vector>

#include "viewer/solution_records.h"

namespace viewer_test {

inline viewer::LoadedSolution ViewResults() {
  viewer::LoadedSolution r;
  r.names = {"Title", "Task", "width", "beam", "weight", "strength", "hot", "cold", "rigidity"};
  r.summary = {1, 2, 2, 2, 3, 2, 2, 1, 2, 1};
  formats::SolutionContradiction c;
  c.header.parameter_name = 3;
  c.header.element_name = 4;
  c.header.minimum = 0.7f;
  c.header.maximum = 25.0f;
  c.header.sides[0] = {5, 7, 0, 0, 3, 1, 2, 0};
  c.header.sides[1] = {6, 8, 1, 1, 3, 1, 2, 0};
  c.principal = {{0, 99, 2, 0, 0}, {40, 312, 4, 6, 0}};
  c.concrete = {{0, 7, 2, 0, 0}};
  r.contradictions = {c, c};
  r.contradictions[1].principal.clear();
  r.contradictions[1].concrete.clear();
  r.indicator_names = {5, 6, 9};
  r.standard = {{0, 1, 0b101}, {27, 2, 0}};
  r.optimal_values = {{3, 2.56f, 4, 0}, {9, -1.5f, 4, 0}};
  return r;
}

// A knowledge-base text: the total, then each line's length and characters.
inline std::string BaseText(const std::vector<std::string>& lines) {
  std::string body;
  for (const std::string& l : lines) body += static_cast<char>(l.size()) + l;
  return std::string{static_cast<char>(body.size() & 0xFF), static_cast<char>(body.size() >> 8)} + body;
}

}  // namespace viewer_test
