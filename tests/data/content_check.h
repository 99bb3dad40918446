// Reads the shipped dictionary and record bases as the programs find them in
// the SYSTEM folder, and checks every reference between them: what a solver
// run looks up must be there, every text must be plain code page 866. It
// checks the coverage too: every code and element kind, every element and
// every indicator of the dictionary has its solutions, no principle is filed
// under a code that rules out what it needs, and every solution has a
// picture number of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/base_text.h"
#include "formats/dictionary_file.h"
#include "formats/file_store.h"
#include "formats/kb_bases.h"
#include "formats/kb_records.h"

namespace content_check {

struct PrmRecord {
  formats::PrmIndexRecord index;
  std::vector<std::uint8_t> codes;
  formats::BaseText text;
};

struct CncRecord {
  formats::CncIndexRecord index;
  std::vector<std::uint8_t> items;
  formats::BaseText text;  // what it links and why; none in a reserved record
};

struct Content {
  formats::DictionaryFile dictionary;
  formats::ElcCodeGroups code_groups;
  std::vector<PrmRecord> prm;
  std::vector<formats::ElcRecord> elc;
  std::vector<formats::StdRecord> std;
  std::vector<CncRecord> cnc;
};

// system: the SYSTEM folder (myu.bin); data: its DATA folder. Appends to
// `problems` what cannot be read.
Content LoadContent(formats::FileStore& system, formats::FileStore& data, std::vector<std::string>& problems);

// Every broken reference or bad text, one line each; empty when sound.
std::vector<std::string> CheckContent(const Content& content);

// The three kinds of illustration: picture N of a kind is the member
// P_N.PCC, K_N.PCC or STD_N.PCC of PRM_<N/100>.LIB, ELC_<N/100>.LIB or
// STD_<N/100>.LIB in IMAGES.
enum class Illustration { kPrinciple, kConcrete, kStandard };
inline constexpr int kIllustrationWidth = 249;  // what the picture pane shows
inline constexpr int kIllustrationHeight = 161;

// Empty when the folder images holds the picture as a PCX picture of the
// pane's size with more than one colour; otherwise what is wrong with it.
std::string IllustrationProblem(const std::string& images, Illustration kind, int number);

}  // namespace content_check
