// The dictionary entry editor's work on the dictionary: what a row of a list
// window names, the texts its entry window starts with, and the edits of an
// entry's or group's name, an entry's code and a list's row count.
#pragma once

#include "formats/dictionary_file.h"

#include <optional>
#include <string>

namespace kbedit {

// The root list of the catalogue and the directory lists, whose rows are
// groups; in every other list 0..35 a row is an entry.
inline constexpr int kRootList = 37;
inline constexpr int kLastCodedList = 34;  // codes are edited in lists 0..34
bool IsDirectoryList(int list);

// What row `row` (from 1) of list window `list` names.
struct EntryTarget {
  enum class Kind { kNone, kGroupTitle, kEntryName } kind = Kind::kNone;
  std::size_t index = 0;  // the group or the entry
};
EntryTarget TargetOf(const formats::DictionaryFile& dictionary, int list, int row);

// The three texts of the entry window: the name, the code ("DIR-" for a
// directory list) and the list's row count.
struct EntryFields {
  std::string name;
  std::string code;
  std::string rows;
};
// nullopt when the row names nothing.
std::optional<EntryFields> ReadEntryFields(const formats::DictionaryFile& dictionary, int list, int row,
                                           int visible_rows);

// The most rows list window `list` may show; nullopt for lists whose count is
// not edited.
std::optional<int> RowLimit(int list);

// Writes the entry window's texts back: the name (trailing blanks dropped),
// the code of an entry of lists 0..34, and the row count when it reads as a
// number from 1 on, cut to the list's limit and to the entries or groups that
// follow the group's first one; lists 0..34 store the count in the
// dictionary. A text that reads as it was read from the file gets back the
// bytes it was read with, so that an edit taken back writes the file as it
// was.
void ApplyDictionaryEntry(formats::DictionaryFile& dictionary, const formats::DictionaryFile& as_read, int list,
                          int row, const EntryFields& fields, int& visible_rows);

}  // namespace kbedit
