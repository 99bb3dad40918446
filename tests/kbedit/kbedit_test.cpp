/*
 * Exercises the editor's field texts, field links, list picks, key and mouse routing, menus and
 * message window over the fixture's freshly built tables. A case either sets the current event and
 * calls one handler directly, or writes events into the ring for HandleOneEvent or WaitForAnswer
 * to take out. Results are read back from the window stack, the active field, the field texts or
 * the pixels of a screen region. Routing depends on the window on top, so the order in which
 * windows are opened or pushed matters.
 */
#include "kbedit/kbedit_main.h"
#include "kbedit/menus.h"
#include "kbedit/message_window.h"
#include "pc/dos/console.h"
#include "pc/input/key_table.h"
#include "tests/kbedit/kbedit_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace kbedit;
using kbedit_test::KbEditTest;
namespace keys = pc::keys;

TEST(ParseDigitsOnly, KeepsTheDigitsOrGivesTheDefault) {
  struct Case { const char* text; int number, error; };
  // Digits are gathered across whatever stands between them, so "a1b2 c3d" gives 123. The error is
  // 0 on success and -1 when there is no digit; past 65535 it is positive, 5 for "65536" and 6 for
  // "123456", and the default is given. "0007" yields 7 like the default, and only its error of 0
  // shows that it was parsed.
  const Case cases[] = {
      {"a1b2 c3d", 123, 0}, {"  42  ", 42, 0}, {"", 7, -1}, {"abc", 7, -1},
      {"65535", 65535, 0},  {"65536", 7, 5},   {"0007", 7, 0}, {"123456", 7, 6},
  };
  for (const Case& c : cases) {
    // No case expects -5, so an output that is left unwritten fails.
    int number = -5, error = -5;
    ParseDigitsOnly(c.text, number, error, 7);
    EXPECT_EQ(number, c.number) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST_F(KbEditTest, TheCodeRowAndTheCodeColumnEditTheSameStrings) {
  // Fields 1 to 8 share their strings with 9 to 16, eight numbers apart: 3 with 11, and 16 with 8.
  // A shorter text is padded with blanks to the field's width, so "ZZ" reads back with two blanks.
  SetFieldText(*s, 3, "AB12");
  EXPECT_EQ(FieldText(*s, 11), "AB12");
  SetFieldText(*s, 16, "ZZ");
  EXPECT_EQ(FieldText(*s, 8), "ZZ  ");
  // A standard item's number shows in the form (56..65) and in the list of items (46..55).
  SetFieldText(*s, 60, "7");
  EXPECT_EQ(FieldText(*s, 50), "7 ");
}

TEST_F(KbEditTest, FieldLinksAndPlaces) {
  struct Case { int field, up, down, left, right, x, y; };
  const toolkit::WindowRecord& elc = toolkit::Window(s->tk, kElcForm);
  const toolkit::WindowRecord& stdw = toolkit::Window(s->tk, kStdForm);
  // A link holding the field's own number leads nowhere. Places on the two forms are given from
  // the window's corner, so they hold wherever the form stands. Fields 17 to 24 lie 26 pixels
  // apart, which puts 24 at 91 + 26 * 7; fields 56 to 65 lie 20 apart, which puts 65 at 102 + 180.
  const Case cases[] = {
      {0, 0, 17, 0, 0, elc.x1 + 130, elc.y1 + 32},
      {17, 0, 18, 17, 17, elc.x1 + 77, elc.y1 + 91},
      {24, 23, 24, 24, 24, elc.x1 + 77, elc.y1 + 91 + 26 * 7},
      {43, 0, 17, 0, 0, stdw.x1 + 21 + 56 * 2, stdw.y1 + 52 + 20},
      {56, 76, 57, 56, 66, stdw.x1 + 21, stdw.y1 + 102},
      {65, 64, 66, 65, 75, stdw.x1 + 21, stdw.y1 + 102 + 180},
      {66, 65, 67, 56, 66, stdw.x1 + 62, stdw.y1 + 102},
      {75, 74, 76, 65, 75, stdw.x1 + 62, stdw.y1 + 282},
      {76, 75, 66, 56, 76, stdw.x1 + 125, stdw.y1 + 30},
      {35, 35, 35, 34, 35, 338 + 182, 23 + 162 + 105},
      {92, 92, 93, 92, 92, 104 + 25, 83 + 45},
  };
  for (const Case& c : cases) {
    const KbFieldRecord& f = Field(*s, c.field);
    EXPECT_EQ((std::array<int, 6>{f.up, f.down, f.left, f.right, f.x, f.y}),
              (std::array<int, 6>{c.up, c.down, c.left, c.right, c.x, c.y}))
        << "field " << c.field;
  }
  EXPECT_EQ(Field(*s, 25).is_check_box, 1);
  EXPECT_EQ(Field(*s, 25).max_length, 3);
  EXPECT_EQ(Field(*s, 91).check_index, 19);
}

TEST_F(KbEditTest, FieldsOfNoWindowAreDrawnButNeverFocused) {
  Open(kStdForm);
  EXPECT_EQ(s->active_field, 56);
  // Asking for the focus on a field that belongs to no window must leave its flag at 0, and the
  // form's first field stays 56 although lower numbers are drawn on it.
  FocusField(*s, 40);
  EXPECT_EQ(Field(*s, 40).focused, 0);
  EXPECT_EQ(FirstFieldOfWindow(*s, kStdForm), 56);
}

// The element form under the dictionary's leaf list 0, the list on top.
class PickTest : public KbEditTest {
 protected:
  void SetUp() override {
    KbEditTest::SetUp();
    // The form has to be opened first: the pick is made in the list on top and lands in the form
    // beneath it.
    Open(kElcForm);
    Open(0);
  }
};

TEST_F(PickTest, APickedNameFillsTheNameFieldWithItsCodeTwiceAndMovesDown) {
  s->active_field = 17;
  s->pick_request = true;
  Key(toolkit::kEventExtended, keys::kScanDown);  // the second row, then F6's pick
  HandleListWindow(*s);
  EXPECT_EQ(s->tk.lists[0].selected, 2);
  // Names are padded to 25 characters: 8 for "name 0.2" and 17 blanks. Its code is "C2" because
  // the fixture numbers entries group * 10 + i, here 0 * 10 + 2.
  EXPECT_EQ(FieldText(*s, 17), "name 0.2" + std::string(17, ' '));
  EXPECT_EQ(FieldText(*s, 1), "C2  ");
  EXPECT_EQ(FieldText(*s, 9), "C2  ");
  // The code slot keeps the entry's index in the dictionary, counted from 0, while the list's
  // selection counts from 1: row 2 is entry 1.
  EXPECT_EQ(s->buffers.catalogue_codes[0], 1);
  EXPECT_EQ(s->active_field, 18);
  EXPECT_EQ(Field(*s, 18).caret_column, 8);
  EXPECT_FALSE(s->pick_request);
}

TEST_F(PickTest, APickReachesNoFieldButANameField) {
  s->active_field = 0;
  SetFieldText(*s, 0, "12");
  RequestListPick(*s);
  // An empty event leaves the list where it is, so only the pending request can act.
  Key(toolkit::kEventNone, 0);
  HandleListWindow(*s);
  EXPECT_EQ(FieldText(*s, 0), "12    ");
  EXPECT_EQ(FieldText(*s, 1), "    ");
  EXPECT_EQ(s->active_field, 0);
}

TEST_F(PickTest, ClearingANameForgetsItsEntry) {
  s->active_field = 20;
  KbAppendToField(*s, "name 0.1", 0);
  // Entry 0 is a real entry, which is why a forgotten one is marked -1 and not 0. The slot is the
  // field number less 17, so field 20 uses slot 3.
  ASSERT_EQ(s->buffers.catalogue_codes[3], 0);
  toolkit::RaiseWindow(s->tk, kElcForm);
  // Set once more after the raise, so that the clearing acts on field 20 whichever field the raise
  // left active.
  s->active_field = 20;
  ClearActiveField(*s);
  EXPECT_EQ(s->buffers.catalogue_codes[3], -1);
  EXPECT_EQ(FieldText(*s, 20), std::string(25, ' '));
  EXPECT_EQ(FieldText(*s, 4), "    ");
}

TEST_F(KbEditTest, FunctionKeysPassByTheFlagsOfTheWindowOnTop) {
  struct Case { std::uint8_t window; int key; int passed; };
  // A key that the window on top lets through comes back as its own number, and a blocked one as
  // 0. Only an F6 that passes may raise the pick request.
  const Case cases[] = {
      {kElcForm, 3, 3},       {kElcForm, 6, 0},  {kMainMenu, 6, 0},  {kMainMenu, 8, 8},
      {kMessageWindow, 1, 0}, {kHelpWindow, 4, 0}, {kEntryWindow, 1, 1}, {kEntryWindow, 4, 4},
      {kEntryWindow, 2, 0},   {kDictionaryRoot, 6, 6},
  };
  for (const Case& c : cases) {
    toolkit::ClearWindowStack(s->tk);
    toolkit::PushWindow(s->tk, c.window);
    s->help.open = true;  // the help keys open nothing here
    s->pick_request = false;
    Key(toolkit::kEventExtended, static_cast<std::uint8_t>(keys::kScanF1 + c.key - 1));
    EXPECT_EQ(DispatchFunctionKey(*s), c.passed) << int(c.window) << " F" << c.key;
    EXPECT_EQ(s->pick_request, c.passed == 6) << int(c.window) << " F" << c.key;
  }
}

TEST_F(KbEditTest, APressOutsideAModalWindowIsSwallowed) {
  Open(kElcForm);
  toolkit::PushWindow(s->tk, kMessageWindow);
  Press(20, 300);  // on the form, outside the message window
  // True means the press is used up. False, further down, means it is left for the window that has
  // just been raised.
  EXPECT_TRUE(RouteMouseToWindow(*s));
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kMessageWindow);
  toolkit::PopWindow(s->tk);
  // Without the modal window the press activates the form's first field.
  Open(kDictionaryRoot);
  Press(20, 300);
  EXPECT_FALSE(RouteMouseToWindow(*s));
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kElcForm);
  EXPECT_EQ(s->active_field, 0);
}

TEST_F(KbEditTest, TabActivatesTheBottomWindowOnlyFromAWindowWithItsFlag) {
  Open(kDictionaryRoot);
  Open(kElcForm);
  Key(toolkit::kEventCharacter, keys::kCharTab);
  EXPECT_TRUE(RouteMouseToWindow(*s));
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kDictionaryRoot);
  toolkit::PushWindow(s->tk, kMessageWindow);  // no Tab flag
  // The Tab is still the current event. It is used up here too, but the message window stays on
  // top.
  EXPECT_TRUE(RouteMouseToWindow(*s));
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kMessageWindow);
}

TEST_F(KbEditTest, EscInTheMainMenuEndsTheLoop) {
  ShowMainMenu(*s);
  toolkit::EventRing& ring = s->tk.events;
  ring.entries[toolkit::NextEventIndex(ring)] = {toolkit::kEventCharacter, keys::kCharEsc, 0, 0};
  ASSERT_TRUE(HandleOneEvent(*s));
  EXPECT_TRUE(s->quit);
}

TEST_F(KbEditTest, TheMainMenuOpensABaseOverTheDictionary) {
  ShowMainMenu(*s);
  toolkit::EventRing& ring = s->tk.events;
  // NextEventIndex names the slot that is read next, so each event is handled before another is
  // written; a second one written at once would overwrite the first.
  for (const std::uint8_t scan : {keys::kScanDown, keys::kScanDown}) {
    ring.entries[toolkit::NextEventIndex(ring)] = {toolkit::kEventExtended, scan, 0, 0};
    ASSERT_TRUE(HandleOneEvent(*s));
  }
  ring.entries[toolkit::NextEventIndex(ring)] = {toolkit::kEventCharacter, keys::kCharEnter, 0, 0};
  ASSERT_TRUE(HandleOneEvent(*s));
  EXPECT_EQ(CurrentBaseItem(*s), kStandardBaseItem);
  EXPECT_EQ(toolkit::Window(s->tk, kBaseBackdrop).title.view(), "m54");
  EXPECT_EQ(s->tk.windows.stack.depth, 2);
  EXPECT_EQ(toolkit::BottomWindow(s->tk), kDictionaryRoot);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kStdMenu);
  EXPECT_FALSE(s->quit);
}

TEST_F(KbEditTest, RecordFormReplacesTheBaseMenu) {
  ShowMainMenu(*s);
  s->tk.lists[kMainMenu].selected = kElementBaseItem;
  // This empties the stack but not the main menu's selection, which still tells ShowRecordForm
  // which base is in use.
  toolkit::ClearWindowStack(s->tk);
  Open(kDictionaryRoot);
  Open(kElcMenu);
  ShowRecordForm(*s);
  EXPECT_EQ(s->tk.windows.stack.depth, 2);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kElcForm);
  EXPECT_EQ(s->active_field, 0);
  ShowRecordForm(*s);  // no menu or text window left: nothing happens
  EXPECT_EQ(s->tk.windows.stack.depth, 2);
}

TEST_F(KbEditTest, AMissingOrDamagedMessageFileEndsTheStartWithAMessage) {
  struct Case { const char* file; std::string bytes; const char* message; };
  // The byte string is given its length, 12, because it contains zeros at which a plain C string
  // would end.
  const Case cases[] = {
      {nullptr, "", "File  hyp_.con  not found"},
      {"hyp_.con", std::string("\x14\0\3\0\1\0\0\0\0\0\5\0", 12), "File  hyp_.con  is damaged"},
  };
  for (const Case& c : cases) {
    if (c.file != nullptr) Put(c.file, c.bytes);
    // Clearing the screen puts the message in row 0 and keeps one case's text from passing for the
    // next one's.
    pc::TextScreenClear(pc::ThisMachine().text());
    EXPECT_EQ(KbEditMain(), 1) << c.message;
    EXPECT_EQ(pc::TextScreenRow(pc::ThisMachine().text(), 0).rfind(c.message, 0), 0u)
        << pc::TextScreenRow(pc::ThisMachine().text(), 0);
  }
}

}  // namespace

namespace {

using namespace kbedit;
using kbedit_test::KbEditTest;

// Puts events into the ring as the interrupt handlers would.
void Queue(toolkit::EventRing& ring, std::initializer_list<toolkit::EventRecord> events) {
  // The index is eight bits wide and wraps from 255 to 0, so events may run over the end of the
  // ring.
  std::uint8_t i = toolkit::NextEventIndex(ring);
  for (const toolkit::EventRecord& e : events) ring.entries[i++] = e;
}

TEST_F(KbEditTest, AQuestionIsAnsweredByTheYesButtonOrByEsc) {
  const toolkit::KeyButton& yes = s->tk.keys.buttons[9];
  struct Case { toolkit::EventRecord answer; std::uint8_t expected; };
  const Case cases[] = {
      {{toolkit::kEventMouse, toolkit::kButtonDown | toolkit::kLeftPressed, static_cast<std::int16_t>(yes.x + 20),
        static_cast<std::int16_t>(yes.y + 10)}, 1},
      {{toolkit::kEventCharacter, pc::keys::kCharEsc, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    toolkit::ClearEventRing(s->tk.events);
    Open(kElcForm);
    // The mode carries the request in and the answer out: after the wait it holds 1 for yes and 0
    // for Esc.
    s->dialog_mode = kDialogQuestion;
    OpenMessageWindow(*s, 0);
    ASSERT_EQ(toolkit::CurrentWindow(s->tk), kMessageWindow);
    // A key that answers nothing comes first and is used up.
    Queue(s->tk.events, {{toolkit::kEventCharacter, 'x', 0, 0}, c.answer});
    int waits = 0;
    // Two events are queued, so the callback has no reason to run a third time and fails if it
    // does.
    WaitForAnswer(*s, [&] { ASSERT_LT(++waits, 3); });
    EXPECT_EQ(s->dialog_mode, c.expected);
    EXPECT_EQ(toolkit::CurrentWindow(s->tk), kElcForm);
    // An empty next slot shows that both events were taken out.
    EXPECT_EQ(s->tk.events.entries[toolkit::NextEventIndex(s->tk.events)].kind, toolkit::kEventNone);
    toolkit::ClearWindowStack(s->tk);
  }
}

TEST_F(KbEditTest, AMessageForAMomentLeavesTheScreenAsItWas) {
  Open(kElcForm);
  const std::string before = testing_pc::Region(screen, 100, 80, 430, 180);
  s->dialog_mode = kDialogMoment;
  // The fixture's delay does nothing, so the window opens and closes again within this call.
  OpenMessageWindow(*s, 1);
  EXPECT_EQ(testing_pc::Region(screen, 100, 80, 430, 180), before);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kElcForm);
  s->dialog_mode = kDialogDrawn;
  OpenMessageWindow(*s, 7);  // no such kind: nothing drawn
  EXPECT_EQ(testing_pc::Region(screen, 100, 80, 430, 180), before);
}

}  // namespace

namespace {

using kbedit_test::KbEditTest;

TEST_F(KbEditTest, TheDebugLineIsDrawnInDebugModeOnly) {
  for (const bool debug : {false, true}) {
    kbedit::ShowMainMenu(*s);
    s->debug_mode = debug;
    // Taken after the menu is drawn, so that only what the key press draws can make a difference.
    const std::string before = testing_pc::Region(screen, 216, 1, 424, 10);
    toolkit::EventRing& ring = s->tk.events;
    ring.entries[toolkit::NextEventIndex(ring)] = {toolkit::kEventExtended, pc::keys::kScanDown, 0, 0};
    ASSERT_TRUE(kbedit::HandleOneEvent(*s));
    EXPECT_EQ(testing_pc::Region(screen, 216, 1, 424, 10) != before, debug) << debug;
  }
}

}  // namespace
