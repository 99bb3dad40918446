// The text windows and the dictionary entry window inside the editor.
#include "kbedit/dictionary_entry.h"
#include "kbedit/entry_window.h"
#include "kbedit/forms.h"
#include "kbedit/kbedit_main.h"
#include "kbedit/menus.h"
#include "kbedit/message_window.h"
#include "kbedit/text_windows.h"
#include "pc/dos/dos_file.h"
#include "pc/input/key_table.h"
#include "tests/kbedit/kbedit_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace kbedit;
using kbedit_test::KbEditTest;
namespace keys = pc::keys;

// Drives the editor's text, entry and store windows with keys, then checks the window stack, the
// shared state s, the pixels on the screen and the stored data. Keys reach a window in two ways:
// Run sets the current event and calls the top window's handler itself, while the F2 loop tests
// queue the key in the event ring and let HandleOneEvent dispatch it. In both a window must be
// open first, because the stack decides who receives the key. A second fixture adds a record base
// held in memory for the tests that store and compact.
class RecordWindows : public KbEditTest {
 protected:
  // The handler takes no arguments, so Key has to set the event before the call. The handler is
  // looked up again for each key: one that opens or closes a window sends the next key to the new
  // top window.
  void Run(std::uint8_t kind, std::uint8_t code) {
    Key(kind, code);
    s->tk.windows.event_table[toolkit::CurrentWindow(s->tk)]();
  }
  void Type(std::string_view text) {
    for (char c : text) Run(toolkit::kEventCharacter, static_cast<std::uint8_t>(c));
  }
  // The index counts through one buffer shared by the text windows, not from the start of a
  // window: 0 is the element text's first line, 50 belongs to the second text.
  std::string Line(int i) { return s->buffers.text_lines[i].str(); }
  // The stack counts from 1 to depth, bottom first, so the last element returned is the window on
  // top.
  std::vector<std::uint8_t> Stack() {
    std::vector<std::uint8_t> out;
    for (int i = 1; i <= s->tk.windows.stack.depth; ++i) out.push_back(s->tk.windows.stack.entries[i]);
    return out;
  }
  // The caret's pixels under text window w's cell (col, row).
  int CaretPixel(std::uint8_t w, int col, int row) {
    const auto& r = toolkit::Window(s->tk, w);
    // A cell is 8 pixels wide and 12 high; columns count from 0 and rows from 1. Column 2 of row 1
    // gives x1 + 27, y1 + 36.
    return screen.Pixel(r.x1 + 7 + 8 * col + 4, r.y1 + 24 + 12 * row);
  }
};

TEST_F(RecordWindows, TypingEditsTheWindowsPartAndMovesTheCaret) {
  Open(kElcMenu);
  Open(kElcText);
  EXPECT_EQ(CaretPixel(kElcText, 0, 1), 0);
  Type("Hi");
  EXPECT_EQ(Line(0).substr(0, 3), "Hi ");
  // In a text window first_row holds the caret's column, so two typed characters leave it at 2.
  EXPECT_EQ(s->tk.lists[kElcText].first_row, 2);
  EXPECT_EQ(CaretPixel(kElcText, 2, 1), 0);
  EXPECT_EQ(CaretPixel(kElcText, 0, 1), 15);  // the old caret erased
  Run(toolkit::kEventExtended, keys::kScanDown);
  Type("x");
  EXPECT_EQ(Line(1).substr(0, 3), "  x");  // the caret keeps its column
  EXPECT_EQ(Line(50), std::string(40, ' '));  // the second text is not touched
}

TEST_F(RecordWindows, EscClosesTheElementTextToItsMenu) {
  Open(kElcMenu);
  // The menu is taken off again, so Esc has to open it anew; merely uncovering what lay below
  // would not give the stack expected here.
  toolkit::PopWindow(s->tk);
  Open(kSecondText);
  Run(toolkit::kEventCharacter, 27);
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kElcMenu}));
}

TEST_F(RecordWindows, TheStandardMenuOpensBothTextsAndEscClosesThem) {
  Open(kStdMenu);
  s->tk.lists[kStdMenu].selected = 3;
  Run(toolkit::kEventCharacter, 13);
  // The two texts take the menu's place, the lower one on top. It therefore receives the Esc
  // below, which has to close both windows and bring the menu back.
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kStdTextUpper, kStdTextLower}));
  EXPECT_EQ(CaretPixel(kStdTextUpper, 0, 1), 0);
  Run(toolkit::kEventCharacter, 27);
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kStdMenu}));
  EXPECT_FALSE(toolkit::IsWindowOpen(s->tk, kStdTextUpper));
}

TEST_F(RecordWindows, EntryWindowRenamesOnEnterAndKeepsAllOnEsc) {
  const auto as_read = s->dictionary;
  s->dictionary_as_read = as_read;
  Open(kDictionaryRoot);
  toolkit::PopWindow(s->tk);
  Open(5);
  // The selection counts from 1, so 2 means the group's first entry plus 1, the index computed
  // below. The number 5 serves as window, list and group alike.
  s->tk.lists[5].selected = 2;
  // The function keys' handlers share the event table with the windows: F2 is at offset 1 and F7
  // at offset 6. Calling the slot directly opens the entry window without the main loop.
  s->tk.windows.event_table[toolkit::kFunctionKeySlot + 6]();
  ASSERT_EQ(toolkit::CurrentWindow(s->tk), kEntryWindow);
  const auto entry = static_cast<std::size_t>(s->dictionary.groups[5].first + 1);
  EXPECT_EQ(FieldText(*s, 92).substr(0, 8), s->dictionary.entries[entry].name.str().substr(0, 8));

  // Esc after typing changes nothing.
  SetFieldText(*s, 92, "typed but not kept");
  Run(toolkit::kEventCharacter, 27);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), 5);
  // The whole dictionary is compared, not just the entry, so a stray change in another group would
  // show too.
  EXPECT_EQ(s->dictionary, as_read);

  s->tk.windows.event_table[toolkit::kFunctionKeySlot + 6]();
  SetFieldText(*s, 92, "renamed entry");
  SetFieldText(*s, 93, "NEW");
  Run(toolkit::kEventCharacter, 13);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), 5);
  EXPECT_EQ(s->dictionary.entries[entry].name, "renamed entry");
  EXPECT_EQ(s->dictionary.entries[entry].code, "NEW");
  // The names exist twice, in the dictionary and in entry_names, and Enter has to update both.
  EXPECT_EQ(s->entry_names[entry], "renamed entry");  // the list shows the new name
  EXPECT_FALSE(Exists("myu.bin"));                    // Enter does not write the file

  // F2 applies the fields and writes the dictionary whole.
  s->tk.windows.event_table[toolkit::kFunctionKeySlot + 6]();
  // Field 94 sets the number of rows; 40 is above the limit, so the list ends up with 32.
  SetFieldText(*s, 94, "40");
  Run(toolkit::kEventExtended, keys::kScanF2);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), 5);
  EXPECT_EQ(s->tk.lists[5].rows, 32);  // the most a list of names shows
  // Either spelling of the name is accepted, since the host's file system may tell upper from
  // lower case.
  ASSERT_TRUE(Exists("MYU.BIN") || Exists("myu.bin"));
  const std::string file = Exists("MYU.BIN") ? Get("MYU.BIN") : Get("myu.bin");
  // Decoding the written bytes checks the file as a whole: a damaged layout fails at ok() before
  // any entry is looked at.
  const auto written = formats::DecodeDictionaryFile(std::vector<std::uint8_t>(file.begin(), file.end()));
  ASSERT_TRUE(written.ok()) << written.error;
  EXPECT_EQ(written.dictionary.entries[entry].name, "renamed entry");
  EXPECT_EQ(written.dictionary.groups[5].rows, s->dictionary.groups[5].rows);
}

}  // namespace

namespace {

// Starts each test with an empty element base in memory, the element form open over its menu and
// no record stored. The tests then fill the form's buffers and store from there.
class StoreWindow : public RecordWindows {
 protected:
  void SetUp() override {
    RecordWindows::SetUp();
    for (const auto* p : {&formats::kElcProfile, &formats::kStdProfile}) {
      // A base consists of three files. A header of zeros and two empty files make one that opens
      // and counts 0 records.
      std::vector<std::uint8_t> header(p->header_size, 0);
      ASSERT_TRUE(formats::WriteWholeFile(data, p->files.files[0], header));
      ASSERT_TRUE(formats::WriteWholeFile(data, p->files.files[1], {}));
      ASSERT_TRUE(formats::WriteWholeFile(data, p->files.files[2], {}));
    }
    ASSERT_EQ(formats::OpenElcBase(s->elc_base, data), formats::BaseStatus::kOk);
    ASSERT_EQ(formats::CountElcRecords(s->elc_base), formats::BaseStatus::kOk);
    s->tk.lists[kMainMenu].selected = kElementBaseItem;
    Open(kElcMenu);
    Open(kElcForm);
  }
  void OpenStore(int choice, std::string_view number) {
    // This is F2's slot, called directly. The choice and the number are set only after the window
    // is open: choice 1 stores a new record, choice 2 stores under the number in field 78.
    s->tk.windows.event_table[toolkit::kFunctionKeySlot + 1]();
    ASSERT_EQ(toolkit::CurrentWindow(s->tk), kStoreWindow);
    s->tk.lists[kStoreWindow].selected = static_cast<std::int16_t>(choice);
    SetFieldText(*s, 78, number);
  }
  formats::MemoryFileStore data;
};

TEST_F(StoreWindow, StoresTheFormAsANewRecordOrUnderItsNumber) {
  // Without item A and item B nothing happens and the window stays.
  OpenStore(1, "");
  Run(toolkit::kEventCharacter, 13);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kStoreWindow);
  EXPECT_EQ(s->elc_base.count(), 0u);

  // The first two codes are item A and item B, and the list starts at the third. The store window
  // is still open from above, so the next Enter repeats the same choice with the form now filled.
  s->buffers.catalogue_codes[0] = 800;
  s->buffers.catalogue_codes[1] = 912;
  s->buffers.catalogue_codes[2] = 5;
  // Six characters and 34 spaces make the full 40 of a text line.
  s->buffers.text_lines[0] = "a text" + std::string(34, ' ');
  Run(toolkit::kEventCharacter, 13);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kElcForm);
  EXPECT_EQ(s->elc_base.count(), 1u);
  EXPECT_EQ(s->elc_count, 1u);
  // After storing, the form shows the new record's number, right-aligned in six places.
  EXPECT_EQ(FieldText(*s, 0), "     1");

  // Choice 2 with a number past the count appends; with 1 it replaces.
  OpenStore(2, "9");
  Run(toolkit::kEventCharacter, 13);
  EXPECT_EQ(s->elc_base.count(), 2u);
  OpenStore(2, "1");
  // The code changes while the store window is already open, yet the record read back holds 6: the
  // buffers are read at Enter, not when the window opens.
  s->buffers.catalogue_codes[2] = 6;
  Run(toolkit::kEventCharacter, 13);
  EXPECT_EQ(s->elc_base.count(), 2u);
  formats::ElcRecord read;
  ASSERT_EQ(formats::KbReadElcRecord(s->elc_base, 1, read), formats::BaseStatus::kOk);
  EXPECT_EQ(read.list, (std::vector<std::uint16_t>{6}));
  // The padding and the blank lines of the buffer are not part of the record, so one short line
  // comes back.
  EXPECT_EQ(read.text.lines, (std::vector<std::string>{"a text"}));

  // Esc stores nothing.
  OpenStore(1, "");
  Run(toolkit::kEventCharacter, 27);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kElcForm);
  EXPECT_EQ(s->elc_base.count(), 2u);
}

}  // namespace

namespace {

TEST_F(StoreWindow, CompactionFromTheMenuRemovesDeadSpace) {
  s->buffers.catalogue_codes[0] = 800;
  s->buffers.catalogue_codes[1] = 912;
  s->buffers.catalogue_codes[2] = 5;
  // The first pass finds no records, so number 1 is past the count and is appended; the second
  // pass replaces that record and leaves its old list behind.
  for (int i = 0; i < 2; ++i) {
    OpenStore(2, "1");
    Run(toolkit::kEventCharacter, 13);
  }
  // The file is read afresh at each call, so the same lambda serves before and after compaction.
  const auto size = [&](std::string_view name) { return formats::ReadWholeFile(data, name)->size(); };
  EXPECT_EQ(size("elc.tst"), 2u + 2 + 2);  // the replaced list stays as dead space
  toolkit::PopWindow(s->tk);                 // the form: the menu is on top
  ASSERT_EQ(toolkit::CurrentWindow(s->tk), kElcMenu);
  s->tk.lists[kElcMenu].selected = 7;
  Run(toolkit::kEventCharacter, 13);
  // One list of a single 16-bit code was dead, so the file shrinks by 2 bytes, from 6 to 4.
  EXPECT_EQ(size("elc.tst"), 2u + 2);
  EXPECT_EQ(s->elc_base.count(), 1u);
  // The message window with the bar is gone again.
  EXPECT_EQ(s->tk.windows.stack.depth, 1);
}

}  // namespace

namespace {

TEST(NumberText, RightAlignsInItsWidth) {
  EXPECT_EQ(kbedit::NumberText(1, 6), "     1");
  EXPECT_EQ(kbedit::NumberText(0, 3), "  0");
  // The width is a minimum: a longer number keeps all its digits.
  EXPECT_EQ(kbedit::NumberText(123456, 3), "123456");
}

TEST_F(StoreWindow, ARefusedStoreIsSaidAndWritesNothing) {
  s->buffers.catalogue_codes[0] = 800;
  s->buffers.catalogue_codes[1] = 908;  // not an item B entry
  s->buffers.catalogue_codes[2] = 5;
  OpenStore(1, "");
  Run(toolkit::kEventCharacter, 13);
  // Unlike missing items, which leave the store window as it was, a wrong code brings up a
  // message.
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kMessageWindow);
  EXPECT_EQ(s->elc_base.count(), 0u);
  // The list file is checked besides the count, because bytes appended before the refusal would
  // not show in the count.
  EXPECT_EQ(formats::ReadWholeFile(data, "elc.tst")->size(), 0u);
}

}  // namespace

namespace {

// F2 as the main loop passes it: the dispatcher opens the store window over
// a form; in the entry window it leaves F2 to the window, which writes myu.bin.
void QueueKey(toolkit::EventRing& ring, std::uint8_t kind, std::uint8_t code) {
  // The index moves before the entry is stored, so write names the newest entry. The cast wraps it
  // from 255 to 0. A full ring is not checked for; the tests let HandleOneEvent take each key
  // before queueing another.
  ring.write = static_cast<std::uint8_t>(ring.write + 1);
  ring.entries[static_cast<std::uint8_t>(ring.write)] = {kind, code, 0, 0};
}

TEST_F(StoreWindow, F2InTheLoopOpensTheStoreWindowOverTheFormOnly) {
  toolkit::ClearEventRing(s->tk.events);
  QueueKey(s->tk.events, toolkit::kEventExtended, keys::kScanF2);
  ASSERT_TRUE(HandleOneEvent(*s));
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kElcMenu, kElcForm, kStoreWindow}));
  // The number field, 78, is active at once, ready for typing.
  EXPECT_EQ(s->active_field, 78);
  // The store window lets no function key through: F2 again opens nothing more.
  QueueKey(s->tk.events, toolkit::kEventExtended, keys::kScanF2);
  ASSERT_TRUE(HandleOneEvent(*s));
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kElcMenu, kElcForm, kStoreWindow}));
  QueueKey(s->tk.events, toolkit::kEventCharacter, keys::kCharEsc);
  ASSERT_TRUE(HandleOneEvent(*s));
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kElcMenu, kElcForm}));
  // Over the main menu F2 does nothing.
  ShowMainMenu(*s);
  QueueKey(s->tk.events, toolkit::kEventExtended, keys::kScanF2);
  ASSERT_TRUE(HandleOneEvent(*s));
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kMainMenu}));
}

TEST_F(RecordWindows, F2InTheLoopReachesTheEntryWindowWhichWritesTheDictionary) {
  // The earlier entry test calls the handlers itself; here F7 and F2 pass through the ring and the
  // dispatcher, which must not open the store window for this F2.
  s->dictionary_as_read = s->dictionary;
  Open(kDictionaryRoot);
  toolkit::PopWindow(s->tk);
  Open(5);
  toolkit::ClearEventRing(s->tk.events);
  QueueKey(s->tk.events, toolkit::kEventExtended, keys::kScanF7);
  ASSERT_TRUE(HandleOneEvent(*s));
  ASSERT_EQ(toolkit::CurrentWindow(s->tk), kEntryWindow);
  SetFieldText(*s, 92, "written by F2");
  QueueKey(s->tk.events, toolkit::kEventExtended, keys::kScanF2);
  ASSERT_TRUE(HandleOneEvent(*s));
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), 5);
  std::vector<std::uint8_t> file;
  ASSERT_EQ(pc::dos::ReadWholeFile("myu.bin", file), pc::dos::kOk);
  const auto written = formats::DecodeDictionaryFile(file);
  ASSERT_TRUE(written.ok()) << written.error;
  // No selection was made in the list, so the entry expected to change is the group's first.
  EXPECT_EQ(written.dictionary.entries[static_cast<std::size_t>(s->dictionary.groups[5].first)].name, "written by F2");
}

}  // namespace
