// Length-prefixed strings: a length byte, then up to a declared capacity of
// characters (at most 255), the text type of the programs written in the
// DOS-era style. Assigning a longer text keeps its first `Capacity` bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

template <std::size_t Capacity>
class PString {
  static_assert(Capacity >= 1 && Capacity <= 255);

 public:
  static constexpr std::size_t kCapacity = Capacity;

  constexpr PString() = default;
  constexpr PString(std::string_view text) { Assign(text); }  // NOLINT: implicit by design

  constexpr void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(text.size() < Capacity ? text.size() : Capacity);
    for (std::size_t i = 0; i < length_; ++i) chars_[i] = text[i];
  }
  constexpr PString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  constexpr std::size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr std::string_view view() const { return {chars_.data(), length_}; }
  std::string str() const { return std::string(view()); }
  constexpr operator std::string_view() const { return view(); }  // NOLINT

  // Characters by position 0..size()-1; positions up to the capacity may be
  // written, and SetLength then makes them part of the text.
  constexpr char& operator[](std::size_t i) { return chars_[i]; }
  constexpr char operator[](std::size_t i) const { return chars_[i]; }
  constexpr void SetLength(std::size_t n) { length_ = static_cast<std::uint8_t>(n < Capacity ? n : Capacity); }

  friend constexpr bool operator==(const PString& a, const PString& b) { return a.view() == b.view(); }
  friend constexpr bool operator==(const PString& a, std::string_view b) { return a.view() == b; }

 private:
  std::uint8_t length_ = 0;
  std::array<char, Capacity> chars_{};
};

}  // namespace formats
