// The field table and its layout rules.
#include "shell/field_table.h"

#include "pc/dos/run_error.h"
#include "shell/shell_state.h"

namespace shell {
namespace {

// How a field's Left or Right link is formed.
enum class Link : std::uint8_t {
  kSelf,
  kOffset,        // index + offset
  kInsideGroup,   // index + offset, or the field itself where that leaves the group's columns
  kRowOfBase,     // offset + row (the element check boxes lead back to the element texts)
};

struct Neighbour {
  Link link;
  int offset;
};

// A block of fields laid out in columns of `rows` fields: field
// first + rows * j + r at (x + dx * j, y + dy * r), editing entry
// target + 10 * j + r of its buffer (or of the check table).
struct FieldGroup {
  std::uint8_t window;
  int first;
  int rows, columns;
  int x, dx, y, dy;
  FieldBuffer buffer;  // kNone: check boxes
  int target;
  std::uint8_t length, caret;
  Neighbour left, right;
};

constexpr Neighbour kSelf{Link::kSelf, 0};
constexpr Neighbour Step(int offset) { return {Link::kOffset, offset}; }
constexpr Neighbour Inside(int offset) { return {Link::kInsideGroup, offset}; }

constexpr FieldGroup kFixedGroups[] = {
    // 43: title lines, indicator names, weights, direction boxes
    {43, 0, 2, 1, 6, 0, 97, 28, FieldBuffer::kLongTexts, 0, 39, 0, kSelf, kSelf},
    {43, 2, 10, 1, 27, 0, 171, 14, FieldBuffer::kNameTexts, 0, 25, 0, kSelf, Step(10)},
    {43, 12, 10, 1, 247, 0, 171, 14, FieldBuffer::kWeightTexts, 0, 4, 3, Step(-10), Step(10)},
    {43, 22, 10, 1, 295, 0, 171, 14, FieldBuffer::kNone, 0, 2, 0, Step(-10), kSelf},
    // 44: indicator against phase group
    {44, 32, 10, 7, 207, 16, 188, 13, FieldBuffer::kNone, 10, 2, 0, Inside(-10), Inside(10)},
    // 52: parameter names, lower and upper bounds
    {52, 564, 10, 1, 6, 0, 211, 11, FieldBuffer::kNameTexts, 10, 25, 0, kSelf, Step(10)},
    {52, 574, 10, 1, 211, 0, 211, 11, FieldBuffer::kRangeTexts, 0, 6, 1, Step(-10), Step(10)},
    {52, 584, 10, 1, 271, 0, 211, 11, FieldBuffer::kRangeTexts, 10, 6, 1, Step(-10), kSelf},
    // 53: element of each parameter, its flag and the task option
    {53, 594, 10, 1, 207, 0, 185, 12, FieldBuffer::kParameterTable, 0, 11, 0, kSelf, Step(10)},
    {53, 604, 11, 1, 303, 0, 185, 12, FieldBuffer::kNone, 500, 2, 0, {Link::kRowOfBase, 594}, kSelf},
    // 54: element names; 55: formulas; 56: its boxes; 57: the task-file name
    {54, 615, 10, 1, 111, 0, 131, 15, FieldBuffer::kNameTexts, 20, 25, 0, kSelf, kSelf},
    {55, 625, 10, 1, 295, 0, 85, 11, FieldBuffer::kLongTexts, 2, 40, 0, kSelf, kSelf},
    {56, 635, 10, 1, 271, 0, 197, 12, FieldBuffer::kNone, 511, 2, 0, kSelf, kSelf},
    {57, 645, 1, 1, 110, 0, 70, 0, FieldBuffer::kTaskFileName, 0, 57, 0, kSelf, kSelf},
};

// The three groups of phase window 44 + g: the six phase names in two
// columns of three, then six columns of indicator boxes.
void PhaseGroups(int g, FieldGroup out[3]) {
  const std::uint8_t w = static_cast<std::uint8_t>(44 + g);
  const int b = 102 + 66 * (g - 1);
  out[0] = {w, b, 3, 1, 23, 0, 125, 12, FieldBuffer::kPhaseNames, 6 * (g - 1), 16, 0, kSelf, Step(3)};
  out[1] = {w, b + 3, 3, 1, 177, 0, 125, 12, FieldBuffer::kPhaseNames, 6 * (g - 1) + 3, 16, 0, Step(-3), kSelf};
  out[2] = {w, b + 6, 10, 6, 215, 16, 188, 13, FieldBuffer::kNone, 80 + 60 * (g - 1), 2, 0, Inside(-10), Inside(10)};
}

int LinkOf(const Neighbour& n, int index, int row, int column, int last_column) {
  switch (n.link) {
    case Link::kSelf: return index;
    case Link::kOffset: return index + n.offset;
    case Link::kInsideGroup:
      if ((n.offset < 0 && column == 0) || (n.offset > 0 && column == last_column)) return index;
      return index + n.offset;
    case Link::kRowOfBase: return n.offset + row;
  }
  return index;
}

void Lay(FieldTable& table, const FieldGroup& g) {
  for (int j = 0; j < g.columns; ++j)
    for (int r = 0; r < g.rows; ++r) {
      const int index = g.first + g.rows * j + r;
      FieldRecord& f = table[static_cast<std::size_t>(index)];
      f = FieldRecord{};
      f.window = g.window;
      f.x = static_cast<std::int16_t>(g.x + g.dx * j);
      f.y = static_cast<std::int16_t>(g.y + g.dy * r);
      f.max_length = g.length;
      f.caret_column = g.caret;
      f.left = static_cast<std::int16_t>(LinkOf(g.left, index, r, j, g.columns - 1));
      f.right = static_cast<std::int16_t>(LinkOf(g.right, index, r, j, g.columns - 1));
      const int target = g.target + 10 * j + r;
      if (g.buffer == FieldBuffer::kNone) {
        f.is_check_box = 1;
        f.check_index = static_cast<std::int16_t>(target);
      } else {
        f.buffer = g.buffer;
        f.buffer_index = static_cast<std::uint8_t>(target);
      }
    }
}

// Calls fn with the String that field f edits.
template <typename Fn>
void WithString(formats::TaskData& t, const FieldRecord& f, Fn&& fn) {
  const std::size_t i = f.buffer_index;
  switch (f.buffer) {
    case FieldBuffer::kLongTexts: fn(t.long_texts.at(i)); break;
    case FieldBuffer::kNameTexts: fn(t.name_texts.at(i)); break;
    case FieldBuffer::kPhaseNames: fn(t.phase_names.at(i)); break;
    case FieldBuffer::kRangeTexts: fn(t.range_texts.at(i)); break;
    case FieldBuffer::kWeightTexts: fn(t.weight_texts.at(i)); break;
    case FieldBuffer::kParameterTable: fn(t.parameter_table.at(i)); break;
    case FieldBuffer::kTaskFileName: fn(t.task_file_name); break;
    case FieldBuffer::kNone: break;
  }
}

}  // namespace

void BuildFieldTable(Shell& s) {
  for (const FieldGroup& g : kFixedGroups) Lay(s.fields, g);
  for (int g = 1; g <= 7; ++g) {
    FieldGroup groups[3];
    PhaseGroups(g, groups);
    for (const FieldGroup& group : groups) Lay(s.fields, group);
  }
  // Up and Down walk the fields of a window in index order.
  for (int i = 0; i < kFieldCount; ++i) {
    FieldRecord& f = s.fields[static_cast<std::size_t>(i)];
    const bool first = i == 0 || s.fields[static_cast<std::size_t>(i - 1)].window != f.window;
    const bool last = i == kFieldCount - 1 || s.fields[static_cast<std::size_t>(i + 1)].window != f.window;
    f.up = static_cast<std::int16_t>(first ? i : i - 1);
    f.down = static_cast<std::int16_t>(last ? i : i + 1);
  }
  s.task.task_file_name = "task\\*.id";
  s.notebook_top = 0;
}

FieldRecord& Field(Shell& s, int n) {
  pc::CheckRange(n, kFieldCount);
  return s.fields[static_cast<std::size_t>(n)];
}

std::string FieldText(Shell& s, int n) {
  const FieldRecord& f = Field(s, n);
  std::string text;
  WithString(s.task, f, [&](const auto& str) { text = str.str(); });
  PadField(f.max_length, text);
  return text.substr(0, f.max_length);
}

void SetFieldText(Shell& s, int n, std::string_view text) {
  const FieldRecord& f = Field(s, n);
  std::string padded(text.substr(0, f.max_length));
  PadField(f.max_length, padded);
  WithString(s.task, f, [&](auto& str) { str = padded; });
}

int CatalogueCodeIndex(int n) {
  if (n >= 2 && n <= 11) return n - 2;
  if (n >= 564 && n <= 573) return n - 554;
  if (n >= 615 && n <= 624) return n - 595;
  return -1;
}

int FirstFieldOfWindow(Shell& s, std::uint8_t w) {
  for (int i = 0; i < kFieldCount - 1; ++i)
    if (s.fields[static_cast<std::size_t>(i)].window == w) return i;
  return -1;
}

}  // namespace shell
