// A task typed in through the windows, from the main menu to current.tmp.
#include "shell/main_menu.h"

#include "formats/task_file.h"
#include "pc/input/key_table.h"
#include "shell/field_editor.h"
#include "tests/shell/field_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace toolkit;
using shell_test::FieldTest;

using namespace pc::keys;

class TaskEntryTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    s->tk.windows.draw_table[shell::kMainMenu] = [this] { shell::DrawMainMenu(*s); };
    s->tk.windows.event_table[shell::kMainMenu] = [this] { shell::HandleMainMenu(*s); };
    DrawWindow(s->tk, Window(s->tk, shell::kMainMenu));
    PushWindow(s->tk, shell::kMainMenu);
    shell::DrawMainMenu(*s);
  }
  void Key(std::uint8_t c) {
    SetKey(c);
    Dispatch();
  }
  void Scan(std::uint8_t scan) {
    SetScan(scan);
    Dispatch();
  }
  void Type(std::string_view text) {
    for (const char c : text) Key(static_cast<std::uint8_t>(c));
  }
  // A press on a field: the first focuses it.
  void Click(int n) {
    const shell::FieldRecord& f = shell::Field(*s, n);
    SetPress(f.x + 1, f.y + 1);
    Dispatch();
  }
};

// The bytes of a string of `room` characters at `offset`: length, text, the rest kept.
void PutString(std::vector<std::uint8_t>& bytes, std::size_t offset, std::string_view text) {
  bytes[offset] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) bytes[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

TEST_F(TaskEntryTest, TwoIndicatorsAndOneParameterReachTheWorkingCopy) {
  // The blank task as current.tmp, the reference the entered one differs from.
  shell::SaveTask(*s, true);
  std::string blank = Get("current.tmp");
  std::vector<std::uint8_t> expected(blank.begin(), blank.end());

  Scan(kScanDown);  // main menu item 2: the task windows
  Key(kCharEnter);
  ASSERT_EQ(CurrentWindow(s->tk), 43);
  EXPECT_EQ(WindowBelowTop(s->tk), shell::kCatalogueMenu);
  EXPECT_EQ(s->current_field, 0);
  Type("Beam");  // the title
  Scan(kScanDown);
  Scan(kScanDown);
  Type("Mass");  // indicator 1
  Scan(kScanDown);
  Type("Stiffness");  // indicator 2
  Click(13);  // its weight: "0.5 " becomes "0.8 "
  Scan(kScanHome);
  Scan(kScanDel);
  Scan(kScanDel);
  Scan(kScanDel);
  Type("0.8");
  Click(23);  // its direction box
  Key(' ');
  Scan(kScanPgDn);
  ASSERT_EQ(CurrentWindow(s->tk), 44);
  Key('+');  // both indicators in group 1
  Scan(kScanDown);
  Key('+');
  Scan(kScanPgDn);
  ASSERT_EQ(CurrentWindow(s->tk), 45);  // group 1 concerns two: its phases
  Type("Casting");
  Scan(kScanDown);
  Type("Rolling");
  Click(108);  // indicator 1 in phase 1
  Key('+');
  Scan(kScanPgDn);
  ASSERT_EQ(CurrentWindow(s->tk), 52);
  Type("Thickness");  // parameter A
  Click(574);  // its lower bound
  Scan(kScanHome);
  Scan(kScanDel);
  Type("2");
  Click(584);  // its upper bound
  Scan(kScanHome);
  Scan(kScanDel);
  Type("40");
  Scan(kScanPgDn);
  ASSERT_EQ(CurrentWindow(s->tk), 53);
  Type("Plate");  // its element
  Click(604);
  Key(' ');
  Scan(kScanPgDn);
  ASSERT_EQ(CurrentWindow(s->tk), 54);
  Type("Plate");  // element 1
  shell::SaveTask(*s, true);

  PutString(expected, 27 + 12 * 0, "Plate      ");              // element of parameter A
  PutString(expected, 267 + 41 * 0, "Beam" + std::string(35, ' '));  // title line 1
  PutString(expected, 759 + 26 * 0, Padded("Mass", 25));
  PutString(expected, 759 + 26 * 1, Padded("Stiffness", 25));
  PutString(expected, 759 + 26 * 10, Padded("Thickness", 25));
  PutString(expected, 759 + 26 * 20, Padded("Plate", 25));
  PutString(expected, 2059 + 17 * 0, Padded("Casting", 16));
  PutString(expected, 2059 + 17 * 1, Padded("Rolling", 16));
  PutString(expected, 2909 + 7 * 0, "2     ");
  PutString(expected, 2909 + 7 * 10, "40    ");
  PutString(expected, 3259 + 5 * 1, "0.8 ");
  for (const int box : {1, 10, 11, 80, 500}) expected[3509 + static_cast<std::size_t>(box)] = 1;
  const std::string written = Get("current.tmp");
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(static_cast<std::uint8_t>(written[i]), expected[i]) << "offset " << i;

  // Read back into a cleared task, the same task stands in the fields.
  shell::ClearTask(*s);
  shell::LoadTask(*s, true);
  EXPECT_EQ(s->task_file_error, 0);
  EXPECT_EQ(Text(3), Padded("Stiffness", 25));
  EXPECT_EQ(Text(13), "0.8 ");
  EXPECT_EQ(Text(584), "40    ");
  EXPECT_EQ(s->task.check_table[500], 1);
  EXPECT_EQ(s->task.catalogue_codes[0], -1);  // typed names stand for no catalogue entry
}

}  // namespace
