// The largest task the solver's tables hold, for the benchmarks: 10
// indicators, 10 parameters, 50 phases, 10 elements and 10 equations of 60
// characters that name every parameter.
#pragma once

#include <cstdlib>
#include <string>

#include "cp866/cp866.h"
#include "solverlib/contradictions.h"
#include "solverlib/influence_model.h"

namespace bench {

inline std::string LargestTaskFile() {
  const char* formulas[] = {
      "a*b+c/(d+1)-sqrt(e)+ln(f+1)*g-h^2+exp(i/10)-abs(j-5)",
      "b*c-d/(e+1)+sqrt(f)-ln(g+1)*h+i^2-exp(j/10)+abs(a-5)",
      "(a-5)^2+b*c-sqrt(d*e)+f/(g+h)-ln(i+j)+sin(a)*cos(b)",
      "atan(a-b)+c*d*e-f/(g+1)+sqrt(h+i)-j^3/100+exp(a/20)",
      "abs(a-b)*c-d+e^2/(f+1)-g*h+ln(i)+sqrt(j)*sin(c+d)+1",
      "a/(b+c)+d*e-f+g^0.5*h-i/(j+1)+lg(a+b)*c-exp(d/10)+e",
      "sign(a-5)*b+c*d-e/f+g-h*i+j-sqrt(a*b)+ln(c*d)-e^2/9",
      "(a+b+c)/(d+e+1)-f*g+h^2-i*j+cos(a)*sin(b)+atan(c/d)",
      "a*a-b*b+c*c-d*d+e*e-f*f+g*g-h*h+i*i-j*j+sqrt(a+b+c)",
      "exp(a/10)*b-c^2+d/(e+f)-ln(g+h+1)+i*j-abs(a-c)+b/d+1",
  };
  std::string f = "0\r\nLargest task\r\nTen of everything\r\n10  {Всего показателей}\r\n";
  for (int k = 1; k <= 10; ++k)
    f += std::to_string(k) + " " + std::to_string(k) + ".5 " + std::to_string(k % 2) + " Indicator\r\n";
  f += "10  {Всего параметров}\r\n";
  for (int p = 1; p <= 10; ++p) f += std::to_string(p) + " 1 10 " + char('A' + p - 1) + " Parameter\r\n";
  f += "50  {Всего  фаз}\r\n";
  for (int h = 1; h <= 50; ++h)
    f += "2 " + std::to_string(h % 10 + 1) + " " + std::to_string(h * 3 % 10 + 1) + " Phase\r\n";
  f += "10  {Всего элементов}\r\n";
  for (int j = 1; j <= 10; ++j) f += std::to_string(786 + j) + " " + std::to_string(j % 2) + " Element\r\n";
  f += "10  {Всего Формул=показателей}\r\n";
  for (int i = 1; i <= 10; ++i) {
    std::string line = "П" + std::to_string(i) + "=" + formulas[i - 1];
    // Padded with a constant term to 60 characters (П is two bytes here).
    std::string pad = "+0.";
    while (line.size() - 1 + pad.size() < 60) pad += '5';
    f += line + pad + "\r\n";
  }
  return pc::Cp866FromUtf8(f);
}

inline const std::string& TaskFile() {
  static const std::string file = LargestTaskFile();
  return file;
}

// Analyses every formula and finds the contradictions; aborts on a failure,
// which would make the figures meaningless.
inline solver::ContradictionFindings Analyse(solver::TaskTables& task, solver::AnalysisState& state) {
  solver::AnalysisObserver quiet;
  for (int i = 1; i <= task.formula_count; ++i) {
    bool accepted = false;
    if (!solver::AnalyseTaskFormula(i, task, state, quiet, accepted).ok() || !accepted) std::abort();
  }
  return solver::FindContradictions(task, state.matrix, solver::NameTable{});
}

}  // namespace bench
