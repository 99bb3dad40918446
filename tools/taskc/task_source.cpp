// Parser of the example-task source.
#include "tools/taskc/task_source.h"

#include "tools/common/source_text.h"

#include <charconv>
#include <optional>
#include <utility>

#include "cp866/cp866.h"
#include "formats/number_text.h"

namespace taskc {
namespace {

// Turns the lines of a task source into the fixed text fields and tick boxes of a TaskData.
// ParseTaskSource feeds each line to Parser::Line, which strips comments and picks a handler by
// keyword; Finish then checks what only the whole source can show. The handlers share running
// counters, and an item's position in the source decides its slot, so indicators must come before
// the groups and formulas that refer to them, and a group before its phases. Faults are collected
// rather than stopping the parse, so the task is fit for use only when the error list is empty.
constexpr int kMaxItems = 10;  // indicators, parameters, elements
constexpr int kGroups = 7;
constexpr int kPhasesPerGroup = 6;

// Check-table places of the tick boxes.
std::size_t DirectionBox(int indicator) { return static_cast<std::size_t>(indicator - 1); }
// Boxes 0..9 hold the directions, so groups start at 10: group 1 with indicator 1 is box 10, group
// 7 with indicator 10 is box 79. Both arguments count from 1.
std::size_t GroupBox(int group, int indicator) { return static_cast<std::size_t>(10 * group + indicator - 1); }
// Each group takes 60 boxes, ten for each of its six phases. Group 2, phase 3, indicator 4 gives
// 80 + 60 + 20 + 3 = 163; the last box, for 7, 6 and 10, is 499, just below the element flags.
std::size_t PhaseBox(int group, int phase, int indicator) {
  return static_cast<std::size_t>(80 + 60 * (group - 1) + 10 * (phase - 1) + indicator - 1);
}
constexpr std::size_t kElementFlagBox = 500;
constexpr std::size_t kTaskOptionBox = 510;

// Fills short text with spaces to the field width and cuts longer text, which is how a long
// dictionary name is brought down to its field.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string TrimmedRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

using tools::SplitWord;

// Takes the word only if all of it is a number: "12a" stops before the end and is refused, as is
// an empty word. Five characters at most keep the value well within an int. A minus sign passes,
// so callers check the lower limit themselves.
std::optional<int> SmallNumber(std::string_view word) {
  int value = 0;
  if (word.empty() || word.size() > 5) return std::nullopt;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

class Parser {
 public:
  Parser(std::string_view file_name, const formats::DictionaryFile& dictionary)
      : file_name_(file_name), dictionary_(dictionary) {
    // Fields that no source line sets keep the values given here, so this has to come before the
    // first line.
    formats::ClearTaskData(result_.task);
  }
  void Line(int number, std::string_view line);
  ParseResult Finish();

 private:
  // Adds the current line's place to the message and returns nothing, which lets handlers write
  // "return Error(...)" to report and leave in one step. It depends on Line having set line_.
  void Error(const std::string& message) {
    result_.errors.push_back(std::string(file_name_) + ":" + std::to_string(line_) + ": " + message);
  }
  // Code page 866 bytes of a UTF-8 text of at most `width` characters.
  std::optional<std::string> Text(std::string_view utf8, std::size_t width, const char* what);
  // The name of a dictionary entry given by its number.
  std::optional<std::string> Entry(std::string_view word);
  // A number field as typed: a real of at most `width` characters.
  std::optional<std::string> NumberField(std::string_view word, std::size_t width, const char* what);
  // A word that must be an indicator number already given.
  std::optional<int> Indicator(std::string_view word);
  void Title(std::string_view rest);
  void Option(std::string_view rest);
  void AddIndicator(std::string_view rest);
  void AddParameter(std::string_view rest);
  void AddElement(std::string_view rest);
  void Group(std::string_view rest);
  void Phase(std::string_view rest);
  void Formula(std::string_view rest);
  void Note(std::string_view rest);

  // Kept as a view, and the dictionary below as a reference, so both must outlive the parser.
  std::string_view file_name_;
  const formats::DictionaryFile& dictionary_;
  ParseResult result_;
  int line_ = 0;
  // These count items given, including those refused after their slot was taken, and serve as the
  // next free position of each kind.
  int titles_ = 0, indicators_ = 0, parameters_ = 0, elements_ = 0, formulas_ = 0, notes_ = 0;
  // Indexed by the group number 1..7 directly, hence one slot more than there are groups; slot 0
  // stays unused.
  std::array<int, kGroups + 1> group_line_{};  // where each group was given, 0 when not
  std::array<int, kGroups + 1> phases_{};      // phases given per group
};

// The width is checked after conversion, when each character is one byte, so a Cyrillic letter
// counts once although UTF-8 needs two bytes for it. Empty text is a fault too; callers that allow
// it must test for it beforehand.
std::optional<std::string> Parser::Text(std::string_view utf8, std::size_t width, const char* what) {
  std::string bytes;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = pc::NextCodePoint(utf8, pos);
    const int b = pc::Cp866FromCodePoint(c);
    // The first test catches both the negative result for a character without a code and the
    // control codes below the space. U+FFFD, the replacement character, is refused as well.
    if (b < 0x20 || c == 0xFFFD) {
      Error(std::string(what) + ": a character that code page 866 lacks, or a control character");
      return std::nullopt;
    }
    bytes.push_back(static_cast<char>(b));
  }
  if (bytes.empty() || bytes.size() > width) {
    Error(std::string(what) + ": 1 to " + std::to_string(width) + " characters, not " + std::to_string(bytes.size()));
    return std::nullopt;
  }
  return bytes;
}

// An entry whose name is blank counts as missing, just like a number beyond the table. The name
// comes back in code page 866 without its padding.
std::optional<std::string> Parser::Entry(std::string_view word) {
  const auto number = SmallNumber(word);
  if (!number || *number < 0 || static_cast<std::size_t>(*number) >= dictionary_.entries.size() ||
      TrimmedRight(dictionary_.entries[static_cast<std::size_t>(*number)].name.view()).empty()) {
    Error("no dictionary entry " + std::string(word));
    return std::nullopt;
  }
  return TrimmedRight(dictionary_.entries[static_cast<std::size_t>(*number)].name.view());
}

// The value is parsed only to check it. What is returned, and later stored, is the word as typed,
// so "0.50" does not turn into "0.5".
std::optional<std::string> Parser::NumberField(std::string_view word, std::size_t width, const char* what) {
  double value = 0;
  if (word.empty() || word.size() > width || !formats::ParseRealWord(word, value) || !formats::FitsSingle(value)) {
    Error(std::string(what) + ": a number of at most " + std::to_string(width) + " characters, not \"" +
          std::string(word) + "\"");
    return std::nullopt;
  }
  return std::string(word);
}

// Checks against the indicators read so far, not against the final count, so a reference to a
// later indicator is a fault.
std::optional<int> Parser::Indicator(std::string_view word) {
  const auto number = SmallNumber(word);
  if (!number || *number < 1 || *number > indicators_) {
    Error("\"" + std::string(word) + "\" is no indicator given above (1 to " + std::to_string(indicators_) + ")");
    return std::nullopt;
  }
  return number;
}

void Parser::Line(int number, std::string_view line) {
  line_ = number;
  // The carriage return goes first, since it would hide the blanks before it from the next loop.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  auto [head, rest] = SplitWord(line);
  if (head.empty() || head.front() == '#') return;
  // A comment after the values; title and notebook lines are texts whole.
  if (head != "title" && head != "note") {
    // Cutting at the mark leaves the blanks that stood before it, so the end is trimmed again: "1
    // # yes" becomes "1", which Option compares exactly.
    if (const auto mark = rest.find('#'); mark != std::string_view::npos) rest = rest.substr(0, mark);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  }
  using Handler = void (Parser::*)(std::string_view);
  static constexpr std::pair<std::string_view, Handler> kKeywords[] = {
      {"title", &Parser::Title},         {"option", &Parser::Option},   {"indicator", &Parser::AddIndicator},
      {"parameter", &Parser::AddParameter}, {"element", &Parser::AddElement}, {"group", &Parser::Group},
      {"phase", &Parser::Phase},         {"formula", &Parser::Formula}, {"note", &Parser::Note},
  };
  for (const auto& [word, handler] : kKeywords)
    if (head == word) return (this->*handler)(rest);
  Error("unknown keyword \"" + std::string(head) + "\"");
}

void Parser::Title(std::string_view rest) {
  if (titles_ == 2) return Error("a task has two title lines");
  if (const auto text = Text(rest, 39, "title line")) result_.task.long_texts[static_cast<std::size_t>(titles_)] = Padded(*text, 39);
  // Counted even when the text was refused, so the next title line still lands in the second slot.
  ++titles_;
}

void Parser::Option(std::string_view rest) {
  if (rest != "0" && rest != "1") return Error("the option is 0 or 1");
  result_.task.check_table[kTaskOptionBox] = rest == "1" ? 1 : 0;
}

void Parser::AddIndicator(std::string_view rest) {
  if (indicators_ == kMaxItems) return Error("a task has at most 10 indicators");
  const auto [entry, after_entry] = SplitWord(rest);
  const auto [weight, after_weight] = SplitWord(after_entry);
  const auto [direction, extra] = SplitWord(after_weight);
  // The slot is taken before the values are checked. A faulty indicator thus keeps its number, and
  // later groups, phases and formulas do not raise further errors because of it.
  const std::size_t k = static_cast<std::size_t>(indicators_++);
  const auto name = Entry(entry);
  const auto weight_text = NumberField(weight, 4, "weight");
  if (direction != "increase" && direction != "decrease") Error("an indicator is to increase or to decrease");
  if (!extra.empty()) Error("more than entry, weight and direction");
  if (!name || !weight_text) return;
  auto& t = result_.task;
  t.name_texts[k] = Padded(*name, 25);
  // Entry has already accepted this same word, so the number is there to be read.
  t.catalogue_codes[k] = static_cast<std::int16_t>(*SmallNumber(entry));
  t.weight_texts[k] = Padded(*weight_text, 4);
  // The counter has moved on by now and equals this indicator's number from 1, as DirectionBox
  // expects; k is one less.
  t.check_table[DirectionBox(indicators_)] = direction == "increase" ? 1 : 0;
}

void Parser::AddParameter(std::string_view rest) {
  if (parameters_ == kMaxItems) return Error("a task has at most 10 parameters");
  const auto [entry, after_entry] = SplitWord(rest);
  const auto [lower, after_lower] = SplitWord(after_entry);
  const auto [upper, extra] = SplitWord(after_lower);
  const std::size_t k = static_cast<std::size_t>(parameters_++);
  const auto name = Entry(entry);
  const auto low = NumberField(lower, 6, "lower bound");
  const auto high = NumberField(upper, 6, "upper bound");
  if (!extra.empty()) Error("more than entry and two bounds");
  if (!name || !low || !high) return;
  double a = 0, b = 0;
  // NumberField has accepted both words, so the results need no second check. The bounds are
  // compared as numbers because as text "10" would sort before "9". Equal bounds pass.
  formats::ParseRealWord(*low, a);
  formats::ParseRealWord(*high, b);
  if (a > b) return Error("the lower bound lies above the upper one");
  auto& t = result_.task;
  // Names and codes share one table for three kinds: indicators at 0..9, parameters at 10..19,
  // elements at 20..29. The range texts hold the lower bounds at 0..9 and the upper ones at
  // 10..19.
  t.name_texts[10 + k] = Padded(*name, 25);
  t.catalogue_codes[10 + k] = static_cast<std::int16_t>(*SmallNumber(entry));
  t.range_texts[k] = Padded(*low, 6);
  t.range_texts[10 + k] = Padded(*high, 6);
}

void Parser::AddElement(std::string_view rest) {
  // As parameters stop at ten, this test also keeps the elements within their ten slots.
  if (elements_ == parameters_) return Error("an element belongs to the parameter of its position; give that first");
  const auto [entry, after_entry] = SplitWord(rest);
  const auto [flag, text] = SplitWord(after_entry);
  const std::size_t k = static_cast<std::size_t>(elements_++);
  const auto name = Entry(entry);
  if (flag != "0" && flag != "1") Error("an element's flag is 0 or 1");
  if (!name) return;
  // Without a text of its own the element takes the first 11 characters of the entry's name. The
  // cut is made on code page 866 bytes, where it cannot split a character, and the piece is turned
  // to UTF-8 because Text expects that.
  const auto element_text = text.empty() ? Text(pc::Utf8FromCp866(name->substr(0, 11)), 11, "element text")
                                         : Text(text, 11, "element text");
  if (!element_text) return;
  auto& t = result_.task;
  t.name_texts[20 + k] = Padded(*name, 25);
  t.catalogue_codes[20 + k] = static_cast<std::int16_t>(*SmallNumber(entry));
  t.parameter_table[k] = Padded(*element_text, 11);
  t.check_table[kElementFlagBox + k] = flag == "1" ? 1 : 0;
}

void Parser::Group(std::string_view rest) {
  auto [word, list] = SplitWord(rest);
  const auto group = SmallNumber(word);
  if (!group || *group < 1 || *group > kGroups) return Error("a phase group is 1 to 7");
  if (group_line_[static_cast<std::size_t>(*group)] != 0) return Error("group " + std::string(word) + " given twice");
  // Noted before the list is checked, so a second line for the group is reported as a repeat even
  // when the first was faulty.
  group_line_[static_cast<std::size_t>(*group)] = line_;
  if (list.empty()) return Error("a group concerns one indicator or more");
  while (!list.empty()) {
    const auto [item, next] = SplitWord(list);
    // A wrong item is reported and skipped while the rest of the list is still read. Naming an
    // indicator twice only sets the same box again.
    if (const auto i = Indicator(item)) result_.task.check_table[GroupBox(*group, *i)] = 1;
    list = next;
  }
}

void Parser::Phase(std::string_view rest) {
  const auto [word, after_group] = SplitWord(rest);
  const auto [list, name] = SplitWord(after_group);
  const auto group = SmallNumber(word);
  if (!group || *group < 1 || *group > kGroups) return Error("a phase group is 1 to 7");
  const std::size_t g = static_cast<std::size_t>(*group);
  if (group_line_[g] == 0) return Error("phases of group " + std::string(word) + " before its group line");
  int ticked = 0;
  // Counts ticked boxes rather than words of the group line, so "group 1 2 2" amounts to one
  // indicator and allows no phases.
  for (int i = 1; i <= indicators_; ++i) ticked += result_.task.check_table[GroupBox(*group, i)];
  if (ticked < 2) return Error("group " + std::string(word) + " has phases only with two indicators or more");
  if (phases_[g] == kPhasesPerGroup) return Error("a group has at most 6 phases");
  // The phase takes its number before its list is checked, so a faulty phase does not shift the
  // names and boxes of those after it.
  const int phase = ++phases_[g];
  if (list.empty()) return Error("a phase names its indicators, as in 1,3");
  std::string_view items = list;
  while (true) {
    const auto comma = items.find(',');
    // Without a further comma, substr takes all that is left. "1,3" yields "1", then "3", then the
    // loop ends; "1," yields an empty last item, which Indicator reports.
    const auto i = Indicator(items.substr(0, comma));
    if (i && result_.task.check_table[GroupBox(*group, *i)] == 0)
      Error("indicator " + std::to_string(*i) + " is not in group " + std::string(word));
    else if (i) result_.task.check_table[PhaseBox(*group, phase, *i)] = 1;
    if (comma == std::string_view::npos) break;
    items.remove_prefix(comma + 1);
  }
  if (name.empty()) return;
  // Names lie in rows of six per group: group 2, phase 3 goes to 6 * 1 + 3 - 1 = 8.
  if (const auto text = Text(name, 16, "phase name"))
    result_.task.phase_names[static_cast<std::size_t>(kPhasesPerGroup * (*group - 1) + phase - 1)] = Padded(*text, 16);
}

void Parser::Formula(std::string_view rest) {
  // The number of formulas can never pass that of the indicators, so Finish finds a difference
  // only when some are lacking.
  if (formulas_ == indicators_) return Error("a formula belongs to the indicator of its position; give that first");
  if (const auto text = Text(rest, 40, "formula"))
    result_.task.long_texts[static_cast<std::size_t>(2 + formulas_)] = Padded(*text, 40);
  // The first two long texts are the title lines, so formula 1 goes to slot 2 and formula 10 to
  // slot 11. A refused formula still uses up its place.
  ++formulas_;
}

void Parser::Note(std::string_view rest) {
  if (notes_ == formats::kNotebookLines) return Error("the notebook holds 251 lines");
  // A bare note line leaves a blank notebook line: it is counted but not passed to Text, which
  // would refuse it as empty.
  if (!rest.empty()) {
    if (const auto text = Text(rest, formats::kNotebookWidth, "notebook line"))
      result_.task.notebook[static_cast<std::size_t>(notes_)] = Padded(*text, formats::kNotebookWidth);
  }
  ++notes_;
}

// Looks for what is missing once all lines are read; these messages carry no line number. The
// result is moved out, so the parser is not to be used afterwards.
ParseResult Parser::Finish() {
  const auto whole = [&](const char* message) { result_.errors.push_back(std::string(file_name_) + ": " + message); };
  if (titles_ == 0) whole("a task needs a title line");
  if (indicators_ == 0) whole("a task needs an indicator");
  if (parameters_ == 0) whole("a task needs a parameter");
  if (formulas_ != indicators_) whole("each indicator needs its formula");
  return std::move(result_);
}

}  // namespace

ParseResult ParseTaskSource(std::string_view utf8, std::string_view file_name,
                            const formats::DictionaryFile& dictionary) {
  Parser parser(file_name, dictionary);
  tools::ForEachSourceLine(utf8, [&](int number, std::string_view line) { parser.Line(number, line); });
  return parser.Finish();
}

}  // namespace taskc
