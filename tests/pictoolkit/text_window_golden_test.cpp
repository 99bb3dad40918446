// The editor's text window of each kind it uses, 445 x 175, drawn with the
// shipped fonts and compared with a picture of its rows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/message_file.h"
#include "pc/input/poll.h"
#include "pictoolkit/text_window.h"
#include "tests/pc/screen_probe.h"
#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::ToolkitTest;
namespace pt = pictoolkit;

// Rows of a region as runs "colour[count]", one line a row.
std::string Runs(int x0, int y0, int w, int h) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w;) {
      const int c = pc::ThisEga().PixelAt(0, x, y);
      // The inner loop reads the same pixel again, so n is at least 1 and x moves on. Three pixels
      // of colour 1 and one of colour 15 give "13 f ": a hex digit for the colour, then a decimal
      // count unless it is 1.
      int n = 0;
      while (x < x0 + w && pc::ThisEga().PixelAt(0, x, y) == c) ++x, ++n;
      out += "0123456789abcdef"[c];
      if (n > 1) out += std::to_string(n);
      out += ' ';
    }
    out += '\n';
  }
  return out;
}

// Takes the picture from inside the running window: ShowTextWindow returns only once the window is
// closed, so the idle answer reads the screen while it waits, then presses Esc.
class TextWindowGolden : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The toolkit's own fonts and texts, not the recording services.
    kit_ = std::make_unique<pt::ToolkitState>(pc::ThisEga(), pc::ThisGraph());
    kit_->delay = [](int) {};
    // Icons belong to the toolkit state, so they are made after kit_ has been replaced.
    MakeIcons();
    kit_->message_file = "zelvora.err";
    std::ifstream in(std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM/pic_font.lib", std::ios::binary);
    ASSERT_TRUE(in) << "the shipped font library is not built";
    std::stringstream s;
    s << in.rdbuf();
    Put("pic_font.lib", s.str());
    const std::vector<formats::MessageSource> messages = {
        {0, {"Help index"}, {}},
        {7, {"The picture file cannot", "be read: $details$"}, {8}},
        {9, {"Save the picture", "before you leave?"}, {}},
        {12, {"Choose a tool:", "$Pencil$", "$Brush$", "$Fill$"}, {0, 0, 0}},
        {40, {"Keys of the editor", "$F2$ saves, $F3$ loads", "$Esc$ leaves"}, {41, 42, 43}},
        {1062, {"Question"}, {}},
        {1063, {"Help"}, {}},
        {1064, {"Menu"}, {}},
        {1069, {"Error"}, {}},
        {1095, {" - yes or no"}, {}},
        {1096, {" - back"}, {}},
    };
    std::string error;
    const auto bytes = formats::WriteMessageFile(messages, error);
    ASSERT_TRUE(bytes) << error;
    // Both files hold the same messages, so a number is found whichever of the two a kind reads.
    for (const char* f : {"zelvora.err", "zelvora.hlp"}) Put(f, std::string(bytes->begin(), bytes->end()));
    current_ = this;
    pc::SetIdleAnswer([] {
      // Only the first wait is recorded; a later one presses Esc again but leaves the picture
      // alone.
      if (current_->picture_.empty()) current_->picture_ = Runs(120, 130, 446, 176);
      current_->Tap("Esc");
    });
  }
  void TearDown() override {
    // The answer uses the fixture through current_, so it is removed before the fixture is taken
    // down.
    pc::SetIdleAnswer(nullptr);
    ToolkitTest::TearDown();
  }
  // The idle answer captures nothing and finds the running test through this pointer.
  static inline TextWindowGolden* current_ = nullptr;
  std::string picture_;
};

TEST_F(TextWindowGolden, EachKindOfTheEditor) {
  const pt::TextWindowEdition edition = pt::EditorTextWindowEdition(kit());
  struct Case {
    const char* name;
    int number, kind;
  };
  for (const Case& c : {Case{"window_help", 40, pt::kContextHelp}, Case{"window_error", 7, pt::kErrorMessage},
                        Case{"window_question", 9, pt::kQuestion}, Case{"window_choice", 12, pt::kChoiceList}}) {
    // Without this the idle answer would keep the previous kind's picture, since it records only
    // into an empty string.
    picture_.clear();
    pt::WindowText block;
    pt::ShowTextWindow(kit(), edition, 100, 80, 445, 175, c.number, c.kind, pt::kFullWindow, block);
    // The name selects the stored picture. A window that returned without waiting would leave
    // picture_ empty, and the empty text would be compared.
    testing_pc::ExpectGolden(c.name, picture_);
  }
}

}  // namespace
