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
//   prm 2
//     acts element phases  what the principle needs (below); none when left out
//   cnc 1
//     type P               P: the list names prm records; S: item-B entries
//     list 1 2
//     text                 what the reference links and why
//   cnc 2
//     reserved             a number kept free: no type, list or text
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/base_text.h"
#include "formats/kb_bases.h"
#include "formats/kb_records.h"

namespace kbc {

// What a principle needs of a task, kept in the dword at 12 of its index
// record, which the programs do not read: it changes the element, it adds
// something to the system, it works between phases of the work.
inline constexpr std::uint32_t kActsOnElement = 1;
inline constexpr std::uint32_t kActsByAddition = 2;
inline constexpr std::uint32_t kActsBetweenPhases = 4;

// A cross reference's text lies in cnc.txt at the offset kept in the first
// dword of the index record's unread bytes (its offset 4, as in the other
// bases); a reserved record has type 0, no items and no text.
inline constexpr std::size_t kCncTextLines = 25;
std::uint32_t CncTextOffset(const formats::CncIndexRecord& index);
void SetCncTextOffset(formats::CncIndexRecord& index, std::uint32_t offset);

struct PrmSource {
  formats::PrmIndexRecord index;
  std::vector<std::uint8_t> codes;
  formats::BaseText text;
};

struct CncSource {
  formats::CncIndexRecord index;
  std::vector<std::uint8_t> items;
  formats::BaseText text;  // none in a reserved record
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
