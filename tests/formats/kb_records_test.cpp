/*
 * Pins the byte layouts of the index records, list item and code groups by comparing them with
 * hand-written golden bytes. The layout tests go through one helper, which encodes the value, then
 * decodes the golden bytes and expects the same value back. Multi-byte fields are little-endian.
 * The last test shows that too little input is reported through the reader's state.
 */
#include "formats/kb_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Decoding starts from the golden bytes, not from the encoder's output, so an encoder and decoder
// that share the same mistake cannot cancel it out.
template <typename T, typename Encode, typename Decode>
void ExpectRoundTrip(const T& value, const Bytes& golden, Encode encode, Decode decode) {
  ByteWriter w;
  encode(value, w);
  EXPECT_EQ(w.bytes(), golden);
  EXPECT_EQ(w.size(), T::kSize);
  ByteReader r(golden);
  EXPECT_EQ(decode(r), value);
  EXPECT_TRUE(r.ok());
  // A decoder must consume the whole record, or the next one in a file would be read out of step.
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(KbRecords, ElcIndexRecordGoldenBytes) {
  // The bytes 1 to 16 make any swapped field visible. 787 is 0x0313 and so is stored as 0x13,
  // 0x03.
  ElcIndexRecord v{.list_offset = 0x04030201, .text_offset = 0x08070605, .picture_number = 0x0A09,
                   .second_word = 0x0C0B, .reserved = 0x100F0E0D, .item_a = 787, .item_b = 3, .list_count = 6};
  ExpectRoundTrip(v,
                  Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0x13, 0x03, 3, 6},
                  EncodeElcIndexRecord, DecodeElcIndexRecord);
}

TEST(KbRecords, StdIndexRecordGoldenBytes) {
  StdIndexRecord v{.list_offset = 0x00000104, .text_offset = 0xFFFFFFFE, .picture_number = 12,
                   .second_word = 1, .reserved = 0, .list_count = 255};
  ExpectRoundTrip(v, Bytes{4, 1, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 12, 0, 1, 0, 0, 0, 0, 0, 255},
                  EncodeStdIndexRecord, DecodeStdIndexRecord);
}

TEST(KbRecords, StdListItemGoldenBytes) {
  ExpectRoundTrip(StdListItem{.entry = 1001, .number = 65535}, Bytes{0xE9, 0x03, 0xFF, 0xFF}, EncodeStdListItem,
                  DecodeStdListItem);
}

TEST(KbRecords, PrmIndexRecordGoldenBytes) {
  PrmIndexRecord v{.list_offset = 7, .text_offset = 0x0200, .picture_number = 5, .second_word = 0x0102,
                   .reserved = 0xAABBCCDD, .item_count = 3};
  ExpectRoundTrip(v, Bytes{7, 0, 0, 0, 0, 2, 0, 0, 5, 0, 2, 1, 0xDD, 0xCC, 0xBB, 0xAA, 3}, EncodePrmIndexRecord,
                  DecodePrmIndexRecord);
}

TEST(KbRecords, CncIndexRecordGoldenBytes) {
  CncIndexRecord v{.list_offset = 0x01000000, .unused = {1, 2, 3, 4, 5, 6, 7, 8},
                   .type = CncIndexRecord::kConcrete, .item_count = 2};
  ExpectRoundTrip(v, Bytes{0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 'S', 2}, EncodeCncIndexRecord,
                  DecodeCncIndexRecord);
}

TEST(KbRecords, ElcCodeGroupsGoldenBytesAndValues) {
  ElcCodeGroups v;
  v.groups[0] = {1, 2, 3, 4, 5};
  // Group g starts at byte 5 * g, so group 3 starts at 15. Its stray 6 is still stored, at 17.
  v.groups[3] = {7, 0, 6, 0, 0};  // values after the first 0 do not belong to the group
  v.groups[7] = {2, 4, 0, 0, 0};
  Bytes golden(40, 0);
  for (int i = 0; i < 5; ++i) golden[i] = static_cast<std::uint8_t>(i + 1);
  golden[15] = 7;
  golden[17] = 6;
  golden[35] = 2;
  golden[36] = 4;
  ExpectRoundTrip(v, golden, EncodeElcCodeGroups, DecodeElcCodeGroups);

  EXPECT_EQ(v.Values(0).size(), 5u);
  ASSERT_EQ(v.Values(3).size(), 1u);
  EXPECT_EQ(v.Values(3)[0], 7);
  EXPECT_EQ(v.Values(1).size(), 0u);
  EXPECT_EQ(v.Values(7).size(), 2u);
  EXPECT_EQ(v.Values(8).size(), 0u);  // codes outside 0..7 name no group
  EXPECT_EQ(v.Values(1000).size(), 0u);
}

TEST(KbRecords, ShortInputFailsTheReader) {
  // One byte short of the 20 that the record takes.
  const Bytes short_elc(19, 1);
  ByteReader r(short_elc);
  DecodeElcIndexRecord(r);
  EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace formats
