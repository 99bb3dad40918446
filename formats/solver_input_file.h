// The solver input b1.tmp: the task as the shell hands it to the solver. A
// text file in code page 866 with CR LF line ends, read as the DOS runtime
// reads a text file: a number is the next blank-separated word, a text the
// rest of its line (at most 255 characters), the file ends at a Ctrl-Z.
//   option                                    task option, 0 or 1
//   title line 1, title line 2                whole lines
//   I  {Всего показателей}                    then I lines: code weight direction rest
//   P  {Всего параметров}                     then P lines: code lower upper rest
//   H  {Всего  фаз}                           then H lines: m item1 .. itemm rest
//   E  {Всего элементов}                      then E lines: code flag rest
//   F  {Всего Формул=показателей}             then F whole lines: П<i><formula>
// A rest is all of the line after its last number, the blank before the
// text included. A count keeps its low 8 bits, as does a phase's item count.
#pragma once

#include "cp866/cp866.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

inline constexpr std::string_view kSolverInputFileName = "b1.tmp";
// The letter of a formula's label: П1 .. П10, in the file and on the shell's screen.
inline constexpr auto kFormulaLetter = "П"_cp866;

// A real as the file holds it: the text written, or the word read and its value.
struct InputReal {
  std::string text;
  double value = 0;
};

struct SolverInputFile {
  struct Indicator {
    std::int32_t code = 0;
    InputReal weight;
    std::int32_t direction = 0;
    std::string rest;  // the name
  };
  struct Parameter {
    std::int32_t code = 0;
    InputReal lower, upper;
    std::string rest;  // the letter, then the name
  };
  struct Phase {
    std::vector<std::int32_t> items;
    std::string rest;  // the name
  };
  struct Element {
    std::int32_t code = 0;
    std::int32_t flag = 0;
    std::string rest;  // the element's text
  };
  std::int32_t option = 0;
  std::string title, text;
  std::vector<Indicator> indicators;
  std::vector<Parameter> parameters;
  std::vector<Phase> phases;
  std::vector<Element> elements;
  std::vector<std::string> formulas;  // whole lines
};

// The rest of a line that holds text after its numbers.
inline std::string TextRest(std::string_view text) { return " " + std::string(text); }
// The line of formula i (from 1).
std::string FormulaLine(int i, std::string_view formula);

// The file's text. A CR, LF or Ctrl-Z inside a text would end its line or
// the file early: each is written as a blank.
std::string EncodeSolverInputFile(const SolverInputFile& file);

struct SolverInputRead {
  enum class Status { kOk, kBadNumber, kShortFile };
  Status status = Status::kOk;
  int line = 0;            // where reading stopped
  std::string_view field;  // what was due there, e.g. "indicator weight"
  bool ok() const { return status == Status::kOk; }
};

// Reads the file section by section; a real must fit a 4-byte real. On a
// failure `file` holds what was read before it.
SolverInputRead DecodeSolverInputFile(std::string_view bytes, SolverInputFile& file);

}  // namespace formats
