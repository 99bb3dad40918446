/*
 * Checks that fields written by ByteWriter come back through ByteReader when read in the same
 * order and widths, and that the 6-byte real behaves at its limits. A failed read gives zero or an
 * empty string and leaves the reader failed. On overflow the real's store returns false, while the
 * rounding function gives an infinity; both turn values too small into zero.
 */
#include "formats/byte_codec.h"
#include "formats/pstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using formats::ByteReader;
using formats::ByteWriter;

TEST(ByteCodec, LittleEndianRoundTrip) {
  ByteWriter w;
  w.U8(0x12);
  w.U16(0x3456);
  w.I16(-2);
  w.U32(0x89ABCDEF);
  w.PString("abc", 5);
  w.ZString("xy", 4);
  // The PString field takes its length byte plus the full room of 5, whatever the text; the
  // ZString field takes 4 in all. The length byte lies at 1 + 2 + 2 + 4 = 9.
  ASSERT_EQ(w.size(), 1u + 2 + 2 + 4 + 6 + 4);
  EXPECT_EQ(w.bytes()[1], 0x56);
  EXPECT_EQ(w.bytes()[9], 3);  // length byte

  ByteReader r(w.bytes());
  EXPECT_EQ(r.U8(), 0x12);
  EXPECT_EQ(r.U16(), 0x3456);
  EXPECT_EQ(r.I16(), -2);
  EXPECT_EQ(r.U32(), 0x89ABCDEFu);
  EXPECT_EQ(r.PString(5), "abc");
  EXPECT_EQ(r.ZString(4), "xy");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(ByteCodec, ShortInputAndOverlongLengthFail) {
  const std::uint8_t short_input[] = {1};
  ByteReader a(short_input);
  EXPECT_EQ(a.U16(), 0);
  EXPECT_FALSE(a.ok());
  EXPECT_EQ(a.U8(), 0);  // stays failed

  // A length of 9 in a room of 3 fails the read, whereas assigning a long text to a PString cuts
  // it.
  const std::uint8_t overlong[] = {9, 'a', 'b', 'c'};
  ByteReader b(overlong);
  EXPECT_EQ(b.PString(3), "");
  EXPECT_FALSE(b.ok());
}

TEST(ByteCodec, Real48Values) {
  struct Case { double value; std::uint8_t bytes[6]; };
  // The first byte is the exponent, 0x81 for 2^0. The last byte holds the sign in its top bit,
  // then the start of the fraction after an implied 1: 3.0 is 1.5 x 2, hence 0x82 and 0x40.
  const Case cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0}},
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {-2.0, {0x82, 0, 0, 0, 0, 0x80}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {3.0, {0x82, 0, 0, 0, 0, 0x40}},
  };
  for (const auto& c : cases) {
    std::uint8_t b[6];
    EXPECT_TRUE(formats::DoubleToReal48(c.value, b));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b[i], c.bytes[i]) << c.value << " byte " << i;
    EXPECT_EQ(formats::Real48ToDouble(c.bytes), c.value);
  }
  std::uint8_t b[6];
  // Overflow still stores a value near the top of the range; underflow counts as success.
  EXPECT_FALSE(formats::DoubleToReal48(1e39, b));
  EXPECT_GT(formats::Real48ToDouble(b), 1.7e38);
  EXPECT_TRUE(formats::DoubleToReal48(1e-40, b));
  EXPECT_EQ(formats::Real48ToDouble(b), 0.0);
  EXPECT_TRUE(formats::DoubleToReal48(0.1, b));
  EXPECT_NEAR(formats::Real48ToDouble(b), 0.1, 1e-12);
}

// Rounding must give exactly what a store and a load of the 6-byte real give.
TEST(ByteCodec, RoundToReal48MatchesStoreAndLoad) {
  // Values here must be in range, because the loop asserts that the store succeeds.
  const double cases[] = {
      0.1, -0.1, 1.0 / 3.0, 1.0 + 0x1p-40,  // a tie: rounds away from zero
      -(1.0 + 0x1p-40), 1.0 + 0x1p-41, 2.0 - 0x1p-41,  // carries into the exponent
      123456789.123456789, 6.07e37, 1.7e38, -1.7e38, 3e-39, 0x1p-128, -0x1p-128,
      1e-38, 0.0};
  for (const double v : cases) {
    std::uint8_t b[6];
    ASSERT_TRUE(formats::DoubleToReal48(v, b)) << v;
    EXPECT_EQ(formats::RoundToReal48(v), formats::Real48ToDouble(b)) << v;
  }
  // The fraction has 39 bits, so a step above 1 is 2^-39: 2^-40 is half a step and goes up, 2^-41
  // a quarter and drops.
  EXPECT_EQ(formats::RoundToReal48(1.0 + 0x1p-40), 1.0 + 0x1p-39);
  EXPECT_EQ(formats::RoundToReal48(1.0 + 0x1p-41), 1.0);
  EXPECT_EQ(formats::RoundToReal48(2.0 - 0x1p-41), 2.0);
  EXPECT_EQ(formats::RoundToReal48(1.71e38), std::numeric_limits<double>::infinity());
  EXPECT_EQ(formats::RoundToReal48(-1e300), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(formats::RoundToReal48(2.9e-39), 0.0);
  EXPECT_EQ(formats::RoundToReal48(-1e-300), 0.0);
  EXPECT_TRUE(std::isnan(formats::RoundToReal48(std::nan(""))));
}

TEST(PString, KeepsCapacity) {
  formats::PString<4> s("abcdef");
  EXPECT_EQ(s.view(), "abcd");
  s = "xy";
  EXPECT_EQ(s.size(), 2u);
  EXPECT_TRUE(s == "xy");
}

}  // namespace
