// Description index, pages and editor rows.
#include "viewer/descriptions.h"

#include <algorithm>
#include <array>
#include <vector>

#include "formats/byte_codec.h"
#include "pc/dos/dos.h"

namespace viewer {
namespace {

// A short read counts as a failure, so callers never decode a partly filled buffer.
bool ReadAt(pc::dos::File& file, std::uint32_t offset, std::uint8_t* bytes, std::size_t count) {
  std::size_t got = 0;
  return file.Seek(offset) == pc::dos::kOk && file.Read(bytes, count, got) == pc::dos::kOk && got == count;
}

bool WriteAt(pc::dos::File& file, std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  return file.Seek(offset) == pc::dos::kOk && file.Write(bytes.data(), bytes.size(), written) == pc::dos::kOk &&
         written == bytes.size();
}

std::optional<std::uint32_t> ReadDword(pc::dos::File& file, std::uint32_t offset) {
  std::array<std::uint8_t, 4> b{};
  if (!ReadAt(file, offset, b.data(), b.size())) return std::nullopt;
  return formats::ByteReader(b).U32();
}

bool WriteCounter(pc::dos::File& index, std::int16_t counter) {
  formats::ByteWriter w;
  w.I16(counter);
  return WriteAt(index, 0, w.bytes());
}

// The index's record for one contradiction: where its slots begin and how many belong to principal
// and to concrete solutions, the principal ones first.
struct Entry {
  std::uint32_t block = 0;
  std::uint8_t principal = 0, concrete = 0;
};

// The order here is the order in the file and must match what BuildDescriptionIndex writes by
// hand.
constexpr auto kEntryFields = [](auto& io, auto& e) {
  io(e.block);
  io(e.principal);
  io(e.concrete);
};
// One list serves both ReadSlot and WriteSlot, so the two cannot drift apart.
constexpr auto kSlotFields = [](auto& io, auto& s) {
  io(s.first_page);
  io(s.second_page);
  io(s.number);
};

// A record of `size` bytes at offset, decoded by its field list.
template <typename R, std::size_t size, typename Fields>
std::optional<R> ReadRecord(pc::dos::File& file, std::uint32_t offset, Fields fields) {
  std::array<std::uint8_t, size> b{};
  if (!ReadAt(file, offset, b.data(), b.size())) return std::nullopt;
  formats::ByteReader r(b);
  return formats::DecodeFields<R>(r, fields);
}

std::optional<Entry> ReadEntry(pc::dos::File& index, std::size_t i) {
  // The header takes the room of one entry, so entry 0 starts at kEntrySize and entry 2 at three
  // times that.
  return ReadRecord<Entry, kEntrySize>(index, static_cast<std::uint32_t>(kEntrySize + kEntrySize * i), kEntryFields);
}

bool WriteSlot(pc::dos::File& index, std::uint32_t offset, const DescriptionSlot& slot) {
  formats::ByteWriter w;
  formats::EncodeFields(slot, w, kSlotFields);
  return WriteAt(index, offset, w.bytes());
}

}  // namespace

// Lays the file out as header, one entry per contradiction, the slots of each contradiction in
// turn, then the standard solutions' slots. A contradiction with 2 principal and 3 concrete
// solutions takes 5 slots, or 20 bytes.
bool BuildDescriptionIndex(pc::dos::File& index, const LoadedSolution& results) {
  formats::ByteWriter w;
  w.I16(0);
  // Holds the place of the standard block's offset, which is known only after all the
  // contradictions' slots are laid out.
  w.U32(0);
  const std::size_t m = results.contradictions.size();
  std::size_t block = kEntrySize + kEntrySize * m;
  for (std::size_t i = 0; i < m; ++i) {
    const auto& c = results.contradictions[i];
    w.Seek(block);
    // The two leading zeros are the page flags, both unset; FindDescription ignores the number
    // until one of them is 1. The length is given because the text would otherwise end at its
    // first zero.
    for (std::size_t k = 0; k < c.principal.size(); ++k) w.Bytes(std::string_view("\0\0\x0F\0", 4));
    for (std::size_t k = 0; k < c.concrete.size(); ++k) w.Bytes(std::string_view("\0\0\x0C\0", 4));
    // Taken before going back to fill in the entry: it is where the next contradiction's slots
    // begin.
    const std::size_t next = w.size();
    w.Seek(kEntrySize + kEntrySize * i);
    w.U32(static_cast<std::uint32_t>(block));
    w.U8(static_cast<std::uint8_t>(c.principal.size()));
    w.U8(static_cast<std::uint8_t>(c.concrete.size()));
    block = next;
  }
  // Offset 2 lies just behind the 16-bit counter.
  w.Seek(2);
  w.U32(static_cast<std::uint32_t>(block));
  w.Seek(block);
  for (std::size_t k = 0; k < results.standard.size(); ++k) w.Bytes(std::string_view("\0\0\x0E\0", 4));
  // A longer index of an earlier run must not survive behind the new one.
  return WriteAt(index, 0, w.bytes()) && index.Truncate() == pc::dos::kOk;
}

// Accepts an index only if it fits these results: the same number of solutions for each
// contradiction, and every block inside the file. Otherwise slots would be read for the wrong
// solutions.
std::optional<std::int16_t> ReadDescriptionIndex(pc::dos::File& index, const LoadedSolution& results) {
  std::uint32_t size = 0;
  if (index.Size(size) != pc::dos::kOk) return std::nullopt;
  std::array<std::uint8_t, kEntrySize> head{};
  if (!ReadAt(index, 0, head.data(), head.size())) return std::nullopt;
  formats::ByteReader r(head);
  const std::int16_t counter = r.I16();
  const std::uint32_t standard_block = r.U32();
  if (counter < 0) return std::nullopt;
  for (std::size_t i = 0; i < results.contradictions.size(); ++i) {
    const auto e = ReadEntry(index, i);
    const auto& c = results.contradictions[i];
    // The sum is made in 64 bits, so that a damaged offset near the 32-bit limit cannot wrap round
    // and pass as small.
    if (!e || e->principal != c.principal.size() || e->concrete != c.concrete.size() ||
        std::uint64_t{e->block} + kSlotSize * (e->principal + e->concrete) > size)
      return std::nullopt;
  }
  if (std::uint64_t{standard_block} + kSlotSize * results.standard.size() > size) return std::nullopt;
  return counter;
}

// A standard solution has one page only, whatever second_page says.
bool OnSecondPage(const ViewerState& state) {
  return state.second_page == 1 && (state.current_view == kPrincipalView || state.current_view == kConcreteView);
}

std::string DescriptionPageName(int number, bool second_page) {
  return std::to_string(number) + (second_page ? ".ds" : ".des");
}

// Turns the solution shown into the offset of its slot. With 2 principal solutions, concrete
// solution 1 is slot 2 + 1 = 3 of its contradiction, so it lies at the block's start plus 3 slots.
std::optional<std::uint32_t> SeekDescriptionEntry(pc::dos::File& index, const ViewerState& state,
                                                  const LoadedSolution& results) {
  std::uint32_t size = 0;
  if (index.Size(size) != pc::dos::kOk) return std::nullopt;
  std::uint64_t slot = 0;
  if (state.current_view == kStandardView) {
    if (state.standard_index < 0 || static_cast<std::size_t>(state.standard_index) >= results.standard.size())
      return std::nullopt;
    const auto block = ReadDword(index, 2);
    if (!block) return std::nullopt;
    slot = *block + std::uint64_t{kSlotSize} * static_cast<std::uint32_t>(state.standard_index);
  } else if (state.current_view == kPrincipalView || state.current_view == kConcreteView) {
    if (state.contradiction_index < 0 ||
        static_cast<std::size_t>(state.contradiction_index) >= results.contradictions.size())
      return std::nullopt;
    const auto e = ReadEntry(index, static_cast<std::size_t>(state.contradiction_index));
    if (!e) return std::nullopt;
    const bool principal = state.current_view == kPrincipalView;
    const int position = principal ? state.principal_index : state.concrete_index;
    if (position < 0 || position >= (principal ? e->principal : e->concrete)) return std::nullopt;
    slot = e->block +
           std::uint64_t{kSlotSize} * static_cast<std::uint32_t>(principal ? position : e->principal + position);
  } else {
    return std::nullopt;
  }
  // The whole slot must lie inside the file, since its block offset comes from the file itself.
  if (slot + kSlotSize > size) return std::nullopt;
  return static_cast<std::uint32_t>(slot);
}

std::optional<DescriptionSlot> ReadSlot(pc::dos::File& index, std::uint32_t offset) {
  return ReadRecord<DescriptionSlot, kSlotSize>(index, offset, kSlotFields);
}

int FindDescription(pc::dos::File& index, const ViewerState& state, const LoadedSolution& results) {
  const auto at = SeekDescriptionEntry(index, state, results);
  if (!at) return 0;
  const auto slot = ReadSlot(index, *at);
  // Either flag will do, because both pages of a solution share one number. The page now shown may
  // still be missing, which ReadDescription finds out from the file.
  if (!slot || (slot->first_page != 1 && slot->second_page != 1)) return 0;
  return slot->number;
}

int AssignDescriptionNumber(pc::dos::File& index, ViewerState& state, const LoadedSolution& results) {
  const auto at = SeekDescriptionEntry(index, state, results);
  if (!at) return 0;
  auto slot = ReadSlot(index, *at);
  if (!slot) return 0;
  const bool second = OnSecondPage(state);
  const bool numbered = slot->first_page == 1 || slot->second_page == 1;
  // A principal or concrete solution keeps its number once it has one, so its pages are, say,
  // 7.des and 7.ds. A standard solution takes a new number at each call.
  if (state.current_view == kStandardView || !numbered) {
    // One more would not fit the 16-bit counter.
    if (state.description_counter == INT16_MAX) return 0;
    const auto number = static_cast<std::int16_t>(state.description_counter + 1);
    // The counter is stored before the slot, so a failure after this point skips a number but
    // never hands it out twice.
    if (!WriteCounter(index, number)) return 0;
    state.description_counter = number;
    slot->number = static_cast<std::uint16_t>(number);
  }
  (second ? slot->second_page : slot->first_page) = 1;
  if (!WriteSlot(index, *at, *slot)) return 0;
  return slot->number;
}

int ReadDescription(pc::dos::File& index, const ViewerState& state, const LoadedSolution& results, PaneText& left) {
  const int number = FindDescription(index, state, results);
  if (number == 0) return 0;
  std::vector<std::uint8_t> page;
  if (pc::dos::ReadWholeFile(DescriptionPageName(number, OnSecondPage(state)), page) != pc::dos::kOk) return 0;
  formats::ByteReader r(page);
  // A page is a 16-bit length followed by the text with its end mark.
  const std::size_t length = r.U16();
  // The length must match the bytes that follow, fit the pane and end in the mark; only then is
  // the pane overwritten. A page cut short is refused and the pane keeps its text.
  if (length == 0 || length > kTextBlockSize || length != r.remaining() || page.back() != kBlockEnd) return 0;
  std::copy(page.begin() + 2, page.end(), left.bytes.begin());
  left.IndexLines();
  return 1;
}

int WriteDescription(pc::dos::File& index, ViewerState& state, const LoadedSolution& results, PaneText& left) {
  if (state.description_touched != 1) return 0;
  const std::size_t end = left.End();
  if (end == kTextBlockSize) return 0;  // no end mark: nothing whole to write
  const int number = AssignDescriptionNumber(index, state, results);
  if (number == 0) return 0;
  formats::ByteWriter w;
  // The end mark is counted and written too, since ReadDescription requires it as the last byte.
  w.U16(static_cast<std::uint16_t>(end + 1));
  w.Bytes(std::string_view(reinterpret_cast<const char*>(left.bytes.data()), end + 1));
  if (pc::dos::WriteFileReplacing(DescriptionPageName(number, OnSecondPage(state)), w.bytes()) != pc::dos::kOk)
    return 0;
  left.IndexLines();
  return 1;
}

int FormatEditorRows(const PaneText& source, PaneText& rows, int width) {
  const std::size_t row_size = static_cast<std::size_t>(width) + 1;
  int count = 0;
  std::size_t at = 0;
  // The strict comparison keeps one byte free for the end mark. At width 38 a row takes 39 bytes
  // with its zero, so the third row starts at 78.
  for (std::size_t i = 0; i < source.lines.size() && count < kMaxEditorRows && at + row_size < kTextBlockSize; ++i) {
    // A line longer than the row is cut, not wrapped.
    const std::string_view line = source.Line(i).substr(0, static_cast<std::size_t>(width));
    std::fill_n(rows.bytes.begin() + static_cast<std::ptrdiff_t>(at), width, std::uint8_t{' '});
    std::copy(line.begin(), line.end(), rows.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    rows.bytes[at + static_cast<std::size_t>(width)] = 0;
    at += row_size;
    ++count;
  }
  rows.bytes[at] = kBlockEnd;
  rows.IndexLines();
  return count;
}

int InsertEditorLine(PaneText& rows, int position, int count) {
  // Position count + 1 is allowed and adds a row at the end.
  if (count >= kMaxEditorRows || position < 1 || position > count + 1) return count;
  const auto row = [](int n) { return static_cast<std::ptrdiff_t>(n - 1) * kEditorRowSize; };
  auto* base = rows.bytes.data();
  // The ranges overlap and move upwards, so the copy runs from the back. The extra byte carries
  // the end mark along.
  std::copy_backward(base + row(position), base + row(count + 1) + 1, base + row(count + 2) + 1);
  std::fill_n(base + row(position), kEditorWidth, std::uint8_t{' '});
  base[row(position) + kEditorWidth] = 0;
  rows.IndexLines();
  return count + 1;
}

int DeleteEditorLine(PaneText& rows, int position, int count) {
  if (position < 1 || position > count || count > kMaxEditorRows) return count;
  const auto row = [](int n) { return static_cast<std::ptrdiff_t>(n - 1) * kEditorRowSize; };
  auto* base = rows.bytes.data();
  // Moving down, a forward copy is right. For the last row the range is empty, and the new end
  // mark alone removes it.
  std::copy(base + row(position + 1), base + row(count + 1), base + row(position));
  // The copy leaves the end mark behind, so a new one goes where the last row used to start.
  base[row(count)] = kBlockEnd;
  rows.IndexLines();
  return count - 1;
}

int AppendBlockLines(PaneText& block, const PaneText& second, int count) {
  std::size_t at = block.End();
  if (at == kTextBlockSize) return 0;
  int copied = 0;
  // Only whole lines are taken. The first one overwrites the old end mark, which is why a new mark
  // is set after the loop even when nothing was copied.
  for (std::size_t i = 0; i < second.lines.size() && copied < count; ++i) {
    const std::string_view line = second.Line(i);
    if (at + line.size() + 2 > kTextBlockSize) break;  // the line, its zero and the end mark
    std::copy(line.begin(), line.end(), block.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    at += line.size();
    block.bytes[at++] = 0;
    ++copied;
  }
  block.bytes[at] = kBlockEnd;
  block.IndexLines();
  return copied;
}

}  // namespace viewer
