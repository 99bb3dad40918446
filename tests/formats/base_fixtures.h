// Small bases for the record-base tests: a header of known bytes, empty list
// and text files, and elc records built in one call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/kb_bases.h"
#include "formats/record_base.h"

namespace formats::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Header(const BaseProfile& p) {
  Bytes header(p.header_size);
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return header;
}

inline void MakeBase(FileStore& store, const BaseProfile& p, const Bytes& blc) {
  ASSERT_TRUE(WriteWholeFile(store, p.files.files[0], blc));
  ASSERT_TRUE(WriteWholeFile(store, p.files.files[1], Bytes{}));
  ASSERT_TRUE(WriteWholeFile(store, p.files.files[2], Bytes{}));
}

inline Bytes FileBytes(FileStore& store, std::string_view name) { return ReadWholeFile(store, name).value_or(Bytes{}); }

inline ElcRecord Elc(std::uint16_t item_a, std::uint8_t item_b, std::vector<std::uint16_t> list,
              std::vector<std::string> lines, std::uint16_t picture = 0) {
  ElcRecord r;
  r.index.item_a = item_a;
  r.index.item_b = item_b;
  r.index.picture_number = picture;
  r.list = std::move(list);
  r.index.list_count = static_cast<std::uint8_t>(r.list.size());
  r.text.lines = std::move(lines);
  return r;
}

// Everything but the two offsets, which compaction changes.
inline void ExpectSameRecord(ElcRecord a, ElcRecord b) {
  a.index.list_offset = a.index.text_offset = b.index.list_offset = b.index.text_offset = 0;
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.list, b.list);
  EXPECT_EQ(NormalizeBaseText(a.text), NormalizeBaseText(b.text));
}

}  // namespace formats::testing
