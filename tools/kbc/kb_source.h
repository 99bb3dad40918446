// The readable source of the knowledge base: the code groups and the records
// of the four bases prm, elc, std and cnc as blocks of named fields, texts as
// plain lines, in UTF-8. Parsing checks every value against what the bases
// and the knowledge-base editor can hold.
//
//   code-groups
//     0 = 910 911          contradiction code = item-B entries, up to five
//   prm 1
//     picture 4
//     codes 0 1 5          contradiction codes the principle resolves
//     text
//     | First line of the text
//     |
//     | Third line
//   elc 1
//     item-a 787           picture, second and text as in prm
//     item-b 910
//     list 1001 1002
//   std 1
//     list 1001:5 1002     entry:number, the number 0 when left out
//     text                 two texts: the first ...
//     text                 ... and the second
//   cnc 1
//     type P               P: the list names prm records; S: item-B entries
//     list 1 2
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/base_text.h"
#include "formats/kb_bases.h"
#include "formats/kb_records.h"

namespace kbc {

struct PrmSource {
  formats::PrmIndexRecord index;
  std::vector<std::uint8_t> codes;
  formats::BaseText text;
};

struct CncSource {
  formats::CncIndexRecord index;
  std::vector<std::uint8_t> items;
};

struct KbSource {
  formats::ElcCodeGroups code_groups;
  std::vector<PrmSource> prm_records;
  std::vector<formats::ElcRecord> elc_records;
  std::vector<formats::StdRecord> std_records;
  std::vector<CncSource> cnc_records;
};

struct ParseResult {
  KbSource source;
  std::vector<std::string> errors;  // "file:line: message"; empty when the source is sound
};

ParseResult ParseKbSource(std::string_view utf8, std::string_view file_name);

}  // namespace kbc
