// The viewer's screen edition: the set-up screen with its button panel,
// pane boxes and title bars, the lamps of the panes, the help buttons, the
// status hints and the text styles, drawn with the shipped fonts.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "formats/glyph_set.h"
#include "pc/input/mouse.h"
#include "pc/input/poll.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/line_editor.h"
#include "pictoolkit/text_window.h"
#include "tests/imaging/kit_fixture.h"
#include "tests/pc/screen_probe.h"
#include "imaging/pcx.h"
#include "imaging/picture_library.h"
#include "viewer/hyper_line.h"
#include "viewer/library_picture.h"
#include "viewer/normal_run.h"
#include "viewer/screen_viewer.h"
#include "viewer/screen_windows.h"
#include "viewer/show_views.h"
#include "viewer/status_hints.h"
#include "viewer/text_window_viewer.h"

namespace {

namespace pt = pictoolkit;

std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Pixel(int x, int y) { return pc::ThisEga().PixelAt(0, x, y); }

int Count(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == colour;
  return n;
}

// Rows of the screen as runs "colour[count]", one line a row.
std::string Runs(int x0, int y0, int w, int h) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w;) {
      const int c = Pixel(x, y);
      int n = 0;
      while (x < x0 + w && Pixel(x, y) == c) ++x, ++n;
      out += "0123456789abcdef"[c];
      if (n > 1) out += std::to_string(n);
      out += ' ';
    }
    out.back() = '\n';
  }
  return out;
}

class ScreenViewerTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    const std::string fonts = ReadHost(std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM/pic_font.lib");
    ASSERT_FALSE(fonts.empty()) << "the shipped font library is not built";
    Put("pic_font.lib", fonts);
    Put("taverlin.lib", ReadHost(QUARTEX_VIEWER_TEST_LIBRARY));
    v_ = std::make_unique<viewer::Viewer>(ega(), pc::ThisGraph());
    v_->kit.delay = [this](int ms) { delays_.push_back(ms); };
    viewer::UseViewerEdition(*v_);
  }
  void TearDown() override {
    pc::SetIdleAnswer(nullptr);
    for (auto* icons : {&v_->kit.icons.normal, &v_->kit.icons.pressed})
      for (auto& b : *icons) imaging::FreeBuffer(b);
    v_.reset();
    KitTest::TearDown();
  }
  // Every icon a block of its own colour, 1 + n mod 14, the pressed look in white.
  void MakeIcons() {
    pc::Graph& g = pc::ThisGraph();
    for (int n = 0; n < pt::kIconCount; ++n)
      for (const bool pressed : {false, true}) {
        const int w = n < 15 ? 66 : 21, h = n < 15 ? 29 : 13;
        auto& b = (pressed ? v_->kit.icons.pressed : v_->kit.icons.normal)[static_cast<std::size_t>(n)];
        ASSERT_EQ(imaging::CreateBuffer(w, h, b), imaging::kKitOk);
        g.SetActivePage(1);
        g.SetFillStyle(pc::graph::kSolidFill, pressed ? 15 : 1 + n % 14);
        g.Bar(0, 0, w - 1, h - 1);
        g.SetActivePage(0);
        ASSERT_EQ(imaging::FillBuffer(ega(), b, 1, 0, 0, w - 1, h - 1), imaging::kKitOk);
      }
  }
  // Empty icon buffers of the start's sizes, for GrabIcons to fill.
  void MakeIconBuffers() {
    for (int n = 0; n < pt::kIconCount; ++n)
      for (auto* icons : {&v_->kit.icons.normal, &v_->kit.icons.pressed})
        ASSERT_EQ(imaging::CreateBuffer(n < 15 ? 70 : 30, n < 15 ? 30 : 20, (*icons)[static_cast<std::size_t>(n)]),
                  imaging::kKitOk);
  }
  void Background(int colour) {
    pc::ThisGraph().SetFillStyle(pc::graph::kSolidFill, colour);
    pc::ThisGraph().Bar(0, 0, 639, 349);
  }
  // The keys come one at a time whenever the program waits for one, as a
  // user's do (a routine that flushes the keyboard would lose keys typed
  // ahead); Esc once they are used up.
  void Type(std::vector<const char*> keys) {
    keys_ = std::move(keys);
    next_ = 0;
    current_ = this;
    pc::SetIdleAnswer([] {
      ScreenViewerTest* t = current_;
      t->Tap(t->next_ < t->keys_.size() ? t->keys_[t->next_++] : "Esc");
    });
  }
  std::unique_ptr<viewer::Viewer> v_;
  std::vector<int> delays_;
  std::vector<const char*> keys_;
  std::size_t next_ = 0;
  static inline ScreenViewerTest* current_ = nullptr;
};

// The main frame in colour 3 with its title and loading line, and the panel
// of ten buttons with their key names, as the start shows them.
TEST_F(ScreenViewerTest, TheSetUpScreenWithItsButtonPanel) {
  v_->state.background_value = 5;
  viewer::SetUpScreenViewer(*v_, viewer::kScreenMainFrame);
  const pc::graph::Palette palette = pc::ThisGraph().GetPalette();
  EXPECT_EQ(palette[3], 5);
  EXPECT_EQ(palette[6], 15);
  EXPECT_EQ(palette[13], 39);
  MakeIconBuffers();
  ASSERT_EQ(viewer::GrabIcons(*v_), imaging::kKitOk);
  viewer::SetUpScreenViewer(*v_, viewer::kScreenButtonPanel);
  testing_pc::ExpectGolden("set_up_screen", Runs(0, 0, 640, 350));
}

// The picture pane of the solution views, shown after the button panel,
// stops left of the key column: the key names, "Tab" and "PgUp" nearest
// the pane, stay whole, while the pane's white reaches the right box's edge.
TEST_F(ScreenViewerTest, ThePicturePaneLeavesTheKeyNamesWhole) {
  viewer::SetUpScreenViewer(*v_, viewer::kScreenMainFrame);
  MakeIconBuffers();
  ASSERT_EQ(viewer::GrabIcons(*v_), imaging::kKitOk);
  viewer::SetUpScreenViewer(*v_, viewer::kScreenButtonPanel);
  auto column = [] {
    std::vector<int> pixels;
    for (int y = 0; y < 350; ++y)
      for (int x = viewer::kRightBoxEdge + 1; x < 640; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  const std::vector<int> before = column();
  int lit = 0;  // the key names' pixels right beside the pane
  for (int y = 175; y < 225; ++y)
    for (int x = viewer::kRightBoxEdge + 1; x < viewer::kRightBoxEdge + 12; ++x) lit += Pixel(x, y) != 3;
  ASSERT_GT(lit, 20) << "the key names are drawn next to the pane";
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) ega().SetPixelAt(1, x, y, 5);  // the picture
  viewer::ScreenViewWindows(*v_).show_pane(viewer::kPicturePanePlace);
  EXPECT_TRUE(column() == before) << "the pane drew over the key column";
  EXPECT_EQ(Pixel(400, 150), 5);
  EXPECT_EQ(Pixel(viewer::kRightBoxEdge - 2, 200), 15);
  EXPECT_EQ(Pixel(viewer::kRightBoxEdge, 200), 0);  // the pane box's outline
}

// Buttons in the title bar for the subtitle "--" or none, 23 rows high in
// "chigh.fon"; a real subtitle gets a bar of 28 rows and no buttons. A box
// with "--" is 35 rows less high.
TEST_F(ScreenViewerTest, TitleBarButtonsComeWithNoSubtitleOrTheDashesOnly) {
  MakeIcons();
  struct Case {
    const char* subtitle;
    bool buttons;
    int box_bottom;
  };
  for (const Case& c : {Case{"", true, 309}, Case{"--", true, 274}, Case{"solut. ", false, 309}, Case{"w", false, 309}}) {
    Background(3);
    viewer::DrawPaneBox(*v_, 270, 19, 260, 290, " Concept ", c.subtitle);
    // The Enter button's icon at (278, 27), framed after it was put.
    EXPECT_EQ(Pixel(285, 32) == 1 + 15 % 14, c.buttons) << c.subtitle;
    EXPECT_EQ(Pixel(285, 26) == 0, c.buttons) << c.subtitle;  // the frame's top edge
    EXPECT_EQ(Pixel(530 - 27 + 5, 32) == 1 + 17 % 14, c.buttons) << c.subtitle;
    EXPECT_EQ(Pixel(480, 45), c.buttons ? 7 : 11) << c.subtitle;  // inside a bar of 28 rows only
    EXPECT_EQ(Pixel(400, c.box_bottom), 0) << c.subtitle;          // the box's outline
    EXPECT_EQ(Pixel(400, c.box_bottom + 1), 3) << c.subtitle;
  }
}

// A box is a plain 3-D bar: a black outline around its fill, no bevel.
TEST_F(ScreenViewerTest, BoxesArePlainBars) {
  MakeIcons();
  Background(3);
  viewer::DrawPaneBox(*v_, 7, 19, 260, 290, "Structural ", " contradic. ");
  EXPECT_EQ(Pixel(7, 100), 0);
  EXPECT_EQ(Pixel(8, 100), 7);
  EXPECT_EQ(Pixel(9, 100), 7);
  EXPECT_EQ(Pixel(267, 100), 0);
  EXPECT_EQ(Pixel(100, 309), 0);
  EXPECT_EQ(Count(8, 50, 266, 308, 15), 0) << "no white bevel";
  viewer::BlankRightPane(*v_);
  EXPECT_EQ(Count(270, 19, 530, 309, 3), 261 * 291);
}

// The focused pane's lamp blinks white, 3, 7, white and keeps white one
// step more; it is drawn steady in its pane's colour, the lower pane's
// only in view 4.
TEST_F(ScreenViewerTest, TheLampOfTheFocusedPane) {
  Background(0);
  v_->state.pane_focus = viewer::kFocusLeft;
  std::vector<int> steps;
  for (int i = 0; i < 6; ++i) {
    viewer::StepPaneLamp(*v_);
    steps.push_back(Pixel(7 + 18, 21 + 14));
  }
  EXPECT_EQ(steps, (std::vector<int>{15, 3, 7, 15, 15, 15}));
  struct Case {
    std::int16_t focus, view;
    int x, y, colour;
  };
  const Case cases[] = {
      {viewer::kFocusPanel, viewer::kPrincipalView, 582, -7, 3},
      {viewer::kFocusLeft, viewer::kPrincipalView, 7, 21, 11},
      {viewer::kFocusRight, viewer::kConcreteView, 270, 21, 11},
      {viewer::kFocusLower, viewer::kStandardView, 270, 202, 6},
  };
  for (const Case& c : cases) {
    Background(0);
    v_->state.pane_focus = c.focus;
    v_->state.current_view = c.view;
    viewer::MarkFocusedPane(*v_);
    EXPECT_EQ(Count(c.x + 8, c.y + 12, c.x + 28, c.y + 16, c.colour), 21 * 5) << c.focus;
    EXPECT_EQ(Count(0, 0, 639, 349, 0), 640 * 350 - 21 * 5) << c.focus;
  }
  Background(0);
  v_->state.current_view = viewer::kPrincipalView;
  viewer::MarkFocusedPane(*v_);
  viewer::StepPaneLamp(*v_);
  EXPECT_EQ(Count(0, 0, 639, 349, 0), 640 * 350) << "no lower pane outside view 4";
}

// A pane's help button is the first of its title bar; a click on it is
// flashed, one beside it is not a hit.
TEST_F(ScreenViewerTest, APanesHelpButtonIsTheFirstOfItsTitleBar) {
  MakeIcons();
  struct Case {
    int x, y, mouse_x, mouse_y;
    bool hit;
  };
  const Case cases[] = {
      {7, 19, 25, 34, true},     // the left pane's button: 15 < x < 35, 28 < y < 41
      {7, 19, 45, 34, false},    // the second button is not tested
      {7, 19, 25, 28, false},
      {270, 19, 288, 30, true},  // the right pane
      {580, -6, 598, 10, true},  // the screen's top right corner
      {270, 200, 288, 34, false},
  };
  for (const Case& c : cases) {
    delays_.clear();
    v_->state.mouse_x = static_cast<std::int16_t>(c.mouse_x);
    v_->state.mouse_y = static_cast<std::int16_t>(c.mouse_y);
    EXPECT_EQ(viewer::HitPaneHelpButton(*v_, c.x, c.y), c.hit) << c.x << "," << c.y << " " << c.mouse_x;
    EXPECT_EQ(delays_, c.hit ? std::vector<int>{150} : std::vector<int>{}) << c.mouse_x;
  }
}

// The hints are literal: key names in colour 4, their meanings in colour
// 1, on the status line in colour 3; a window without a hint of its own
// leaves the line cleared.
TEST_F(ScreenViewerTest, StatusHintsAreLiteralTextsOnTheClearedLine) {
  pt::LoadFont(v_->kit, pt::kHintFont);
  struct Case {
    int kind;
    int key_x1, key_x2, text_x1, text_x2;
  };
  const Case cases[] = {
      {pt::kQuestion, 220, 250, 260, 400},
      {pt::kContextHelp, 20, 70, 80, 230},
  };
  for (const Case& c : cases) {
    Background(0);
    viewer::ShowQuestionHint(*v_, c.kind);
    EXPECT_GT(Count(c.key_x1, 336, c.key_x2, 349, 4), 10) << c.kind;
    EXPECT_GT(Count(c.text_x1, 336, c.text_x2, 349, 1), 30) << c.kind;
    EXPECT_EQ(Count(0, 335, 639, 349, 4) + Count(0, 335, 639, 349, 1) + Count(0, 335, 639, 349, 3) +
                  Count(0, 335, 639, 349, 11),
              640 * 15)
        << c.kind;
    EXPECT_EQ(Count(0, 0, 639, 334, 0), 640 * 335) << c.kind;
  }
  Background(0);
  viewer::ShowQuestionHint(*v_, pt::kErrorMessage);
  EXPECT_EQ(Count(0, 335, 639, 349, 3), 640 * 15);
  viewer::ShowWaitHintViewer(*v_);
  EXPECT_GT(Count(200, 336, 420, 349, 1), 50);
  EXPECT_EQ(Count(0, 336, 199, 349, 1), 0);
}

// Style 2 draws the glyph one pixel to the right in the text colour and
// over it a copy in colour 11 one pixel up; style 1 the glyph alone.
TEST_F(ScreenViewerTest, TheViewersTextStyles) {
  formats::FontMemberSource block;
  block.name = "BLOCK.FON";
  block.header.width = 8;
  block.header.height = 10;
  block.glyphs.assign(256 * 10, 0xFF);
  const std::vector<std::uint8_t> lib = formats::WriteFontLibrary({block});
  Put("pic_font.lib", std::string(lib.begin(), lib.end()));
  ASSERT_EQ(pt::LoadFont(v_->kit, "block.fon"), 1);
  v_->kit.font.text_colour = 4;
  Background(0);
  pt::DrawFontText(v_->kit, 100, 100, "A", 2);
  EXPECT_EQ(Count(100, 99, 107, 108, 11), 80);
  EXPECT_EQ(Count(108, 100, 108, 109, 4), 10);
  EXPECT_EQ(Count(101, 109, 108, 109, 4), 8);
  EXPECT_EQ(Count(0, 0, 639, 349, 0), 640 * 350 - 80 - 17);
  Background(0);
  pt::DrawFontText(v_->kit, 100, 100, "A", 1);
  EXPECT_EQ(Count(100, 100, 107, 109, 4), 80);
  EXPECT_EQ(Count(0, 0, 639, 349, 0), 640 * 350 - 80);
}

// A line of the help names its key's picture between two '&': the picture
// of icon.lib is shown where the name stands, the rest of the line in the
// text colour.
TEST_F(ScreenViewerTest, AHyperLineShowsItsInlinePicturesFromTheIconLibrary) {
  std::vector<std::uint8_t> lib;
  ASSERT_TRUE(imaging::EncodeLibrary({{"F1.PCC", imaging::EncodePcx(Pattern(30, 12), palette_)}}, lib));
  Put("icon.lib", std::string(lib.begin(), lib.end()));
  std::vector<std::string> glyphs;
  v_->kit.services.draw_glyph = [&](int x, int, std::uint8_t code, int colour) {
    glyphs.push_back(std::string(1, static_cast<char>(code)) + std::to_string(x) + "c" + std::to_string(colour));
  };
  Background(15);
  v_->kit.text_colour = 1;
  std::array<pt::MarkedSpan, pt::kMaxLineSpans> spans{};
  EXPECT_EQ(viewer::DrawHyperLine(*v_, 100, 100, 40, 7, "&f1& $help$", true, spans), 1);
  const imaging::PcxPixels p = Pattern(30, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(Pixel(107 + x, 125 + y), p.At(x, y)) << x << "," << y;
  EXPECT_EQ(glyphs, (std::vector<std::string>{" 135c1", "h149c4", "e156c4", "l163c4", "p170c4"}));
  EXPECT_EQ(v_->kit.text_colour, 1);
  glyphs.clear();
  Background(15);
  EXPECT_EQ(viewer::DrawHyperLine(*v_, 100, 100, 40, 7, "&f1& $help$", false, spans), 1);
  EXPECT_TRUE(glyphs.empty());
  EXPECT_EQ(Count(0, 0, 639, 349, 15), 640 * 350) << "measuring shows no picture";
}

// The viewer's line editor: a field no longer than it shows, no drive or
// folder marks but in a path's field, Esc empties it.
TEST_F(ScreenViewerTest, TheViewersLineEditor) {
  Type({":", "\\", "a", "?", "_", "b", "c", "Enter"});
  std::string text;
  EXPECT_EQ(viewer::EditLineViewer(*v_, text, "cegag.fon", 100, 100, 4, 8, 4, 7, pt::kAnyEditable), 28);
  EXPECT_EQ(text, "a?_b");
  Type({"x", "Esc"});
  EXPECT_EQ(viewer::EditLineViewer(*v_, text, "cegag.fon", 100, 100, 8, 8, 4, 7, pt::kAnyEditable), 1);
  EXPECT_EQ(text, "");
  // A directory's field takes its drive and folder marks.
  Type({"c", ":", "\\", "r", ".", "Enter"});
  EXPECT_EQ(viewer::EditLineViewer(*v_, text, "cegag.fon", 100, 100, 49, 8, 4, 7, pt::kPathCharacters), 28);
  EXPECT_EQ(text, "c:\\r.");
}

}  // namespace
