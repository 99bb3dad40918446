/*
 * Checks that a dictionary's source text is parsed into groups and entries, that faulty text is
 * reported by file and line, and that a dictionary built by dictc loads back equal to its parsed
 * source. Entries are stored by number, and a group refers to them by its first number and a count
 * of rows. Parsing returns the dictionary together with the errors, so the tests look at the
 * errors before they use the contents.
 */
#include "tools/dictc/dict_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cp866/cp866.h"
#include "tools/common/host_file_store.h"

namespace dictc {
namespace {

TEST(DictSource, GroupsEntriesAndBlankNumbers) {
  // Entry 1 ends in CR LF and has double blanks: those before the name are dropped, those inside
  // it are kept. Group 1 states its rows itself, while groups 0 and 2 get theirs by counting
  // entries.
  const auto parsed = ParseDictionarySource(
      "group 0 Indicators\n  0 WGT Weight\n  1 CST  Cost of  parts\r\n"
      "group 1 Parameters\n  rows 1\n"
      "# a comment\n"
      "group 2 Масса\n  5 M Масса узла\n  6 MI Inertia\n",
      "t.txt");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
  const auto& d = parsed.dictionary;
  ASSERT_EQ(d.groups.size(), 3u);
  EXPECT_EQ(d.groups[0].title, "Indicators");
  EXPECT_EQ(d.groups[0].first, 0);
  EXPECT_EQ(d.groups[0].rows, 2);
  EXPECT_EQ(d.groups[1].rows, 1);
  EXPECT_EQ(d.groups[2].title, "Масса"_cp866.view());
  EXPECT_EQ(d.groups[2].first, 5);
  EXPECT_EQ(d.groups[2].rows, 2);
  // The highest number is 6, so there are seven places although only four entries are given.
  ASSERT_EQ(d.entries.size(), 7u);
  EXPECT_EQ(d.entries[1].code, "CST");
  EXPECT_EQ(d.entries[1].name, "Cost of  parts");
  EXPECT_EQ(d.entries[5].name, "Масса узла"_cp866.view());
  EXPECT_TRUE(d.entries[3].name.empty());  // no group holds 2..4
  EXPECT_TRUE(d.entries[3].code.empty());
}

TEST(DictSource, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"group 1 Late\n", "t.txt:1: expected \"group 0\""},
      {"  0 A Name\n", "t.txt:1: an entry before the first group"},
      {"group 0 G\n  0 A One\n  2 B Two\n", "t.txt:3: entry 2 does not follow entry 0"},
      {"group 0 G\n  0 A One\ngroup 1 D\n  rows 0\ngroup 2 H\n  0 B Two\n", "t.txt:6: entry 0 is given on line 2"},
      {"group 0 G\n  0 ABCDE One\n", "t.txt:2: a code holds 1 to 4 characters, this one 5"},
      {"group 0 G\n  0 A\n", "t.txt:2: a name holds 1 to 40 characters, this one 0"},
      {"group 0 G\n  0 A 12345678901234567890123456789012345678901\n", "a name holds 1 to 40 characters, this one 41"},
      {"group 0 G\n  0 A Naïve\n", "t.txt:2: the name holds a character that code page 866 lacks"},
      {"group 0 G\n  1050 A One\n", "t.txt:2: an entry begins with its number, 0 to 1049"},
      {"group 0 G\n  rows 3\n", "t.txt:2: only the directory groups 1, 17 and 29 take rows"},
      {"group 0 G\ngroup 1 D\ngroup 2 E\n", "t.txt:2: a directory group needs its rows"},
      {"group 0 G\ngroup 1 D\n  rows 1\n  0 A One\n", "t.txt:4: a directory group holds no entries"},
      {"group 0 G\ngroup 1 D\n  rows 2\ngroup 2 E\n", "t.txt:1: group 1 lists 2 subgroups, past the last group"},
      {"", "t.txt:1: the dictionary has no group"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseDictionarySource(c.source, "t.txt");
    ASSERT_FALSE(parsed.errors.empty()) << c.source;
    // Searching for a part of the message lets a case leave out the file and line.
    EXPECT_NE(parsed.errors[0].find(c.error), std::string::npos) << c.source << " gave " << parsed.errors[0];
  }
}

TEST(DictSource, FortyOneGroupsAreRefused) {
  std::string source;
  for (int g = 0; g <= 40; ++g)
    source += "group " + std::to_string(g) + " G\n" + (g == 1 || g == 17 || g == 29 ? "  rows 1\n" : "");
  const auto parsed = ParseDictionarySource(source, "t.txt");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_NE(parsed.errors[0].find("t.txt:44: the dictionary holds at most 40 groups"), std::string::npos)
      << parsed.errors[0];
}

// The fixture, built at build time by dictc, reads back through the codec.
TEST(DictSource, BuiltFixtureLoads) {
  tools::HostFileStore folder(std::string(QUARTEX_BUILD_DIR) + "/tests/tools/small_dictionary");
  const auto loaded = formats::LoadDictionary(folder);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // Binary mode hands the parser the file's bytes with their line ends unchanged.
  std::ifstream in(std::string(QUARTEX_TEST_SOURCE_DIR) + "/fixtures/small_dictionary.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const auto parsed = ParseDictionarySource(text.str(), "small_dictionary.txt");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
  EXPECT_EQ(loaded.dictionary.groups, parsed.dictionary.groups);
  EXPECT_EQ(loaded.dictionary.entries, parsed.dictionary.entries);
  // Fixed figures beside the comparison, so that two results wrong in the same way do not pass.
  // The size is asserted before entry 6 is read.
  ASSERT_EQ(loaded.dictionary.entries.size(), 7u);
  EXPECT_EQ(loaded.dictionary.entries[6].name, "Масса"_cp866.view());
  EXPECT_EQ(loaded.dictionary.groups[3].first, 6);
}

}  // namespace
}  // namespace dictc
