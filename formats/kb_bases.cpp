// Element and standard records to and from their bytes.
#include "formats/kb_bases.h"

namespace formats {
namespace {

// Turns element and standard records into raw index, list and text bytes and back, and passes them
// through a RecordBase. ReadTyped and WriteTyped hold the common sequence, and the type of the
// record selects the matching ToRaw or FromRaw. The profile given on opening and the record type
// used afterwards therefore have to belong to the same kind.
bool EncodeTexts(std::span<const BaseText> texts, std::vector<std::uint8_t>& out) {
  ByteWriter w;
  for (const auto& text : texts)
    if (!EncodeBaseText(text, w)) return false;
  out = w.Take();
  return true;
}

BaseStatus ToRaw(ElcRecord& record, RawRecord& raw) {
  // Checked before the cast to eight bits, in which 256 entries would become 0.
  if (record.list.size() > kMaxListItems) return BaseStatus::kTooLarge;
  // Derived from the list, so a count set by the caller is overwritten; this has to happen before
  // the index is encoded.
  record.index.list_count = static_cast<std::uint8_t>(record.list.size());
  ByteWriter index, list;
  EncodeElcIndexRecord(record.index, index);
  for (auto entry : record.list) list.U16(entry);
  raw.index = index.Take();
  raw.list = list.Take();
  // Passes the single text as a span of one, so both record kinds share EncodeTexts, which sets
  // its output only when every text could be encoded.
  return EncodeTexts({&record.text, 1}, raw.texts) ? BaseStatus::kOk : BaseStatus::kTooLarge;
}

BaseStatus ToRaw(StdRecord& record, RawRecord& raw) {
  if (record.list.size() > kMaxListItems) return BaseStatus::kTooLarge;
  record.index.list_count = static_cast<std::uint8_t>(record.list.size());
  ByteWriter index, list;
  EncodeStdIndexRecord(record.index, index);
  for (const auto& item : record.list) EncodeStdListItem(item, list);
  raw.index = index.Take();
  raw.list = list.Take();
  return EncodeTexts(record.texts, raw.texts) ? BaseStatus::kOk : BaseStatus::kTooLarge;
}

void FromRaw(const RawRecord& raw, ElcRecord& record) {
  ByteReader index(raw.index);
  record.index = DecodeElcIndexRecord(index);
  // With a count of 0 decoding ends here, and the record's list and text stay as the caller passed
  // them.
  if (record.index.list_count == 0) return;
  ByteReader list(raw.list);
  record.list.resize(record.index.list_count);
  for (auto& entry : record.list) entry = list.U16();
  ByteReader texts(raw.texts);
  record.text = DecodeBaseText(texts);
}

void FromRaw(const RawRecord& raw, StdRecord& record) {
  ByteReader index(raw.index);
  record.index = DecodeStdIndexRecord(index);
  if (record.index.list_count == 0) return;
  ByteReader list(raw.list);
  record.list.resize(record.index.list_count);
  // Items carry no positions of their own, so they must be read in the order in which ToRaw wrote
  // them.
  for (auto& item : record.list) item = DecodeStdListItem(list);
  ByteReader texts(raw.texts);
  for (auto& text : record.texts) text = DecodeBaseText(texts);
}

BaseStatus OpenBase(RecordBase& base, const BaseProfile& profile, FileStore& data) {
  // Closes what the base had open before the object is replaced by a new one with the requested
  // profile.
  base.Close();
  base = RecordBase(profile);
  return base.Open(data);
}

template <typename Record>
BaseStatus ReadTyped(RecordBase& base, std::uint32_t n, Record& record) {
  RawRecord raw;
  const auto status = base.ReadRecord(n, raw);
  // Decoded only after a successful read, so on failure the caller's record is unchanged.
  if (status == BaseStatus::kOk) FromRaw(raw, record);
  return status;
}

template <typename Record>
BaseStatus WriteTyped(RecordBase& base, std::uint32_t n, Record& record) {
  RawRecord raw;
  // A record too large to encode returns here, before the base is touched.
  if (const auto status = ToRaw(record, raw); status != BaseStatus::kOk) return status;
  const auto status = base.WriteRecord(n, raw);
  if (status == BaseStatus::kOk) {
    // Takes the offsets as they stand in the raw index after the write, so the caller's record
    // agrees with it; after a failed write the record keeps its old ones. The two reads must stay
    // in this order, as each moves the reader on by four bytes.
    ByteReader offsets(raw.index);  // list offset at 0, text offset at 4
    record.index.list_offset = offsets.U32();
    record.index.text_offset = offsets.U32();
  }
  return status;
}

}  // namespace

// The element calls fix the profile or the record type; counting, deleting, compacting and closing
// need neither and go straight to the base.
BaseStatus OpenElcBase(RecordBase& base, FileStore& data) { return OpenBase(base, kElcProfile, data); }
BaseStatus CountElcRecords(RecordBase& base) { return base.CountRecords(); }
BaseStatus KbReadElcRecord(RecordBase& base, std::uint32_t n, ElcRecord& record) { return ReadTyped(base, n, record); }
BaseStatus WriteElcRecord(RecordBase& base, std::uint32_t n, ElcRecord& record) { return WriteTyped(base, n, record); }
BaseStatus DeleteElcRecord(RecordBase& base, std::uint32_t n) { return base.DeleteRecord(n); }
BaseStatus CompactElcBase(RecordBase& base, const CompactionProgress& progress) { return base.Compact(progress); }
void CloseElcBase(RecordBase& base) { base.Close(); }

BaseStatus OpenStdBase(RecordBase& base, FileStore& data) { return OpenBase(base, kStdProfile, data); }
BaseStatus CountStdRecords(RecordBase& base) { return base.CountRecords(); }
BaseStatus KbReadStdRecord(RecordBase& base, std::uint32_t n, StdRecord& record) { return ReadTyped(base, n, record); }
BaseStatus WriteStdRecord(RecordBase& base, std::uint32_t n, StdRecord& record) { return WriteTyped(base, n, record); }
BaseStatus DeleteStdRecord(RecordBase& base, std::uint32_t n) { return base.DeleteRecord(n); }
BaseStatus CompactStdBase(RecordBase& base, const CompactionProgress& progress) { return base.Compact(progress); }
void CloseStdBase(RecordBase& base) { base.Close(); }

}  // namespace formats
