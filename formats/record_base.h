// The record base: a header and fixed-size index records in <name>.blc, the
// records' lists in <name>.tst and their texts in <name>.txt. Opening,
// counting, reading, writing (replace or append), deleting and compacting a
// base, the same for every base; the differences are a profile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "formats/file_set.h"
#include "formats/file_store.h"
#include "formats/kb_records.h"

namespace formats {

struct BaseProfile {
  std::string_view name;
  std::uint32_t header_size;
  std::uint32_t record_size;
  std::uint32_t list_count_at;     // offset of the list-count byte in the index record
  std::uint32_t item_size;         // bytes of one list item
  std::uint32_t text_count;        // texts stored back to back per record, 0..2
  std::uint32_t max_text_lines;    // lines of one text in the editor
  std::uint32_t record_limit;      // most records the base may hold
  bool delete_lowers_count;        // deleting the last record lowers the count
  bool empty_read_clears_index;    // an empty record reads as a blank index
  FileSetNames files;              // [0] .blc, [1] .tst, [2] .txt
};

// Record numbers whose index record still ends within 32-bit file positions.
constexpr std::uint32_t RecordLimit(std::uint32_t header_size, std::uint32_t record_size) {
  return static_cast<std::uint32_t>((0xFFFFFFFFull - header_size) / record_size);
}

extern const BaseProfile kPrmProfile;
extern const BaseProfile kElcProfile;
extern const BaseProfile kStdProfile;
extern const BaseProfile kCncProfile;

enum class BaseStatus {
  kOk,
  kNoRecord,  // a record number of 0, above the count, or beyond count + 1 for a write
  kFull,      // the record limit or the 32-bit file positions would be passed
  kTooLarge,  // a list above 255 items or a text above its capacity
  kDamaged,   // the files do not hold what their index records say
  kIoError,   // a file could not be opened, read, written, renamed or removed
  kNotOpen,
};

std::string_view BaseStatusText(BaseStatus status);

// One record as its bytes: the index record, the list, the texts (each its
// total word and lines). Reads fill it; writes set its two offsets.
struct RawRecord {
  std::vector<std::uint8_t> index;
  std::vector<std::uint8_t> list;
  std::vector<std::uint8_t> texts;
};

// Receives the percent done, 0..100.
using CompactionProgress = std::function<void(int percent)>;

class RecordBase {
 public:
  explicit RecordBase(const BaseProfile& profile) : profile_(&profile) {}

  const BaseProfile& profile() const { return *profile_; }
  bool is_open() const { return blc_ != nullptr; }
  std::uint32_t count() const { return count_; }
  std::uint32_t list_end() const { return list_end_; }
  std::uint32_t text_end() const { return text_end_; }

  // Finishes or undoes an interrupted compaction, then opens the three files,
  // which must exist. The count stays 0 until CountRecords.
  BaseStatus Open(FileStore& store);
  // Sets the count to the last record that is not blank (all index bytes
  // zero); record 1 counts whenever the file holds it.
  BaseStatus CountRecords();
  // Record n, 1 <= n <= count. An empty record (list count 0) yields its
  // index alone, blanked where the profile says so; list and texts are kept.
  BaseStatus ReadRecord(std::uint32_t n, RawRecord& record);
  // Record n, 1 <= n <= count + 1 (the append): the list and the texts go to
  // the ends of their files, then the index record, pointing at them.
  BaseStatus WriteRecord(std::uint32_t n, RawRecord& record);
  // Writes a blank index record n; the list and texts stay as dead space.
  BaseStatus DeleteRecord(std::uint32_t n);
  // Rewrites the records 1..count without dead space; empty records become
  // blank. The base is replaced only once the new files are complete.
  BaseStatus Compact(const CompactionProgress& progress);
  void Close();

 private:
  BaseStatus OpenFiles();
  BaseStatus ReadIndex(std::uint32_t n, std::vector<std::uint8_t>& index);
  BaseStatus ReadBody(const std::vector<std::uint8_t>& index, RawRecord& record);
  std::uint64_t IndexPosition(std::uint32_t n) const;

  const BaseProfile* profile_;
  FileStore* store_ = nullptr;
  std::unique_ptr<StoredFile> blc_, tst_, txt_;
  std::uint32_t count_ = 0;
  std::uint32_t list_end_ = 0;
  std::uint32_t text_end_ = 0;
};

}  // namespace formats
