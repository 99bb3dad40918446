// The readable source of the dictionary myu.bin, in UTF-8: the groups in
// order with their titles, and under each leaf group its entries with their
// numbers and codes. Parsing checks every value against what the file holds.
//
//   group 0 Common indicators     groups are numbered 0, 1, 2 ... in order
//     0 WGT Weight                entry number, code (1-4 characters), name
//     1 CST Cost                  a group's entries have consecutive numbers
//   group 1 Indicators
//     rows 15                     a directory group: its row count, the
//                                 number of groups after it that it lists
//
// The entry count is the highest entry number plus one; numbers that no
// group holds are blank entries. Titles and names hold up to 40 characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/dictionary_file.h"

namespace dictc {

struct ParseResult {
  formats::DictionaryFile dictionary;
  std::vector<std::string> errors;  // "file:line: message"; empty when the source is sound
};

ParseResult ParseDictionarySource(std::string_view utf8, std::string_view file_name);

}  // namespace dictc
