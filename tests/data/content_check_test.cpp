/*
 * Loads the installed bases as the programs would find them and holds them to CheckContent and
 * IllustrationProblem, first as shipped, where nothing may be reported, then with one deliberate
 * fault at a time, where that fault must be named. Shipped() supplies a fresh Content to the tests
 * that need the bases, so no test depends on another or on the order they run in. The last test
 * goes past references: ConcreteFound repeats the concrete search over the loaded records, to show
 * that typical contradictions get an answer and unsuitable ones do not.
 */
#include "tests/data/content_check.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "imaging/pcx.h"
#include "imaging/picture_library.h"
#include "tools/common/host_file_store.h"

namespace content_check {
namespace {

// The tests read the install tree beneath the build directory, not the sources, so the content
// must be installed there before they run.
const std::string kSystem = std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM";

Content Shipped() {
  tools::HostFileStore system(kSystem), data(kSystem + "/DATA");
  std::vector<std::string> problems;
  Content c = LoadContent(system, data, problems);
  // A non-fatal check, because the fatal ones cannot be used in a function that returns a value;
  // the caller goes on with whatever was loaded. The message is evaluated only on failure, so
  // problems[0] is not touched when the list is empty.
  EXPECT_TRUE(problems.empty()) << problems[0];
  return c;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  // Ending each problem with a newline keeps them readable in a failure message, and keeps a text
  // searched for in the result from matching across two problems.
  for (const auto& l : lines) all += l + "\n";
  return all;
}

TEST(ShippedContent, EveryReferenceResolvesAndEveryTextDecodes) {
  const Content c = Shipped();
  EXPECT_EQ(CheckContent(c), std::vector<std::string>{}) << Joined(CheckContent(c));
  // Lower bounds, not exact counts: records can be added without touching the test, while a base
  // that lost a large part of its records fails.
  EXPECT_GE(c.prm.size(), 40u);
  EXPECT_GE(c.cnc.size(), 40u);
  EXPECT_GE(c.elc.size(), 200u);
  EXPECT_GE(c.std.size(), 100u);
}

// Every record of the three bases has its own illustration where the
// viewer looks for it, and no two records of a base share a picture.
TEST(ShippedContent, EveryRecordHasItsIllustration) {
  const Content c = Shipped();
  const std::string images = kSystem + "/IMAGES";
  std::vector<std::string> problems;
  // Collects the problems instead of asserting on each one, so a single failure lists every bad
  // picture of the three bases.
  const auto check = [&](Illustration kind, std::uint16_t number) {
    const std::string p = IllustrationProblem(images, kind, number);
    if (!p.empty()) problems.push_back(p);
  };
  for (const auto& r : c.prm) check(Illustration::kPrinciple, r.index.picture_number);
  for (const auto& r : c.elc) check(Illustration::kConcrete, r.index.picture_number);
  for (const auto& r : c.std) check(Illustration::kStandard, r.index.picture_number);
  EXPECT_EQ(problems, std::vector<std::string>{}) << Joined(problems);
}

TEST(ShippedContent, AMissingOrWrongIllustrationIsNamed) {
  const std::string images = kSystem + "/IMAGES";
  EXPECT_EQ(IllustrationProblem(images, Illustration::kPrinciple, 1), "");
  // Number 99 falls in library 99 / 100 = 0, which exists, so the member is what is missing.
  // Number 4200 on the next line falls in library 42, which does not exist, so the library itself
  // must be named.
  EXPECT_EQ(IllustrationProblem(images, Illustration::kPrinciple, 99), "P_99.PCC is not in PRM_0.LIB");
  EXPECT_EQ(IllustrationProblem(images, Illustration::kStandard, 4200), "STD_42.LIB is missing");
  // A library that holds a picture of another size, and a blank one.
  char pattern[] = "/tmp/quartex-illustrations-XXXXXX";
  // mkdtemp replaces the X characters in place, so the pattern has to be a writable array, and the
  // folder name may be taken from it only after this call.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  // All 100 pixels have colour 3, so this picture is blank as well as small; the message expected
  // below requires the size to be the fault reported.
  imaging::PcxPixels small{10, 10, std::vector<std::uint8_t>(100, 3)};
  // The right size, 249 x 161 = 40089 pixels, all of colour 15, so that only the lack of a second
  // colour can be wrong.
  imaging::PcxPixels blank{kIllustrationWidth, kIllustrationHeight,
                           std::vector<std::uint8_t>(kIllustrationWidth * kIllustrationHeight, 15)};
  std::vector<std::uint8_t> library;
  ASSERT_TRUE(imaging::EncodeLibrary({{"K_5.PCC", imaging::EncodePcx(small, imaging::DefaultScreenColours())},
                                      {"K_6.PCC", imaging::EncodePcx(blank, imaging::DefaultScreenColours())}},
                                     library));
  // Written under a lower-case name although pictures are looked up in ELC_0.LIB, so the lookup
  // must also work regardless of case. The unnamed stream is destroyed at the end of this
  // statement, which closes the file before it is read below.
  std::ofstream(folder + "/elc_0.lib", std::ios::binary)
      .write(reinterpret_cast<const char*>(library.data()), static_cast<std::streamsize>(library.size()));
  EXPECT_EQ(IllustrationProblem(folder, Illustration::kConcrete, 5), "K_5.PCC is 10 x 10");
  EXPECT_EQ(IllustrationProblem(folder, Illustration::kConcrete, 6), "K_6.PCC is blank");
  std::filesystem::remove_all(folder);
}

TEST(ShippedContent, BrokenReferencesAreReported) {
  const Content shipped = Shipped();
  // One fault: spoil damages a copy of the content, and problem is a part of the report that must
  // then appear.
  struct Case {
    const char* name;
    void (*spoil)(Content&);
    const char* problem;
  };
  // The reports count records from 1 but dictionary entries, groups, codes and kinds by their own
  // numbers from 0: spoiling prm[3] must give "prm 4", while spoiling entries[900] gives "entry
  // 900".
  const Case cases[] = {
      {"cnc names a missing principle", [](Content& c) { c.cnc[0].items[0] = 200; }, "cnc 1: 200 is not a principle"},
      {"cnc names a kind that is not one",
       [](Content& c) {
         // The record is found by its type, not by a fixed position, so the expected text leaves
         // out the record number.
         std::find_if(c.cnc.begin(), c.cnc.end(), [](const CncRecord& r) { return r.index.type == 'S'; })->items[0] = 9;
       },
       "item B 9 is not an element kind"},
      {"elc item A is a parameter", [](Content& c) { c.elc[0].index.item_a = 324; }, "elc 1: item A 324 is not an element entry"},
      {"elc item B is 0", [](Content& c) { c.elc[1].index.item_b = 0; }, "elc 2: item B 0 is not an element kind"},
      {"elc lists an indicator", [](Content& c) { c.elc[2].list[0] = 41; }, "elc 3: 41 is not a parameter entry"},
      {"elc lists a blank entry", [](Content& c) { c.elc[2].list[0] = 900; }, "elc 3: 900 is not a parameter entry"},
      {"std lists a parameter", [](Content& c) { c.std[0].list[0].entry = 350; }, "std 1: 350 is not an indicator entry"},
      {"std number 0", [](Content& c) { c.std[0].list[0].number = 0; }, "has number 0 and never matches"},
      {"a code nobody resolves", [](Content& c) { for (auto& p : c.prm) std::replace(p.codes.begin(), p.codes.end(), 7, 6); }, "no principle resolves code 7"},
      {"a code above 7", [](Content& c) { c.prm[3].codes[0] = 8; }, "prm 4: code 8 is not 0..7"},
      {"a control character", [](Content& c) { c.prm[0].text.lines[0][2] = '\t'; }, "prm 1 line 1: a control character"},
      {"an empty text", [](Content& c) { c.std[4].texts[1].lines = {""}; }, "std 5 second text: the text is empty"},
      {"a long name", [](Content& c) { c.dictionary.entries[0].name = formats::PString<40>(std::string(30, 'x')); }, "entry 0 name: longer than 25"},
      {"a named entry outside the groups", [](Content& c) { c.dictionary.entries[900].name = formats::PString<40>("Lost"); }, "entry 900 has a name but no group"},
      {"kind entry moved", [](Content& c) { c.dictionary.groups[34].first = 909; }, "element kind 916 is not in group 34"},
      {"a group too long for its window", [](Content& c) { c.dictionary.groups[33].rows = 7; }, "group 33 has more rows than its window shows (6)"},
      {"a directory short of subgroups", [](Content& c) { c.dictionary.groups[17].rows = 8; }, "group 17 does not list 9 subgroups"},
      {"an addition where nothing may be added", [](Content& c) { c.prm[7].codes.push_back(6); },
       "prm 8: code 6 rules out what it needs (addition)"},
      {"a change of a fixed element", [](Content& c) { c.prm[26].codes.push_back(5); },
       "prm 27: code 5 rules out what it needs (element)"},
      {"phases where there is one", [](Content& c) { c.prm[41].codes.push_back(2); },
       "prm 42: code 2 rules out what it needs (phases)"},
      {"needs of no known kind", [](Content& c) { c.prm[0].index.reserved |= 8; }, "prm 1: needs 9 holds unknown bits"},
      {"a solid part where the element stays", [](Content& c) { c.code_groups.groups[6][1] = 1; },
       "code group 6: kind 1 needs what the code rules out (element)"},
      {"a field where nothing may be added", [](Content& c) { c.code_groups.groups[2][3] = 5; },
       "code group 2: kind 5 needs what the code rules out (addition)"},
      {"a kind in no group", [](Content& c) { for (auto& g : c.code_groups.groups) std::replace(g.begin(), g.end(), 6, 7); },
       "kind 6 is in no code group"},
      {"an element without its own solution",
       [](Content& c) { std::erase_if(c.elc, [](const formats::ElcRecord& r) { return r.index.item_a == 663; }); },
       "element 663 (Ice) has no concrete solution"},
      {"an indicator that no standard serves",
       [](Content& c) { for (auto& r : c.std) std::erase_if(r.list, [](const formats::StdListItem& i) { return i.entry == 73; }); },
       "indicator 73 (Air flow delivered) is served by no standard solution"},
      {"no picture", [](Content& c) { c.elc[5].index.picture_number = 0; }, "elc 6: no picture number"},
      {"a picture shared", [](Content& c) { c.std[1].index.picture_number = c.std[0].index.picture_number; },
       "std 2: picture 1 is also that of std 1"},
      {"a field mark in a text", [](Content& c) { c.elc[0].text.lines[0][3] = '@'; }, "elc 1 line 1: '@' marks a field"},
      {"a text too long", [](Content& c) { c.std[2].texts[0].lines.resize(26, "x"); }, "std 3 first text: more than 25 lines"},
      {"a viewer pattern number referred to",
       [](Content& c) {
         // The type is set together with the items because it decides what the item numbers refer
         // to; here 1 has to be read as the number of a principle.
         c.cnc[12].index.type = 'P';
         c.cnc[12].items = {1};
       },
       "cnc 13: a number of the viewer's own patterns is referred to"},
      {"a cross reference without its text", [](Content& c) { c.cnc[0].text.lines = {""}; }, "cnc 1 text: the text is empty"},
  };
  for (const auto& k : cases) {
    // Each case starts from an unspoilt copy, so faults do not add up and a report can only come
    // from this case's own damage.
    Content c = shipped;
    k.spoil(c);
    const auto all = Joined(CheckContent(c));
    // Looks for the expected text anywhere in the report, since one change may break several rules
    // at once and bring further lines with it.
    EXPECT_NE(all.find(k.problem), std::string::npos) << k.name << ":\n" << all;
  }
}

// What the concrete search asks for a contradiction of code `code` on a
// parameter with an element: an elc record listing the parameter, of a kind
// of the code's group, for that element or for any element.
bool ConcreteFound(const Content& c, int code, std::uint16_t parameter, std::uint16_t element) {
  const auto kinds = c.code_groups.Values(code);
  for (const auto& r : c.elc) {
    const bool lists = std::find(r.list.begin(), r.list.end(), parameter) != r.list.end();
    const bool kind = std::find(kinds.begin(), kinds.end(), r.index.item_b) != kinds.end();
    // Either side can be general: a record for any element fits whatever was asked, and asking for
    // 786 accepts a record for whatever element.
    const bool fits = r.index.item_a == element || r.index.item_a == formats::kAnyElementItemA || element == 786;
    // One record must meet all three conditions; a parameter listed in one record and a suitable
    // kind in another do not make a solution.
    if (lists && kind && fits) return true;
  }
  return false;
}

TEST(ShippedContent, TypicalContradictionsFindConcreteSolutions) {
  const Content c = Shipped();
  struct Case {
    // The code is 7 less 4 if the element may change, 2 if something may be added and 1 if the
    // phase is the same. A changeable beam with nothing added in one phase gives 7 - (4 + 0 + 1) =
    // 2.
    int code;
    std::uint16_t parameter, element;
  };
  const Case cases[] = {
      {0, 324, 600},  // beam wall thickness, element may change
      {2, 322, 600},  // beam height, nothing added
      {4, 335, 600},  // beam span, the beam itself stays: a support is added
      {0, 441, 621},  // fan speed
      {2, 423, 621},  // number of blades
      {1, 442, 624},  // motor acceleration, different phases
      {0, 440, 623},  // lead screw speed
      {6, 388, 786},  // ambient temperature, any element
      {7, 418, 786},  // humidity, any element
      {5, 447, 611},  // valve pulse, element fixed
  };
  for (const auto& k : cases)
    EXPECT_TRUE(ConcreteFound(c, k.code, k.parameter, k.element))
        << "code " << k.code << ", parameter " << k.parameter << ", element " << k.element;
  // The searches that must fail guard against groups or lists grown so wide that everything
  // matches.
  EXPECT_FALSE(ConcreteFound(c, 0, 566, 600));  // no solution changes a beam's radiation dose
  EXPECT_FALSE(ConcreteFound(c, 4, 351, 600));  // a beam that stays keeps its density
  // The valve case above shows that a record lists 447, and 786 lifts the element condition, so
  // only the kinds of code 7 can make this search fail.
  EXPECT_FALSE(ConcreteFound(c, 7, 447, 786));  // pulsing a field adds one where nothing may be added
}

}  // namespace
}  // namespace content_check
