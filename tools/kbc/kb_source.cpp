// Parser of the knowledge-base source.
#include "tools/kbc/kb_source.h"

#include "tools/common/source_text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "cp866/cp866.h"
#include "formats/record_base.h"

namespace kbc {
namespace {

using formats::BaseText;

// Turns the lines of a knowledge-base source into typed records while collecting errors. Each line
// is routed as a record header, a field, a code group or a text line, and its values gather in one
// pending block. The next header, or the end of the input, checks that block and appends it to its
// base, so cross-field rules are tested only then. References from cnc to prm records wait until
// all records are known. An error does not stop the parse, so the result is usable only when its
// error list is empty.
enum class Kind { kNone, kCodeGroups, kPrm, kElc, kStd, kCnc };

// An item-B entry is stored as its distance from the base in one byte, so 255 above the base is
// the last that fits: entry 1164.
constexpr std::uint32_t kMaxItemBEntry = formats::kItemBEntryBase + 255;
constexpr std::uint32_t kMaxNumber = 99;  // the editor's two digits

// The views point into the given line, so they are valid only as long as its characters are.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Reads a whole word as a decimal number within both bounds, inclusive. Signs, trailing characters
// and values too large for 32 bits give no value. Ten characters are enough for 4294967295, and
// leading zeros count toward that length.
std::optional<std::uint32_t> Number(std::string_view word, std::uint32_t low, std::uint32_t high) {
  std::uint32_t value = 0;
  if (word.empty() || word.size() > 10) return std::nullopt;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < low || value > high) return std::nullopt;
  return value;
}

class Parser {
 public:
  explicit Parser(std::string_view file_name) : file_name_(file_name) {}

  void Line(int number, std::string_view line);
  ParseResult Finish();

 private:
  // Holds the fields of the current record as wide, unconverted values. EndBlock narrows them to
  // the stored sizes after the range checks.
  struct Block {
    Kind kind = Kind::kNone;
    int line = 0;
    std::uint32_t number = 0;
    // The names of the fields met so far, including those with bad values. It serves to find
    // duplicates, missing fields and extra fields in a reserved record.
    std::set<std::string, std::less<>> seen;
    std::vector<std::uint32_t> list;
    std::vector<formats::StdListItem> std_list;
    std::vector<BaseText> texts;
    // True from a "text" line until the next field or header; text lines are accepted only in
    // between.
    bool in_text = false;
    std::uint32_t picture = 0, second = 0, item_a = 0, item_b = 0, acts = 0;
    char type = 0;
    bool reserved = false;
  };

  // Records the message and returns, so callers must themselves leave their data in a state that
  // later steps can handle.
  void Error(int line, const std::string& message) {
    result_.errors.push_back(std::string(file_name_) + ":" + std::to_string(line) + ": " + message);
  }
  void StartBlock(int line, const std::vector<std::string_view>& words);
  void Field(int line, const std::vector<std::string_view>& words);
  void CodeGroup(int line, const std::vector<std::string_view>& words);
  void TextLine(int line, std::string_view content);
  void EndBlock();
  bool CheckTexts(std::size_t allowed, std::uint32_t max_lines);
  void NumberList(int line, const std::vector<std::string_view>& words, std::uint32_t low, std::uint32_t high);

  std::string_view file_name_;
  ParseResult result_;
  Block block_;
  // Kept outside the block, which is reset at each header, so that a repeated code is noticed
  // across the whole source.
  std::set<std::uint32_t> groups_given_;
  bool groups_block_seen_ = false;
  std::vector<std::pair<int, std::uint32_t>> principle_refs_;  // line, prm record named by cnc
};

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kPrm: return "prm";
    case Kind::kElc: return "elc";
    case Kind::kStd: return "std";
    case Kind::kCnc: return "cnc";
    default: return "code-groups";
  }
}

void Parser::Line(int number, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto first = line.find_first_not_of(" \t");
  // Blank and '#' lines are skipped without closing an open text. An empty line of a text must
  // therefore be written as a lone '|'.
  if (first == std::string_view::npos || line[first] == '#') return;
  if (line[first] == '|') {
    std::string_view content = line.substr(first + 1);
    // Only one space after the bar is a separator; further spaces are indentation and stay in the
    // text.
    if (!content.empty() && content.front() == ' ') content.remove_prefix(1);
    TextLine(number, content);
    return;
  }
  const auto words = Words(line);
  // There is at least one word, because the line has a character other than the blanks that Words
  // splits on.
  const auto head = words[0];
  if (head == "code-groups" || head == "prm" || head == "elc" || head == "std" || head == "cnc") {
    StartBlock(number, words);
    return;
  }
  // Any field line closes the open text. Field opens a new one if the line is "text".
  block_.in_text = false;
  if (block_.kind == Kind::kNone) Error(number, "a field outside a record: " + std::string(head));
  else if (block_.kind == Kind::kCodeGroups) CodeGroup(number, words);
  else Field(number, words);
}

void Parser::StartBlock(int line, const std::vector<std::string_view>& words) {
  // The previous record must be finished first: this appends it to its base, and the expected
  // number below is derived from the size of that base.
  EndBlock();
  block_ = Block{};
  block_.line = line;
  if (words[0] == "code-groups") {
    if (words.size() != 1) Error(line, "code-groups takes no number");
    if (groups_block_seen_) Error(line, "code-groups given twice");
    groups_block_seen_ = true;
    block_.kind = Kind::kCodeGroups;
    return;
  }
  block_.kind = words[0] == "prm" ? Kind::kPrm : words[0] == "elc" ? Kind::kElc : words[0] == "std" ? Kind::kStd : Kind::kCnc;
  const std::size_t expected = block_.kind == Kind::kPrm   ? result_.source.prm_records.size() + 1
                               : block_.kind == Kind::kElc ? result_.source.elc_records.size() + 1
                               : block_.kind == Kind::kStd ? result_.source.std_records.size() + 1
                                                           : result_.source.cnc_records.size() + 1;
  // After a wrong number the block is still parsed and stored at the next position. With two prm
  // records read, "prm 4" reports that "prm 3" was expected, and the fields after it are checked
  // as usual.
  const auto number = words.size() == 2 ? Number(words[1], 1, 0xFFFFFFFF) : std::nullopt;
  if (!number || *number != expected)
    Error(line, std::string("expected \"") + KindName(block_.kind) + " " + std::to_string(expected) +
                    "\": records are numbered 1, 2, 3 ... in order");
  block_.number = static_cast<std::uint32_t>(expected);
}

void Parser::NumberList(int line, const std::vector<std::string_view>& words, std::uint32_t low,
                        std::uint32_t high) {
  // Items are added to those already in the block, so several list or codes lines form one list.
  // Bad words are reported and left out.
  for (std::size_t i = 1; i < words.size(); ++i) {
    const auto v = Number(words[i], low, high);
    if (!v) Error(line, "\"" + std::string(words[i]) + "\" is not a number from " + std::to_string(low) + " to " +
                            std::to_string(high));
    else block_.list.push_back(*v);
  }
}

void Parser::Field(int line, const std::vector<std::string_view>& words) {
  const std::string key(words[0]);
  const Kind kind = block_.kind;
  const bool repeatable = key == "list" || key == "codes" || key == "text";
  if (!repeatable && !block_.seen.insert(key).second) {
    Error(line, key + " given twice");
    return;
  }
  // Repeatable fields did not pass through the insert above, and the check of reserved records has
  // to see them too.
  block_.seen.insert(key);
  // On a bad value the target keeps its initial 0, which later steps must tolerate.
  const auto single = [&](std::uint32_t low, std::uint32_t high, std::uint32_t& out) {
    const auto v = words.size() == 2 ? Number(words[1], low, high) : std::nullopt;
    if (!v) Error(line, key + " takes one number from " + std::to_string(low) + " to " + std::to_string(high));
    else out = *v;
  };
  if (key == "picture" && kind != Kind::kCnc) single(0, 0xFFFF, block_.picture);
  else if (key == "second" && kind != Kind::kCnc) single(0, 0xFFFF, block_.second);
  else if (key == "item-a" && kind == Kind::kElc) single(0, 0xFFFF, block_.item_a);
  else if (key == "item-b" && kind == Kind::kElc)
    single(formats::kItemBEntryBase, kMaxItemBEntry, block_.item_b);
  else if (key == "codes" && kind == Kind::kPrm) NumberList(line, words, 0, 7);
  else if (key == "list" && kind == Kind::kElc) NumberList(line, words, 0, 0xFFFF);
  else if (key == "list" && kind == Kind::kCnc) {
    // The type decides the range of the items, so it has to be known first: P takes record numbers
    // from 1 to 255, S takes item-B entries.
    if (block_.type == 0) Error(line, "type comes before the list");
    else if (block_.type == 'P') NumberList(line, words, 1, 255);
    else NumberList(line, words, formats::kItemBEntryBase, kMaxItemBEntry);
    // A cnc record may name a prm record that comes later in the source, so the numbers are kept
    // with their line and compared in Finish. Words that fail here were already reported by
    // NumberList.
    if (block_.type == 'P')
      for (std::size_t i = 1; i < words.size(); ++i)
        if (auto v = Number(words[i], 1, 255)) principle_refs_.emplace_back(line, *v);
  } else if (key == "list" && kind == Kind::kStd) {
    for (std::size_t i = 1; i < words.size(); ++i) {
      const auto colon = words[i].find(':');
      // Without a colon, substr takes the whole word. So "1001:5" gives entry 1001 with number 5,
      // "1002" gives number 0, and "1002:" is an error because nothing follows the colon.
      const auto entry = Number(words[i].substr(0, colon), 0, 0xFFFF);
      const auto number = colon == std::string_view::npos ? std::optional<std::uint32_t>(0)
                                                          : Number(words[i].substr(colon + 1), 0, kMaxNumber);
      if (!entry || !number)
        Error(line, "\"" + std::string(words[i]) + "\" is not entry:number (entry up to 65535, number up to 99)");
      else
        block_.std_list.push_back({static_cast<std::uint16_t>(*entry), static_cast<std::uint16_t>(*number)});
    }
  } else if (key == "type" && kind == Kind::kCnc) {
    if (words.size() != 2 || (words[1] != "P" && words[1] != "S")) Error(line, "type is P or S");
    else block_.type = words[1][0];
  } else if (key == "acts" && kind == Kind::kPrm) {
    // The words combine as bits in any order: "element phases" gives 1 | 4 = 5. EndBlock puts the
    // sum into the reserved word of the index record.
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (words[i] == "element") block_.acts |= kActsOnElement;
      else if (words[i] == "addition") block_.acts |= kActsByAddition;
      else if (words[i] == "phases") block_.acts |= kActsBetweenPhases;
      else Error(line, "acts takes element, addition and phases, not \"" + std::string(words[i]) + "\"");
    }
  } else if (key == "reserved" && kind == Kind::kCnc) {
    if (words.size() != 1) Error(line, "reserved takes nothing");
    block_.reserved = true;
  } else if (key == "text") {
    if (words.size() != 1) Error(line, "the lines of a text follow it, each after '|'");
    // Each "text" line opens another text. Their number is checked in EndBlock, since it depends
    // on the kind of record.
    block_.texts.emplace_back();
    block_.in_text = true;
  } else {
    // Also reached by a field that exists only for other kinds, such as picture in a cnc record.
    Error(line, std::string(KindName(kind)) + " records have no field \"" + key + "\"");
  }
}

void Parser::CodeGroup(int line, const std::vector<std::string_view>& words) {
  // The words are split at blanks only, so the equals sign needs a space on both sides: "0 = 910"
  // is accepted, "0=910" is not.
  const auto code = Number(words[0], 0, 7);
  if (!code || words.size() < 2 || words[1] != "=") {
    Error(line, "a code group is written \"code = entries\", the code from 0 to 7");
    return;
  }
  if (!groups_given_.insert(*code).second) Error(line, "code " + std::to_string(*code) + " given twice");
  if (words.size() - 2 > formats::ElcCodeGroups::kGroupSize) Error(line, "a code group holds at most 5 entries");
  auto& group = result_.source.code_groups.groups[*code];
  // The second bound keeps the writes inside the group when the line has more entries than it can
  // hold, as that error does not end the method.
  for (std::size_t i = 2; i < words.size() && i - 2 < group.size(); ++i) {
    const auto entry = Number(words[i], formats::kItemBEntryBase + 1, kMaxItemBEntry);
    // Entry 910 is stored as 1 and 1164 as 255. Entries start one above the base, so no given
    // entry is stored as 0.
    if (!entry) Error(line, "\"" + std::string(words[i]) + "\" is not an item-B entry from 910 to 1164");
    else group[i - 2] = static_cast<std::uint8_t>(*entry - formats::kItemBEntryBase);
  }
}

void Parser::TextLine(int line, std::string_view content) {
  if (!block_.in_text || block_.texts.empty()) {
    Error(line, "a text line outside a text");
    return;
  }
  std::string bytes;
  std::size_t pos = 0;
  while (pos < content.size()) {
    const char32_t c = pc::NextCodePoint(content, pos);
    const int b = pc::Cp866FromCodePoint(c);
    // Control characters are refused, tabs included, so indentation inside a text has to be made
    // of spaces.
    if (b < 0 || c == 0xFFFD || b < 0x20) {
      Error(line, "a character that code page 866 lacks, or a control character");
      return;
    }
    bytes.push_back(static_cast<char>(b));
  }
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  // Trailing spaces are already gone and do not count toward the width. Code page 866 has one byte
  // per character, so the byte count is the character count.
  if (bytes.size() > formats::kBaseTextLineWidth)
    Error(line, "a text line holds at most 40 characters, this one " + std::to_string(bytes.size()));
  block_.texts.back().lines.push_back(std::move(bytes));
}

bool Parser::CheckTexts(std::size_t allowed, std::uint32_t max_lines) {
  bool ok = true;
  if (block_.texts.size() > allowed) {
    Error(block_.line, std::string(KindName(block_.kind)) + " records have " +
                           (allowed == 1 ? "one text" : "two texts"));
    ok = false;
  }
  // Besides dropping surplus texts, this adds empty ones for those left out. EndBlock relies on it
  // when it reads texts[0] and texts[1] without a check.
  block_.texts.resize(allowed);
  for (const auto& text : block_.texts) {
    // The limit applies to the normalized text, not to the lines as written.
    if (formats::NormalizeBaseText(text).lines.size() > max_lines) {
      Error(block_.line, "a text of this record holds at most " + std::to_string(max_lines) + " lines");
      ok = false;
    }
    if (formats::StoredTextSize(text) > formats::kBaseTextCapacity) {
      Error(block_.line, "a text holds at most 2048 bytes");
      ok = false;
    }
  }
  return ok;
}

void Parser::EndBlock() {
  Block& b = block_;
  if (b.kind == Kind::kNone || b.kind == Kind::kCodeGroups) return;
  // Std records collect pairs in a list of their own; the codes of a prm record share the plain
  // list with the other kinds.
  const std::size_t items = b.kind == Kind::kStd ? b.std_list.size() : b.list.size();
  if (b.reserved) {
    // The name "reserved" is itself in the set, so a size of one means that nothing else was
    // given.
    if (b.seen.size() != 1) Error(b.line, "a reserved record has no other field");
  } else if (items == 0) {
    Error(b.line, "the record needs a list of at least one item");
  }
  if (items > formats::kMaxListItems) Error(b.line, "a list holds at most 255 items");
  const auto need = [&](const char* key) {
    if (!b.seen.count(key)) Error(b.line, std::string("the record needs ") + key);
  };
  auto& s = result_.source;
  // Clamped before the narrowing: 300 items would otherwise wrap to 44, and the count would
  // disagree with the list copied below.
  const auto count = static_cast<std::uint8_t>(std::min<std::size_t>(items, formats::kMaxListItems));
  switch (b.kind) {
    case Kind::kPrm: {
      CheckTexts(1, formats::kPrmProfile.max_text_lines);
      PrmSource r;
      r.index.picture_number = static_cast<std::uint16_t>(b.picture);
      r.index.second_word = static_cast<std::uint16_t>(b.second);
      r.index.item_count = count;
      r.index.reserved = b.acts;
      for (std::size_t i = 0; i < count; ++i) r.codes.push_back(static_cast<std::uint8_t>(b.list[i]));
      r.text = b.texts[0];
      s.prm_records.push_back(std::move(r));
      break;
    }
    case Kind::kElc: {
      need("item-a");
      need("item-b");
      CheckTexts(1, formats::kElcProfile.max_text_lines);
      formats::ElcRecord r;
      r.index.picture_number = static_cast<std::uint16_t>(b.picture);
      r.index.second_word = static_cast<std::uint16_t>(b.second);
      r.index.item_a = static_cast<std::uint16_t>(b.item_a);
      // A missing or bad item-b is still 0 here, and subtracting the base from it would wrap
      // around.
      if (b.item_b >= formats::kItemBEntryBase)
        r.index.item_b = static_cast<std::uint8_t>(b.item_b - formats::kItemBEntryBase);
      for (std::size_t i = 0; i < count; ++i) r.list.push_back(static_cast<std::uint16_t>(b.list[i]));
      r.index.list_count = count;
      r.text = b.texts[0];
      s.elc_records.push_back(std::move(r));
      break;
    }
    case Kind::kStd: {
      CheckTexts(2, formats::kStdProfile.max_text_lines);
      formats::StdRecord r;
      r.index.picture_number = static_cast<std::uint16_t>(b.picture);
      r.index.second_word = static_cast<std::uint16_t>(b.second);
      r.list.assign(b.std_list.begin(), b.std_list.begin() + count);
      r.index.list_count = count;
      r.texts = {b.texts[0], b.texts[1]};
      s.std_records.push_back(std::move(r));
      break;
    }
    default: {
      CncSource r;
      // A reserved record is stored with its default contents, so that it occupies its number and
      // the records after it keep theirs.
      if (b.reserved) {
        s.cnc_records.push_back(std::move(r));
        break;
      }
      need("type");
      CheckTexts(1, kCncTextLines);
      r.text = b.texts[0];
      r.index.type = static_cast<std::uint8_t>(b.type);
      r.index.item_count = count;
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = b.list[i];
        // Items of type S become distances from the base, so entry 910 is stored as 1. Items of
        // type P are record numbers and already fit a byte.
        r.items.push_back(static_cast<std::uint8_t>(b.type == 'S' ? v - formats::kItemBEntryBase : v));
      }
      s.cnc_records.push_back(std::move(r));
      break;
    }
  }
  // Marks the block as stored, so that another call cannot append it twice.
  b.kind = Kind::kNone;
}

ParseResult Parser::Finish() {
  // The last record has no header after it to close it. It must be stored before the references
  // are compared with the number of prm records.
  EndBlock();
  for (const auto& [line, prm] : principle_refs_)
    if (prm > result_.source.prm_records.size())
      Error(line, "there is no prm record " + std::to_string(prm));
  // The result is moved out, so the parser must not be used afterwards.
  return std::move(result_);
}

}  // namespace

std::uint32_t CncTextOffset(const formats::CncIndexRecord& index) {
  std::uint32_t offset = 0;
  // The offset is kept with its lowest byte first, whatever the host's byte order: 0x1234 is
  // stored as 0x34, 0x12, 0, 0. SetCncTextOffset writes the same order.
  for (std::size_t i = 0; i < 4; ++i) offset |= std::uint32_t{index.unused[i]} << (8 * i);
  return offset;
}

void SetCncTextOffset(formats::CncIndexRecord& index, std::uint32_t offset) {
  for (std::size_t i = 0; i < 4; ++i) index.unused[i] = static_cast<std::uint8_t>(offset >> (8 * i));
}

ParseResult ParseKbSource(std::string_view utf8, std::string_view file_name) {
  Parser parser(file_name);
  tools::ForEachSourceLine(utf8, [&](int number, std::string_view line) { parser.Line(number, line); });
  return parser.Finish();
}

}  // namespace kbc
