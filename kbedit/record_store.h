// What the record editors do to the element and standard bases: the text
// lines of the forms to and from the stored texts, storing the form as a
// record (replace or append), deleting a record and compacting a base, each
// checked before anything is written.
#pragma once

#include "formats/base_text.h"
#include "formats/kb_bases.h"
#include "formats/record_base.h"
#include "kbedit/kbedit_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kbedit {

using KbTextLines = decltype(WorkBuffers::text_lines);
using KbCatalogueCodes = decltype(WorkBuffers::catalogue_codes);

// A run of text lines that holds one stored text.
struct TextArea {
  int first;
  int count;
};
inline constexpr TextArea kElcFirstText{0, 50};
inline constexpr TextArea kElcSecondText{50, 50};
inline constexpr TextArea kStdFirstTexts[2] = {{0, 25}, {25, 25}};
inline constexpr TextArea kStdSecondTexts[2] = {{50, 25}, {75, 25}};

// Entry numbers item B can hold: 909 plus a byte.
inline constexpr int kItemBFirst = formats::kItemBEntryBase;
inline constexpr int kItemBLast = formats::kItemBEntryBase + 255;
// Catalogue slots of the element form (item A, item B, list items 1..8) and
// of the standard form (list items 1..10).
inline constexpr int kElcItemASlot = 0;
inline constexpr int kElcItemBSlot = 1;
inline constexpr int kElcListSlots[2] = {2, 10};
inline constexpr int kStdListSlots[2] = {10, 20};

// Blanks the area's lines and loads the text into them, each line padded to
// 40 characters. Lines past the area and characters past 40 are not loaded;
// false when the text had such.
bool TextToLines(KbTextLines& lines, TextArea area, const formats::BaseText& text);
// The area's lines as a stored text (trailing blanks and blank lines after
// the last text line left out).
formats::BaseText LinesToText(const KbTextLines& lines, TextArea area);

enum class StoreOutcome {
  kDone,
  kMissingEntries,   // item A or item B (element), the first item (standard) not chosen
  kNoListItems,      // an element record without list items
  kItemBOutOfRange,  // item B's entry number is not 909..1164
  kTextTooLong,      // a text above the 2048 bytes a text may hold
  kNoNumber,         // the number field holds no digits
  kNoRecord,         // record 0 or a number above the count
  kBaseEmpty,        // nothing to delete or replace
  kBaseFailed,       // the base refused or a file failed; see status
};

struct StoreResult {
  StoreOutcome outcome = StoreOutcome::kDone;
  formats::BaseStatus status = formats::BaseStatus::kOk;
  std::uint32_t number = 0;  // the record stored or deleted
  bool ok() const { return outcome == StoreOutcome::kDone; }
};

// The refusal as the editor shows it; empty when done.
std::string StoreResultText(const StoreResult& result);

// The store dialog's number: choice 1 appends (count + 1); choice 2 takes the
// typed number, a number above the count becoming count + 1. kNoNumber when
// the text holds no digits, kNoRecord for a typed 0.
StoreResult ChooseStoreNumber(int choice, std::string_view typed, std::uint32_t count);

// The element form (slots 0..9 and lines 0..49) as record n, 1 <= n <= count
// + 1. A replaced record keeps the picture number and the carried words of
// record n as it is in the base; a new record gets picture number n.
StoreResult StoreElcRecord(formats::RecordBase& base, std::uint32_t n, const KbCatalogueCodes& codes,
                           const KbTextLines& lines);
// The standard form (slots 10..19, the items' numbers, lines 0..24 and
// 25..49) as record n. A replaced record keeps its carried bytes; a new one
// has them zero.
StoreResult StoreStdRecord(formats::RecordBase& base, std::uint32_t n, const KbCatalogueCodes& codes,
                           const std::array<std::uint16_t, 10>& numbers, const KbTextLines& lines);

// Deletes the record whose number is typed: its index record becomes zeros.
StoreResult DeleteTypedRecord(formats::RecordBase& base, std::string_view typed);

// Rewrites the base without dead space; the base is replaced only whole.
StoreResult CompactBase(formats::RecordBase& base, const formats::CompactionProgress& progress);

}  // namespace kbedit
