#include "formats/flic_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace formats;
using Bytes = std::vector<std::uint8_t>;

// A 64 x 20 area holds 2 x 2 blocks; picture blocks filled with one byte each.
Bytes Picture(std::initializer_list<std::uint8_t> fills) {
  Bytes p;
  for (std::uint8_t f : fills) p.insert(p.end(), kFlicBlockBytes, f);
  return p;
}

void Word(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The header written out by hand: text, mark 0, magic, W, H, F, 32, 10,
// delay 0, min, max, then the first delta frame's offset.
Bytes Header(int frames, int min, int max, int first_frame) {
  Bytes b(92, 0);
  const std::string text = "Zelvora 4.0";
  std::copy(text.begin(), text.end(), b.begin());
  for (int v : {0, 3706, 64, 20, frames, 32, 10, 0, min, max}) Word(b, v);
  Word(b, first_frame & 0xFFFF);
  Word(b, first_frame >> 16);
  return b;
}

Bytes Build(const std::vector<Bytes>& pictures, int width = 64, int height = 20) {
  FlicBuilder builder("Zelvora 4.0", width, height);
  for (const Bytes& p : pictures) builder.AddPicture(p);
  return builder.Finish();
}

TEST(FlicFile, ThreeIdenticalPicturesGiveTwoEmptyFrames) {
  const Bytes a = Picture({1, 2, 3, 4});
  const Bytes file = Build({a, a, a});
  // 116 + 4 x 160 = 756 for the first picture, then two frames of m = 0.
  Bytes expected = Header(2, 0, 0, 756);
  expected.insert(expected.end(), a.begin(), a.end());
  for (int f = 0; f < 2; ++f) Word(expected, 0);
  ASSERT_EQ(file.size(), 760u);
  EXPECT_EQ(file, expected);

  FlicShow show;
  ASSERT_EQ(ReadFlicShow(file, show), FlicProblem::kNone);
  ASSERT_EQ(show.frames.size(), 2u);
  EXPECT_TRUE(show.frames[0].empty());
  EXPECT_TRUE(show.frames[1].empty());
  EXPECT_EQ(show.FirstBlock(3)[0], 4);
}

TEST(FlicFile, ChangingPicturesCarryOnlyTheBlocksThatChanged) {
  const Bytes a = Picture({1, 2, 3, 4});
  const Bytes b = Picture({1, 2, 3, 0x55});     // block (1, 1) changed
  const Bytes c = Picture({0xAA, 2, 0x33, 0x55});  // blocks (0, 0) and (0, 1) changed
  const Bytes file = Build({a, b, c});
  // Frame 1: m = 1, (1, 1) and its block: 2 + 164 bytes; frame 2: m = 2,
  // (0, 0), (0, 1): 2 + 328 bytes. 756 + 166 + 330 = 1252.
  Bytes expected = Header(2, 1, 2, 756);
  expected.insert(expected.end(), a.begin(), a.end());
  Word(expected, 1);
  Word(expected, 1);
  Word(expected, 1);
  expected.insert(expected.end(), kFlicBlockBytes, 0x55);
  Word(expected, 2);
  Word(expected, 0);
  Word(expected, 0);
  expected.insert(expected.end(), kFlicBlockBytes, 0xAA);
  Word(expected, 0);
  Word(expected, 1);
  expected.insert(expected.end(), kFlicBlockBytes, 0x33);
  ASSERT_EQ(file.size(), 1252u);
  EXPECT_EQ(file, expected);

  // Played back, each frame turns the picture before it into the next one.
  FlicShow show;
  ASSERT_EQ(ReadFlicShow(file, show), FlicProblem::kNone);
  Bytes screen(4 * kFlicBlockBytes);
  for (int n = 0; n < 4; ++n) std::copy_n(show.FirstBlock(n).begin(), kFlicBlockBytes, screen.begin() + n * 160);
  EXPECT_EQ(screen, a);
  const std::vector<Bytes> after = {b, c};
  for (std::size_t f = 0; f < show.frames.size(); ++f) {
    for (const FlicEntry& e : show.frames[f])
      std::copy_n(show.Block(e.offset).begin(), kFlicBlockBytes, screen.begin() + (e.row * 2 + e.column) * 160);
    EXPECT_EQ(screen, after[f]) << "frame " << f;
  }
}

TEST(FlicFile, OnePictureAndUnevenAreas) {
  // One picture: F = 0, min = max = 0, the first frame right after it.
  const Bytes one = Build({Picture({9, 9, 9, 9})});
  FlicShow show;
  ASSERT_EQ(ReadFlicShow(one, show), FlicProblem::kNone);
  EXPECT_EQ(show.header.frames, 0);
  EXPECT_EQ(show.header.first_frame, 756u);
  EXPECT_EQ(one.size(), 756u);
  // 100 x 45: 3 x 4 blocks; the rest of the area is not stored.
  const Bytes uneven = Build({Bytes(12 * kFlicBlockBytes, 7)}, 100, 45);
  ASSERT_EQ(ReadFlicShow(uneven, show), FlicProblem::kNone);
  EXPECT_EQ(show.header.BlocksPerPicture(), 12);
  EXPECT_EQ(uneven.size(), 116u + 12 * 160);
  // The banner is cut before the mark word, which stays 0.
  FlicBuilder long_banner(std::string(120, 'z'), 64, 20);
  long_banner.AddPicture(Picture({1, 1, 1, 1}));
  const Bytes cut = long_banner.Finish();
  EXPECT_EQ(cut[91], 'z');
  EXPECT_EQ(cut[92], 0);
  EXPECT_EQ(cut[93], 0);
  EXPECT_EQ(ReadFlicShow(cut, show), FlicProblem::kNone);
}

TEST(FlicFile, DamagedShowsAreRefused) {
  const Bytes good = Build({Picture({1, 2, 3, 4}), Picture({1, 2, 3, 5}), Picture({6, 2, 3, 5})});
  auto set_word = [](Bytes& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  };
  // Frame 1 starts at 756: m, then column and row of its one entry.
  constexpr std::size_t kFrame1 = 756, kFrame2 = 756 + 166;
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    FlicProblem expected;
  };
  const std::vector<Case> cases = {
      {"no magic", [&](Bytes& b) { set_word(b, 94, 3705); }, FlicProblem::kNotAShow},
      {"shorter than a header", [](Bytes& b) { b.resize(95); }, FlicProblem::kNotAShow},
      {"the refusal mark", [&](Bytes& b) { set_word(b, 92, 77); }, FlicProblem::kRefused},
      {"header cut", [](Bytes& b) { b.resize(110); }, FlicProblem::kDamaged},
      {"first picture cut", [](Bytes& b) { b.resize(700); }, FlicProblem::kDamaged},
      {"area wider than the screen", [&](Bytes& b) { set_word(b, 96, 672); }, FlicProblem::kDamaged},
      {"block width not whole bytes", [&](Bytes& b) { set_word(b, 102, 12); }, FlicProblem::kDamaged},
      {"block height 0", [&](Bytes& b) { set_word(b, 104, 0); }, FlicProblem::kDamaged},
      {"block wider than the area", [&](Bytes& b) { set_word(b, 96, 24); }, FlicProblem::kDamaged},
      {"first frame inside the first picture", [&](Bytes& b) { set_word(b, 112, 600); }, FlicProblem::kDamaged},
      {"first frame past the end", [&](Bytes& b) { set_word(b, 112, 60000); }, FlicProblem::kDamaged},
      {"more frames than the file holds", [&](Bytes& b) { set_word(b, 100, 3); }, FlicProblem::kDamaged},
      {"a negative count", [&](Bytes& b) { set_word(b, kFrame1, -1); }, FlicProblem::kDamaged},
      {"column outside the area", [&](Bytes& b) { set_word(b, kFrame1 + 2, 2); }, FlicProblem::kDamaged},
      {"row outside the area", [&](Bytes& b) { set_word(b, kFrame1 + 4, 2); }, FlicProblem::kDamaged},
      {"a row with a high byte", [&](Bytes& b) { set_word(b, kFrame2 + 4, 0x0100); }, FlicProblem::kDamaged},
      {"last block cut", [](Bytes& b) { b.pop_back(); }, FlicProblem::kDamaged},
  };
  FlicShow show;
  ASSERT_EQ(ReadFlicShow(good, show), FlicProblem::kNone);
  for (const Case& c : cases) {
    Bytes b = good;
    c.damage(b);
    EXPECT_EQ(ReadFlicShow(b, show), c.expected) << c.what;
    EXPECT_TRUE(show.frames.empty()) << c.what;
  }

  // One frame of m entries at (0, 0) with the header's largest count: the
  // count may reach neither past the picture's 4 blocks nor past the largest.
  auto one_frame = [&](int m, int max) {
    Bytes b(good.begin(), good.begin() + kFrame1);
    set_word(b, 100, 1);
    set_word(b, 108, 0);
    set_word(b, 110, max);
    Word(b, m);
    b.resize(b.size() + 164 * static_cast<std::size_t>(m), 0);
    return b;
  };
  EXPECT_EQ(ReadFlicShow(one_frame(4, 4), show), FlicProblem::kNone);
  EXPECT_EQ(show.frames.at(0).size(), 4u);
  EXPECT_EQ(ReadFlicShow(one_frame(5, 9), show), FlicProblem::kDamaged) << "more blocks than a picture";
  EXPECT_EQ(ReadFlicShow(one_frame(3, 2), show), FlicProblem::kDamaged) << "more blocks than the largest frame";
}

}  // namespace
