// Knowledge bases of n records in each of prm, elc, std and cnc, for the
// benchmarks, with lists that let a good share of the records match the
// largest task.
#pragma once

#include <cstdlib>
#include <memory>

#include "formats/byte_codec.h"
#include "formats/file_store.h"
#include "formats/kb_records.h"
#include "formats/record_base.h"

namespace bench {

// The four bases of n records each, with lists that let a good share of the
// records match: prm codes, elc items A and B, std indicator entries.
inline std::unique_ptr<formats::MemoryFileStore> MakeBases(int n) {
  using formats::ByteWriter;
  auto store = std::make_unique<formats::MemoryFileStore>();
  const auto put = [&](const formats::BaseProfile& p, const ByteWriter& index, const ByteWriter& lists) {
    if (!formats::WriteWholeFile(*store, p.files.files[0], index.bytes()) ||
        !formats::WriteWholeFile(*store, p.files.files[1], lists.bytes()))
      std::abort();
  };
  ByteWriter prm, prm_lists, elc, elc_lists, std_index, std_lists, cnc, cnc_lists;
  prm.Fill(256);
  elc.Fill(256);
  formats::ElcCodeGroups groups;
  for (std::size_t c = 0; c < formats::ElcCodeGroups::kGroups; ++c)
    groups.groups[c] = {static_cast<std::uint8_t>(1 + c % 7), static_cast<std::uint8_t>(1 + (c + 3) % 7), 0, 0, 0};
  formats::EncodeElcCodeGroups(groups, elc);
  std_index.Fill(256);
  cnc.Fill(256);
  for (int r = 1; r <= n; ++r) {
    const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    const auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
    formats::PrmIndexRecord p{static_cast<std::uint32_t>(prm_lists.size()), u16(r) * 4u, u16(r), 0, 0, 2};
    formats::EncodePrmIndexRecord(p, prm);
    prm_lists.U8(u8(r % 8));
    prm_lists.U8(u8((r * 3 + 1) % 8));

    formats::ElcIndexRecord e{static_cast<std::uint32_t>(elc_lists.size()), u16(r) * 4u, u16(r), 0, 0,
                              u16(r % 4 == 0 ? 787 : 786 + r % 12), u8(1 + r % 7), 3};
    formats::EncodeElcIndexRecord(e, elc);
    for (int i = 0; i < 3; ++i) elc_lists.U16(u16(1 + (r + i * 3) % 10));

    formats::StdIndexRecord s{static_cast<std::uint32_t>(std_lists.size()), u16(r) * 8u, u16(r), 0, 0, 3};
    formats::EncodeStdIndexRecord(s, std_index);
    for (int i = 0; i < 3; ++i) formats::EncodeStdListItem({u16(1 + (r * 7 + i) % 12), u16(r % 100)}, std_lists);

    formats::CncIndexRecord c{static_cast<std::uint32_t>(cnc_lists.size()), {}, u8(r % 2 ? 'P' : 'S'), 5};
    formats::EncodeCncIndexRecord(c, cnc);
    for (int i = 0; i < 5; ++i) cnc_lists.U8(u8((r + i * 51) % 256));
  }
  put(formats::kPrmProfile, prm, prm_lists);
  put(formats::kElcProfile, elc, elc_lists);
  put(formats::kStdProfile, std_index, std_lists);
  put(formats::kCncProfile, cnc, cnc_lists);
  return store;
}

}  // namespace bench
