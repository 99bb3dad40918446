// Results of a small made-up task, encoded as the solver writes them, for
// the tests of loading and descriptions.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "formats/solution_file.h"

namespace viewer_test {

inline formats::SolutionRef Ref(std::uint32_t offset, std::uint32_t picture) {
  formats::SolutionRef r;
  r.text_offset = offset;
  r.picture = picture;
  return r;
}

// Two contradictions (2 principal + 1 concrete, 1 principal + 0 concrete),
// three standard solutions, one optimal value, and `names` texts in all.
inline formats::SolutionFile SmallResults(std::size_t names = 8) {
  formats::SolutionFile f;
  f.texts = {"Task title   ", "Task text"};
  for (std::size_t i = f.texts.size(); i < names; ++i) f.texts.push_back("name " + std::to_string(i + 1) + "  ");
  f.texts[4] = "    ";  // a name of blanks only
  f.title_index = 1;
  f.text_index = 2;
  formats::SolutionContradiction c;
  c.header.parameter_name = 3;
  c.header.element_name = 4;
  c.header.sides[0].indicator_name = 5;
  c.header.sides[1].indicator_name = 6;
  c.header.sides[1].direction = 1;
  c.principal = {Ref(0, 11), Ref(40, 12)};
  c.concrete = {Ref(80, 21)};
  f.contradictions.push_back(c);
  c.header.parameter_name = static_cast<std::uint8_t>(names);  // the last name
  c.principal = {Ref(120, 13)};
  c.concrete = {};
  f.contradictions.push_back(c);
  f.indicator_names = {5, 6};
  f.standard = {{0, 31, 1}, {60, 32, 2}, {90, 33, 3}};
  formats::OptimalValueRecord v;
  v.parameter_name = 3;
  v.value = 1.5f;
  v.element_name = 4;
  f.optimal_values = {v};
  return f;
}

inline formats::EncodedSolution Encode(const formats::SolutionFile& f) {
  formats::EncodedSolution out;
  formats::EncodeSolutionFiles(f, out);
  return out;
}

inline std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace viewer_test
