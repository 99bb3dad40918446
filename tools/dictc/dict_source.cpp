// Parser of the dictionary source.
#include "tools/dictc/dict_source.h"

#include "tools/common/source_text.h"

#include <charconv>
#include <map>
#include <optional>

#include "cp866/cp866.h"

namespace dictc {
namespace {

// Turns the text of a dictionary source into a DictionaryFile and a list of error messages. One
// Parser takes the lines in file order: Line picks Group, Rows or Entry by the first word, and
// these work on the last group opened and on the state kept for it. Accepted entries wait in a map
// under their numbers until Finish lays them out as the entry table. Parsing goes on after an
// error, so one run can report several, and the dictionary is fit for use only when the error list
// is empty. Finish moves the result out and must therefore be the last call.
struct PendingEntry {
  int line = 0;
  formats::DictionaryEntry entry;
};

class Parser {
 public:
  explicit Parser(std::string_view file_name) : file_name_(file_name) {}
  void Line(int number, std::string_view line);
  ParseResult Finish();

 private:
  void Error(int line, const std::string& message) {
    result_.errors.push_back(std::string(file_name_) + ":" + std::to_string(line) + ": " + message);
  }
  // Code page 866 bytes of a UTF-8 text, or nothing when a character does not fit.
  std::optional<std::string> Cp866(int line, std::string_view text, std::size_t capacity, const char* what);
  void Group(int line, std::string_view rest);
  void Rows(int line, std::string_view rest);
  void Entry(int line, std::string_view number, std::string_view rest);

  // A view, not a copy: the caller's file name must outlive the parser.
  std::string_view file_name_;
  ParseResult result_;
  // Missing rows are noticed only at the next group line or at the end, so the line to blame is
  // kept here.
  int group_line_ = 0;
  bool rows_given_ = false;
  std::optional<std::uint32_t> last_number_;  // of the current group
  // Shared by all groups, so a number is unique in the whole dictionary; the last key gives the
  // size of the entry table.
  std::map<std::uint32_t, PendingEntry> entries_;
};

// The whole word must be decimal digits: "12a", "-1" and an empty word give nothing. Six digits at
// most keep the value under 1000000, so it cannot overflow here or in the +1 of Entry.
std::optional<std::uint32_t> Number(std::string_view word) {
  std::uint32_t value = 0;
  if (word.empty() || word.size() > 6) return std::nullopt;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

using tools::SplitWord;

// Reports its own error, so callers only test for a result. The capacity counts converted bytes,
// one a character, not the bytes of the UTF-8 text.
std::optional<std::string> Parser::Cp866(int line, std::string_view text, std::size_t capacity, const char* what) {
  std::string bytes;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = pc::NextCodePoint(text, pos);
    const int b = pc::Cp866FromCodePoint(c);
    // One comparison refuses both the negative result for a character without a code and the
    // control codes 0 to 31.
    if (b < 0x20 || c == 0xFFFD) {
      Error(line, std::string("the ") + what + " holds a character that code page 866 lacks, or a control character");
      return std::nullopt;
    }
    bytes.push_back(static_cast<char>(b));
  }
  if (bytes.empty() || bytes.size() > capacity) {
    Error(line, std::string("a ") + what + " holds 1 to " + std::to_string(capacity) + " characters, this one " +
                    std::to_string(bytes.size()));
    return std::nullopt;
  }
  return bytes;
}

void Parser::Line(int number, std::string_view line) {
  // The carriage return goes first; blanks standing before it are then at the end and go too.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  const auto [head, rest] = SplitWord(line);
  if (head.empty() || head.front() == '#') return;
  // Rows and Entry take the last group without a check, so the test for an empty group list has to
  // come before them.
  if (head == "group") Group(number, rest);
  else if (result_.dictionary.groups.empty()) Error(number, "an entry before the first group");
  else if (head == "rows") Rows(number, rest);
  else Entry(number, head, rest);
}

void Parser::Group(int line, std::string_view rest) {
  auto& groups = result_.dictionary.groups;
  // The group before this one is complete only now, so its missing rows are reported here; Finish
  // does the same for the last group.
  if (!groups.empty() && formats::IsDirectoryGroup(groups.size() - 1) && !rows_given_)
    Error(group_line_, "a directory group needs its rows");
  const auto [word, title] = SplitWord(rest);
  const auto number = Number(word);
  // With three groups read, the next line must say "group 3". A wrong number is reported, but the
  // group is still opened at its position so that its lines can be checked.
  if (!number || *number != groups.size())
    Error(line, "expected \"group " + std::to_string(groups.size()) + "\": groups are numbered 0, 1, 2 ... in order");
  if (groups.size() == formats::kDictionaryMaxGroups) {
    Error(line, "the dictionary holds at most 40 groups");
    return;
  }
  formats::DictionaryGroup group;
  if (const auto bytes = Cp866(line, title, 40, "group title")) group.title = *bytes;
  groups.push_back(group);
  group_line_ = line;
  rows_given_ = false;
  // The first entry of a group may take any free number; only the later ones must follow on.
  last_number_.reset();
}

// For a directory group rows comes from the source; for a leaf group Entry counts it up.
void Parser::Rows(int line, std::string_view rest) {
  auto& group = result_.dictionary.groups.back();
  const auto g = result_.dictionary.groups.size() - 1;
  const auto rows = Number(rest);
  if (!formats::IsDirectoryGroup(g)) Error(line, "only the directory groups 1, 17 and 29 take rows");
  else if (rows_given_) Error(line, "rows given twice");
  else if (!rows || *rows > 255) Error(line, "rows takes one number from 0 to 255");
  else group.rows = static_cast<std::uint8_t>(*rows);
  // Set even when the line was refused, so that a bad rows line does not also bring the error
  // about missing rows.
  rows_given_ = true;
}

// Every check comes before the first change of state. A refused line thus leaves the group as it
// was, and the next one is still compared with the last accepted entry.
void Parser::Entry(int line, std::string_view number_word, std::string_view rest) {
  auto& group = result_.dictionary.groups.back();
  const auto g = result_.dictionary.groups.size() - 1;
  const auto number = Number(number_word);
  if (formats::IsDirectoryGroup(g)) {
    Error(line, "a directory group holds no entries");
    return;
  }
  if (!number || *number >= formats::kDictionaryMaxEntries) {
    Error(line, "an entry begins with its number, 0 to 1049");
    return;
  }
  if (last_number_ && *number != *last_number_ + 1) {
    Error(line, "entry " + std::to_string(*number) + " does not follow entry " + std::to_string(*last_number_) +
                    ": a group's entries have consecutive numbers");
    return;
  }
  // Within a group the numbers only rise, so a number found here belongs to another group.
  if (const auto it = entries_.find(*number); it != entries_.end()) {
    Error(line, "entry " + std::to_string(*number) + " is given on line " + std::to_string(it->second.line) +
                    " already");
    return;
  }
  if (group.rows == 255) {
    Error(line, "a group holds at most 255 entries");
    return;
  }
  const auto [code_word, name] = SplitWord(rest);
  // Both texts are converted before either result is tested, so one line can report a bad code and
  // a bad name.
  const auto code = Cp866(line, code_word, 4, "code");
  const auto bytes = Cp866(line, name, 40, "name");
  if (!code || !bytes) return;
  // Entries 20, 21 and 22 give first 20 and rows 3: the two fields describe the whole run, which
  // is why the numbers must be consecutive.
  if (!last_number_) group.first = static_cast<std::int16_t>(*number);
  last_number_ = number;
  ++group.rows;
  PendingEntry& pending = entries_[*number];
  pending.line = line;
  pending.entry.code = *code;
  pending.entry.name = *bytes;
}

ParseResult Parser::Finish() {
  auto& d = result_.dictionary;
  if (!d.groups.empty() && formats::IsDirectoryGroup(d.groups.size() - 1) && !rows_given_)
    Error(group_line_, "a directory group needs its rows");
  if (d.groups.empty()) Error(1, "the dictionary has no group");
  // Keys 0, 1 and 5 give six slots, of which 2 to 4 stay default entries.
  if (!entries_.empty()) d.entries.resize(entries_.rbegin()->first + 1);
  for (const auto& [number, pending] : entries_) d.entries[number] = pending.entry;
  if (result_.errors.empty())
    if (const auto error = formats::CheckDictionary(d); !error.empty()) Error(1, error);
  return std::move(result_);
}

}  // namespace

ParseResult ParseDictionarySource(std::string_view utf8, std::string_view file_name) {
  Parser parser(file_name);
  tools::ForEachSourceLine(utf8, [&](int number, std::string_view line) { parser.Line(number, line); });
  return parser.Finish();
}

}  // namespace dictc
