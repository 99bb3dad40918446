// Writing the record bases: each is built in memory through the record-base
// operations, then saved as temporaries and swapped in.
#include "tools/kbc/kb_build.h"

#include <functional>

#include "formats/record_base.h"

namespace kbc {
namespace {

using formats::BaseProfile;
using formats::BaseStatus;
using formats::ByteWriter;
using formats::RawRecord;
using formats::RecordBase;
using Bytes = std::vector<std::uint8_t>;

// Writes the four record bases of a knowledge base from its parsed source. BuildKnowledgeBase
// supplies a header and an append function for each base; BuildBase runs them against a store in
// memory, then copies the three finished files to temporaries in the real store and commits them
// together. An error is a text that begins with the name of the base, and an empty text means
// success. Each base is committed on its own.
std::string Failure(const BaseProfile& p, std::string_view what) {
  return std::string(p.name) + ": " + std::string(what);
}

// Builds one base: its header, then the records appended by `append`; the
// texts of a base whose records keep them outside the record-base layout
// are what `append` left in `own_texts`.
std::string BuildBase(const BaseProfile& p, const Bytes& header,
                      const std::function<BaseStatus(RecordBase&)>& append, formats::FileStore& out,
                      const ByteWriter* own_texts = nullptr) {
  formats::MemoryFileStore memory;
  const auto& names = p.files.files;
  // Lays out a base without records, a header and two empty files, for Open to work on.
  if (!formats::WriteWholeFile(memory, names[0], header) || !formats::WriteWholeFile(memory, names[1], Bytes{}) ||
      !formats::WriteWholeFile(memory, names[2], Bytes{}))
    return Failure(p, "cannot start the base");
  RecordBase base(p);
  if (auto s = base.Open(memory); s != BaseStatus::kOk) return Failure(p, formats::BaseStatusText(s));
  // The append functions number each record base.count() + 1, so the count has to be established
  // first.
  if (auto s = base.CountRecords(); s != BaseStatus::kOk) return Failure(p, formats::BaseStatusText(s));
  if (auto s = append(base); s != BaseStatus::kOk) return Failure(p, formats::BaseStatusText(s));
  base.Close();
  // Read only now, after append has filled it; it replaces the empty third file from the start of
  // the build.
  if (own_texts && !formats::WriteWholeFile(memory, names[2], own_texts->bytes()))
    return Failure(p, "cannot write its texts");

  if (!formats::RecoverFileSet(out, p.files)) return Failure(p, "cannot clear an unfinished earlier build");
  // All three temporaries must be complete before the commit; a failure in this loop leaves the
  // current files in place.
  for (std::size_t i = 0; i < 3; ++i) {
    const auto bytes = formats::ReadWholeFile(memory, names[i]);
    if (!bytes || !formats::WriteWholeFile(out, p.files.temporaries[i], *bytes))
      return Failure(p, "cannot write " + std::string(p.files.temporaries[i]));
  }
  if (!formats::CommitFileSet(out, p.files)) return Failure(p, "cannot put the new files in place");
  return {};
}

// Without a text the texts part of the record stays empty.
template <typename Encode>
RawRecord Raw(const Encode& encode_index, const std::vector<std::uint8_t>& list, const formats::BaseText* text) {
  RawRecord raw;
  ByteWriter index, texts;
  encode_index(index);
  if (text) formats::EncodeBaseText(*text, texts);
  raw.index = index.Take();
  raw.list = list;
  raw.texts = texts.Take();
  return raw;
}

}  // namespace

std::string BuildKnowledgeBase(const KbSource& source, formats::FileStore& out) {
  const auto zeros = [](const BaseProfile& p) { return Bytes(p.header_size, 0); };

  ByteWriter elc_header;
  // Fills the header up to kOffset so that the code groups begin exactly there.
  elc_header.Fill(formats::ElcCodeGroups::kOffset);
  formats::EncodeElcCodeGroups(source.code_groups, elc_header);

  const auto prm = [&](RecordBase& base) {
    for (const auto& r : source.prm_records) {
      RawRecord raw = Raw([&](ByteWriter& w) { formats::EncodePrmIndexRecord(r.index, w); }, r.codes, &r.text);
      // Records are numbered from 1 in source order.
      if (auto s = base.WriteRecord(base.count() + 1, raw); s != BaseStatus::kOk) return s;
    }
    return BaseStatus::kOk;
  };
  const auto elc = [&](RecordBase& base) {
    for (auto r : source.elc_records)
      if (auto s = formats::WriteElcRecord(base, base.count() + 1, r); s != BaseStatus::kOk) return s;
    return BaseStatus::kOk;
  };
  const auto std_records = [&](RecordBase& base) {
    for (auto r : source.std_records)
      if (auto s = formats::WriteStdRecord(base, base.count() + 1, r); s != BaseStatus::kOk) return s;
    return BaseStatus::kOk;
  };
  // Cross references keep their texts back to back in cnc.txt.
  ByteWriter cnc_texts;
  const auto cnc = [&](RecordBase& base) {
    // A copy, because the offset is set in the record while the source is const.
    for (auto r : source.cnc_records) {
      if (r.index.type != 0) {
        // The offset is the size before this text is added: the first text gets 0, and if it takes
        // 120 bytes the next gets 120. Records of type 0 add no text and keep their offset.
        SetCncTextOffset(r.index, static_cast<std::uint32_t>(cnc_texts.bytes().size()));
        formats::EncodeBaseText(r.text, cnc_texts);
      }
      // Has to follow the offset, which is part of the index being encoded. The text is passed as
      // null because it went to cnc_texts.
      RawRecord raw = Raw([&](ByteWriter& w) { formats::EncodeCncIndexRecord(r.index, w); }, r.items, nullptr);
      if (auto s = base.WriteRecord(base.count() + 1, raw); s != BaseStatus::kOk) return s;
    }
    return BaseStatus::kOk;
  };

  // The list is built in full, left to right, before the loop looks at it: all four bases are
  // attempted even when one fails, and the first error in this order is returned.
  for (auto error : {BuildBase(formats::kPrmProfile, zeros(formats::kPrmProfile), prm, out),
                     BuildBase(formats::kElcProfile, elc_header.bytes(), elc, out),
                     BuildBase(formats::kStdProfile, zeros(formats::kStdProfile), std_records, out),
                     BuildBase(formats::kCncProfile, zeros(formats::kCncProfile), cnc, out, &cnc_texts)})
    if (!error.empty()) return error;
  return {};
}

}  // namespace kbc
