// The readable source of an example task, in UTF-8, turned into the task a
// user would enter in the shell: names and catalogue codes come from the
// dictionary by entry number, as if picked from the catalogue lists.
//
//   title Lighter but stiffer beam     up to two title lines (39 characters)
//   option 1                           the task option: 1 new elements may be added
//   indicator 20 0.6 decrease          entry, weight (4 characters), increase|decrease
//   parameter 322 0.1 0.5              entry, lower and upper bound (6 characters each);
//                                      parameters get the codes A, B, C ... in order
//   element 600 1 Beam                 the element of the parameter of the same
//                                      position: entry, flag (1: it may change),
//                                      optional element text (11 characters,
//                                      the entry's name by default)
//   group 1 1 2                        phase group 1..7 and the indicators it concerns
//   phase 1 1,3 Opening                group, its next phase's indicators, optional name
//   formula =a*c*b*2                   the formula of the next indicator (40 characters)
//   note The beam carries a floor.     a notebook line (36 characters)
//
// Blank lines and lines starting with '#' are skipped; on the other lines
// but title and note lines, a '#' begins a comment that runs to the line end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/dictionary_file.h"
#include "formats/task_file.h"

namespace taskc {

struct ParseResult {
  formats::TaskData task;
  std::vector<std::string> errors;  // "file:line: message"; empty when the source is sound
};

ParseResult ParseTaskSource(std::string_view utf8, std::string_view file_name,
                            const formats::DictionaryFile& dictionary);

}  // namespace taskc
