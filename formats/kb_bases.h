// The element base elc and the standard base std as the knowledge-base editor
// keeps them: records with their index fields, lists and texts, and the
// operations open, count, read, write (replace or append), delete, compact
// and close.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/base_text.h"
#include "formats/kb_records.h"
#include "formats/record_base.h"

namespace formats {

struct ElcRecord {
  ElcIndexRecord index;
  std::vector<std::uint16_t> list;  // dictionary entry numbers
  BaseText text;
};

struct StdRecord {
  StdIndexRecord index;
  std::vector<StdListItem> list;
  std::array<BaseText, 2> texts;
};

// Opens elc.blc, elc.tst and elc.txt of the store (the DATA folder), which
// must exist, after finishing or undoing an interrupted compaction.
BaseStatus OpenElcBase(RecordBase& base, FileStore& data);
BaseStatus CountElcRecords(RecordBase& base);
// Record n into `record`. An empty record gives a blank index and leaves the
// list and the text as they were.
BaseStatus KbReadElcRecord(RecordBase& base, std::uint32_t n, ElcRecord& record);
// Record n, 1 <= n <= count + 1; the list count is the list's size, and the
// two offsets are set to where the list and the text went.
BaseStatus WriteElcRecord(RecordBase& base, std::uint32_t n, ElcRecord& record);
BaseStatus DeleteElcRecord(RecordBase& base, std::uint32_t n);
BaseStatus CompactElcBase(RecordBase& base, const CompactionProgress& progress);
void CloseElcBase(RecordBase& base);

BaseStatus OpenStdBase(RecordBase& base, FileStore& data);
BaseStatus CountStdRecords(RecordBase& base);
// An empty record gives its index as read and leaves the rest as it was.
BaseStatus KbReadStdRecord(RecordBase& base, std::uint32_t n, StdRecord& record);
BaseStatus WriteStdRecord(RecordBase& base, std::uint32_t n, StdRecord& record);
// Never changes the count.
BaseStatus DeleteStdRecord(RecordBase& base, std::uint32_t n);
BaseStatus CompactStdBase(RecordBase& base, const CompactionProgress& progress);
void CloseStdBase(RecordBase& base);

}  // namespace formats
