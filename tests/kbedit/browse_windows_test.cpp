// The browse windows: find by example, a found record in the form, delete
// after the question, over small bases in memory.
#include "kbedit/browse_windows.h"

#include "kbedit/forms.h"
#include "kbedit/kbedit_main.h"
#include "kbedit/menus.h"
#include "kbedit/message_window.h"
#include "pc/input/key_table.h"
#include "tests/formats/base_fixtures.h"
#include "tests/kbedit/kbedit_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace kbedit;
using formats::BaseStatus;
using kbedit_test::KbEditTest;
namespace keys = pc::keys;

// Builds a standard record with its upper text in slot 0 and its lower text in slot 1. The count
// in the index is taken from the list after the move, because the parameter can no longer be
// relied on by then. It is one byte, so a list may have at most 255 items.
formats::StdRecord Std(std::vector<formats::StdListItem> list, std::vector<std::string> first,
                       std::vector<std::string> second) {
  formats::StdRecord r;
  r.list = std::move(list);
  r.index.list_count = static_cast<std::uint8_t>(r.list.size());
  r.texts[0].lines = std::move(first);
  r.texts[1].lines = std::move(second);
  return r;
}

// A slot holding -1 has no entry chosen. Zero-filled codes would not do, as they would read as
// entry 0.
KbCatalogueCodes NoCodes() {
  KbCatalogueCodes codes;
  codes.fill(-1);
  return codes;
}

// A form for a match: the chosen entries by slot and the tests that are set.
template <typename Record>
struct MatchCase {
  // Printed when the case fails, as the row has no other label.
  const char* what;
  // Points at a record in the test body, which must outlive the table.
  const Record* record;
  // Pairs of slot and dictionary entry; slots not named here stay at -1.
  std::vector<std::pair<int, std::int16_t>> slots;
  // Positions in the check table that are switched on. For element records they run one ahead of
  // the slots, because position 0 holds the search direction.
  std::vector<int> checks;
  bool fits;
};

// The record type has to be written out at the call, since it cannot be deduced from nested
// braces. Codes and checks are built anew for each row, so nothing carries over from the row
// before.
template <typename Record, typename Matches>
void ExpectMatches(Matches matches, std::initializer_list<MatchCase<Record>> cases) {
  for (const MatchCase<Record>& c : cases) {
    auto codes = NoCodes();
    for (const auto& [slot, entry] : c.slots) codes[static_cast<std::size_t>(slot)] = entry;
    KbCheckTable checks{};
    for (const int k : c.checks) checks[static_cast<std::size_t>(k)] = 1;
    EXPECT_EQ(matches(*c.record, codes, checks), c.fits) << c.what;
  }
}

// Check k looks at slot k - 1: 1 is item A, 2 is item B, and from 3 on come the list positions.
// Item B is stored relative to entry 909, so the stored 2 matches the chosen 911. Check 5 asks for
// a third list item where the record has two, and is passed over. For an empty record the chosen
// item A decides, whether its test is set or not.
TEST(BrowseMatches, ElementRecordsByTheTestsThatAreSet) {
  const auto record = formats::testing::Elc(3, 2, {5, 6}, {"text"});
  formats::ElcRecord empty;
  ExpectMatches<formats::ElcRecord>(ElcRecordMatches, {
      {"no test: any record", &record, {}, {}, true},
      {"item A tested, not chosen", &record, {}, {1}, false},
      {"item A tested and equal", &record, {{0, 3}}, {1}, true},
      {"item A tested, another", &record, {{0, 4}}, {1}, false},
      {"item B tested: 909 + 2", &record, {{1, 911}}, {2}, true},
      {"item B tested, another", &record, {{1, 912}}, {2}, false},
      {"list position 2 tested", &record, {{3, 6}}, {4}, true},
      {"list position 2 tested, another", &record, {{3, 5}}, {4}, false},
      {"list position 2 tested, not chosen", &record, {}, {4}, false},
      {"a position past the list is not tested", &record, {}, {5}, true},
      {"an empty record fits a form without item A", &empty, {}, {1, 2}, true},
      {"an empty record does not fit a form with item A", &empty, {{0, 3}}, {}, false},
  });
}

// Here check and slot share one number, 10 for the first list item, 11 for the second. Just the
// entry of an item is compared, not the number stored beside it. Unlike an empty element record,
// an empty standard record fits even when an entry is chosen and tested.
TEST(BrowseMatches, StandardRecordsByTheirListItems) {
  const auto record = Std({{7, 2}, {8, 0}}, {"a"}, {});
  formats::StdRecord empty;
  ExpectMatches<formats::StdRecord>(StdRecordMatches, {
      {"no test", &record, {}, {}, true},
      {"item 2 tested and equal", &record, {{11, 8}}, {11}, true},
      {"item 2 tested, another", &record, {{11, 7}}, {11}, false},
      {"item 1 tested, not chosen", &record, {}, {10}, false},
      {"a position past the list", &record, {}, {12}, true},
      {"an empty record always fits", &empty, {{10, 1}}, {10, 11}, true},
  });
}

class BrowseWindows : public KbEditTest {
 protected:
  // Fills both bases before any window opens. The tests lean on the item A values 3, 4, 3, 3 of
  // the four element records and on the nine list items of the last one.
  void SetUp() override {
    KbEditTest::SetUp();
    using formats::testing::Elc;
    formats::testing::MakeBase(data, formats::kElcProfile, formats::testing::Header(formats::kElcProfile));
    formats::testing::MakeBase(data, formats::kStdProfile, formats::testing::Header(formats::kStdProfile));
    ASSERT_EQ(formats::OpenElcBase(s->elc_base, data), BaseStatus::kOk);
    ASSERT_EQ(formats::OpenStdBase(s->std_base, data), BaseStatus::kOk);
    formats::ElcRecord elc[] = {Elc(3, 1, {5}, {"first"}), Elc(4, 2, {5, 6}, {"second", "", "two"}),
                                Elc(3, 2, {6}, {"third"}),
                                Elc(3, 2, {5, 5, 5, 5, 5, 5, 5, 5, 5}, {"nine items"})};
    // Record numbers start at 1, the array at 0.
    for (std::uint32_t n = 1; n <= 4; ++n) ASSERT_EQ(formats::WriteElcRecord(s->elc_base, n, elc[n - 1]), BaseStatus::kOk);
    formats::StdRecord std_records[] = {Std({{7, 2}}, {"one upper"}, {"one lower"}), Std({{8, 3}}, {"two"}, {})};
    for (std::uint32_t n = 1; n <= 2; ++n)
      ASSERT_EQ(formats::WriteStdRecord(s->std_base, n, std_records[n - 1]), BaseStatus::kOk);
  }
  // The base menu on top of the dictionary, its browse item chosen.
  void OpenBrowse(bool elements) {
    // The selections are set by hand because no key moves are played on the way. Browse is item 5
    // of the element menu but item 4 of the standard menu.
    s->tk.lists[kMainMenu].selected = elements ? kElementBaseItem : kStandardBaseItem;
    Open(kDictionaryRoot);
    Open(elements ? kElcMenu : kStdMenu);
    s->tk.lists[elements ? kElcMenu : kStdMenu].selected = elements ? 5 : 4;
    Run(toolkit::kEventCharacter, keys::kCharEnter);
    // A failure here leaves just this helper; the test body goes on and fails at its own checks.
    ASSERT_EQ(toolkit::CurrentWindow(s->tk), elements ? kElcBrowse : kStdBrowse);
  }
  // Calls the event routine of the current window directly, without the main loop. The window is
  // looked up at the moment of the call, so the same helper serves whichever window is on top.
  void Run(std::uint8_t kind, std::uint8_t code) {
    Key(kind, code);
    s->tk.windows.event_table[toolkit::CurrentWindow(s->tk)]();
  }
  // In the browse windows choice 1 finds, 2 puts the found record into the form, 3 deletes and 4
  // goes back to the menu.
  void Choose(int choice) {
    s->tk.lists[toolkit::CurrentWindow(s->tk)].selected = static_cast<std::int16_t>(choice);
    Run(toolkit::kEventCharacter, keys::kCharEnter);
  }
  // Find from `from` in a direction.
  void Find(int next_field, int direction_check, std::string_view from, bool forward) {
    // The element window keeps its start number in field 27 and its direction in check 0; the
    // standard window uses field 81 and check 9. Both must be set before the choice runs, as the
    // search reads them then.
    s->buffers.checks[static_cast<std::size_t>(direction_check)] = forward ? 1 : 0;
    SetFieldText(*s, next_field, from);
    Choose(1);
  }
  // Window numbers from bottom to top. Entries count from 1, so the one at the depth itself is the
  // top window.
  std::vector<std::uint8_t> Stack() {
    std::vector<std::uint8_t> out;
    for (int i = 1; i <= s->tk.windows.stack.depth; ++i) out.push_back(s->tk.windows.stack.entries[i]);
    return out;
  }
  std::string Line(int i) { return s->buffers.text_lines[static_cast<std::size_t>(i)].str(); }
  // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, which leaves an
  // empty string.
  std::string Trimmed(std::string text) { return text.substr(0, text.find_last_not_of(' ') + 1); }
  // Events in the ring after the one being handled, as the keyboard puts them.
  void Queue(std::initializer_list<toolkit::EventRecord> events) {
    // The write position names the last entry filled, so it moves on before the event is stored.
    // The cast to one byte wraps it from 255 to 0. Nothing checks for a full ring, so queue a few
    // events at a time.
    toolkit::EventRing& ring = s->tk.events;
    for (const toolkit::EventRecord& e : events) {
      ring.write = static_cast<std::uint8_t>(ring.write + 1);
      ring.entries[static_cast<std::uint8_t>(ring.write)] = e;
    }
  }
  // A left press 20 to the right of and 10 below the corner of button 9. The position is read when
  // this is called, which the delete test does before the question is on the screen.
  toolkit::EventRecord YesClick() {
    const toolkit::KeyButton& yes = s->tk.keys.buttons[9];
    return {toolkit::kEventMouse, toolkit::kButtonDown | toolkit::kLeftPressed, static_cast<std::int16_t>(yes.x + 20),
            static_cast<std::int16_t>(yes.y + 10)};
  }
  formats::MemoryFileStore data;
};

TEST_F(BrowseWindows, FindGoesTheChosenWayToTheFirstRecordThatFits) {
  OpenBrowse(true);
  // The dictionary root that was opened first is no longer on the stack: opening the browse window
  // takes it off, and choice 4 brings it back.
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kElcMenu, kElcBrowse}));
  EXPECT_EQ(s->active_field, 27);
  s->buffers.catalogue_codes[0] = 3;
  s->buffers.checks[1] = 1;  // item A tested
  // Record 2 has item A 4 and is passed over, so record 3 is found. The start field then moves one
  // further, to 4, ready for the next search.
  Find(27, 0, "2", true);
  EXPECT_EQ(FieldText(*s, 26), "     3");
  EXPECT_EQ(FieldText(*s, 27), "     4");
  EXPECT_EQ(Trimmed(Line(50)), "third");
  EXPECT_EQ(Trimmed(Line(0)), "");  // the first text is not touched
  // The found text stands in window 54 in the menu's place; the browse window stays on top.
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kSecondText, kElcBrowse}));

  // Backward from 1 looks at record 1 only; item A 4 does not fit it.
  s->buffers.catalogue_codes[0] = 4;
  Find(27, 0, "1", false);
  EXPECT_EQ(FieldText(*s, 26), "     1");
  EXPECT_EQ(FieldText(*s, 27), "     1");
  EXPECT_EQ(Trimmed(Line(57)), "m14");
  EXPECT_EQ(Trimmed(Line(50)), "");
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kSecondText, kElcBrowse}));

  // A typed 0 starts at record 1, digits past the count at the last record.
  s->buffers.checks[1] = 0;
  // Item A 4 is still chosen, but without its test it no longer counts. With the test left on,
  // neither record 1 nor record 4 would fit.
  Find(27, 0, "0", true);
  EXPECT_EQ(FieldText(*s, 26), "     1");
  Find(27, 0, "99999", false);
  EXPECT_EQ(FieldText(*s, 26), "     4");
}

TEST_F(BrowseWindows, AFoundRecordGoesIntoTheFormWithItsNamesAndText) {
  OpenBrowse(true);
  Find(27, 0, "2", true);
  Choose(2);
  EXPECT_EQ(FieldText(*s, 0), "     2");
  // A reference, not a copy, so the check after the refused record below sees the live table.
  const auto& codes = s->buffers.catalogue_codes;
  // Slot 0 is item A, slot 1 is 909 + 2 = 911, and the list follows from slot 2. The slot after
  // the last item must be back at -1.
  EXPECT_EQ((std::vector<std::int16_t>(codes.begin(), codes.begin() + 5)), (std::vector<std::int16_t>{4, 911, 5, 6, -1}));
  const auto& d = s->dictionary.entries;
  // The name of slot k stands in field 17 + k: item A in 17, item B in 18, the second list item in
  // 20.
  EXPECT_EQ(FieldText(*s, 17), toolkit::FitText(d[4].name.view(), 25));
  EXPECT_EQ(FieldText(*s, 1), toolkit::FitText(d[4].code.view(), 4));
  EXPECT_EQ(FieldText(*s, 9), FieldText(*s, 1));  // the code column shows the same code
  EXPECT_EQ(Trimmed(FieldText(*s, 18)), "#911");  // an entry the dictionary lacks keeps its number
  EXPECT_EQ(FieldText(*s, 20), toolkit::FitText(d[6].name.view(), 25));
  EXPECT_EQ(Trimmed(FieldText(*s, 21)), "");
  EXPECT_EQ(Trimmed(Line(0)), "second");
  EXPECT_EQ(Trimmed(Line(1)), "");
  EXPECT_EQ(Trimmed(Line(2)), "two");

  // Nine list items do not fit the form's eight slots: refused, the form kept.
  Find(27, 0, "4", true);
  // The number of items has to be checked before anything is written, or the form would be left
  // with parts of two records.
  Choose(2);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kMessageWindow);
  EXPECT_EQ(FieldText(*s, 0), "     2");
  EXPECT_EQ(codes[0], 4);
}

TEST_F(BrowseWindows, DeleteAsksFirstAndTheLoopGoesOnAfterTheAnswer) {
  OpenBrowse(true);
  Find(27, 0, "2", true);
  // The ring must be empty here, so that the queued Enter is the next event the loop takes.
  toolkit::ClearEventRing(s->tk.events);
  s->tk.lists[kElcBrowse].selected = 3;
  struct Case {
    toolkit::EventRecord answer;
    bool deleted;
  };
  // The refusal comes first because it leaves the record in place for the second pass, which
  // deletes it.
  const Case cases[] = {{{toolkit::kEventCharacter, keys::kCharEsc, 0, 0}, false}, {YesClick(), true}};
  for (const Case& c : cases) {
    // Enter, the answer, then Down for the browse window's choices.
    Queue({{toolkit::kEventCharacter, keys::kCharEnter, 0, 0}, c.answer, {toolkit::kEventExtended, keys::kScanDown, 0, 0}});
    // One call uses up two events: Enter opens the question, and the question takes its answer
    // from the ring before the call returns.
    ASSERT_TRUE(HandleOneEvent(*s));
    EXPECT_EQ(toolkit::CurrentWindow(s->tk), kElcBrowse);
    formats::ElcRecord read;
    ASSERT_EQ(formats::KbReadElcRecord(s->elc_base, 2, read), BaseStatus::kOk);
    // A deleted record can still be read without an error; it shows as a record with no list
    // items.
    EXPECT_EQ(read.index.list_count == 0, c.deleted);
    ASSERT_TRUE(HandleOneEvent(*s));  // the Down after the answer reaches the window
    EXPECT_EQ(s->tk.lists[kElcBrowse].selected, 4);
    // The ring is used up, so neither the question nor the window has left or added an event.
    EXPECT_FALSE(HandleOneEvent(*s));
    // The Down key moved the choice to 4, which would leave the window instead of deleting in the
    // next pass.
    s->tk.lists[kElcBrowse].selected = 3;
  }
  // Deleting empties the record but keeps its place, so the numbers of the others do not shift.
  EXPECT_EQ(s->elc_count, 4u);
}

TEST_F(BrowseWindows, TheStandardBrowseShowsBothTextsAndReturnsToItsMenu) {
  OpenBrowse(false);
  EXPECT_EQ(s->active_field, 81);
  // No item test is set, so record 1 fits at once.
  Find(81, 9, "1", true);
  EXPECT_EQ(FieldText(*s, 80), "     1");
  EXPECT_EQ(Trimmed(Line(50)), "one upper");
  EXPECT_EQ(Trimmed(Line(75)), "one lower");
  // The found record takes two windows here, one for each text, both below the browse window.
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kSecondTextUpper, kSecondTextLower, kStdBrowse}));
  Choose(2);
  EXPECT_EQ(FieldText(*s, 76), "     1");
  // The first list item of a standard record goes to slot 10, its number 2 to field 56.
  EXPECT_EQ(s->buffers.catalogue_codes[10], 7);
  EXPECT_EQ(FieldText(*s, 56), " 2");
  EXPECT_EQ(FieldText(*s, 46), " 2");  // the number's mirror
  EXPECT_EQ(Trimmed(Line(25)), "one lower");
  Choose(4);
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kDictionaryRoot, kStdMenu}));
}

TEST_F(BrowseWindows, AnEmptyBaseIsSaidAndNothingIsRead) {
  // Replaces the base from the set-up with one that has a header and no records. It must be opened
  // again before the browse window opens.
  formats::testing::MakeBase(data, formats::kStdProfile, formats::testing::Header(formats::kStdProfile));
  ASSERT_EQ(formats::OpenStdBase(s->std_base, data), BaseStatus::kOk);
  OpenBrowse(false);
  Find(81, 9, "1", true);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kMessageWindow);
  // The field for the found number stays blank, as no record was reached.
  EXPECT_EQ(Trimmed(FieldText(*s, 80)), "");
}

}  // namespace
