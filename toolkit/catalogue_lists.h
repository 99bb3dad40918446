// The list windows of the dictionary: one per group (0..35) and the group
// menu (37) at the root of the group tree. Enter walks down the tree, Esc
// up; title button 1 or a pick request (F6) hands the selected name, with its
// entry number, to the program's receiver. The shell and the
// knowledge-base editor show the same lists.
#pragma once

#include "formats/dictionary_file.h"
#include "formats/pstring.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace toolkit {

struct Toolkit;
struct ListRecord;

inline constexpr std::uint8_t kGroupMenu = 37;
inline constexpr std::uint8_t kLastGroupList = 35;
// The glyph of title button 1 in the lists of names.
inline constexpr std::uint16_t kTransferGlyph = 17;

// Receives a picked name and the dictionary entry number behind it.
using PickReceiver = std::function<void(std::string_view text, int entry)>;

// True for the lists whose rows are names; false for the group menu and the
// directory lists 1, 17 and 29, whose rows are groups.
bool IsLeafList(std::uint8_t w);
// The list that Enter on row `row` of w opens: the row's group in a
// directory list or the group menu, w itself in a list of names or when the
// row names no group of w's branch of the tree.
std::uint8_t ChildList(std::uint8_t w, int row);
// The list that Esc in w returns to; the group menu stays itself.
std::uint8_t ParentList(std::uint8_t w);
// The rows of w's list that are drawn and can be selected: its row count as
// far as the window holds rows.
int ShownRows(Toolkit& tk, std::uint8_t w);

// myu.bin of the working directory, after finishing or undoing a write of
// it that was cut short; a file that cannot be read or does not fit the
// buffers ends the program with the runtime's read-error stop.
formats::DictionaryFile LoadDictionaryOrStop();
// A list of `count` rows of the 41-byte items from `items`, the first selected.
void SetListItems(ListRecord& l, const formats::PString<40>* items, int count);
// The names and group titles of the dictionary as list items.
void CollectDictionaryItems(const formats::DictionaryFile& dictionary, std::vector<formats::PString<40>>& names,
                            std::vector<formats::PString<40>>& titles);
// List g (0..35) over those items: a directory list shows the titles of its
// child groups, a list of names its group's entries; a group the dictionary
// does not hold leaves the list alone.
void LayGroupList(Toolkit& tk, const formats::DictionaryFile& dictionary, const std::vector<formats::PString<40>>& names,
                  const std::vector<formats::PString<40>>& titles, std::uint8_t g);

// The buttons, the rows and the selection bar of list w.
void DrawGroupList(Toolkit& tk, std::uint8_t w);
// The current event in the list on top; pick_request (F6) acts as title
// button 1.
void HandleGroupList(Toolkit& tk, const formats::DictionaryFile& dictionary, const PickReceiver& pick,
                     bool pick_request);

}  // namespace toolkit
