/*
 * Checks how one line of message text is laid out and drawn: the colour at each position, the
 * spans recorded between '$' or '@' pairs, and the pictures named between '&' signs. The layout
 * tests call LayOutMessageLine by itself, while the drawing tests go through the toolkit, whose
 * glyph service is replaced so that place and colour can be compared as text. The last test checks
 * the flashing pointer mark on the pixels of the screen.
 */
#include "pictoolkit/message_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::ToolkitTest;
namespace pt = pictoolkit;

// Turns each glyph into a string such as "A 17,45 c5" (character, x, y, colour) instead of drawing
// it, so the order of drawing is compared too.
class MessageLine : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    kit().services.draw_glyph = [this](int x, int y, std::uint8_t code, int colour) {
      glyphs_.push_back(std::string(1, static_cast<char>(code)) + " " + std::to_string(x) + "," + std::to_string(y) +
                        " c" + std::to_string(colour));
    };
  }
  std::vector<std::string> glyphs_;
};

TEST_F(MessageLine, LinksAndFieldsAreRecordedAndColouredAndTheirDelimitersLeftEmpty) {
  std::array<pt::MarkedSpan, pt::kMaxLineSpans> spans{};
  // Counting from 0, the first '$' is at 1 and its partner at 4, so the length is 4 - 1 = 3: two
  // digits and one delimiter. The '@' pair at 7 and 9 gives 2 in the same way. The byte 01h ends
  // the line, so "more" is not drawn.
  EXPECT_EQ(pt::DrawMessageLine(kit(), 10, 20, 40, 7, "A$12$ 7@x@\x01more", true, spans), 2);
  EXPECT_EQ(spans[0].start, 1);
  EXPECT_EQ(spans[0].length, 3);
  EXPECT_EQ(spans[1].start, 7);
  EXPECT_EQ(spans[1].length, 2);
  // Position i at x = 10 + 7 + 7i; positions 1, 4, 7 and 9 stay empty.
  EXPECT_EQ(glyphs_, (std::vector<std::string>{"A 17,45 c5", "1 31,45 c4", "2 38,45 c4", "  52,45 c1", "7 59,45 c9",
                                               "x 73,45 c4"}));
}

TEST_F(MessageLine, MeasuringDrawsNothingAndRecordsTheSameSpans) {
  std::array<pt::MarkedSpan, pt::kMaxLineSpans> spans{};
  EXPECT_EQ(pt::DrawMessageLine(kit(), 10, 20, 40, 7, "A$12$ 7@x@", false, spans), 2);
  EXPECT_TRUE(glyphs_.empty());
  EXPECT_EQ(spans[1].start, 7);
  EXPECT_EQ(spans[1].length, 2);
}

TEST(MessageLineLayout, ColoursByKindCarryOverAndSpansStopAtFive) {
  struct Case {
    std::string text;
    int colour_before;
    // One entry per byte of the text; -1 marks a position where nothing is drawn.
    std::vector<int> colours;
    int spans;
    int end_colour;
  };
  const Case cases[] = {
      {"B7", 1, {5, 5}, 0, 5},            // a digit after a letter keeps its colour
      {"7", 5, {5}, 0, 5},                // also across lines
      {"7", 4, {9}, 0, 9},
      {"a-1", 1, {5, 1, 9}, 0, 9},
      {"\x85", 1, {1}, 0, 1},             // code page 866 letters are plain
      {"$a", 1, {-1, 4}, 1, 4},           // a span the line does not close
      {"$a$$b$$c$$d$$e$$f$", 1, {-1, 4, -1, -1, 4, -1, -1, 4, -1, -1, 4, -1, -1, 4, -1, -1, 4, -1}, 5, 1},
      {"$@$", 1, {-1, 4, -1}, 1, 1},      // the other delimiter inside a span is text
  };
  for (const Case& c : cases) {
    const pt::MessageLineLayout l = pt::LayOutMessageLine(c.text, c.colour_before);
    EXPECT_EQ(l.colours, c.colours) << c.text;
    // The sixth pair, $f$, still gets colour 4 and blank delimiters; it is missing only from the
    // list of spans.
    EXPECT_EQ(static_cast<int>(l.spans.size()), c.spans) << c.text;
    // A closed span falls back to colour 1, an open one ends with 4. A following line takes this
    // value as its colour_before.
    EXPECT_EQ(l.end_colour, c.end_colour) << c.text;
  }
}

// An edition without colours by kind keeps the text colour outside spans;
// with inline pictures a name between two '&' is not drawn but named.
TEST(MessageLineLayout, AnEditionsColoursAndInlinePictures) {
  const pt::MessageLineRules rules{false, true};
  struct Case {
    std::string text;
    int colour_before;
    std::vector<int> colours;
    std::vector<std::pair<int, std::string>> pictures;
    int end_colour;
  };
  const Case cases[] = {
      {"B7-", 5, {5, 5, 5}, {}, 5},                        // the title line's colour stays
      {"a$b$c", 1, {1, -1, 4, -1, 1}, {}, 1},              // 4 in a span, 1 after it
      {"&f1& x", 1, {-1, -1, -1, -1, 1, 1}, {{0, "f1"}}, 1},
      {"&pgup& &pgdn&", 1, {-1, -1, -1, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1}, {{0, "pgup"}, {7, "pgdn"}}, 1},
      {"a & b", 1, {1, 1, 1, 1, 1}, {}, 1},                // an '&' the line does not close is text
      {"$&x&$", 1, {-1, 4, 4, 4, -1}, {}, 1},              // no pictures inside a span
  };
  for (const Case& c : cases) {
    const pt::MessageLineLayout l = pt::LayOutMessageLine(c.text, c.colour_before, rules);
    EXPECT_EQ(l.colours, c.colours) << c.text;
    std::vector<std::pair<int, std::string>> pictures;
    for (const pt::InlinePicture& p : l.pictures) pictures.emplace_back(p.position, p.name);
    EXPECT_EQ(pictures, c.pictures) << c.text;
    EXPECT_EQ(l.end_colour, c.end_colour) << c.text;
  }
}

TEST_F(MessageLine, AnEditionDrawsItsPicturesWhereTheirNamesStandWithinTheVisibleLength) {
  std::array<pt::MarkedSpan, pt::kMaxLineSpans> spans{};
  std::vector<std::string> pictures;
  const auto draw = [&](const pt::InlinePicture& p, int x, int y) {
    pictures.push_back(p.name + " " + std::to_string(x) + "," + std::to_string(y));
  };
  // With a visible length of 8, f1 at position 0 is drawn at x = 10 + 7 = 17, while esc opens at
  // position 10 and is left out. The result counts the $go$ span, not the pictures.
  EXPECT_EQ(pt::DrawEditionMessageLine(kit(), 10, 20, 8, 7, "&f1& $go$ &esc&", true, spans, {false, true}, draw), 1);
  EXPECT_EQ(pictures, std::vector<std::string>{"f1 17,45"});
  pictures.clear();
  pt::DrawEditionMessageLine(kit(), 10, 20, 40, 7, "&f1& $go$ &esc&", false, spans, {false, true}, draw);
  EXPECT_TRUE(pictures.empty());
}

TEST_F(MessageLine, TheVisibleLengthLimitsWhatIsDrawnNotWhatIsRecorded) {
  std::array<pt::MarkedSpan, pt::kMaxLineSpans> spans{};
  // Positions 0 and 1 give two glyphs and position 2 is the blank '$'. The span runs on past the
  // limit and is still recorded in full: 5 - 2 = 3.
  EXPECT_EQ(pt::DrawMessageLine(kit(), 0, 0, 3, 7, "ab$cd$", true, spans), 1);
  EXPECT_EQ(glyphs_.size(), 2u);
  EXPECT_EQ(spans[0].length, 3);
}

TEST_F(MessageLine, ThePointerMarkLeavesTheScreenAndTheColourAsTheyWere) {
  PaintPattern();
  const auto before = Screen();
  pc::ThisGraph().SetColour(6);
  std::vector<int> changed;
  // The delay falls while the mark is on the screen, so its pixels are compared with the saved
  // ones here. An XOR of 15 means that all four colour bits were flipped, 0 that the pixel was
  // left alone.
  kit().delay = [&](int ms) {
    delays_.push_back(ms);
    changed.push_back(Pixel(200, 100) ^ before[100 * 640 + 200]);
    changed.push_back(Pixel(205, 100) ^ before[100 * 640 + 205]);
    changed.push_back(Pixel(205, 110) ^ before[110 * 640 + 205]);
  };
  pt::FlashPointerMark(kit(), 200, 100, false);
  pt::FlashPointerMark(kit(), 200, 100, true);
  EXPECT_EQ(delays_, (std::vector<int>{70, 70}));
  EXPECT_EQ(changed, (std::vector<int>{15, 15, 0, 15, 0, 15}));  // a cross, then the triangles meeting at the point
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(pc::ThisGraph().Colour(), 6);
}

}  // namespace
