// Record-base operations over the file store.
#include "formats/record_base.h"

#include <algorithm>

#include "formats/base_text.h"
#include "formats/byte_codec.h"

namespace formats {

// Keeps numbered records in three files: fixed-size index records in the first, which point at
// lists in the second and texts in the third. A profile supplies the sizes and names, so the same
// code serves all four bases. Opening leaves the count at 0, and records can be read only after
// CountRecords has set it. Writes append the body and then redirect the index record, deletion
// only blanks the index record, and so dead lists and texts pile up until Compact copies the live
// ones into new files and swaps those in.
const BaseProfile kPrmProfile = {
    "prm", 256, 17, 16, 1, 1, 50, RecordLimit(256, 17), false, false,
    {{"prm.blc", "prm.tst", "prm.txt"}, {"blcp.tmp", "tstp.tmp", "txtp.tmp"}, {"blcp.old", "tstp.old", "txtp.old"}}};
// The header is 256 + 40 bytes because the code groups follow the first 256. This is the one
// profile in which deleting the last record lowers the count and reading an empty record clears
// its index.
const BaseProfile kElcProfile = {
    "elc", 296, 20, 19, 2, 1, 50, RecordLimit(296, 20), true, true,
    {{"elc.blc", "elc.tst", "elc.txt"}, {"blc.tmp", "tst.tmp", "txt.tmp"}, {"blc.old", "tst.old", "txt.old"}}};
// Two texts a record, stored back to back behind a single text offset, and list items of 4 bytes.
const BaseProfile kStdProfile = {
    "std", 256, 17, 16, 4, 2, 25, RecordLimit(256, 17), false, false,
    {{"std.blc", "std.tst", "std.txt"}, {"blcs.tmp", "tsts.tmp", "txts.tmp"}, {"blcs.old", "tsts.old", "txts.old"}}};
// No texts, so the text offset field is neither read nor set, yet the text file is still opened
// with the other two.
const BaseProfile kCncProfile = {
    "cnc", 256, 14, 13, 1, 0, 0, RecordLimit(256, 14), false, false,
    {{"cnc.blc", "cnc.tst", "cnc.txt"}, {"blcc.tmp", "tstc.tmp", "txtc.tmp"}, {"blcc.old", "tstc.old", "txtc.old"}}};

std::string_view BaseStatusText(BaseStatus status) {
  switch (status) {
    case BaseStatus::kOk: return "done";
    case BaseStatus::kNoRecord: return "no such record";
    case BaseStatus::kFull: return "the base is full";
    case BaseStatus::kTooLarge: return "the record does not fit its lists or texts";
    case BaseStatus::kDamaged: return "the base is damaged";
    case BaseStatus::kIoError: return "a base file could not be read or written";
    case BaseStatus::kNotOpen: return "the base is not open";
  }
  return "unknown";
}

namespace {

// Offsets are stored in 32 bits, so neither the list file nor the text file may grow past this.
constexpr std::uint64_t kMaxPosition = 0xFFFFFFFFull;

std::uint32_t OffsetAt(const std::vector<std::uint8_t>& index, std::size_t at) {
  ByteReader r(index);
  r.Seek(at);
  return r.U32();
}

// A base without texts keeps the bytes after the list offset as given.
void SetOffsets(const BaseProfile& p, std::vector<std::uint8_t>& index, std::uint32_t list_offset,
                std::uint32_t text_offset) {
  // Rewrites a copy of the index bytes, so every field other than the offsets survives.
  ByteWriter w;
  w.Bytes(std::string_view(reinterpret_cast<const char*>(index.data()), index.size()));
  w.Seek(kListOffsetAt);
  w.U32(list_offset);
  if (p.text_count != 0) {
    w.Seek(kTextOffsetAt);
    w.U32(text_offset);
  }
  index = w.Take();
}

bool IsBlank(const std::vector<std::uint8_t>& index) {
  return std::all_of(index.begin(), index.end(), [](std::uint8_t b) { return b == 0; });
}

// The texts of a record: text_count stored texts, each within the capacity.
bool TextsWellFormed(std::span<const std::uint8_t> texts, std::uint32_t text_count) {
  // Decoding serves only as a check here: the texts must use up the bytes exactly, with nothing
  // missing and nothing left over.
  ByteReader r(texts);
  for (std::uint32_t t = 0; t < text_count; ++t) DecodeBaseText(r);
  return r.ok() && r.remaining() == 0;
}

// Puts a record's list and texts at the ends of the list and text files and
// points its index record at them. A list never starts at offset 0, so that
// the count scan never takes a live record for a blank one.
BaseStatus AppendBody(const BaseProfile& p, StoredFile& tst, StoredFile& txt, std::uint32_t& list_end,
                      std::uint32_t& text_end, RawRecord& record) {
  // Only an empty list file gets padding, one item wide: the first elc list starts at 2, the first
  // std list at 4.
  const std::uint32_t pad = list_end == 0 ? std::max<std::uint32_t>(p.item_size, 1) : 0;
  const std::uint64_t list_at = std::uint64_t{list_end} + pad;
  // Tested before anything is written, so a full base stays as it was.
  if (list_at + record.list.size() > kMaxPosition || text_end + std::uint64_t{record.texts.size()} > kMaxPosition)
    return BaseStatus::kFull;
  if (pad != 0 && !tst.WriteAt(0, std::vector<std::uint8_t>(pad, 0))) return BaseStatus::kIoError;
  if (!record.list.empty() && !tst.WriteAt(list_at, record.list)) return BaseStatus::kIoError;
  if (!record.texts.empty() && !txt.WriteAt(text_end, record.texts)) return BaseStatus::kIoError;
  // The ends move only once all writes have succeeded; after a failure the next append starts at
  // the same place and overwrites the partial bytes.
  SetOffsets(p, record.index, static_cast<std::uint32_t>(list_at), text_end);
  list_end = static_cast<std::uint32_t>(list_at + record.list.size());
  text_end = static_cast<std::uint32_t>(text_end + record.texts.size());
  return BaseStatus::kOk;
}

}  // namespace

// Records count from 1, so n must not be 0. Record 3 of elc lies at 296 + 20 * 2 = 336.
std::uint64_t RecordBase::IndexPosition(std::uint32_t n) const {
  return profile_->header_size + std::uint64_t{profile_->record_size} * (n - 1);
}

BaseStatus RecordBase::Open(FileStore& store) {
  Close();
  store_ = &store;
  // An interrupted swap has to be settled first, or the three files opened might not belong
  // together.
  if (!RecoverFileSet(store, profile_->files)) return BaseStatus::kIoError;
  return OpenFiles();
}

BaseStatus RecordBase::OpenFiles() {
  const auto& names = profile_->files.files;
  auto blc = store_->Open(names[0], OpenMode::kReadWrite);
  auto tst = store_->Open(names[1], OpenMode::kReadWrite);
  auto txt = store_->Open(names[2], OpenMode::kReadWrite);
  if (!blc || !tst || !txt) return BaseStatus::kIoError;
  const auto blc_size = blc->Size(), tst_size = tst->Size(), txt_size = txt->Size();
  if (!blc_size || !tst_size || !txt_size) return BaseStatus::kIoError;
  // The two ends are kept as 32-bit values, so larger files are refused before the casts below.
  if (*blc_size < profile_->header_size || *tst_size > kMaxPosition || *txt_size > kMaxPosition)
    return BaseStatus::kDamaged;
  // The members are set only after all three files have passed, so a failed open leaves the base
  // closed rather than half open.
  blc_ = std::move(blc);
  tst_ = std::move(tst);
  txt_ = std::move(txt);
  // No record can be read until the count is set, by CountRecords or by the caller restoring it as
  // Compact does.
  count_ = 0;
  list_end_ = static_cast<std::uint32_t>(*tst_size);
  text_end_ = static_cast<std::uint32_t>(*txt_size);
  return BaseStatus::kOk;
}

void RecordBase::Close() {
  blc_.reset();
  tst_.reset();
  txt_.reset();
  count_ = 0;
  list_end_ = text_end_ = 0;
}

BaseStatus RecordBase::ReadIndex(std::uint32_t n, std::vector<std::uint8_t>& index) {
  index.assign(profile_->record_size, 0);
  return blc_->ReadAt(IndexPosition(n), index) ? BaseStatus::kOk : BaseStatus::kDamaged;
}

BaseStatus RecordBase::CountRecords() {
  if (!is_open()) return BaseStatus::kNotOpen;
  const auto size = blc_->Size();
  if (!size) return BaseStatus::kIoError;
  if (*size < profile_->header_size) return BaseStatus::kDamaged;
  // The division drops an incomplete record at the end of the file.
  const std::uint64_t held = (*size - profile_->header_size) / profile_->record_size;
  const auto last = static_cast<std::uint32_t>(std::min<std::uint64_t>(held, profile_->record_limit));
  count_ = 0;
  std::vector<std::uint8_t> index;
  // Scans from the end for the last index record that is not all zeros, so blank records in the
  // middle still count and keep their numbers.
  for (std::uint32_t n = last; n >= 2; --n) {
    if (const auto status = ReadIndex(n, index); status != BaseStatus::kOk) return status;
    if (!IsBlank(index)) {
      count_ = n;
      return BaseStatus::kOk;
    }
  }
  // Record 1 is not examined: if the file has room for it, the count is 1 even when it is blank.
  count_ = last == 0 ? 0 : 1;
  return BaseStatus::kOk;
}

// Every offset and length comes from the files, so each is checked against the known ends before
// it is used. Compact passes record.index itself as the index, so the record's index must not
// change before the last step.
BaseStatus RecordBase::ReadBody(const std::vector<std::uint8_t>& index, RawRecord& record) {
  const std::uint64_t list_at = OffsetAt(index, kListOffsetAt);
  // The list size follows from the count byte: 3 items of elc take 3 * 2 = 6 bytes.
  const std::uint64_t list_size = std::uint64_t{index[profile_->list_count_at]} * profile_->item_size;
  if (list_at + list_size > list_end_) return BaseStatus::kDamaged;
  record.list.assign(list_size, 0);
  if (list_size != 0 && !tst_->ReadAt(list_at, record.list)) return BaseStatus::kIoError;

  record.texts.clear();
  std::uint64_t text_at = profile_->text_count == 0 ? 0 : OffsetAt(index, kTextOffsetAt);
  for (std::uint32_t t = 0; t < profile_->text_count; ++t) {
    std::uint8_t word[2];
    if (text_at + 2 > text_end_ || !txt_->ReadAt(text_at, word)) return BaseStatus::kDamaged;
    // The length word is little-endian and does not include its own 2 bytes.
    const std::size_t total = word[0] | word[1] << 8;
    if (total > kBaseTextCapacity || text_at + 2 + total > text_end_) return BaseStatus::kDamaged;
    const std::size_t start = record.texts.size();
    record.texts.resize(start + 2 + total);
    // Reads the text again together with its length word, so the raw record holds the stored form
    // that AppendBody can write back unchanged.
    if (!txt_->ReadAt(text_at, std::span(record.texts).subspan(start))) return BaseStatus::kIoError;
    text_at += 2 + total;
  }
  if (!TextsWellFormed(record.texts, profile_->text_count)) return BaseStatus::kDamaged;
  record.index = index;
  return BaseStatus::kOk;
}

BaseStatus RecordBase::ReadRecord(std::uint32_t n, RawRecord& record) {
  if (!is_open()) return BaseStatus::kNotOpen;
  if (n == 0 || n > count_) return BaseStatus::kNoRecord;
  std::vector<std::uint8_t> index;
  if (const auto status = ReadIndex(n, index); status != BaseStatus::kOk) return status;
  // Decided by the list count alone, before any offset is followed, so the offsets of an empty
  // record do not matter.
  if (index[profile_->list_count_at] == 0) {
    if (profile_->empty_read_clears_index) std::fill(index.begin(), index.end(), 0);
    record.index = std::move(index);
    return BaseStatus::kOk;
  }
  // Read into a local record, so damage or a read error leaves the caller's record untouched.
  RawRecord read;
  if (const auto status = ReadBody(index, read); status != BaseStatus::kOk) return status;
  record = std::move(read);
  return BaseStatus::kOk;
}

BaseStatus RecordBase::WriteRecord(std::uint32_t n, RawRecord& record) {
  if (!is_open()) return BaseStatus::kNotOpen;
  // One past the count appends. The sum is made in 64 bits so that it cannot wrap.
  if (n == 0 || n > std::uint64_t{count_} + 1) return BaseStatus::kNoRecord;
  if (n == std::uint64_t{count_} + 1 && count_ >= profile_->record_limit) return BaseStatus::kFull;
  // The count byte must agree with the list given, because a later read takes the list's size from
  // it alone.
  if (record.index.size() != profile_->record_size ||
      record.list.size() != std::size_t{record.index[profile_->list_count_at]} * profile_->item_size ||
      !TextsWellFormed(record.texts, profile_->text_count))
    return BaseStatus::kTooLarge;
  // The body goes first and the index record last, so until the final write the index still points
  // at the old list and texts. A replaced body is not reused; its bytes stay until Compact. The
  // caller's record receives the new offsets.
  if (const auto status = AppendBody(*profile_, *tst_, *txt_, list_end_, text_end_, record);
      status != BaseStatus::kOk)
    return status;
  if (!blc_->WriteAt(IndexPosition(n), record.index)) return BaseStatus::kIoError;
  if (n > count_) count_ = n;
  return BaseStatus::kOk;
}

BaseStatus RecordBase::DeleteRecord(std::uint32_t n) {
  if (!is_open()) return BaseStatus::kNotOpen;
  if (n == 0 || n > count_) return BaseStatus::kNoRecord;
  // Later records keep their numbers; the list and the texts stay in their files, no longer
  // referred to.
  if (!blc_->WriteAt(IndexPosition(n), std::vector<std::uint8_t>(profile_->record_size, 0)))
    return BaseStatus::kIoError;
  if (profile_->delete_lowers_count && n == count_) --count_;
  return BaseStatus::kOk;
}

BaseStatus RecordBase::Compact(const CompactionProgress& progress) {
  if (!is_open()) return BaseStatus::kNotOpen;
  const auto& names = profile_->files;
  std::unique_ptr<StoredFile> files[3];
  // Every failure before the swap goes through here: the temporaries are closed and then removed,
  // while the base stays open on its old files.
  const auto drop_temporaries = [&](BaseStatus status) {
    for (std::size_t i = 0; i < 3; ++i) {
      files[i].reset();
      if (store_->Exists(names.temporaries[i])) store_->Remove(names.temporaries[i]);
    }
    return status;
  };
  for (std::size_t i = 0; i < 3; ++i) {
    files[i] = store_->Open(names.temporaries[i], OpenMode::kCreate);
    if (!files[i]) return drop_temporaries(BaseStatus::kIoError);
  }

  std::vector<std::uint8_t> header(profile_->header_size);
  // The header is copied whole, which carries the elc code groups along.
  if (!blc_->ReadAt(0, header) || !files[0]->WriteAt(0, header)) return drop_temporaries(BaseStatus::kIoError);
  std::uint32_t list_end = 0, text_end = 0;
  for (std::uint32_t i = 1; i <= count_; ++i) {
    // The percentage is rounded to the nearest whole: of 3 records the steps report 33, 67 and
    // 100.
    if (progress) progress(static_cast<int>((200ull * i + count_) / (2ull * count_)));
    RawRecord record;
    if (auto status = ReadIndex(i, record.index); status != BaseStatus::kOk) return drop_temporaries(status);
    // An empty record keeps its place as a blank one, since dropping it would renumber all that
    // follow.
    if (record.index[profile_->list_count_at] == 0) {
      std::fill(record.index.begin(), record.index.end(), 0);
    } else {
      if (auto status = ReadBody(record.index, record); status != BaseStatus::kOk) return drop_temporaries(status);
      // The new files start with their ends at 0, so bodies are packed in record order and the
      // first list is padded again.
      if (auto status = AppendBody(*profile_, *files[1], *files[2], list_end, text_end, record);
          status != BaseStatus::kOk)
        return drop_temporaries(status);
    }
    if (!files[0]->WriteAt(IndexPosition(i), record.index)) return drop_temporaries(BaseStatus::kIoError);
  }
  for (auto& file : files) {
    // All three are flushed before the swap, so that it does not replace the old files with ones
    // whose writes have failed.
    if (!file->Flush()) return drop_temporaries(BaseStatus::kIoError);
  }
  for (auto& file : files) file.reset();

  // The new files are complete: swap them in, or finish the swap on failure.
  const std::uint32_t count = count_;
  // The old files are closed as well before the swap replaces them under their own names.
  blc_.reset();
  tst_.reset();
  txt_.reset();
  BaseStatus status = BaseStatus::kOk;
  if (!CommitFileSet(*store_, names)) {
    // The error is still reported when recovery succeeds and the base is open again. If recovery
    // fails too, the base stays closed.
    status = BaseStatus::kIoError;
    if (!RecoverFileSet(*store_, names)) return status;
  }
  if (const auto reopened = OpenFiles(); reopened != BaseStatus::kOk) return reopened;
  // OpenFiles has reset the count; the saved one still holds because every record kept its number.
  count_ = count;
  return status;
}

}  // namespace formats
