// Knowledge bases for the search and reader tests: records put straight into
// the solver's in-memory bases, and base files in a memory store.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "formats/byte_codec.h"
#include "formats/file_store.h"
#include "formats/record_base.h"
#include "solverlib/kb_readers.h"

namespace solver_test {

using Bytes = std::vector<std::uint8_t>;

// Appends a record and its list bytes to an in-memory base.
template <typename Index>
void AddRecord(solver::IndexedBase<Index>& base, Index index, const Bytes& list) {
  index.list_offset = static_cast<std::uint32_t>(base.lists.size());
  base.lists.insert(base.lists.end(), list.begin(), list.end());
  base.records.push_back(index);
}

inline void AddPrm(solver::KnowledgeBase& kb, const Bytes& codes, std::uint32_t text_offset = 0,
                   std::uint16_t picture = 0) {
  formats::PrmIndexRecord r;
  r.text_offset = text_offset;
  r.picture_number = picture;
  r.item_count = static_cast<std::uint8_t>(codes.size());
  AddRecord(kb.principles, r, codes);
}

inline void AddElc(solver::KnowledgeBase& kb, std::uint16_t item_a, std::uint8_t item_b,
                   std::initializer_list<std::uint16_t> list, std::uint32_t text_offset = 0) {
  formats::ElcIndexRecord r;
  r.text_offset = text_offset;
  r.item_a = item_a;
  r.item_b = item_b;
  r.list_count = static_cast<std::uint8_t>(list.size());
  formats::ByteWriter w;
  for (auto v : list) w.U16(v);
  AddRecord(kb.concrete, r, w.bytes());
}

inline void AddStd(solver::KnowledgeBase& kb, std::initializer_list<formats::StdListItem> list,
                   std::uint32_t text_offset = 0) {
  formats::StdIndexRecord r;
  r.text_offset = text_offset;
  r.list_count = static_cast<std::uint8_t>(list.size());
  formats::ByteWriter w;
  for (const auto& item : list) formats::EncodeStdListItem(item, w);
  AddRecord(kb.standard, r, w.bytes());
}

// Base files: a header of `header` bytes, then the encoded index records.
struct BaseFiles {
  Bytes index;
  Bytes lists;
};

template <typename Index, typename Encode>
BaseFiles MakeBaseFiles(std::size_t header, const std::vector<std::pair<Index, Bytes>>& records, Encode encode) {
  formats::ByteWriter index;
  index.Fill(header);
  BaseFiles files;
  for (auto [record, list] : records) {
    record.list_offset = static_cast<std::uint32_t>(files.lists.size());
    files.lists.insert(files.lists.end(), list.begin(), list.end());
    encode(record, index);
  }
  files.index = index.Take();
  return files;
}

inline void PutBase(formats::FileStore& store, const formats::BaseProfile& profile, const BaseFiles& files) {
  formats::WriteWholeFile(store, profile.files.files[0], files.index);
  formats::WriteWholeFile(store, profile.files.files[1], files.lists);
}

// The four bases with no record: each index file its header alone.
inline void PutEmptyBases(formats::FileStore& store) {
  for (const auto* p : {&formats::kPrmProfile, &formats::kElcProfile, &formats::kStdProfile, &formats::kCncProfile})
    PutBase(store, *p, {Bytes(p->header_size, 0), {}});
}

}  // namespace solver_test
