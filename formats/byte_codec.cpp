// Little-endian byte codecs.
#include "formats/byte_codec.h"

#include <cmath>
#include <cstring>

namespace formats {

// Decodes and encodes numbers, strings and 6-byte reals at a moving position in a byte buffer.
// Reads go through Take, which checks the room before anything is touched and clears ok_ for good
// on a shortfall, so a failed read gives zero or an empty string and leaves the position alone.
// Writes go through Put, which overwrites or appends one byte. Both sides keep pos_ within the
// buffer's size, and this is what lets Take subtract without wrapping. The two real conversions at
// the end hold no state and serve the Real48 methods.
bool ByteReader::Take(std::size_t count) {
  if (!ok_ || count > bytes_.size() - pos_) {
    ok_ = false;
    return false;
  }
  return true;
}

// A failed seek leaves the position where it was, and a later valid seek does not clear the
// failure.
void ByteReader::Seek(std::size_t offset) {
  if (offset > bytes_.size()) ok_ = false;
  else pos_ = offset;
}

void ByteReader::Skip(std::size_t count) {
  if (Take(count)) pos_ += count;
}

std::uint8_t ByteReader::U8() {
  if (!Take(1)) return 0;
  return bytes_[pos_++];
}

std::uint16_t ByteReader::U16() {
  if (!Take(2)) return 0;
  // Low byte first: 34 12 reads as 0x1234.
  const std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
  pos_ += 2;
  return v;
}

// The same 16 bits taken as two's complement: FF FF reads as 65535 and becomes -1.
std::int16_t ByteReader::I16() { return static_cast<std::int16_t>(U16()); }

std::uint32_t ByteReader::U32() {
  if (!Take(4)) return 0;
  std::uint32_t v = 0;
  // Goes from the highest byte down, so each shift makes room for the next lower one.
  for (int i = 3; i >= 0; --i) v = v << 8 | bytes_[pos_ + static_cast<std::size_t>(i)];
  pos_ += 4;
  return v;
}

std::int32_t ByteReader::I32() { return static_cast<std::int32_t>(U32()); }

float ByteReader::F32() {
  const std::uint32_t bits = U32();
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

double ByteReader::Real48() {
  if (!Take(6)) return 0.0;
  const double v = Real48ToDouble(bytes_.data() + pos_);
  pos_ += 6;
  return v;
}

std::string ByteReader::Bytes(std::size_t count) {
  // The check comes before the string is built, so an oversized count from a damaged file
  // allocates nothing.
  if (!Take(count)) return {};
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), count);
  pos_ += count;
  return s;
}

std::string ByteReader::PString(std::size_t capacity) {
  // Claims the length byte and the full room at once. With capacity 4 and length 2, two characters
  // are returned and the position moves by 5.
  if (!Take(capacity + 1)) return {};
  const std::size_t length = bytes_[pos_];
  if (length > capacity) {
    ok_ = false;
    return {};
  }
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_ + 1), length);
  pos_ += capacity + 1;
  return s;
}

// Without a NUL the whole room is the text.
std::string ByteReader::ZString(std::size_t room) {
  if (!Take(room)) return {};
  const char* p = reinterpret_cast<const char*>(bytes_.data() + pos_);
  std::size_t n = 0;
  while (n < room && p[n] != '\0') ++n;
  pos_ += room;
  return std::string(p, n);
}

void ByteWriter::Seek(std::size_t offset) {
  // Only seeking past the end changes the buffer; after seeking back, writes overwrite and the
  // tail stays.
  if (offset > bytes_.size()) bytes_.resize(offset, 0);
  pos_ = offset;
}

void ByteWriter::Put(std::uint8_t b) {
  if (pos_ == bytes_.size()) bytes_.push_back(b);
  else bytes_[pos_] = b;
  ++pos_;
}

void ByteWriter::U8(std::uint8_t v) { Put(v); }

void ByteWriter::U16(std::uint16_t v) {
  Put(static_cast<std::uint8_t>(v & 0xFF));
  Put(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) Put(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::F32(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  U32(bits);
}

void ByteWriter::Real48(double v) {
  std::uint8_t b[6];
  DoubleToReal48(v, b);
  for (const std::uint8_t x : b) Put(x);
}

void ByteWriter::Bytes(std::string_view v) {
  for (const char c : v) Put(static_cast<std::uint8_t>(c));
}

void ByteWriter::Fill(std::size_t count, std::uint8_t value) {
  for (std::size_t i = 0; i < count; ++i) Put(value);
}

void ByteWriter::PString(std::string_view v, std::size_t capacity) {
  // Longer text loses its tail without notice. "AB" with capacity 4 is stored as 02 41 42 00 00.
  const std::size_t n = v.size() < capacity ? v.size() : capacity;
  Put(static_cast<std::uint8_t>(n));
  Bytes(v.substr(0, n));
  Fill(capacity - n);
}

void ByteWriter::ZString(std::string_view v, std::size_t room) {
  // With no room, room - 1 below would wrap to a huge value.
  if (room == 0) return;
  const std::size_t n = v.size() < room - 1 ? v.size() : room - 1;
  Bytes(v.substr(0, n));
  Fill(room - n);
}

double Real48ToDouble(const std::uint8_t b[6]) {
  // A zero exponent byte means zero whatever the other bytes hold.
  if (b[0] == 0) return 0.0;
  // 39-bit fraction: bytes 1..4 and the low 7 bits of byte 5.
  std::uint64_t fraction = (static_cast<std::uint64_t>(b[5] & 0x7F) << 32) |
                           (static_cast<std::uint64_t>(b[4]) << 24) |
                           (static_cast<std::uint64_t>(b[3]) << 16) |
                           (static_cast<std::uint64_t>(b[2]) << 8) | b[1];
  const double mantissa = 1.0 + std::ldexp(static_cast<double>(fraction), -39);
  // For 82 00 00 00 00 A0 the fraction is 2^37, the mantissa 1.25 and the exponent 130 - 129 = 1,
  // which with the sign bit gives -2.5.
  const double v = std::ldexp(mantissa, static_cast<int>(b[0]) - 129);
  return (b[5] & 0x80) ? -v : v;
}

bool DoubleToReal48(double value, std::uint8_t b[6]) {
  std::memset(b, 0, 6);
  const bool negative = std::signbit(value);
  // A NaN is stored as the largest positive real, whatever its sign bit.
  if (std::isnan(value)) {
    b[0] = 0xFF; b[1] = b[2] = b[3] = b[4] = 0xFF; b[5] = 0x7F;
    return false;
  }
  // Negative zero also ends here, as six zero bytes without a sign.
  if (value == 0.0) return true;
  int exponent = 0;
  double m = std::frexp(std::fabs(value), &exponent);  // m in [0.5, 1)
  // value = 1.f * 2^(exponent - 1); round f to 39 bits.
  std::uint64_t scaled = static_cast<std::uint64_t>(std::llround(std::ldexp(m, 40)));  // 2^39..2^40
  // Rounding can carry up to exactly 2^40; halving it and raising the exponent brings it back to
  // the expected range.
  if (scaled >= (std::uint64_t{1} << 40)) {
    scaled >>= 1;
    ++exponent;
  }
  // frexp scales to [0.5, 1) but the format to [1, 2), hence the - 1. For 1.0 the exponent is 1
  // and the byte 129.
  int biased = exponent - 1 + 129;
  bool in_range = true;
  if (std::isinf(value) || biased > 255) {
    biased = 255;
    scaled = (std::uint64_t{1} << 40) - 1;
    in_range = false;
  } else if (biased < 1) {
    return true;  // below the range: zero
  }
  // Drops the leading 1, which the format implies and does not store.
  const std::uint64_t fraction = scaled - (std::uint64_t{1} << 39);
  b[0] = static_cast<std::uint8_t>(biased);
  b[1] = static_cast<std::uint8_t>(fraction);
  b[2] = static_cast<std::uint8_t>(fraction >> 8);
  b[3] = static_cast<std::uint8_t>(fraction >> 16);
  b[4] = static_cast<std::uint8_t>(fraction >> 24);
  b[5] = static_cast<std::uint8_t>(((fraction >> 32) & 0x7F) | (negative ? 0x80 : 0));
  return in_range;
}

}  // namespace formats
