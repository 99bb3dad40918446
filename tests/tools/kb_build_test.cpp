/*
 * Compiles a knowledge base source into the files of four record bases, elc, std, prm and cnc, and
 * checks them by reading them back. Compile() runs the parser and then the builder on one fixture;
 * the tests hand it either a store in memory or a folder on disk. Decoded records, offsets and raw
 * bytes are compared with fixed values, and two further tests compare a separately built folder
 * and a repeated build.
 */
#include "tools/kbc/kb_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp866/cp866.h"
#include "formats/kb_bases.h"
#include "formats/record_base.h"
#include "tools/common/host_file_store.h"

namespace kbc {
namespace {

using formats::BaseStatus;
using Bytes = std::vector<std::uint8_t>;

std::string Fixture() {
  std::ifstream in(std::string(QUARTEX_TEST_SOURCE_DIR) + "/fixtures/small_kb.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The asserts end Compile() itself but not the test that calls it: after a failure the caller goes
// on with whatever the store holds. BuildKnowledgeBase reports success as an empty string.
void Compile(formats::FileStore& out) {
  const auto parsed = ParseKbSource(Fixture(), "small_kb.txt");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
  ASSERT_EQ(BuildKnowledgeBase(parsed.source, out), "");
}

// A read that gives no value looks the same as an empty file here, so the .blc files have their
// size asserted before they are sliced.
Bytes FileBytes(formats::FileStore& store, std::string_view name) {
  return formats::ReadWholeFile(store, name).value_or(Bytes{});
}

// Commas in bare braces would split a macro's argument; the parentheses of this call hold a list
// together inside EXPECT_EQ.
std::vector<std::string> Lines(std::initializer_list<std::string> lines) { return lines; }

TEST(KbBuild, FixtureReadsBackThroughTheCodecs) {
  formats::MemoryFileStore out;
  Compile(out);
  EXPECT_EQ(out.Names().size(), 12u);

  // elc: the code groups in the header, then three records.
  const Bytes elc_blc = FileBytes(out, "elc.blc");
  // 256 bytes of zeros, 40 bytes of code groups (8 groups of 5), then a 20-byte index record for
  // each of the three records.
  ASSERT_EQ(elc_blc.size(), 296u + 3 * 20);
  EXPECT_EQ(Bytes(elc_blc.begin(), elc_blc.begin() + 256), Bytes(256, 0));
  formats::ByteReader groups_reader{std::span(elc_blc).subspan(256, 40)};
  const auto groups = formats::DecodeElcCodeGroups(groups_reader);
  // Entries fill a group from its start and zeros mark the free places, so an all-zero group has
  // no values.
  EXPECT_EQ(groups.groups[0], (std::array<std::uint8_t, 5>{1, 2, 0, 0, 0}));
  EXPECT_EQ(groups.groups[5], (std::array<std::uint8_t, 5>{3, 0, 0, 0, 0}));
  EXPECT_EQ(groups.Values(1).size(), 0u);

  formats::RecordBase elc(formats::kElcProfile);
  // A base is opened, then counted, then read; record numbers start at 1.
  ASSERT_EQ(formats::OpenElcBase(elc, out), BaseStatus::kOk);
  ASSERT_EQ(formats::CountElcRecords(elc), BaseStatus::kOk);
  ASSERT_EQ(elc.count(), 3u);
  formats::ElcRecord e;
  ASSERT_EQ(formats::KbReadElcRecord(elc, 1, e), BaseStatus::kOk);
  EXPECT_EQ(e.index.item_a, 787);
  EXPECT_EQ(e.index.item_b, 1);
  EXPECT_EQ(e.index.picture_number, 11);
  EXPECT_EQ(e.list, (std::vector<std::uint16_t>{1001, 1002}));
  EXPECT_EQ(e.text.lines, Lines({"Подходит любому элементу."_cp866.str()}));
  ASSERT_EQ(formats::KbReadElcRecord(elc, 2, e), BaseStatus::kOk);
  EXPECT_EQ(e.index.second_word, 1);
  EXPECT_EQ(e.index.item_b, 3);
  EXPECT_EQ(e.list, (std::vector<std::uint16_t>{1003, 1004}));  // both list lines
  ASSERT_EQ(formats::KbReadElcRecord(elc, 3, e), BaseStatus::kOk);
  EXPECT_EQ(e.index.item_b, 91);
  EXPECT_EQ(e.text.lines, Lines({""}));  // no text: one empty line
  // Pad, then the lists 1001 1002 | 1003 1004 | 1001.
  EXPECT_EQ(FileBytes(out, "elc.tst"),
            (Bytes{0, 0, 0xE9, 0x03, 0xEA, 0x03, 0xEB, 0x03, 0xEC, 0x03, 0xE9, 0x03}));

  // std: two records with two texts each.
  formats::RecordBase std_base(formats::kStdProfile);
  ASSERT_EQ(formats::OpenStdBase(std_base, out), BaseStatus::kOk);
  ASSERT_EQ(formats::CountStdRecords(std_base), BaseStatus::kOk);
  ASSERT_EQ(std_base.count(), 2u);
  formats::StdRecord s;
  ASSERT_EQ(formats::KbReadStdRecord(std_base, 1, s), BaseStatus::kOk);
  EXPECT_EQ(s.index.picture_number, 21);
  EXPECT_EQ(s.list, (std::vector<formats::StdListItem>{{2001, 5}, {2002, 0}}));
  EXPECT_EQ(s.texts[0].lines, Lines({"Первый текст."_cp866.str()}));
  EXPECT_EQ(s.texts[1].lines, Lines({"Второй текст."_cp866.str()}));
  ASSERT_EQ(formats::KbReadStdRecord(std_base, 2, s), BaseStatus::kOk);
  EXPECT_EQ(s.list, (std::vector<formats::StdListItem>{{2003, 99}}));
  EXPECT_EQ(s.texts[1].lines, Lines({""}));

  // prm: index records and lists as the solver reads them, texts in prm.txt.
  const Bytes prm_blc = FileBytes(out, "prm.blc");
  ASSERT_EQ(prm_blc.size(), 256u + 2 * 17);
  formats::ByteReader prm_reader{std::span(prm_blc).subspan(256)};
  // Each decode moves the reader on by one 17-byte record, so these calls must stay in file order.
  const auto p1 = formats::DecodePrmIndexRecord(prm_reader);
  const auto p2 = formats::DecodePrmIndexRecord(prm_reader);
  EXPECT_EQ(p1.list_offset, 1u);
  EXPECT_EQ(p1.item_count, 2u);
  EXPECT_EQ(p1.picture_number, 1);
  EXPECT_EQ(p2.list_offset, 3u);
  EXPECT_EQ(p2.item_count, 3u);
  // Byte 0 is padding, so list offsets start at 1: record 1 takes bytes 1 and 2 (0, 5), record 2
  // takes bytes 3 to 5 (3, 3, 7).
  EXPECT_EQ(FileBytes(out, "prm.tst"), (Bytes{0, 0, 5, 3, 3, 7}));
  const Bytes prm_txt = FileBytes(out, "prm.txt");
  formats::ByteReader text_reader{std::span(prm_txt).subspan(p2.text_offset)};
  EXPECT_EQ(formats::DecodeBaseText(text_reader).lines,
            Lines({"Вынести мешающую часть."_cp866.str(), "", "Second paragraph."}));
  // Record 2 is the last one, so its text must end exactly where the file does.
  EXPECT_EQ(text_reader.remaining(), 0u);

  // prm keeps what a principle needs in its unread dword.
  EXPECT_EQ(p1.reserved, 0u);
  EXPECT_EQ(p2.reserved, kActsOnElement | kActsBetweenPhases);

  // cnc: type and items; a reserved record between them that no lookup
  // can hit; the texts back to back in cnc.txt, each at its record's offset.
  const Bytes cnc_blc = FileBytes(out, "cnc.blc");
  ASSERT_EQ(cnc_blc.size(), 256u + 3 * 14);
  formats::ByteReader cnc_reader{std::span(cnc_blc).subspan(256)};
  const auto c1 = formats::DecodeCncIndexRecord(cnc_reader);
  const auto c2 = formats::DecodeCncIndexRecord(cnc_reader);
  const auto c3 = formats::DecodeCncIndexRecord(cnc_reader);
  EXPECT_EQ(c1.type, 'P');
  EXPECT_EQ(c2.type, 0);
  EXPECT_EQ(c2.item_count, 0);
  EXPECT_EQ(c3.type, 'S');
  EXPECT_EQ(c1.list_offset, 1u);
  EXPECT_EQ(c3.list_offset, 3u);
  EXPECT_EQ(c3.item_count, 2u);
  // The reserved record adds no byte: the first list is 1, 2 at offset 1, and the third record's
  // list is 1, 3 at offset 3.
  EXPECT_EQ(FileBytes(out, "cnc.tst"), (Bytes{0, 1, 2, 1, 3}));
  const Bytes cnc_txt = FileBytes(out, "cnc.txt");
  const std::string first = "Обе части вместе."_cp866.str();
  EXPECT_EQ(CncTextOffset(c1), 0u);
  // The first text takes two bytes, one more for its single line, and 17 characters at one byte
  // each in code page 866, so the next text begins at 20. The reserved record in between takes up
  // no text space.
  EXPECT_EQ(CncTextOffset(c3), 2u + 1 + first.size());
  formats::ByteReader cnc_text{std::span(cnc_txt)};
  EXPECT_EQ(formats::DecodeBaseText(cnc_text).lines, Lines({first}));
  EXPECT_EQ(formats::DecodeBaseText(cnc_text).lines, Lines({""}));  // no text: one empty line
  EXPECT_EQ(cnc_text.remaining(), 0u);
}

// The program, run by the build on the same fixture, writes the same files.
TEST(KbBuild, ProgramOutputMatchesTheLibrary) {
  formats::MemoryFileStore expected;
  Compile(expected);
  // The path is relative, so the test must run in the directory where the build left that folder.
  tools::HostFileStore built("small_kb");
  for (const auto& name : expected.Names()) {
    ASSERT_TRUE(built.Exists(name)) << name;
    EXPECT_EQ(FileBytes(built, name), FileBytes(expected, name)) << name;
  }
}

TEST(KbBuild, RebuildReplacesTheFolderContent) {
  const auto folder = std::filesystem::current_path() / "kb_build_out";
  // An earlier run that stopped at a failed assert did not reach the removal at the end, so the
  // folder is cleared before it is made anew.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  tools::HostFileStore out(folder.string());
  // Left from an interrupted earlier build: a temporary that must not survive.
  ASSERT_TRUE(formats::WriteWholeFile(out, "blcs.tmp", Bytes{1, 2, 3}));
  Compile(out);
  const Bytes first = FileBytes(out, "std.txt");
  // The second build runs over its own output; equal bytes show that the file is replaced, not
  // appended to.
  Compile(out);
  EXPECT_EQ(FileBytes(out, "std.txt"), first);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no set order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"cnc.blc", "cnc.tst", "cnc.txt", "elc.blc", "elc.tst", "elc.txt",
                                             "prm.blc", "prm.tst", "prm.txt", "std.blc", "std.tst", "std.txt"}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kbc
