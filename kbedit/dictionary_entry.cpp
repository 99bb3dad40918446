// Entry, group and row-count edits of the dictionary.
#include "kbedit/dictionary_entry.h"

#include <algorithm>
#include <charconv>

namespace kbedit {

namespace {

using formats::DictionaryFile;

// Maps a row of a list window to a dictionary group or entry, reads its texts out and writes
// edited ones back. TargetOf is the gate: reading and writing both start with it, and a row that
// names nothing ends them before the dictionary is indexed. Names and codes are written through
// SetText, which compares them with the dictionary as read so that unchanged texts keep their
// bytes. The row count comes last, so a count that cannot be used does not stop the edits of name
// and code.
std::string_view TrimEnd(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view Trim(std::string_view text) {
  text = TrimEnd(text);
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Sets a dictionary string to text. Text equal to the string as read brings
// back its bytes as read; text equal to what it holds leaves it alone.
template <std::size_t N>
void SetText(formats::PString<N>& target, const formats::PString<N>* as_read, std::string_view text) {
  // Callers pass text already trimmed at its end, so the stored strings are trimmed the same way
  // before comparing; otherwise trailing blanks in the file would count as an edit.
  if (as_read != nullptr && TrimEnd(as_read->view()) == text) {
    target = *as_read;
  } else if (TrimEnd(target.view()) != text) {
    target.Assign(text);
  }
}

template <typename T>
const T* Item(const std::vector<T>& items, std::size_t i) {
  return i < items.size() ? &items[i] : nullptr;
}

// Rows a group's list can show without running past the dictionary.
int RowsAvailable(const DictionaryFile& d, int list) {
  if (list == kRootList) return static_cast<int>(formats::kCatalogueRootGroups.size());
  const auto& group = d.groups[static_cast<std::size_t>(list)];
  // The rows of a directory list are the groups after it: with 36 groups, a directory list 30
  // would have 36 - 30 - 1 = 5 rows.
  if (IsDirectoryList(list)) return static_cast<int>(d.groups.size()) - list - 1;
  return static_cast<int>(d.entries.size()) - group.first;
}

}  // namespace

bool IsDirectoryList(int list) {
  return list == kRootList || (list >= 0 && formats::IsDirectoryGroup(static_cast<std::size_t>(list)));
}

EntryTarget TargetOf(const DictionaryFile& d, int list, int row) {
  using Kind = EntryTarget::Kind;
  if (row < 1) return {};
  if (list == kRootList) {
    if (row > static_cast<int>(formats::kCatalogueRootGroups.size())) return {};
    const std::size_t g = formats::kCatalogueRootGroups[static_cast<std::size_t>(row - 1)];
    return g < d.groups.size() ? EntryTarget{Kind::kGroupTitle, g} : EntryTarget{};
  }
  if (list < 0 || list > 35 || static_cast<std::size_t>(list) >= d.groups.size()) return {};
  if (IsDirectoryList(list)) {
    const std::size_t g = static_cast<std::size_t>(list + row);
    return g < d.groups.size() ? EntryTarget{Kind::kGroupTitle, g} : EntryTarget{};
  }
  const auto& group = d.groups[static_cast<std::size_t>(list)];
  if (group.first < 0) return {};
  // Rows count from 1: with first = 40, row 3 is entry 42.
  const std::size_t e = static_cast<std::size_t>(group.first) + static_cast<std::size_t>(row - 1);
  return e < d.entries.size() ? EntryTarget{Kind::kEntryName, e} : EntryTarget{};
}

std::optional<EntryFields> ReadEntryFields(const DictionaryFile& d, int list, int row, int visible_rows) {
  const auto target = TargetOf(d, list, row);
  if (target.kind == EntryTarget::Kind::kNone) return std::nullopt;
  EntryFields fields;
  if (target.kind == EntryTarget::Kind::kGroupTitle) {
    fields.name = d.groups[target.index].title.str();
  } else {
    fields.name = d.entries[target.index].name.str();
  }
  // For a directory list the index is a group's, so the entries must not be read with it.
  fields.code = IsDirectoryList(list) ? "DIR-" : d.entries[target.index].code.str();
  fields.rows = std::to_string(visible_rows);
  return fields;
}

std::optional<int> RowLimit(int list) {
  switch (list) {
    case 0: return 8;
    case 1: return 15;
    case 17: return 9;
    case 29: return 5;
    case 30: case 31: case 32: case kRootList: return 7;
    case 33: case 35: return 6;
    case 34: return 12;
    default: break;
  }
  // The switch has already taken 17, so that list keeps 9 and not 32; list 36 ends at nullopt.
  if (list >= 2 && list <= 28) return 32;
  return std::nullopt;
}

void ApplyDictionaryEntry(DictionaryFile& d, const DictionaryFile& as_read, int list, int row,
                          const EntryFields& fields, int& visible_rows) {
  const auto target = TargetOf(d, list, row);
  if (target.kind == EntryTarget::Kind::kNone) return;
  const std::string_view name = TrimEnd(fields.name);
  if (target.kind == EntryTarget::Kind::kGroupTitle) {
    const auto* read = Item(as_read.groups, target.index);
    SetText(d.groups[target.index].title, read ? &read->title : nullptr, name);
  } else {
    const auto* read = Item(as_read.entries, target.index);
    auto& entry = d.entries[target.index];
    SetText(entry.name, read ? &read->name : nullptr, name);
    // The "DIR-" shown for a directory list never gets here, as its rows are group titles.
    if (list <= kLastCodedList) SetText(entry.code, read ? &read->code : nullptr, TrimEnd(fields.code).substr(0, 4));
  }

  const auto limit = RowLimit(list);
  if (!limit) return;
  const std::string_view digits = Trim(fields.rows);
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Only a number of at least one row converts: a list of no rows could not
  // be picked to mend it.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || number < 1) return;
  // For list 17 a typed 12 gives 9, or less when fewer entries follow the group's first one. No
  // limit is above 32, so the cast to a byte below loses nothing.
  visible_rows = std::max(1, std::min({*limit, number, RowsAvailable(d, list)}));
  if (list <= kLastCodedList) d.groups[static_cast<std::size_t>(list)].rows = static_cast<std::uint8_t>(visible_rows);
}

}  // namespace kbedit
