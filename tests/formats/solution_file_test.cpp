/*
 * Checks the solution file and its index, which are always encoded together. The solution file
 * holds texts, a short header, the contradictions, then sections S and O; the index holds the
 * number of contradictions and the offset of each one and of both sections. Decoding needs the
 * index first, because its offsets are handed to the solution decoder. Refused input is tested
 * both for values too large to store and for files cut at every length.
 */
#include "formats/solution_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace formats;
using Bytes = std::vector<std::uint8_t>;

template <typename T, typename Encode>
Bytes Encoded(const T& value, Encode encode) {
  ByteWriter w;
  encode(value, w);
  return w.Take();
}

// Gives every part of the header a distinct value; encoded it takes 1 + 4 + 4 + 1 + 8 + 8 = 26
// bytes.
ContradictionHeader SampleHeader() {
  ContradictionHeader h;
  h.parameter_name = 5;
  h.minimum = 1.0f;
  h.maximum = -2.5f;
  h.element_name = 8;
  h.sides[0] = {4, 7, 0, 0, 1, 2, 3, 0};
  h.sides[1] = {3, 9, 1, 1, 1, 2, 3, 0};
  return h;
}

TEST(SolutionFile, RecordLayouts) {
  // Floats are stored as little-endian IEEE singles: 1.0 is 0x3F800000 and -2.5 is 0xC0200000.
  EXPECT_EQ(Encoded(SampleHeader(), EncodeContradictionHeader),
            (Bytes{5, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0, 8,  //
                   4, 7, 0, 0, 1, 2, 3, 0,                               //
                   3, 9, 1, 1, 1, 2, 3, 0}));
  EXPECT_EQ(Encoded(SolutionRef{0x04030201, 0x0001000C, 2, -1, 0}, EncodeSolutionRef),
            (Bytes{1, 2, 3, 4, 0x0C, 0, 1, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  EXPECT_EQ(Encoded(StandardRef{16, 21, 0x80000003}, EncodeStandardRef),
            (Bytes{16, 0, 0, 0, 21, 0, 0, 0, 3, 0, 0, 0x80}));
  EXPECT_EQ(Encoded(OptimalValueRecord{6, 10.0f, 2, 0}, EncodeOptimalValueRecord),
            (Bytes{6, 0x00, 0x00, 0x20, 0x41, 2, 0, 0, 0, 0}));

  const Bytes header = Encoded(SampleHeader(), EncodeContradictionHeader);
  ASSERT_EQ(header.size(), ContradictionHeader::kSize);
  ByteReader r(header);
  EXPECT_EQ(DecodeContradictionHeader(r), SampleHeader());
  EXPECT_TRUE(r.ok());
}

TEST(SolutionFile, BothFilesInTheirOrder) {
  SolutionFile f;
  f.texts = {"T", "", "ab"};
  f.title_index = 1;
  f.text_index = 2;
  SolutionContradiction c;
  c.header = SampleHeader();
  c.concrete = {SolutionRef{7, 8, 1, 0, 0}};
  f.contradictions = {c, c};
  // The two contradictions now differ in length, 50 and 30 bytes, so a decoder that assumed a
  // fixed size would fail.
  f.contradictions[1].concrete.clear();
  f.indicator_names = {3};
  f.standard = {StandardRef{1, 2, 1}};
  EncodedSolution out;
  ASSERT_TRUE(EncodeSolutionFiles(f, out));

  Bytes expected = {3, 0, 1, 'T', 0, 2, 'a', 'b', 1, 2, 0, 0, 0, 0, 2, 0};  // texts, header, C = 2
  ASSERT_EQ(expected.size(), 16u);
  const Bytes header = Encoded(SampleHeader(), EncodeContradictionHeader);
  expected.insert(expected.end(), header.begin(), header.end());
  expected.insert(expected.end(), {0, 0, 1, 0, 7, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The second contradiction begins at 16 + 26 + 2 + 2 + 20 = 66.
  expected.insert(expected.end(), header.begin(), header.end());
  expected.insert(expected.end(), {0, 0, 0, 0});
  // Section S at 66 + 30 = 96, section O at 96 + 2 + 1 + 2 + 12 = 113.
  expected.insert(expected.end(), {1, 0, 3, 1, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0});
  expected.insert(expected.end(), {0, 0});
  EXPECT_EQ(out.solution, expected);
  // The count 2, then the contradictions at 16 and 66, section S at 96 and section O at 113, each
  // as 32 bits.
  EXPECT_EQ(out.index, (Bytes{2, 0, 0, 0, 16, 0, 0, 0, 66, 0, 0, 0, 96, 0, 0, 0, 113, 0, 0, 0}));

  SolutionIndexFile index;
  ASSERT_TRUE(DecodeSolutionIndexFile(out.index, index));
  EXPECT_EQ(index.contradiction_offsets, (std::vector<std::uint32_t>{16, 66}));
  SolutionFile back;
  ASSERT_TRUE(DecodeSolutionFile(out.solution, index, back));
  EXPECT_EQ(back, f);
}

TEST(SolutionFile, NoContradictionGivesATwelveByteIndex) {
  SolutionFile f;
  f.texts = {"T", "X"};
  EncodedSolution out;
  ASSERT_TRUE(EncodeSolutionFiles(f, out));
  EXPECT_EQ(out.solution, (Bytes{2, 0, 1, 'T', 1, 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // With no contradiction only the count and the two section offsets remain. The texts take 6
  // bytes and the header 8, so S starts at 14; its two empty counts put O at 18.
  EXPECT_EQ(out.index, (Bytes{0, 0, 0, 0, 14, 0, 0, 0, 18, 0, 0, 0}));
}

TEST(SolutionFile, RefusesWhatTheLayoutCannotHold) {
  SolutionFile f;
  // A text's length is stored in one byte, so 255 is the longest possible.
  f.texts = {std::string(256, 'x')};
  EncodedSolution out;
  EXPECT_FALSE(EncodeSolutionFiles(f, out));
  EXPECT_TRUE(out.solution.empty());
  f.texts = {};
  // One more than a 16-bit count can hold.
  f.indicator_names.assign(65536, 1);
  EXPECT_FALSE(EncodeSolutionFiles(f, out));
}

TEST(SolutionFile, TruncatedFilesDoNotDecode) {
  SolutionFile f;
  f.texts = {"T"};
  SolutionContradiction c;
  c.principal = {SolutionRef{}, SolutionRef{}};
  f.contradictions = {c};
  f.optimal_values = {OptimalValueRecord{}};
  EncodedSolution out;
  ASSERT_TRUE(EncodeSolutionFiles(f, out));
  SolutionIndexFile index;
  ASSERT_TRUE(DecodeSolutionIndexFile(out.index, index));

  // The last cut leaves an empty file. This loop has to come first, as it needs the complete index
  // and the next loop decodes into the same object.
  for (std::size_t cut = 1; cut <= out.solution.size(); ++cut) {
    const Bytes shorter(out.solution.begin(), out.solution.end() - static_cast<std::ptrdiff_t>(cut));
    SolutionFile back;
    EXPECT_FALSE(DecodeSolutionFile(shorter, index, back)) << "cut " << cut;
  }
  for (std::size_t cut = 1; cut <= out.index.size(); ++cut) {
    const Bytes shorter(out.index.begin(), out.index.end() - static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(DecodeSolutionIndexFile(shorter, index)) << "cut " << cut;
  }
  // A count far beyond the file is refused before anything is kept.
  EXPECT_FALSE(DecodeSolutionIndexFile(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}, index));
}

}  // namespace
