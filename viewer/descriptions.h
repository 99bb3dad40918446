// The user's descriptions of solutions: the index b2(des).tmp that gives
// each solution its description number, the pages n.des and n.ds that hold
// them, and the row routines of the concept editor.
//
// b2(des).tmp, little-endian:
//   0          word   the last description number given out
//   2          dword  offset of the standard slot block
//   6 + 6i     dword  offset of contradiction i's slot block, byte k, byte k2
//   slot blocks of 4 bytes a slot: k principal then k2 concrete slots per
//   contradiction, and S standard slots: first-page flag, second-page
//   flag, word description number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/dos/dos_file.h"
#include "viewer/pane_text.h"
#include "viewer/solution_records.h"
#include "viewer/viewer_state.h"

namespace viewer {

inline constexpr std::string_view kDescriptionIndexName = "b2(des).tmp";
inline constexpr std::size_t kEntrySize = 6;
inline constexpr std::size_t kSlotSize = 4;
// Numbers a slot carries before it has a description.
inline constexpr std::uint16_t kUnsetPrincipalSlot = 15, kUnsetConcreteSlot = 12, kUnsetStandardSlot = 14;

struct DescriptionSlot {
  std::uint8_t first_page = 0;
  std::uint8_t second_page = 0;
  std::uint16_t number = 0;
  friend bool operator==(const DescriptionSlot&, const DescriptionSlot&) = default;
};

// Writes a fresh index for the results: counter 0, every slot unset.
bool BuildDescriptionIndex(pc::dos::File& index, const LoadedSolution& results);

// The index of an archive checked against its results: the counter when
// every entry, count and slot block lies where the results say; nothing
// when the index is damaged.
std::optional<std::int16_t> ReadDescriptionIndex(pc::dos::File& index, const LoadedSolution& results);

// The page of the solution shown: the second (".ds") on the second page of
// a principal or concrete solution, else the first (".des").
bool OnSecondPage(const ViewerState& state);
// "7.des", "7.ds".
std::string DescriptionPageName(int number, bool second_page);

// `SeekDescriptionEntry`: the offset of the current solution's slot, nothing
// when the view has no solutions or the index does not hold it.
std::optional<std::uint32_t> SeekDescriptionEntry(pc::dos::File& index, const ViewerState& state,
                                                  const LoadedSolution& results);
std::optional<DescriptionSlot> ReadSlot(pc::dos::File& index, std::uint32_t offset);

// `FindDescription`: the slot's number when a page of it was written, else 0.
int FindDescription(pc::dos::File& index, const ViewerState& state, const LoadedSolution& results);

// `AssignDescriptionNumber`: the number the current page is written under.
// A standard solution takes a new number at every write; a principal or
// concrete solution takes one at its first page written, first or second,
// and both its pages share it. Writes the slot and a new counter; 0 when
// the index cannot be read or written.
int AssignDescriptionNumber(pc::dos::File& index, ViewerState& state, const LoadedSolution& results);

// `ReadDescription`: 1 when the current solution's page was read into left
// (and its lines indexed); 0 when it has none or its page is missing or
// damaged, leaving left as it was.
int ReadDescription(pc::dos::File& index, const ViewerState& state, const LoadedSolution& results, PaneText& left);

// `WriteDescription`: only after F6 on the current solution: the left text
// up to its end mark goes to its page, written whole so that an old page is
// replaced only by a complete new one. 1 when written.
int WriteDescription(pc::dos::File& index, ViewerState& state, const LoadedSolution& results, PaneText& left);

// The concept editor's rows: 38 characters and a zero byte each, the end
// mark right after the last row, at most 105 rows.
inline constexpr int kEditorWidth = 38;
inline constexpr int kEditorRowSize = kEditorWidth + 1;
inline constexpr int kMaxEditorRows = 105;

// `FormatEditorRows`: the lines of source as rows, cut or padded to the width.
int FormatEditorRows(const PaneText& source, PaneText& rows, int width = kEditorWidth);
// `InsertEditorLine`: a blank row at position (1-based); count + 1, or
// count when the rows are full or the position lies outside them.
int InsertEditorLine(PaneText& rows, int position, int count);
// `DeleteEditorLine`: row position (1-based) removed; count - 1, or count
// when the position lies outside the rows.
int DeleteEditorLine(PaneText& rows, int position, int count);
// `AppendBlockLines`: the first count lines of second after block's own,
// as many whole lines as fit; the number of lines appended.
int AppendBlockLines(PaneText& block, const PaneText& second, int count);

}  // namespace viewer
