// Code page 866, the character set of the PC: conversion between UTF-8 (host
// text, source literals) and the single bytes the programs store and draw.
//
//   constexpr auto title = "Экспертная система"_cp866;   // compile-time bytes
//   std::string bytes = pc::Cp866FromUtf8(host_text);      // run time, '?' for the rest
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Unicode code point of each code-page-866 byte 80h..FFh.
inline constexpr std::array<char32_t, 128> kCp866High = {
    // 80h-AFh: А..Я, а..п
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // B0h-DFh: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // E0h-EFh: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F,
    // F0h-FFh
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x2116, 0x00A4, 0x25A0, 0x00A0};

// The code-page-866 byte of a code point, or -1 when the code page lacks it.
constexpr int Cp866FromCodePoint(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (std::size_t i = 0; i < kCp866High.size(); ++i)
    if (kCp866High[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

constexpr char32_t CodePointFromCp866(std::uint8_t b) {
  return b < 0x80 ? char32_t{b} : kCp866High[b - 0x80];
}

// Decodes one UTF-8 sequence at text[pos]; advances pos. Malformed input
// yields U+FFFD and consumes one byte.
constexpr char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) { ++pos; return lead; }
  if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; }
  else { ++pos; return 0xFFFD; }
  if (pos + static_cast<std::size_t>(extra) >= text.size()) { ++pos; return 0xFFFD; }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(pos + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
    c = (c << 6) | (b & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return c;
}

// UTF-8 to code page 866; characters the code page lacks become '?'.
std::string Cp866FromUtf8(std::string_view utf8);
// Code page 866 to UTF-8.
std::string Utf8FromCp866(std::string_view cp866);

// A string literal converted at compile time; a character outside the code
// page stops the compilation.
template <std::size_t N>
struct Utf8Literal {
  char text[N];
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct Cp866Literal {
  std::array<char, N> bytes{};
  std::size_t size = 0;
  constexpr std::string_view view() const { return {bytes.data(), size}; }
  constexpr operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
};

template <Utf8Literal L>
consteval auto MakeCp866Literal() {
  constexpr std::size_t n = sizeof(L.text);
  Cp866Literal<n> out;
  const std::string_view in(L.text, n - 1);
  std::size_t pos = 0;
  while (pos < in.size()) {
    const int b = Cp866FromCodePoint(NextCodePoint(in, pos));
    if (b < 0) throw "character outside code page 866";
    out.bytes[out.size++] = static_cast<char>(b);
  }
  return out;
}

namespace literals {
template <Utf8Literal L>
consteval auto operator""_cp866() { return MakeCp866Literal<L>(); }
}  // namespace literals

}  // namespace pc

using pc::literals::operator""_cp866;
