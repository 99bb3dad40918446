// The picture-library window running the library program on the drive of
// a test machine.
#include "kbedit/library_window.h"

#include "imaging/picture_library.h"
#include "kbedit/forms.h"
#include "kbedit/kbedit_main.h"
#include "kbedit/menus.h"
#include "pc/dos/dos_file.h"
#include "kbedit/message_window.h"
#include "pc/input/key_table.h"
#include "tests/kbedit/kbedit_fixture.h"
#include "toolkit/save_under.h"

#include <gtest/gtest.h>

namespace {

using namespace kbedit;
using kbedit_test::KbEditTest;
namespace keys = pc::keys;

class LibraryWindow : public KbEditTest {
 protected:
  void SetUp() override {
    KbEditTest::SetUp();
    auto& m = s->messages.messages;
    m[19] = "FOLIAN.EXE";
    m[20] = "IMAGES\\elc_";
    m[22] = "IMAGES\\";
    m[107] = "PICTURE.PCX";
    m[108] = "k_";
    m[109] = ".pcc";
    MakeDir("IMAGES");
    // What the message window says last, caught when it is about to close.
    s->tk.delay = [this](int ms) {
      if (ms == 2000) status_ = StatusLine();
    };
    s->tk.lists[kMainMenu].selected = kElementBaseItem;
    SetFieldText(*s, 0, "257");
    Open(kLibraryWindow);
  }
  std::string StatusLine() {
    const auto& r = toolkit::Window(s->tk, kMessageWindow);
    return testing_pc::Region(screen, r.x1 + 50, r.y1 + 96, 320, 10);
  }
  // The status line as the message window shows a text.
  std::string Shown(std::string_view text) {
    s->dialog_mode = kDialogDrawn;
    OpenMessageWindow(*s, 0);
    WriteInMessageWindow(*s, 50, 96, text);
    const std::string shown = StatusLine();
    toolkit::RestoreUnderWindow(s->tk, kMessageWindow);
    return shown;
  }
  void Choose(int choice) {
    s->tk.lists[kLibraryWindow].selected = static_cast<std::int16_t>(choice);
    Key(toolkit::kEventCharacter, keys::kCharEnter);
    s->tk.windows.event_table[kLibraryWindow]();
  }
  std::vector<std::string> Members() {
    std::vector<imaging::LibraryMember> directory;
    std::vector<std::string> names;
    if (imaging::ReadLibraryDirectory("IMAGES\\elc_2.lib", directory) != imaging::kKitOk) return names;
    for (const auto& m : directory) names.push_back(m.name);
    return names;
  }
  // A file by its DOS name, whatever case the drive gave its host name.
  static std::string Dos(std::string_view path) {
    std::vector<std::uint8_t> bytes;
    if (pc::dos::ReadWholeFile(path, bytes) != pc::dos::kOk) return "(none)";
    return std::string(bytes.begin(), bytes.end());
  }
  static bool DosExists(std::string_view path) { return Dos(path) != "(none)"; }
  static std::string Trimmed(std::string text) { return text.substr(0, text.find_last_not_of(' ') + 1); }
  std::string status_;
};

TEST_F(LibraryWindow, NamesAndCommandLinesOfARecordsPicture) {
  const auto names = MakeLibraryNames(*s);
  ASSERT_TRUE(names);
  EXPECT_EQ(names->library, "IMAGES\\elc_2.lib");
  EXPECT_EQ(names->member, "k_257.pcc");
  const std::pair<LibraryOperation, const char*> lines[] = {
      {LibraryOperation::kAdd, "a /m IMAGES\\elc_2.lib IMAGES\\k_257.pcc swap"},
      {LibraryOperation::kExtract, "e /m IMAGES\\elc_2.lib k_257.pcc swap"},
      {LibraryOperation::kDelete, "d /m IMAGES\\elc_2.lib k_257.pcc swap"},
      {LibraryOperation::kMoveIn, "m /m IMAGES\\elc_2.lib IMAGES\\k_257.pcc swap"},
  };
  for (const auto& [op, line] : lines) EXPECT_EQ(LibraryCommandLine(op, *names), line);
  // No record number, record 0, or a member name that is no bare 8.3 name: no names.
  for (const char* typed : {"", "abc", "0", "99999"}) {
    SetFieldText(*s, 0, typed);
    EXPECT_FALSE(MakeLibraryNames(*s)) << typed;
  }
  SetFieldText(*s, 0, "12");
  s->messages.messages[108] = "..\\k_";
  EXPECT_FALSE(MakeLibraryNames(*s));
  s->messages.messages[108] = "picture_";
  EXPECT_FALSE(MakeLibraryNames(*s));  // "picture_12" is longer than eight
}

TEST_F(LibraryWindow, AddExtractMoveInAndDeleteThroughTheLibraryProgram) {
  Put("PICTURE.PCX", "the prepared picture");
  Choose(1);
  EXPECT_EQ(Members(), (std::vector<std::string>{"K_257.PCC"}));
  EXPECT_EQ(Dos("PICTURE.PCX"), "the prepared picture");  // moved back after the add
  EXPECT_FALSE(DosExists("IMAGES\\k_257.pcc"));
  EXPECT_EQ(status_, Shown("m112"));
  EXPECT_NE(Shown("m112"), Shown("m113"));

  // A member file left in the working folder does not pass for the extraction.
  Put("k_257.pcc", "stale");
  Choose(2);
  EXPECT_EQ(Dos("IMAGES\\k_257.pcc"), "the prepared picture");
  EXPECT_FALSE(DosExists("k_257.pcc"));
  EXPECT_EQ(status_, Shown("m115"));
  Choose(2);  // over the file extracted before
  EXPECT_EQ(Dos("IMAGES\\k_257.pcc"), "the prepared picture");
  EXPECT_EQ(status_, Shown("m120"));

  // Move in under a typed name: lower case and blanks make the member's name.
  Put("IMAGES/k_257.pcc", "a new picture");
  SetFieldText(*s, 77, " K_ 257.pcc");
  Choose(4);
  EXPECT_FALSE(DosExists("IMAGES\\k_257.pcc"));
  Choose(2);
  EXPECT_EQ(Dos("IMAGES\\k_257.pcc"), "a new picture");

  Choose(3);
  EXPECT_TRUE(Members().empty());
  // Extracting what the library no longer holds: the program's failure is said.
  Choose(2);
  EXPECT_EQ(status_, Shown("FOLIAN.EXE failed with code 2"));
}

TEST_F(LibraryWindow, RenameFailuresRunNothing) {
  Choose(1);  // no prepared picture
  EXPECT_EQ(status_, Shown("m113"));
  EXPECT_FALSE(DosExists("IMAGES\\elc_2.lib"));
  Put("PICTURE.PCX", "prepared");
  Put("IMAGES/k_257.pcc", "someone's picture");
  Choose(1);  // the member's file name is taken in the picture folder
  EXPECT_EQ(status_, Shown("IMAGES\\k_257.pcc is in the way"));
  EXPECT_EQ(Dos("IMAGES\\k_257.pcc"), "someone's picture");
  EXPECT_EQ(Dos("PICTURE.PCX"), "prepared");
  EXPECT_FALSE(DosExists("IMAGES\\elc_2.lib"));
  SetFieldText(*s, 77, "..\\x.pcc");
  Choose(4);
  EXPECT_EQ(status_, Shown("m118"));
  EXPECT_FALSE(DosExists("IMAGES\\elc_2.lib"));
}

TEST_F(LibraryWindow, NothingRunsWithoutARecordNumberOrForTheStandardBase) {
  Put("PICTURE.PCX", "prepared");
  SetFieldText(*s, 0, "");
  Choose(1);
  EXPECT_FALSE(DosExists("IMAGES\\elc_2.lib"));
  SetFieldText(*s, 0, "257");
  s->tk.lists[kMainMenu].selected = kStandardBaseItem;
  Choose(1);
  EXPECT_FALSE(DosExists("IMAGES\\elc_2.lib"));
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), kLibraryWindow);
}

TEST_F(LibraryWindow, KeysTypedWhileTheProgramRunsAreDropped) {
  Put("PICTURE.PCX", "prepared");
  toolkit::ClearEventRing(s->tk.events);
  s->tk.lists[kLibraryWindow].selected = 1;
  toolkit::EventRing& ring = s->tk.events;
  const auto queue = [&](toolkit::EventRecord e) {
    ring.write = static_cast<std::uint8_t>(ring.write + 1);
    ring.entries[static_cast<std::uint8_t>(ring.write)] = e;
  };
  queue({toolkit::kEventCharacter, keys::kCharEnter, 0, 0});
  queue({toolkit::kEventCharacter, 'x', 0, 0});  // typed while the program ran
  ASSERT_TRUE(HandleOneEvent(*s));
  EXPECT_EQ(Members(), (std::vector<std::string>{"K_257.PCC"}));
  EXPECT_FALSE(HandleOneEvent(*s));
  EXPECT_EQ(Trimmed(FieldText(*s, 77)), "");
  // The ring takes new events after the drop.
  queue({toolkit::kEventCharacter, 'y', 0, 0});
  ASSERT_TRUE(HandleOneEvent(*s));
  EXPECT_EQ(FieldText(*s, 77).substr(0, 1), "y");
}

}  // namespace
