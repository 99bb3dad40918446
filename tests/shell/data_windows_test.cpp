/*
 * Opens the data windows one by one on a known task and reads the result back from the screen.
 * Open stacks a window, draws its frame, makes its first field current and runs its draw handler.
 * The tests then compare the texts with their ink and paper colours, and check which field has the
 * focus. Texts come from the numbered test messages and labels, while list contents come from the
 * task tables filled in SetUp, so a wrong index shows up as a wrong text.
 */
#include "shell/data_windows.h"

#include "shell/data_window_events.h"
#include "tests/shell/field_fixture.h"
#include "tests/shell/screen_text.h"

#include <gtest/gtest.h>

namespace {

using namespace toolkit;
using shell_test::FieldTest;
using shell_test::ReadText;

// In the test's message file, message m reads "text <m + 18>" and label l
// "text <l + 1>".
std::string Message(int m) { return "text " + std::to_string(m + 18); }
std::string Label(int l) { return "text " + std::to_string(l + 1); }

class DataWindowsTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    auto& t = s->task;
    t.name_texts[0] = Padded("Mass", 25);
    t.name_texts[1] = Padded("Speed", 25);
    t.name_texts[2] = Padded("Noise", 25);
    // Index 10 begins a separate list of names, shown by windows 53 and 56. In window 56 it shares
    // the row at y 65 with parameter_table[0], "Steel", and parameter_table[10], "1.5".
    t.name_texts[10] = Padded("Thickness", 25);
    t.parameter_table[0] = Padded("Steel", 11);
    t.parameter_table[10] = Padded("1.5", 11);
    // Group 2 concerns indicators 1 and 3; the box of the unnamed fifth does not count.
    t.check_table[20] = 1;
    // A group's boxes start at ten times its number: index 22 is group 2, indicator 3.
    t.check_table[22] = 1;
    t.check_table[24] = 1;
  }
  void Open(std::uint8_t w) {
    ClearWindowStack(s->tk);
    PushWindow(s->tk, w);
    DrawWindow(s->tk, Window(s->tk, w));
    // The current field is set before the handler runs, because the handler draws the focus on it.
    s->current_field = shell::DataWindowFirstField(*s, w);
    s->tk.windows.draw_table[w]();
  }
};

TEST_F(DataWindowsTest, StaticTextsAndListsStandWhereTheyBelong) {
  struct Case { std::uint8_t window; int x, y; std::string text; int ink; int paper; };
  const int kWhite = 15, kList = 11;
  // List rows are 13 pixels apart. In window 46, y 188 is indicator 1, y 201 is the named but
  // unchecked second and y 240 the checked but unnamed fifth; both of these stay blank on white.
  // Window 44 keeps the list paper even on its empty tenth row, y 305. For such blank rows the
  // paper colour is what tells the cases apart.
  const std::vector<Case> cases = {
      {43, 6, 55, Message(23), 0, kWhite}, {43, 6, 83, Message(25), 0, kWhite},
      {43, 6, 111, Message(26), 0, kWhite}, {43, 6, 139, Message(27), 0, kWhite},
      {43, 6, 153, Message(28), 0, kWhite}, {43, 27, 171, "Mass ", 0, 12},
      {44, 6, 53, Message(29), 0, kWhite}, {44, 6, 101, Message(33), 0, kWhite},
      {44, 6, 113, "1)" + Label(0), 5, kWhite}, {44, 6, 149, "4)" + Label(3), 5, kWhite},
      {44, 159, 113, "5)" + Label(4), 5, kWhite}, {44, 159, 137, "7)" + Label(6), 5, kWhite},
      {44, 6, 161, Message(34), 0, kWhite}, {44, 6, 173, Message(35), 0, kWhite},
      {44, 6, 188, "Mass ", 0, kList}, {44, 6, 214, "Noise", 0, kList}, {44, 6, 305, "     ", 0, kList},
      {46, 6, 53, Message(36), 0, kWhite}, {46, 6, 113, Message(41), 0, kWhite},
      {46, 145, 53, Label(1), 4, kWhite}, {46, 105, 113, Label(1), 4, kWhite},
      {46, 6, 125, "1", 0, kWhite}, {46, 6, 149, "3", 0, kWhite}, {46, 161, 125, "4", 0, kWhite},
      {46, 161, 149, "6", 0, kWhite}, {46, 6, 161, Message(42), 0, kWhite}, {46, 6, 173, Message(43), 0, kWhite},
      {46, 6, 188, "Mass ", 0, kList}, {46, 6, 201, "     ", 0, kWhite}, {46, 6, 214, "Noise", 0, kList},
      {46, 6, 240, "     ", 0, kWhite},
      {52, 6, 51, Message(44), 0, kWhite}, {52, 6, 71, Message(46), 0, kWhite},
      {52, 14, 81, "1", 0, kWhite}, {52, 14, 180, "10", 0, kList}, {52, 31, 81, "Mass ", 0, kList},
      {52, 31, 180, "     ", 0, kList}, {52, 6, 191, Message(47), 0, kWhite}, {52, 6, 201, Message(48), 0, kWhite},
      {53, 6, 53, Message(49), 0, kWhite}, {53, 6, 173, Message(59), 0, kWhite},
      {53, 6, 305, Message(60), 0, kWhite}, {53, 6, 185, "Thickness", 0, kList},
      {54, 6, 56, Message(61), 0, kWhite}, {54, 6, 71, Message(62), 0, kWhite},
      {54, 6, 116, Message(63), 0, kWhite}, {54, 14, 131, "Steel", 0, kList},
      {56, 6, 53, Message(67) + Message(68), 0, kWhite}, {56, 6, 185, Message(69), 0, kWhite},
      {56, 311, 197, Message(73), 0, kWhite}, {56, 311, 269, Message(79), 0, kWhite},
      {56, 30, 65, "Thickness", 0, kList}, {56, 239, 65, "Steel", 0, kList}, {56, 335, 65, "1.5", 0, kList},
      {56, 30, 197, "Mass ", 0, kList},
  };
  std::uint8_t open = 0;
  for (const Case& c : cases) {
    // Cases of one window stand together, so each window is opened once and its cases read the
    // same picture. The starting value 0 matches no case, which forces the first opening.
    if (c.window != open) Open(open = c.window);
    SCOPED_TRACE(std::to_string(c.window) + ": " + c.text);
    EXPECT_EQ(ReadText(screen, c.x, c.y, c.text.size(), c.ink), c.text);
    // The paper: of the text's last cell when it is a blank, else of the cell after it.
    const int after = (c.x / 8 + static_cast<int>(c.text.size()) + (c.text.back() == ' ' ? 0 : 1)) * 8;
    // With "Mass " at x 6 the sum is 0 + 5 + 0 cells, so pixel 43 is tested, inside the trailing
    // blank at 38 to 45. "text 41" at x 6 gives 0 + 7 + 1 cells and pixel 67, just past the text.
    EXPECT_EQ(screen.Pixel(after + 3, c.y + 1), c.paper);
  }
}

TEST_F(DataWindowsTest, FieldsAreDrawnAndTheFirstOneFocused) {
  for (const std::uint8_t w : {43, 44, 45, 52, 53, 54}) {
    Open(w);
    const int first = shell::DataWindowFirstField(*s, w);
    SCOPED_TRACE(int(w));
    EXPECT_EQ(s->current_field, first);
    // The records outlive each Open, and windows opened earlier may still have a focused field, so
    // only fields of window w are compared.
    for (int i = 0; i < shell::kFieldCount; ++i)
      if (shell::Field(*s, i).window == w) {
        EXPECT_EQ(shell::Field(*s, i).focused, i == first ? 1 : 0) << i;
      }
  }
  EXPECT_EQ(shell::DataWindowFirstField(*s, 43), 2);
  EXPECT_EQ(shell::DataWindowFirstField(*s, 47), 234);
  EXPECT_EQ(shell::DataWindowFirstField(*s, 51), 498);
  // Window 56 shows its values only; its boxes are not drawn.
  Open(56);
  EXPECT_EQ(s->current_field, 635);
  EXPECT_EQ(shell::Field(*s, 635).focused, 0);
  EXPECT_EQ(screen.Pixel(shell::Field(*s, 635).x + 10, shell::Field(*s, 635).y + 1), 15);
  // Window 54 always opens on its first field.
  Open(54);
  // A redraw with another field current must return to 615, so the handler itself resets the field
  // here, not just Open.
  s->current_field = 620;
  s->tk.windows.draw_table[54]();
  EXPECT_EQ(s->current_field, 615);
}

TEST_F(DataWindowsTest, IndicatorsWindowGolden) {
  // These values go in before Open, since the picture is made from the task as it stands when the
  // handler runs.
  s->task.long_texts[0] = Padded("Steel beam", 39);
  s->task.check_table[0] = 1;
  s->task.weight_texts[1] = "0.8 ";
  Open(43);
  testing_pc::ExpectGolden("indicators_window", testing_pc::Region(screen, 1, 23, 327, 200));
}

}  // namespace
