// The record editors' store, delete and compaction over small bases in memory.
#include "kbedit/record_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/formats/base_fixtures.h"
#include "tests/formats/faulty_store.h"

namespace kbedit {
namespace {

using formats::BaseStatus;
using formats::testing::Bytes;
using formats::testing::FileBytes;

// A form line is held at its full width of 40 characters, so a blank line is 40 spaces and not an
// empty string.
KbTextLines BlankLines() {
  KbTextLines lines;
  for (auto& line : lines) line = std::string(40, ' ');
  return lines;
}

KbCatalogueCodes NoCodes() {
  KbCatalogueCodes codes;
  // Entry numbers start at 0, so -1 marks an empty slot.
  codes.fill(-1);
  return codes;
}

// Slot 0 holds item A, slot 1 item B, and the list follows from slot 2. The slots behind the list
// stay at -1, which ends it. The list must fit into the slots that are left, because nothing here
// checks its length.
KbCatalogueCodes ElcCodes(std::int16_t a, std::int16_t b, std::vector<std::int16_t> list) {
  auto codes = NoCodes();
  codes[0] = a;
  codes[1] = b;
  for (std::size_t i = 0; i < list.size(); ++i) codes[2 + i] = list[i];
  return codes;
}

struct Bases {
  // Declared before the two bases that are opened on it: members are destroyed in reverse order,
  // so the store outlives both.
  formats::MemoryFileStore store;
  formats::RecordBase elc{formats::kElcProfile};
  formats::RecordBase std_base{formats::kStdProfile};

  Bases() {
    formats::testing::MakeBase(store, formats::kElcProfile, formats::testing::Header(formats::kElcProfile));
    formats::testing::MakeBase(store, formats::kStdProfile, formats::testing::Header(formats::kStdProfile));
    // Each base is opened and then counted, since stores and deletes go by the count. The checks
    // are EXPECT because the ASSERT macros cannot return from a constructor.
    EXPECT_EQ(formats::OpenElcBase(elc, store), BaseStatus::kOk);
    EXPECT_EQ(formats::CountElcRecords(elc), BaseStatus::kOk);
    EXPECT_EQ(formats::OpenStdBase(std_base, store), BaseStatus::kOk);
    EXPECT_EQ(formats::CountStdRecords(std_base), BaseStatus::kOk);
  }
  // The order is index, list, text, and the tests below rely on it when they address the files by
  // position.
  std::array<Bytes, 3> ElcFiles() {
    return {FileBytes(store, "elc.blc"), FileBytes(store, "elc.tst"), FileBytes(store, "elc.txt")};
  }
};

Bytes Tail(const Bytes& bytes, std::size_t from) { return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end()); }

TEST(RecordStore, AppendedElementRecordBytes) {
  Bases b;
  auto lines = BlankLines();
  lines[0] = "AB" + std::string(38, ' ');
  // line 1 stays blank inside the text, line 2 has trailing blanks
  lines[2] = "C" + std::string(39, ' ');
  // Storing at count + 1 appends, so record 1 is a new record in an empty base.
  const auto result = StoreElcRecord(b.elc, 1, ElcCodes(800, 912, {5, 1000}), lines);
  ASSERT_TRUE(result.ok()) << StoreResultText(result);
  EXPECT_EQ(b.elc.count(), 1u);

  const auto files = b.ElcFiles();
  // Index record 1 right behind the 296-byte header: list at 2 (a list never
  // starts at 0), text at 0, picture 1, carried words 0, item A 800 = 0x0320,
  // item B 912 - 909 = 3, two items.
  const Bytes index = {2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x03, 3, 2};
  ASSERT_EQ(files[0].size(), 296u + 20u);
  EXPECT_EQ(Tail(files[0], 296), index);
  // Two filler bytes come first and keep the first list from starting at 0. The items follow with
  // the low byte first: 5, then 1000 = 0x03E8.
  EXPECT_EQ(files[1], (Bytes{0, 0, 5, 0, 0xE8, 0x03}));
  // Total 6: "AB" (3), the empty line (1), "C" (2); the blank lines after are not stored.
  EXPECT_EQ(files[2], (Bytes{6, 0, 2, 'A', 'B', 0, 1, 'C'}));

  // The second append goes behind the first in both files.
  auto second = BlankLines();
  second[0] = "Z" + std::string(39, ' ');
  ASSERT_TRUE(StoreElcRecord(b.elc, 2, ElcCodes(787, 909, {7}), second).ok());
  const auto after = b.ElcFiles();
  // The list starts at 6, behind the 2 filler bytes and two items of 2 bytes. The text starts at
  // 8, behind the first text's 2-byte total and its 6 bytes. 787 is 0x0313, and item B 909 is
  // stored as 0.
  EXPECT_EQ(Tail(after[0], 316), (Bytes{6, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0x13, 0x03, 0, 1}));
  EXPECT_EQ(Tail(after[1], 6), (Bytes{7, 0}));
  EXPECT_EQ(Tail(after[2], 8), (Bytes{2, 0, 1, 'Z'}));
}

TEST(RecordStore, ReplaceKeepsTheCarriedBytesOfThatRecord) {
  Bases b;
  auto one = formats::testing::Elc(800, 1, {5}, {"one"}, 7);
  one.index.second_word = 0x1234;
  one.index.reserved = 0xA1B2C3D4;
  auto two = formats::testing::Elc(801, 2, {6}, {"two"}, 9);
  // Written past the editor's own store, which takes no picture number or carried words, so that
  // the two records differ in just those bytes.
  ASSERT_EQ(formats::WriteElcRecord(b.elc, 1, one), BaseStatus::kOk);
  ASSERT_EQ(formats::WriteElcRecord(b.elc, 2, two), BaseStatus::kOk);

  // Record 1 was shown last; storing the form over record 2 keeps 2's own bytes.
  formats::ElcRecord shown;
  // Reading record 1 last makes a mix-up visible: bytes carried over from the record shown last
  // would give record 2 picture 7 and second word 0x1234.
  ASSERT_EQ(formats::KbReadElcRecord(b.elc, 1, shown), BaseStatus::kOk);
  auto lines = BlankLines();
  lines[0] = "new two" + std::string(33, ' ');
  ASSERT_TRUE(StoreElcRecord(b.elc, 2, ElcCodes(802, 920, {8, 9}), lines).ok());

  formats::ElcRecord read;
  ASSERT_EQ(formats::KbReadElcRecord(b.elc, 2, read), BaseStatus::kOk);
  EXPECT_EQ(read.index.picture_number, 9);
  EXPECT_EQ(read.index.second_word, 0);
  EXPECT_EQ(read.index.reserved, 0u);
  EXPECT_EQ(read.index.item_a, 802);
  // 920 - 909 = 11.
  EXPECT_EQ(read.index.item_b, 11);
  EXPECT_EQ(read.list, (std::vector<std::uint16_t>{8, 9}));
  EXPECT_EQ(read.text.lines, (std::vector<std::string>{"new two"}));

  ASSERT_TRUE(StoreElcRecord(b.elc, 1, ElcCodes(800, 910, {5}), lines).ok());
  ASSERT_EQ(formats::KbReadElcRecord(b.elc, 1, read), BaseStatus::kOk);
  EXPECT_EQ(read.index.picture_number, 7);
  EXPECT_EQ(read.index.second_word, 0x1234);
  EXPECT_EQ(read.index.reserved, 0xA1B2C3D4u);

  // A new record is its own illustration.
  ASSERT_TRUE(StoreElcRecord(b.elc, 3, ElcCodes(800, 910, {5}), lines).ok());
  ASSERT_EQ(formats::KbReadElcRecord(b.elc, 3, read), BaseStatus::kOk);
  EXPECT_EQ(read.index.picture_number, 3);
}

TEST(RecordStore, RefusedStoresWriteNothing) {
  auto full = BlankLines();
  for (auto& line : full) line = std::string(40, 'x');  // 50 lines need 2050 bytes
  struct Case {
    const char* what;
    KbCatalogueCodes codes;
    std::uint32_t n;
    KbTextLines lines;
    StoreOutcome outcome;
  };
  // Each case breaks a single rule. The base holds one record, so 2 is the valid append position
  // and 3 would leave a gap. Item B is kept in one byte as its entry less 909, which limits the
  // entry to 909 through 1164.
  const Case cases[] = {
      {"no item A", ElcCodes(-1, 912, {5}), 2, BlankLines(), StoreOutcome::kMissingEntries},
      {"no item B", ElcCodes(800, -1, {5}), 2, BlankLines(), StoreOutcome::kMissingEntries},
      {"item B below 909", ElcCodes(800, 908, {5}), 2, BlankLines(), StoreOutcome::kItemBOutOfRange},
      {"item B above 1164", ElcCodes(800, 1165, {5}), 2, BlankLines(), StoreOutcome::kItemBOutOfRange},
      {"no list items", ElcCodes(800, 912, {}), 2, BlankLines(), StoreOutcome::kNoListItems},
      {"record 0", ElcCodes(800, 912, {5}), 0, BlankLines(), StoreOutcome::kNoRecord},
      {"past the append", ElcCodes(800, 912, {5}), 3, BlankLines(), StoreOutcome::kNoRecord},
      {"text too long", ElcCodes(800, 912, {5}), 2, full, StoreOutcome::kTextTooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bases b;
    ASSERT_TRUE(StoreElcRecord(b.elc, 1, ElcCodes(800, 912, {5}), BlankLines()).ok());
    // The files are compared byte for byte afterwards, since a refusal must come before the first
    // write to any of the three.
    const auto before = b.ElcFiles();
    const auto result = StoreElcRecord(b.elc, c.n, c.codes, c.lines);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_FALSE(StoreResultText(result).empty());
    EXPECT_EQ(b.ElcFiles(), before);
    EXPECT_EQ(b.elc.count(), 1u);
  }
  // The ends of item B's range are stored.
  for (const std::int16_t entry : {909, 1164}) {
    Bases b;
    ASSERT_TRUE(StoreElcRecord(b.elc, 1, ElcCodes(800, entry, {5}), BlankLines()).ok());
    formats::ElcRecord read;
    ASSERT_EQ(formats::KbReadElcRecord(b.elc, 1, read), BaseStatus::kOk);
    EXPECT_EQ(read.index.item_b, entry - 909);
  }
}

TEST(RecordStore, StandardRecordWithTwoTexts) {
  Bases b;
  auto codes = NoCodes();
  EXPECT_EQ(StoreStdRecord(b.std_base, 1, codes, {}, BlankLines()).outcome, StoreOutcome::kMissingEntries);
  // The standard base's list starts at slot 10. Slot 12 stays empty and ends it, so the entry in
  // slot 13 is not reached.
  codes[10] = 950;
  codes[11] = 951;
  codes[13] = 999;  // behind an empty slot: not part of the list
  auto lines = BlankLines();
  lines[24] = "last of first" + std::string(27, ' ');
  lines[25] = "second" + std::string(34, ' ');
  // Numbers go with list slots by position: 3 belongs to slot 10 and 0 to slot 11. The 7 belongs
  // to the empty slot 12 and is dropped with it.
  const std::array<std::uint16_t, 10> numbers = {3, 0, 7};
  ASSERT_TRUE(StoreStdRecord(b.std_base, 1, codes, numbers, lines).ok());

  formats::StdRecord read;
  ASSERT_EQ(formats::KbReadStdRecord(b.std_base, 1, read), BaseStatus::kOk);
  EXPECT_EQ(read.list, (std::vector<formats::StdListItem>{{950, 3}, {951, 0}}));
  // Blank lines before the last written one are kept, so 24 empty lines and one full line make 25.
  EXPECT_EQ(read.texts[0].lines.size(), 25u);
  EXPECT_EQ(read.texts[0].lines[24], "last of first");
  EXPECT_EQ(read.texts[1].lines, (std::vector<std::string>{"second"}));
  // A new standard record gets picture 0, whereas a new element record gets its own number.
  EXPECT_EQ(read.index.picture_number, 0);

  KbTextLines shown = BlankLines();
  EXPECT_TRUE(TextToLines(shown, kStdSecondTexts[0], read.texts[0]));
  EXPECT_TRUE(TextToLines(shown, kStdSecondTexts[1], read.texts[1]));
  EXPECT_EQ(shown[74].view(), lines[24].view());
  EXPECT_EQ(shown[75].view(), lines[25].view());
}

TEST(RecordStore, TextLinesAndStoredTexts) {
  auto lines = BlankLines();
  lines[0] = std::string(40, 'w');  // a full line keeps its 40 characters
  lines[2] = " indented  " + std::string(29, ' ');
  // Trailing blanks are cut from each line and blank lines from the end of the text, but leading
  // blanks and empty lines in between stay.
  const auto text = LinesToText(lines, kElcFirstText);
  EXPECT_EQ(text.lines, (std::vector<std::string>{std::string(40, 'w'), "", " indented"}));
  {
    formats::ByteWriter w;
    ASSERT_TRUE(formats::EncodeBaseText(text, w));
    // The total takes 2 bytes, and each line one length byte plus its characters: 40 + 1, 0 + 1
    // and 9 + 1.
    EXPECT_EQ(w.Take().size(), 2u + 41 + 1 + 10);
  }

  KbTextLines back;
  // The filler shows both effects of the call: lines of the area behind the text must be blanked,
  // and lines outside it must keep their '#'.
  for (auto& line : back) line = std::string(40, '#');
  EXPECT_TRUE(TextToLines(back, kElcSecondText, text));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(back[50 + i].view(), lines[i].view()) << "line " << i;
  EXPECT_EQ(back[49].view(), std::string(40, '#'));  // outside the area

  // A wholly blank text is one empty line and reads back blank.
  const auto blank = LinesToText(BlankLines(), kElcFirstText);
  EXPECT_EQ(blank.lines, (std::vector<std::string>{""}));
  // One length byte for the empty line; the 2-byte total is not part of this size.
  EXPECT_EQ(formats::StoredTextSize(blank), 1u);
}

TEST(RecordStore, TextToLinesStopsAtTheArea) {
  formats::BaseText text;
  for (int i = 0; i < 30; ++i) text.lines.push_back("line " + std::to_string(i));
  KbTextLines lines = BlankLines();
  lines[75] = "next area" + std::string(31, ' ');
  EXPECT_FALSE(TextToLines(lines, kStdSecondTexts[0], text));
  EXPECT_EQ(lines[74].view().substr(0, 7), "line 24");
  EXPECT_EQ(lines[75].view().substr(0, 9), "next area");

  // Blank lines past the area lose nothing; long lines are cut to 40.
  formats::BaseText trailing{{"a", "", "   "}};
  EXPECT_TRUE(TextToLines(lines, {0, 1}, trailing));
  formats::BaseText wide{{std::string(40, 'q') + "rest"}};
  EXPECT_FALSE(TextToLines(lines, {0, 1}, wide));
  EXPECT_EQ(lines[0].view(), std::string(40, 'q'));
  EXPECT_EQ(lines[1].size(), 40u);
}

TEST(RecordStore, StoreNumbers) {
  struct Case {
    int choice;
    const char* typed;
    std::uint32_t count;
    StoreOutcome outcome;
    std::uint32_t n;
  };
  // Choice 1 appends whatever number is typed: with 3 records, a typed 2 still gives 4. Choice 2
  // stores at the typed number, and a number past the end becomes the append position, so both 5
  // and 999999 give 4. An empty field and 0 are refused.
  const Case cases[] = {
      {1, "     2", 3, StoreOutcome::kDone, 4},    {2, "     2", 3, StoreOutcome::kDone, 2},
      {2, "     5", 3, StoreOutcome::kDone, 4},    {2, "      ", 3, StoreOutcome::kNoNumber, 0},
      {2, "     0", 3, StoreOutcome::kNoRecord, 0}, {2, "999999", 3, StoreOutcome::kDone, 4},
      {2, "     1", 0, StoreOutcome::kDone, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.choice << " '" << c.typed << "' of " << c.count);
    const auto r = ChooseStoreNumber(c.choice, c.typed, c.count);
    EXPECT_EQ(r.outcome, c.outcome);
    // The number means something only on success, so it is not compared for refused cases.
    if (r.ok()) {
      EXPECT_EQ(r.number, c.n);
    }
  }
}

TEST(RecordStore, DeleteZeroesTheIndexRecord) {
  Bases b;
  EXPECT_EQ(DeleteTypedRecord(b.elc, "1").outcome, StoreOutcome::kBaseEmpty);
  EXPECT_EQ(DeleteTypedRecord(b.std_base, "1").outcome, StoreOutcome::kBaseEmpty);
  for (std::int16_t i = 0; i < 3; ++i) ASSERT_TRUE(StoreElcRecord(b.elc, i + 1u, ElcCodes(800, 910, {5}), BlankLines()).ok());
  const auto before = b.ElcFiles();
  EXPECT_EQ(DeleteTypedRecord(b.elc, "  ").outcome, StoreOutcome::kNoNumber);
  EXPECT_EQ(DeleteTypedRecord(b.elc, "0").outcome, StoreOutcome::kNoRecord);
  EXPECT_EQ(DeleteTypedRecord(b.elc, "4").outcome, StoreOutcome::kNoRecord);
  EXPECT_EQ(b.ElcFiles(), before);

  // The number is passed with leading blanks, as the form's field pads it.
  ASSERT_TRUE(DeleteTypedRecord(b.elc, "     2").ok());
  auto after = b.ElcFiles();
  // Record 2 takes bytes 316 to 335: the 296-byte header, then 20 bytes for record 1.
  EXPECT_EQ(Bytes(after[0].begin() + 316, after[0].begin() + 336), Bytes(20, 0));
  // The same 20 bytes are cut from both copies, so that everything around the deleted record can
  // be compared in one go.
  after[0].erase(after[0].begin() + 316, after[0].begin() + 336);
  auto expected = before[0];
  expected.erase(expected.begin() + 316, expected.begin() + 336);
  EXPECT_EQ(after[0], expected);  // nothing else in the index file moved
  // A delete leaves the record's list and text in their files; it is CompactBase that gives the
  // space back.
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after[2], before[2]);
}

// Builds a base by the editor's operations: appends, a replace, a delete.
void EditBase(formats::RecordBase& elc) {
  auto lines = BlankLines();
  for (std::int16_t i = 1; i <= 4; ++i) {
    lines[0] = "record " + std::to_string(i) + std::string(32, ' ');
    ASSERT_TRUE(StoreElcRecord(elc, i, ElcCodes(800 + i, 910 + i, {i, 100}), lines).ok());
  }
  // The new text and the shorter list of one item leave record 3 different in size from its first
  // version, so its old data is of no further use.
  lines[0] = "record 3 again" + std::string(26, ' ');
  ASSERT_TRUE(StoreElcRecord(elc, 3, ElcCodes(803, 913, {3}), lines).ok());
  ASSERT_TRUE(DeleteTypedRecord(elc, "1").ok());
}

std::vector<formats::ElcRecord> Records(formats::RecordBase& elc) {
  std::vector<formats::ElcRecord> out;
  for (std::uint32_t n = 1; n <= elc.count(); ++n) {
    formats::ElcRecord r;
    EXPECT_EQ(formats::KbReadElcRecord(elc, n, r), BaseStatus::kOk);
    // A list count of 0 marks a deleted record, since a store without list items is refused. It is
    // replaced by a blank record, so leftovers of the read cannot count as a difference.
    if (r.index.list_count == 0) r = formats::ElcRecord{};
    // Compaction moves lists and texts, so the offsets may differ between bases that hold the same
    // records.
    r.index.list_offset = r.index.text_offset = 0;
    r.text = formats::NormalizeBaseText(r.text);
    out.push_back(r);
  }
  return out;
}

void ExpectSameRecords(const std::vector<formats::ElcRecord>& got, const std::vector<formats::ElcRecord>& want) {
  // Must come before the loop, which indexes both vectors by the size of the first. It ends this
  // helper only, and the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "record " << i + 1);
    EXPECT_EQ(got[i].index, want[i].index);
    EXPECT_EQ(got[i].list, want[i].list);
    EXPECT_EQ(got[i].text, want[i].text);
  }
}

// A first run without a fault counts the store operations of a compaction and records the expected
// contents. The compaction is then repeated on a newly built base for each of those operations,
// with the fault placed there, and the base is reopened to see what survived.
TEST(RecordStore, CompactionAfterEditsCutAtEveryStep) {
  Bases probe_bases;
  EditBase(probe_bases.elc);
  const auto expected = Records(probe_bases.elc);
  ASSERT_EQ(expected.size(), 4u);
  formats::testing::FaultyStore probe(probe_bases.store);
  formats::RecordBase probe_elc(formats::kElcProfile);
  ASSERT_EQ(formats::OpenElcBase(probe_elc, probe), BaseStatus::kOk);
  ASSERT_EQ(formats::CountElcRecords(probe_elc), BaseStatus::kOk);
  // The limit is far beyond what the run needs, so nothing fails and the store only counts.
  probe.Arm(1000000, false);
  std::vector<int> percents;
  ASSERT_TRUE(CompactBase(probe_elc, [&](int p) { percents.push_back(p); }).ok());
  // One report for each of the four records, the deleted one included, gives steps of 25 percent.
  EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 100}));
  const int steps = probe.operations();
  ASSERT_GT(steps, 20);
  // Record 1 was deleted, so record 2 is copied first: its list still does
  // not start at 0 and it counts as a live record.
  const auto blc = FileBytes(probe_bases.store, "elc.blc");
  ASSERT_GE(blc.size(), 296u + 40u);
  // Record 2 keeps its place at 296 + 20 = 316 because the deleted record 1 still fills its index
  // slot, so record numbers do not shift.
  EXPECT_NE(Bytes(blc.begin() + 316, blc.begin() + 320), Bytes(4, 0));
  // 2 filler bytes, then two items for record 2, one for record 3 and two for record 4: 12 bytes
  // in all.
  EXPECT_EQ(FileBytes(probe_bases.store, "elc.tst").size(), 2u + 4 + 2 + 4);
  ExpectSameRecords(Records(probe_elc), expected);

  // The last step is included: even a fault in the final operation has to be reported as a
  // failure.
  for (int cut = 1; cut <= steps; ++cut) {
    SCOPED_TRACE(::testing::Message() << "cut at step " << cut);
    Bases b;
    // The same edits give the same starting files each time, so step numbers counted in the first
    // run fit here.
    EditBase(b.elc);
    const auto old_files = b.ElcFiles();
    formats::testing::FaultyStore faulty(b.store);
    formats::RecordBase elc(formats::kElcProfile);
    ASSERT_EQ(formats::OpenElcBase(elc, faulty), BaseStatus::kOk);
    ASSERT_EQ(formats::CountElcRecords(elc), BaseStatus::kOk);
    faulty.Arm(cut, true);
    const auto result = CompactBase(elc, nullptr);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(StoreResultText(result).empty());
    // The fault is lifted and the base closed before the reopening, which goes straight to the
    // plain store as a new start would.
    faulty.Disarm();
    elc.Close();

    // The next start finds the old base or the compacted one, whole.
    formats::RecordBase reopened(formats::kElcProfile);
    ASSERT_EQ(formats::OpenElcBase(reopened, b.store), BaseStatus::kOk);
    ASSERT_EQ(formats::CountElcRecords(reopened), BaseStatus::kOk);
    ExpectSameRecords(Records(reopened), expected);
    const auto files = std::array<Bytes, 3>{FileBytes(b.store, "elc.blc"), FileBytes(b.store, "elc.tst"),
                                            FileBytes(b.store, "elc.txt")};
    // Either nothing has changed or the list file has the compacted size of 12 bytes worked out
    // above. The records themselves have already been compared, so the size is enough to tell the
    // two states apart.
    EXPECT_TRUE(files == old_files || files[1].size() == 12u);
  }
}

}  // namespace
}  // namespace kbedit
