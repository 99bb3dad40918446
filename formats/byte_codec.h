// Little-endian readers and writers over byte buffers, the one way the suite
// reads and writes its file layouts. A read past the end or a length that
// does not fit its capacity marks the reader failed; the values read after
// that are zero, so a layout can be decoded in one pass and checked once.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  explicit ByteReader(std::string_view bytes)
      : bytes_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  std::size_t position() const { return pos_; }
  std::size_t size() const { return bytes_.size(); }
  std::size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
  // Moves to an absolute offset; past the end fails.
  void Seek(std::size_t offset);
  void Skip(std::size_t count);

  std::uint8_t U8();
  std::uint16_t U16();
  std::int16_t I16();
  std::uint32_t U32();
  std::int32_t I32();
  float F32();
  // The 6-byte real of the DOS runtime (see Real48ToDouble).
  double Real48();
  // count raw bytes.
  std::string Bytes(std::size_t count);
  // A length byte, then `capacity` bytes of room; a length above the
  // capacity fails. Returns the text of the stated length.
  std::string PString(std::size_t capacity);
  // Bytes up to (not including) a NUL within `room` bytes; all `room` are consumed.
  std::string ZString(std::size_t room);

 private:
  bool Take(std::size_t count);
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

class ByteWriter {
 public:
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }
  std::size_t size() const { return bytes_.size(); }
  // Grows the buffer with zero bytes as needed and continues at offset.
  void Seek(std::size_t offset);

  void U8(std::uint8_t v);
  void U16(std::uint16_t v);
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v);
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v);
  void Real48(double v);
  void Bytes(std::string_view v);
  void Fill(std::size_t count, std::uint8_t value = 0);
  // A length byte, the text cut to `capacity`, then zero padding to the full room.
  void PString(std::string_view v, std::size_t capacity);
  // The text cut to room - 1, then NUL padding to `room` bytes.
  void ZString(std::string_view v, std::size_t room);

 private:
  void Put(std::uint8_t b);
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Field lists: a layout whose fields are all fixed-size numbers is named
// once, as a function over its fields in file order, and that one function
// both reads and writes it:
//   template <class Io, class R> void Fields(Io& io, R& v) { io(v.a); io(v.b); }
//   R v; FieldReader in(r); Fields(in, v);      // decode
//   FieldWriter out(w); Fields(out, const_v);   // encode
class FieldReader {
 public:
  explicit FieldReader(ByteReader& r) : r_(r) {}
  void operator()(std::uint8_t& v) { v = r_.U8(); }
  void operator()(std::uint16_t& v) { v = r_.U16(); }
  void operator()(std::int16_t& v) { v = r_.I16(); }
  void operator()(std::uint32_t& v) { v = r_.U32(); }
  void operator()(std::int32_t& v) { v = r_.I32(); }
  void operator()(float& v) { v = r_.F32(); }
  template <std::size_t N>
  void operator()(std::array<std::uint8_t, N>& v) {
    for (auto& b : v) b = r_.U8();
  }

 private:
  ByteReader& r_;
};

class FieldWriter {
 public:
  explicit FieldWriter(ByteWriter& w) : w_(w) {}
  void operator()(std::uint8_t v) { w_.U8(v); }
  void operator()(std::uint16_t v) { w_.U16(v); }
  void operator()(std::int16_t v) { w_.I16(v); }
  void operator()(std::uint32_t v) { w_.U32(v); }
  void operator()(std::int32_t v) { w_.I32(v); }
  void operator()(float v) { w_.F32(v); }
  template <std::size_t N>
  void operator()(const std::array<std::uint8_t, N>& v) {
    for (auto b : v) w_.U8(b);
  }

 private:
  ByteWriter& w_;
};

// A record read or written through its field list.
template <class R, class Fields>
R DecodeFields(ByteReader& r, Fields fields) {
  R v;
  FieldReader in(r);
  fields(in, v);
  return v;
}
template <class R, class Fields>
void EncodeFields(const R& v, ByteWriter& w, Fields fields) {
  FieldWriter out(w);
  fields(out, v);
}

// The 6-byte real: byte 0 the exponent biased by 129 (0 means zero), bytes
// 1-5 the mantissa below the hidden leading 1, the sign in bit 7 of byte 5.
// Range about 2.9e-39 .. 1.7e38, 11-12 significant digits.
double Real48ToDouble(const std::uint8_t bytes[6]);
// Rounds to the nearest 6-byte real. Returns false (and stores the largest
// real of the same sign) when the magnitude is beyond the range or not a
// number; magnitudes below the range become zero.
bool DoubleToReal48(double value, std::uint8_t bytes[6]);
// The value a 6-byte real would hold, rounded as DoubleToReal48 rounds:
// magnitudes beyond the range give an infinity of the same sign, magnitudes
// below it zero, a NaN stays NaN.
inline double RoundToReal48(double value) {
  // Largest and smallest magnitudes of the 6-byte real: exponent bytes 255 and 1.
  constexpr double kMax = (2.0 - 0x1p-39) * 0x1p126;
  constexpr double kMin = 0x1p-128;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t sign = bits & 0x8000000000000000u;
  std::uint64_t magnitude = bits & ~sign;
  if (magnitude >= 0x7FF0000000000000u) return value;  // infinity or NaN
  // Keep 40 significant bits of the 53, rounding half away from zero; a carry
  // out of the mantissa moves into the exponent as it should.
  magnitude = (magnitude + (std::uint64_t{1} << 12)) & ~((std::uint64_t{1} << 13) - 1);
  double rounded = std::bit_cast<double>(magnitude);
  if (rounded > kMax) rounded = std::numeric_limits<double>::infinity();
  else if (rounded < kMin) return 0.0;
  return sign ? -rounded : rounded;
}

}  // namespace formats
