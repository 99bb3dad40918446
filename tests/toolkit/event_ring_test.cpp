/*
 * Checks the event ring that collects keys and mouse actions and hands them out one at a time.
 * Fake key and mouse sources feed TakeWaitingKeys and MouseEventHandler, which append entries.
 * ConsumeEvent copies the next entry to ring.current, runs the handler, frees the entry and
 * reports a quit code. FetchEvent and ReleaseEvent do the same work in two steps. Tests call
 * ClearEventRing before they add entries.
 */
#include "toolkit/event_ring.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace toolkit;

// ReadKey takes the front of the queue without a check, so KeyWaiting must have returned true
// before it is called.
struct FakeBios : KeySource {
  std::deque<std::uint16_t> keys;
  std::uint16_t flags = 0x0020;  // Num Lock on
  bool KeyWaiting() override { return !keys.empty(); }
  std::uint16_t ReadKey() override {
    const std::uint16_t k = keys.front();
    keys.pop_front();
    return k;
  }
  std::uint16_t KeyboardFlags() override { return flags; }
};

// Index 0 is the left button and 1 the right, while buttons is a bit mask with 1 for left and 2
// for right. Reading a count also clears it, so each press or release is reported once.
struct FakeMouse : MouseDriver {
  bool Reset() override { return true; }
  void Show() override {}
  void Hide() override {}
  std::uint16_t presses[2] = {0, 0}, releases[2] = {0, 0}, buttons = 0;
  std::int16_t x = 0, y = 0;
  Counted PressInfo(int b) override { return {std::exchange(presses[b], 0), buttons}; }
  Counted ReleaseInfo(int b) override { return {std::exchange(releases[b], 0), buttons}; }
  void Position(std::int16_t& px, std::int16_t& py) override { px = x; py = y; }
};

// Empties the ring and lists the states in order. A quit code does not stop the loop, so entries
// behind it are listed too; quit_seen is only ever set to true.
std::vector<std::uint16_t> DrainStates(EventRing& ring, bool* quit_seen = nullptr) {
  std::vector<std::uint16_t> states;
  bool quit = false;
  while (ConsumeEvent(ring, [&] { states.push_back(ring.current.state); }, quit))
    if (quit && quit_seen) *quit_seen = true;
  return states;
}

TEST(EventRing, KeysArriveInOrderAsCharacterOrExtendedEvents) {
  EventRing ring;
  ClearEventRing(ring);
  FakeBios bios;
  // Each word holds the scan code in the high byte and the character in the low byte. A zero
  // character, as in 0x3B00, makes an extended event with the scan code 59 as its code.
  bios.keys = {0x1C0D, 0x3B00, 0x0F09, 0x011B};  // Enter, F1, Tab, Esc
  TakeWaitingKeys(ring, bios);
  EXPECT_EQ(ring.entries[1].x, 0x0020);  // keyboard flags with each key
  EXPECT_EQ(DrainStates(ring), (std::vector<std::uint16_t>{kStateEnter, 4 * 256 + 59, kStateTab, kStateEsc}));
  EXPECT_EQ(NextEventIndex(ring), 5);
  EXPECT_EQ(ring.entries[4].kind, kEventNone);  // consumed entries are free again
}

TEST(EventRing, FullRingKeepsKeysInTheBiosBufferAndDropsMouseEvents) {
  EventRing ring;
  ClearEventRing(ring);
  FakeBios bios;
  for (int i = 0; i < 256; ++i) bios.keys.push_back(static_cast<std::uint16_t>('a' + i % 26));
  TakeWaitingKeys(ring, bios);
  EXPECT_TRUE(EventRingFull(ring));
  EXPECT_EQ(bios.keys.size(), 1u);  // 255 taken, one waits
  FakeMouse mouse;
  mouse.presses[0] = 1;
  MouseEventHandler(ring, mouse);
  EXPECT_EQ(mouse.presses[0], 1);  // the driver was not even asked: the event is lost
  bool quit = false;
  // Frees exactly one entry, which is what lets the key left in the BIOS buffer follow.
  ASSERT_TRUE(ConsumeEvent(ring, [] {}, quit));
  TakeWaitingKeys(ring, bios);
  EXPECT_TRUE(bios.keys.empty());
  const auto states = DrainStates(ring);
  ASSERT_EQ(states.size(), 255u);
  // The last key was pushed with i = 255, and 255 % 26 is 21, the letter 'v'. Finding it at the
  // end shows that the waiting key kept its place.
  EXPECT_EQ(states.back(), 2 * 256 + 'a' + 255 % 26);
}

TEST(EventRing, ClickArrivesAsPressThenReleaseAndDragWithButtonDown) {
  EventRing ring;
  ClearEventRing(ring);
  FakeMouse mouse;
  mouse.x = 300;
  mouse.y = 200;
  mouse.presses[0] = 1;
  mouse.buttons = 1;
  MouseEventHandler(ring, mouse);
  mouse.x = 305;
  // The first call already took the press count, so this one finds only the held button and
  // reports a drag.
  MouseEventHandler(ring, mouse);  // movement with the button held
  mouse.releases[0] = 1;
  mouse.buttons = 0;
  MouseEventHandler(ring, mouse);
  mouse.presses[1] = 1;
  mouse.buttons = 2;
  MouseEventHandler(ring, mouse);
  EXPECT_EQ(DrainStates(ring), (std::vector<std::uint16_t>{kStateLeftPress, kStateMouseDrag, 256 + 2, 256 + 0x84}));
  EXPECT_EQ(ring.current.x, 305);
  EXPECT_EQ(ring.current.y, 200);
}

TEST(EventRing, CodeSeventeenEndsTheLoop) {
  struct Case { std::uint16_t key; bool quits; };
  // The quit test looks at the code alone, so a character 17 and a scan code 17 both end the loop.
  // For q the code is the character 0x71, and the scan code in the high byte plays no part.
  const Case cases[] = {
      {0x1011, true},   // Ctrl-Q: character 17
      {0x1100, true},   // Alt-W: scan code 17
      {0x1071, false},  // q
  };
  for (const auto& c : cases) {
    EventRing ring;
    ClearEventRing(ring);
    FakeBios bios;
    bios.keys = {c.key};
    TakeWaitingKeys(ring, bios);
    bool quit = false;
    ASSERT_TRUE(ConsumeEvent(ring, [] {}, quit));
    EXPECT_EQ(quit, c.quits) << std::hex << c.key;
  }
  // A handler ends the program by writing 17 into the code of the entry it handles.
  EventRing ring;
  ClearEventRing(ring);
  FakeBios bios;
  bios.keys = {0x1C0D};
  TakeWaitingKeys(ring, bios);
  bool quit = false;
  // The handler changes the entry in the ring, not the copy in ring.current. NextEventIndex still
  // names the entry being handled, and its code is examined after the handler returns.
  ConsumeEvent(ring, [&] { ring.entries[NextEventIndex(ring)].code = kQuitCode; }, quit);
  EXPECT_TRUE(quit);
}

TEST(EventRing, ReleaseFreesTheFetchedEntryAndQuitStaysSet) {
  EventRing ring;
  ClearEventRing(ring);
  FakeBios bios;
  bios.keys = {0x1011, 0x1071};  // Ctrl-Q, then q
  TakeWaitingKeys(ring, bios);
  // The index is taken before FetchEvent because ReleaseEvent needs it to know which entry to
  // free.
  const std::uint8_t first = NextEventIndex(ring);
  FetchEvent(ring);
  bool quit = false;
  ReleaseEvent(ring, first, quit);
  EXPECT_TRUE(quit);
  EXPECT_EQ(ring.entries[first].kind, kEventNone);
  EXPECT_EQ(ring.read, first);
  const std::uint8_t second = NextEventIndex(ring);
  EXPECT_EQ(ring.entries[second].kind, kEventCharacter);
  FetchEvent(ring);
  ReleaseEvent(ring, second, quit);  // an ordinary key after the quit does not undo it
  EXPECT_TRUE(quit);
  EXPECT_EQ(ring.entries[second].kind, kEventNone);
}

TEST(EventRing, MouseInRectIncludesItsBorders) {
  EventRing ring;
  ring.current.x = 10;
  ring.current.y = 20;
  // The arguments are left, right, top, bottom. The point 10,20 lies on the left and bottom edges
  // here, and on the right and top edges in the next call.
  EXPECT_TRUE(MouseInRect(ring, 10, 30, 5, 20));
  EXPECT_TRUE(MouseInRect(ring, 0, 10, 20, 40));
  EXPECT_FALSE(MouseInRect(ring, 11, 30, 5, 20));
  EXPECT_FALSE(MouseInRect(ring, 0, 10, 21, 40));
  EXPECT_EQ(EventIndexAfterNext(ring), 2);
}

}  // namespace
