// The text windows and the dictionary entry window inside the editor.
#include "kbedit/dictionary_entry.h"
#include "kbedit/entry_window.h"
#include "kbedit/forms.h"
#include "kbedit/text_windows.h"
#include "pc/input/key_table.h"
#include "tests/kbedit/kbedit_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace kbedit;
using kbedit_test::KbEditTest;
namespace keys = pc::keys;

class RecordWindows : public KbEditTest {
 protected:
  void Run(std::uint8_t kind, std::uint8_t code) {
    Key(kind, code);
    s->tk.windows.event_table[toolkit::CurrentWindow(s->tk)]();
  }
  void Type(std::string_view text) {
    for (char c : text) Run(toolkit::kEventCharacter, static_cast<std::uint8_t>(c));
  }
  std::string Line(int i) { return s->buffers.text_lines[i].str(); }
  std::vector<std::uint8_t> Stack() {
    std::vector<std::uint8_t> out;
    for (int i = 1; i <= s->tk.windows.stack.depth; ++i) out.push_back(s->tk.windows.stack.entries[i]);
    return out;
  }
  // The caret's pixels under text window w's cell (col, row).
  int CaretPixel(std::uint8_t w, int col, int row) {
    const auto& r = toolkit::Window(s->tk, w);
    return screen.Pixel(r.x1 + 7 + 8 * col + 4, r.y1 + 24 + 12 * row);
  }
};

TEST_F(RecordWindows, TypingEditsTheWindowsPartAndMovesTheCaret) {
  Open(kElcMenu);
  Open(kElcText);
  EXPECT_EQ(CaretPixel(kElcText, 0, 1), 0);
  Type("Hi");
  EXPECT_EQ(Line(0).substr(0, 3), "Hi ");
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
  toolkit::PopWindow(s->tk);
  Open(kSecondText);
  Run(toolkit::kEventCharacter, 27);
  EXPECT_EQ(Stack(), (std::vector<std::uint8_t>{kElcMenu}));
}

TEST_F(RecordWindows, TheStandardMenuOpensBothTextsAndEscClosesThem) {
  Open(kStdMenu);
  s->tk.lists[kStdMenu].selected = 3;
  Run(toolkit::kEventCharacter, 13);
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
  s->tk.lists[5].selected = 2;
  s->tk.windows.event_table[toolkit::kFunctionKeySlot + 6]();
  ASSERT_EQ(toolkit::CurrentWindow(s->tk), kEntryWindow);
  const auto entry = static_cast<std::size_t>(s->dictionary.groups[5].first + 1);
  EXPECT_EQ(FieldText(*s, 92).substr(0, 8), s->dictionary.entries[entry].name.str().substr(0, 8));

  // Esc after typing changes nothing.
  SetFieldText(*s, 92, "typed but not kept");
  Run(toolkit::kEventCharacter, 27);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), 5);
  EXPECT_EQ(s->dictionary, as_read);

  s->tk.windows.event_table[toolkit::kFunctionKeySlot + 6]();
  SetFieldText(*s, 92, "renamed entry");
  SetFieldText(*s, 93, "NEW");
  Run(toolkit::kEventCharacter, 13);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), 5);
  EXPECT_EQ(s->dictionary.entries[entry].name, "renamed entry");
  EXPECT_EQ(s->dictionary.entries[entry].code, "NEW");
  EXPECT_EQ(s->entry_names[entry], "renamed entry");  // the list shows the new name
  EXPECT_FALSE(Exists("myu.bin"));                    // Enter does not write the file

  // F2 applies the fields and writes the dictionary whole.
  s->tk.windows.event_table[toolkit::kFunctionKeySlot + 6]();
  SetFieldText(*s, 94, "40");
  Run(toolkit::kEventExtended, keys::kScanF2);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), 5);
  EXPECT_EQ(s->tk.lists[5].rows, 32);  // the most a list of names shows
  ASSERT_TRUE(Exists("MYU.BIN") || Exists("myu.bin"));
  const std::string file = Exists("MYU.BIN") ? Get("MYU.BIN") : Get("myu.bin");
  const auto written = formats::DecodeDictionaryFile(std::vector<std::uint8_t>(file.begin(), file.end()));
  ASSERT_TRUE(written.ok()) << written.error;
  EXPECT_EQ(written.dictionary.entries[entry].name, "renamed entry");
  EXPECT_EQ(written.dictionary.groups[5].rows, s->dictionary.groups[5].rows);
}

}  // namespace
