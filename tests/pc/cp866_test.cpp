/*
 * Checks the conversion between UTF-8 and code page 866, both for literals and at run time.
 */
#include "cp866/cp866.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp866, LiteralsConvertAtCompileTime) {
  constexpr auto text = "Ёж №1"_cp866;
  // Nine UTF-8 bytes become five, one for each character.
  static_assert(text.size == 5);
  EXPECT_EQ(text.view(), std::string_view("\xF0\xA6\x20\xFC\x31", 5));
}

TEST(Cp866, RoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(pc::Cp866FromUtf8(pc::Utf8FromCp866(all)), all);
}

TEST(Cp866, HostTextTable) {
  struct Case { std::string_view utf8; std::string_view cp866; };
  // The last input is split after \xFF because "b" is a hex digit and would be taken into the
  // escape.
  const Case cases[] = {
      {"ABC", "ABC"},
      {"Яя", "\x9F\xEF"},
      {"╔═╗", "\xC9\xCD\xBB"},
      {"€", "?"},                  // not in the code page
      {"\xD0", "?"},               // truncated sequence
      {"a\xFF" "b", "a?b"},        // invalid lead byte
  };
  for (const auto& c : cases) EXPECT_EQ(pc::Cp866FromUtf8(c.utf8), c.cp866) << c.utf8;
}

}  // namespace
