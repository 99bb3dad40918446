// Storing, deleting and compacting the records of the record editors.
#include "kbedit/record_store.h"

#include "kbedit/message_window.h"

#include <algorithm>

namespace kbedit {

namespace {

using formats::BaseStatus;

// Carries records between the editor's form and the element and standard bases. The store
// functions check the form first, build a record from catalogue codes and text lines, take over
// what the form does not hold from the old record on a replace, and write last, so a refusal
// leaves the base untouched. ChooseStoreNumber turns the dialog's input into a number they accept,
// from 1 to count + 1. Outcomes travel as a StoreResult, which StoreResultText turns into the line
// to show.
constexpr std::size_t kLineWidth = formats::kBaseTextLineWidth;

// Also builds the kDone results of ChooseStoreNumber; what they share with refusals is that no
// base status is involved.
StoreResult Refused(StoreOutcome outcome, std::uint32_t n = 0) { return {outcome, BaseStatus::kOk, n}; }

StoreResult FromStatus(BaseStatus status, std::uint32_t n) {
  if (status == BaseStatus::kOk) return {StoreOutcome::kDone, status, n};
  return {StoreOutcome::kBaseFailed, status, n};
}

// The entries of slots first..last-1 before the first empty one.
template <typename Item, typename Make>
std::vector<Item> ListBeforeFirstEmpty(const KbCatalogueCodes& codes, const int (&slots)[2], Make make) {
  std::vector<Item> list;
  // slots[1] is exclusive. Codes 5, 7, -1, 9 give a list of 5 and 7: an entry after a gap is left
  // out. make gets the position within the list, not the slot number.
  for (int s = slots[0]; s < slots[1] && codes[s] != -1; ++s) list.push_back(make(s - slots[0], codes[s]));
  return list;
}

bool TextFits(const formats::BaseText& text) {
  return formats::StoredTextSize(text) <= formats::kBaseTextCapacity;
}

// n must be a record (a replace) or the one after the last (an append).
bool IsStoreNumber(const formats::RecordBase& base, std::uint32_t n) {
  // Widened to 64 bits so that adding 1 to the largest count does not wrap to 0.
  return n >= 1 && n <= std::uint64_t{base.count()} + 1;
}

}  // namespace

bool TextToLines(KbTextLines& lines, TextArea area, const formats::BaseText& text) {
  // Blanked first, so a short text leaves no lines of the record shown before.
  for (int i = 0; i < area.count; ++i) lines[area.first + i] = std::string(kLineWidth, ' ');
  bool whole = true;
  const auto& stored = text.lines;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (i >= static_cast<std::size_t>(area.count)) {
      // Blank lines past the area lose nothing.
      whole = whole && std::all_of(stored.begin() + static_cast<std::ptrdiff_t>(i), stored.end(),
                                   [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; });
      break;
    }
    std::string line = stored[i];
    if (line.size() > kLineWidth) {
      // Only characters other than blanks count as lost: a line of 43 characters whose last three
      // are blanks is cut and still counts as whole.
      whole = whole && line.find_first_not_of(' ', kLineWidth) == std::string::npos;
      line.resize(kLineWidth);
    }
    line.resize(kLineWidth, ' ');
    lines[area.first + static_cast<int>(i)] = line;
  }
  // On false the part that fits has been loaded all the same.
  return whole;
}

formats::BaseText LinesToText(const KbTextLines& lines, TextArea area) {
  formats::BaseText text;
  for (int i = 0; i < area.count; ++i) text.lines.push_back(lines[area.first + i].str());
  return formats::NormalizeBaseText(text);
}

std::string StoreResultText(const StoreResult& result) {
  switch (result.outcome) {
    case StoreOutcome::kDone: return {};
    case StoreOutcome::kMissingEntries: return "Choose the record's entries first";
    case StoreOutcome::kNoListItems: return "The record needs at least one list item";
    case StoreOutcome::kItemBOutOfRange: return "Item B must be an entry from 909 to 1164";
    case StoreOutcome::kTextTooLong: return "The text is longer than a record can hold";
    case StoreOutcome::kNoNumber: return "Type a record number";
    case StoreOutcome::kNoRecord: return "No record " + std::to_string(result.number);
    case StoreOutcome::kBaseEmpty: return "The base holds no records";
    case StoreOutcome::kBaseFailed: return std::string("Record base: ") + std::string(formats::BaseStatusText(result.status));
  }
  return {};
}

StoreResult ChooseStoreNumber(int choice, std::string_view typed, std::uint32_t count) {
  const std::uint32_t append = count + 1;
  if (choice == 1) return Refused(StoreOutcome::kDone, append);
  int number = 0, error = 0;
  ParseDigitsOnly(typed, number, error, 0);
  // Digits that overflow name a number beyond every base: an append.
  if (error > 0) return Refused(StoreOutcome::kDone, append);
  if (error < 0) return Refused(StoreOutcome::kNoNumber);
  if (number == 0) return Refused(StoreOutcome::kNoRecord, 0);
  // With 12 records, a typed 5 stays 5 and a typed 40 becomes 13, the next free number.
  return Refused(StoreOutcome::kDone, std::min<std::uint32_t>(static_cast<std::uint32_t>(number), append));
}

StoreResult StoreElcRecord(formats::RecordBase& base, std::uint32_t n, const KbCatalogueCodes& codes,
                           const KbTextLines& lines) {
  if (codes[kElcItemASlot] == -1 || codes[kElcItemBSlot] == -1) return Refused(StoreOutcome::kMissingEntries);
  // Item B is stored as one byte above 909: entry 1000 becomes 91 and 1164 becomes 255. Without
  // this check 1165 would wrap to 0 and read back as 909.
  if (codes[kElcItemBSlot] < kItemBFirst || codes[kElcItemBSlot] > kItemBLast)
    return Refused(StoreOutcome::kItemBOutOfRange);
  // The first list slot is enough to test, because the list ends at the first empty slot.
  if (codes[kElcListSlots[0]] == -1) return Refused(StoreOutcome::kNoListItems);
  if (!IsStoreNumber(base, n)) return Refused(StoreOutcome::kNoRecord, n);

  formats::ElcRecord record;
  record.text = LinesToText(lines, kElcFirstText);
  if (!TextFits(record.text)) return Refused(StoreOutcome::kTextTooLong);
  if (n <= base.count()) {
    // The carried bytes come from record n itself, never from the record
    // last shown.
    formats::ElcRecord old;
    if (const auto status = formats::KbReadElcRecord(base, n, old); status != BaseStatus::kOk)
      return FromStatus(status, n);
    // The whole old index is copied before item A and item B are set below; the other way round,
    // the old items would come back.
    record.index = old.index;
  } else {
    record.index.picture_number = static_cast<std::uint16_t>(n);
  }
  record.index.item_a = static_cast<std::uint16_t>(codes[kElcItemASlot]);
  record.index.item_b = static_cast<std::uint8_t>(codes[kElcItemBSlot] - kItemBFirst);
  record.list = ListBeforeFirstEmpty<std::uint16_t>(codes, kElcListSlots,
                                                    [](int, std::int16_t entry) { return static_cast<std::uint16_t>(entry); });
  return FromStatus(formats::WriteElcRecord(base, n, record), n);
}

StoreResult StoreStdRecord(formats::RecordBase& base, std::uint32_t n, const KbCatalogueCodes& codes,
                           const std::array<std::uint16_t, 10>& numbers, const KbTextLines& lines) {
  if (codes[kStdListSlots[0]] == -1) return Refused(StoreOutcome::kMissingEntries);
  if (!IsStoreNumber(base, n)) return Refused(StoreOutcome::kNoRecord, n);

  formats::StdRecord record;
  for (int t = 0; t < 2; ++t) {
    // Each of the two texts has its own 25 lines and is measured against the capacity separately.
    record.texts[t] = LinesToText(lines, kStdFirstTexts[t]);
    if (!TextFits(record.texts[t])) return Refused(StoreOutcome::kTextTooLong);
  }
  if (n <= base.count()) {
    formats::StdRecord old;
    // A record that cannot be read ends the store here, before anything is written over it.
    if (const auto status = formats::KbReadStdRecord(base, n, old); status != BaseStatus::kOk)
      return FromStatus(status, n);
    record.index = old.index;
  }
  // i counts from the first list slot, so the entry in slot 12 is paired with numbers[2].
  record.list = ListBeforeFirstEmpty<formats::StdListItem>(codes, kStdListSlots, [&](int i, std::int16_t entry) {
    return formats::StdListItem{static_cast<std::uint16_t>(entry), numbers[i]};
  });
  return FromStatus(formats::WriteStdRecord(base, n, record), n);
}

StoreResult DeleteTypedRecord(formats::RecordBase& base, std::string_view typed) {
  // Tested before the typed text, so an empty base is reported whatever was typed.
  if (base.count() == 0) return Refused(StoreOutcome::kBaseEmpty);
  int number = 0, error = 0;
  ParseDigitsOnly(typed, number, error, 0);
  if (error < 0) return Refused(StoreOutcome::kNoNumber);
  // Digits that overflow become 0, which the next line refuses, so a number too large never
  // deletes a record.
  const auto n = error > 0 ? 0u : static_cast<std::uint32_t>(number);
  if (n == 0 || n > base.count()) return Refused(StoreOutcome::kNoRecord, n);
  return FromStatus(base.DeleteRecord(n), n);
}

StoreResult CompactBase(formats::RecordBase& base, const formats::CompactionProgress& progress) {
  return FromStatus(base.Compact(progress), base.count());
}

}  // namespace kbedit
