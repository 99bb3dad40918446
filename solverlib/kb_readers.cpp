// Opening and reading the four record bases of the knowledge base.
#include "solverlib/kb_readers.h"

#include <memory>

#include "formats/byte_codec.h"
#include "formats/record_base.h"
#include "pc/dos/run_error.h"
#include "solverlib/exit_codes.h"

namespace solver {
namespace {

using formats::BaseProfile;
using formats::ByteReader;

// What differs between the bases' index records: the profile (sizes and file
// names), the decoder and the field that counts the list items.
template <typename Index>
struct IndexTraits;

// These specialisations are all that OpenBaseFilePair and ListBytes know of a base. Items must
// return the count that belongs to the profile's item_size, because their product is taken as the
// length of a record's list in bytes.
template <>
struct IndexTraits<formats::PrmIndexRecord> {
  static const BaseProfile& Profile() { return formats::kPrmProfile; }
  static formats::PrmIndexRecord Decode(ByteReader& r) { return formats::DecodePrmIndexRecord(r); }
  static std::uint32_t Items(const formats::PrmIndexRecord& v) { return v.item_count; }
};
template <>
struct IndexTraits<formats::ElcIndexRecord> {
  static const BaseProfile& Profile() { return formats::kElcProfile; }
  static formats::ElcIndexRecord Decode(ByteReader& r) { return formats::DecodeElcIndexRecord(r); }
  static std::uint32_t Items(const formats::ElcIndexRecord& v) { return v.list_count; }
};
template <>
struct IndexTraits<formats::StdIndexRecord> {
  static const BaseProfile& Profile() { return formats::kStdProfile; }
  static formats::StdIndexRecord Decode(ByteReader& r) { return formats::DecodeStdIndexRecord(r); }
  static std::uint32_t Items(const formats::StdIndexRecord& v) { return v.list_count; }
};
template <>
struct IndexTraits<formats::CncIndexRecord> {
  static const BaseProfile& Profile() { return formats::kCncProfile; }
  static formats::CncIndexRecord Decode(ByteReader& r) { return formats::DecodeCncIndexRecord(r); }
  static std::uint32_t Items(const formats::CncIndexRecord& v) { return v.item_count; }
};

// Used only for the name shown in a result; files are opened by their bare name through the
// FileStore.
std::string DataPath(std::string_view name) { return std::string(kDataFolder) + "\\" + std::string(name); }

KbOpenResult Missing(std::string_view name) { return {KbOpenResult::Status::kMissing, DataPath(name), {}}; }
KbOpenResult Damaged(std::string_view name, std::string problem) {
  return {KbOpenResult::Status::kDamaged, DataPath(name), std::move(problem)};
}

// Opens a file read-only and reads all of it.
KbOpenResult ReadWhole(formats::FileStore& data, std::string_view name, std::vector<std::uint8_t>& out) {
  const std::unique_ptr<formats::StoredFile> file = data.Open(name, formats::OpenMode::kRead);
  if (!file) return Missing(name);
  const auto size = file->Size();
  if (!size) return Damaged(name, "its size cannot be read");
  // The buffer gets the file's full size first, because ReadAt fills it from offset 0.
  out.assign(*size, 0);
  if (!file->ReadAt(0, out)) return Damaged(name, "it cannot be read");
  return {};
}

template <typename Index>
std::uint64_t ListBytes(const Index& record) {
  // The count is widened before multiplying, so a huge count in a damaged record cannot wrap to a
  // small length and pass the range check.
  return std::uint64_t{IndexTraits<Index>::Items(record)} * IndexTraits<Index>::Profile().item_size;
}

template <typename Index>
KbOpenResult OpenBaseFilePair(formats::FileStore& data, IndexedBase<Index>& base) {
  const BaseProfile& profile = IndexTraits<Index>::Profile();
  const std::string_view index_name = profile.files.files[0];
  const std::string_view list_name = profile.files.files[1];
  std::vector<std::uint8_t> index;
  if (auto r = ReadWhole(data, index_name, index); !r.ok()) return r;
  if (auto r = ReadWhole(data, list_name, base.lists); !r.ok()) return r;
  // This must precede the lines below: without it the header copy would run past the data and the
  // subtraction for index_size would wrap.
  if (index.size() < profile.header_size)
    return Damaged(index_name, "it is shorter than its " + std::to_string(profile.header_size) + "-byte header");

  base.header.assign(index.begin(), index.begin() + profile.header_size);
  base.index_size = static_cast<std::uint32_t>(index.size() - profile.header_size);
  // The division rounds down. If records had 20 bytes, 50 bytes would hold two whole ones, and the
  // message would name record 3 as cut short.
  const std::size_t count = base.index_size / profile.record_size;
  // A record cut short is a damaged base, not one record fewer.
  if (base.index_size % profile.record_size != 0)
    return Damaged(index_name, "it ends in the middle of record " + std::to_string(count + 1));
  // From here on a failure leaves base partly filled, so its contents count only after an ok
  // result.
  base.records.clear();
  base.records.reserve(count);
  ByteReader r(index);
  r.Seek(profile.header_size);
  for (std::size_t n = 1; n <= count; ++n) {
    // No seek happens between records, so each decoder has to consume exactly record_size bytes or
    // the following records are read out of step.
    const Index record = IndexTraits<Index>::Decode(r);
    // A list may end exactly at the end of the file: with 100 bytes, offset 90 and 10 bytes pass,
    // while 12 bytes give 102 and fail. ReadBaseRecord relies on this check and cuts out the list
    // without another.
    if (std::uint64_t{record.list_offset} + ListBytes(record) > base.lists.size())
      return Damaged(list_name, "record " + std::to_string(n) + " lists items past its end");
    base.records.push_back(record);
  }
  return {};
}

}  // namespace

template <typename Index>
bool ReadBaseRecord(const IndexedBase<Index>& base, std::uint32_t n, BaseRecord<Index>& out) {
  // Records are numbered from 1. A number out of range leaves out untouched, and callers can loop
  // until the result is false.
  if (n == 0 || n > base.count()) return false;
  const Index& record = base.records[n - 1];
  // out points into base and owns nothing, so it is valid only while base lives and its vectors
  // stay unchanged.
  out.index = &record;
  out.list = std::span(base.lists).subspan(record.list_offset, static_cast<std::size_t>(ListBytes(record)));
  return true;
}

// The template body stands in this source file, so each record type used elsewhere has to be
// instantiated here; a new base needs its own line.
template bool ReadBaseRecord(const PrmBase&, std::uint32_t, PrmRecord&);
template bool ReadBaseRecord(const ElcBase&, std::uint32_t, ElcRecord&);
template bool ReadBaseRecord(const StdBase&, std::uint32_t, StdRecord&);
template bool ReadBaseRecord(const CncBase&, std::uint32_t, BaseRecord<formats::CncIndexRecord>&);

std::uint16_t ElcItem(const ElcRecord& record, std::size_t i) {
  // Items are two bytes, low byte first: 34h 12h gives 1234h. i counts from 0, and the caller must
  // keep it within the list.
  return static_cast<std::uint16_t>(record.list[2 * i] | record.list[2 * i + 1] << 8);
}

formats::StdListItem StdItem(const StdRecord& record, std::size_t i) {
  // The reader gets just the bytes of item i, so the decoder cannot run into the next item.
  ByteReader r(record.list.subspan(formats::StdListItem::kSize * i, formats::StdListItem::kSize));
  return formats::DecodeStdListItem(r);
}

CrossReferences BuildCrossReferences(const CncBase& cnc) {
  CrossReferences refs;
  refs.record_count = cnc.count();
  // The record that last took each value, so that a value listed twice in a
  // record counts once.
  std::array<std::uint32_t, 256> seen_principles{}, seen_concrete{};
  BaseRecord<formats::CncIndexRecord> record;
  for (std::uint32_t n = 1; ReadBaseRecord(cnc, n, record); ++n) {
    const bool principles = record.index->type == formats::CncIndexRecord::kPrinciples;
    // Records of any other type still take up a number but add no references.
    if (!principles && record.index->type != formats::CncIndexRecord::kConcrete) continue;
    auto& table = principles ? refs.principles : refs.concrete;
    auto& seen = principles ? seen_principles : seen_concrete;
    for (const std::uint8_t value : record.list) {
      // Record numbers begin at 1, so the initial 0 in seen matches no record.
      if (seen[value] == n) continue;
      seen[value] = n;
      CrossRefPair& pair = table[value];
      // Only the first two records for a value are kept, in file order. If record 3 lists 7 twice
      // and records 5 and 9 list it once, the pair for 7 is 3 and 5, and record 9 is passed over.
      if (pair.first == 0) pair.first = static_cast<std::int32_t>(n);
      else if (pair.second == 0) pair.second = static_cast<std::int32_t>(n);
    }
  }
  return refs;
}

CrossRefPair FindCrossRefs(const CrossReferences& cnc, std::uint8_t type, std::uint32_t number) {
  // The lists hold single bytes, so no larger number can have an entry; the test also keeps the
  // index inside the tables.
  if (number > 255) return {};
  if (type == formats::CncIndexRecord::kPrinciples) return cnc.principles[number];
  if (type == formats::CncIndexRecord::kConcrete) return cnc.concrete[number];
  return {};
}

int KbOpenResult::ExitCode() const {
  switch (status) {
    case Status::kOk: return EXIT_OK;
    case Status::kMissing: return EXIT_FILE_MISSING;
    // Damage leaves the switch and takes the runtime's read error code below.
    case Status::kDamaged: break;
  }
  return pc::kRunReadError;
}

// Meant for a failed open only, since any status but kMissing gets the wording for damage.
StopReason KbOpenResult::Reason() const {
  if (status == Status::kMissing) return {file, "did not open"};
  return {file, "is damaged: " + problem};
}

KbOpenResult OpenKnowledgeBase(formats::FileStore& data, KnowledgeBase& kb) {
  // The bases are opened in a fixed order and the first failure ends the opening, so the result
  // names the first bad file and later ones are not touched.
  if (auto r = OpenBaseFilePair(data, kb.principles); !r.ok()) return r;
  if (auto r = OpenBaseFilePair(data, kb.concrete); !r.ok()) return r;
  {
    // The code groups lie in the header of the concrete base's index file, which is filled only
    // once that pair has been opened.
    ByteReader r(kb.concrete.header);
    r.Seek(formats::ElcCodeGroups::kOffset);
    kb.code_groups = formats::DecodeElcCodeGroups(r);
  }
  if (auto r = OpenBaseFilePair(data, kb.standard); !r.ok()) return r;
  // This base is needed only while the cross references are built. They hold record numbers and no
  // pointers, so its records and lists can be freed on return.
  CncBase cnc;
  if (auto r = OpenBaseFilePair(data, cnc); !r.ok()) return r;
  kb.cross_references = BuildCrossReferences(cnc);
  return {};
}

}  // namespace solver
