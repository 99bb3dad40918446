// Loading the shipped content through the byte codecs, and its checks.
#include "tests/data/content_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>

#include "cp866/cp866.h"
#include "formats/byte_codec.h"
#include "formats/record_base.h"
#include "imaging/pcx.h"
#include "imaging/picture_library.h"
#include "tools/kbc/kb_source.h"

namespace content_check {
namespace {

using Bytes = std::vector<std::uint8_t>;
using formats::ByteReader;

// Dictionary groups by what they name.
constexpr int kIndicatorGroups[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int kParameterGroups[] = {18, 19, 20, 21, 22, 23, 24, 25, 26};
// Group 34 is left out although it lies among these numbers: it holds the element kinds, which are
// valid as item B of a concrete solution but not as item A.
constexpr int kElementGroups[] = {27, 28, 30, 31, 32, 33, 35};
constexpr int kKindGroup = 34;
// Entries of the whole-system group that stand for every element rather
// than for one: they need no concrete solution of their own.
constexpr std::uint32_t kEveryElement[] = {786, formats::kAnyElementItemA};
// The viewer's own patterns, which share their numbers with the cross
// references: no cross reference may be found under these numbers.
constexpr std::size_t kViewerPatterns[] = {13, 14, 15, 20, 21};
// A mark that the viewer takes for the edge of a field in a solution text.
constexpr char kFieldMark = '@';
// Characters of the task's name fields and of a catalogue window row.
constexpr std::size_t kNameWidth = 25;
constexpr std::size_t kTitleWidth = 36;

// Rows a group's list window shows: 27 in the task shell, fewer in some of
// the dictionary editor's windows.
std::size_t RowLimit(std::size_t group) {
  switch (group) {
    case 0: return 8;
    case 30: case 31: case 32: return 7;
    case 33: case 35: return 6;
    case 34: return 12;
    default: return 27;
  }
}

// An unreadable file is reported and becomes an empty one, so loading goes on and the remaining
// files are still examined. For a .blc this leads to a second problem in LoadBase, as nothing is
// shorter than its header.
Bytes Load(formats::FileStore& store, std::string_view name, std::vector<std::string>& problems) {
  auto bytes = formats::ReadWholeFile(store, name);
  if (!bytes) problems.push_back("cannot read " + std::string(name));
  return bytes.value_or(Bytes{});
}

// Index records of a .blc after its header, each with a reader at its list
// in the .tst file (and its text in the .txt file).
template <typename Record, typename Decode, typename Body>
std::vector<Record> LoadBase(const Bytes& blc, const Bytes& tst, const Bytes& txt, std::size_t header,
                             std::size_t size, Decode decode, Body body, std::string_view name,
                             std::vector<std::string>& problems) {
  std::vector<Record> records;
  // The size is compared first because the unsigned subtraction would wrap for a file shorter than
  // its header. With a header of 256 and records of, say, 20 bytes, 296 bytes hold two records and
  // 300 are refused as a whole.
  if (blc.size() < header || (blc.size() - header) % size != 0) {
    problems.push_back(std::string(name) + ".blc does not hold whole index records");
    return records;
  }
  for (std::size_t at = header; at < blc.size(); at += size) {
    ByteReader r{std::span(blc).subspan(at, size)};
    Record record;
    record.index = decode(r);
    // New readers for each record, so that the ok() test below speaks of this record alone and not
    // of an earlier one that ran past the end.
    ByteReader list(tst), text(txt);
    list.Seek(record.index.list_offset);
    // An index type without a text_offset leaves the seek to its body, as the cnc body does with
    // an offset it computes.
    if constexpr (requires { record.index.text_offset; }) text.Seek(record.index.text_offset);
    body(record, list, text);
    // Tested after the body has run, since a list that starts inside the file may still end beyond
    // it. The record is kept even then: records are known by their position, and dropping one
    // would renumber all that follow.
    if (!list.ok() || !text.ok())
      problems.push_back(std::string(name) + " " + std::to_string(records.size() + 1) +
                         ": its list or text lies outside the files");
    records.push_back(std::move(record));
  }
  return records;
}

bool Among(int group, std::span<const int> groups) {
  for (int g : groups)
    if (g == group) return true;
  return false;
}

// What a contradiction code rules out: an element that must stay rules out
// changing it, a task that allows no addition rules out adding, two demands
// in the same phase rule out whatever needs them in different phases.
std::uint32_t RuledOut(std::size_t code) {
  std::uint32_t out = 0;
  if (code & 4) out |= kbc::kActsOnElement;
  if (code & 2) out |= kbc::kActsByAddition;
  // This bit works the other way round: it is the clear bit that rules something out. Code 1
  // therefore rules out nothing, code 0 only acts between phases, code 5 only acts on the element,
  // and code 6 all three.
  if (!(code & 1)) out |= kbc::kActsBetweenPhases;
  return out;
}

// What a concrete solution of each element kind (item B 1..7) needs.
std::uint32_t KindNeeds(std::uint32_t item_b) {
  // Item B counts from 1 while the cases name dictionary entries, so item B 1 is looked up as 910.
  // A number that is no kind at all also needs nothing here; Kind() is what reports it.
  switch (item_b + formats::kItemBEntryBase) {
    case 910: case 912: case 913: return kbc::kActsOnElement;   // solid part, substance, surface
    case 911: case 914: case 915: return kbc::kActsByAddition;  // assembly, field, tool
    default: return 0;                                          // the surroundings
  }
}

std::string NeedsText(std::uint32_t needs) {
  std::string text;
  const std::pair<std::uint32_t, const char*> names[] = {
      {kbc::kActsOnElement, "element"}, {kbc::kActsByAddition, "addition"}, {kbc::kActsBetweenPhases, "phases"}};
  // The words come in the order of the table, parted by blanks: the element and phases bits
  // together give "element phases", and no bits give an empty text.
  for (auto [bit, name] : names)
    if (needs & bit) text += (text.empty() ? "" : " ") + std::string(name);
  return text;
}

// Gathers problems as texts and carries on after each, so one run reports as much as it can. It
// keeps only a reference to the content, which must outlive it. The constructor builds the map
// from entry to group that nearly every check relies on through GroupOf().
class Checker {
 public:
  explicit Checker(const Content& c) : c_(c) {
    const auto& d = c.dictionary;
    group_of_.assign(d.entries.size(), -1);
    for (std::size_t g = 0; g < d.groups.size(); ++g) {
      // The rows of a directory group list subgroups, not entries of its own, so they must not
      // claim any entry.
      if (formats::IsDirectoryGroup(g)) continue;
      for (int e = d.groups[g].first; e < d.groups[g].first + d.groups[g].rows; ++e) {
        // On an overlap the later group takes the entry over, and the checks that follow judge it
        // by that group.
        if (group_of_[e] != -1) Problem("entry " + std::to_string(e) + " lies in two groups");
        group_of_[e] = static_cast<int>(g);
      }
    }
  }

  // The checks read only the content and the group map, so their order decides nothing but the
  // order of the report. The list is moved out at the end, which makes a checker good for a single
  // run.
  std::vector<std::string> Run() {
    Dictionary();
    Principles();
    Concrete();
    Standard();
    CrossReferences();
    PictureNumbers();
    return std::move(problems_);
  }

 private:
  void Problem(const std::string& text) { problems_.push_back(text); }

  // The group of a dictionary entry that has a name, or -1.
  int GroupOf(std::uint32_t entry) const {
    // An entry out of range, a blank one and one outside every group all give -1. No group table
    // contains -1, so callers can pass any stored number and simply test the group they get.
    if (entry >= group_of_.size() || c_.dictionary.entries[entry].name.empty()) return -1;
    return group_of_[entry];
  }

  void Text(const std::string& where, std::string_view text, std::size_t width) {
    // The bytes are taken as unsigned because code page 866 puts its Cyrillic letters at 0x80 and
    // above; as signed characters they would be negative and pass for control characters. The
    // first control character ends the check of this text.
    for (unsigned char ch : text)
      if (ch < 0x20 || ch == 0x7F) return Problem(where + ": a control character");
    if (text.find(kFieldMark) != std::string_view::npos) Problem(where + ": '@' marks a field in the viewer");
    // Converting to UTF-8 and back must give the same bytes; a byte that the conversion cannot
    // carry shows up as a difference.
    if (pc::Cp866FromUtf8(pc::Utf8FromCp866(text)) != text) Problem(where + ": does not decode in code page 866");
    // Code page 866 uses one byte for a character, so the size in bytes is the width on the
    // screen.
    if (text.size() > width) Problem(where + ": longer than " + std::to_string(width) + " characters");
  }

  void BaseText(const std::string& where, const formats::BaseText& text, std::size_t max_lines) {
    if (text.lines.size() > max_lines) Problem(where + ": more than " + std::to_string(max_lines) + " lines");
    // A separate limit from the number of lines: a text can have few enough lines and still take
    // too many bytes when stored.
    if (formats::StoredTextSize(text) > formats::kBaseTextCapacity) Problem(where + ": more than 2048 bytes");
    // Blank lines may stand between others, so only lines with characters count. A text of three
    // blank lines is as empty as one with no lines.
    std::size_t filled = 0;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
      Text(where + " line " + std::to_string(i + 1), text.lines[i], formats::kBaseTextLineWidth);
      if (!text.lines[i].empty()) ++filled;
    }
    if (filled == 0) Problem(where + ": the text is empty");
  }

  void Dictionary() {
    const auto& d = c_.dictionary;
    if (d.groups.size() != 36) Problem("the dictionary has " + std::to_string(d.groups.size()) + " groups, not 36");
    // Too many groups are reported and still checked, but with too few the fixed group numbers
    // used below, up to 29, could lie beyond the end.
    if (d.groups.size() < 36) return;
    // Each pair is a directory group and the number of subgroups it must list: 15 matches the
    // groups 2..16 and 9 the groups 18..26 in the tables above.
    const std::pair<int, int> directories[] = {{1, 15}, {17, 9}, {29, 5}};
    for (auto [g, rows] : directories)
      if (d.groups[g].rows != rows) Problem("group " + std::to_string(g) + " does not list " + std::to_string(rows) + " subgroups");
    std::size_t named = 0;
    for (std::size_t g = 0; g < d.groups.size(); ++g) {
      Text("group " + std::to_string(g) + " title", d.groups[g].title, kTitleWidth);
      if (!formats::IsDirectoryGroup(g) && d.groups[g].rows == 0) Problem("group " + std::to_string(g) + " is empty");
      if (d.groups[g].rows > RowLimit(g))
        Problem("group " + std::to_string(g) + " has more rows than its window shows (" + std::to_string(RowLimit(g)) + ")");
    }
    for (std::size_t e = 0; e < d.entries.size(); ++e) {
      const auto& entry = d.entries[e];
      // Having a name and lying in a group must go together. The comparison is true when just one
      // of them holds, and the name then tells which of the two problems it is.
      if (entry.name.empty() != (group_of_[e] == -1))
        Problem("entry " + std::to_string(e) + (entry.name.empty() ? " is blank inside a group" : " has a name but no group"));
      if (entry.name.empty()) continue;
      ++named;
      Text("entry " + std::to_string(e) + " name", entry.name, kNameWidth);
      Text("entry " + std::to_string(e) + " code", entry.code, 4);
    }
    if (named < 400) Problem("the dictionary names " + std::to_string(named) + " entries, fewer than 400");
    // GroupOf() gives -1 for an entry without a name, so this also catches one that kept its place
    // but went blank.
    for (std::uint32_t e : {786u, 787u})
      if (GroupOf(e) != 35) Problem("entry " + std::to_string(e) + " is not in the whole-system group 35");
    // These seven numbers are item B 1..7, and KindNeeds() picks its cases by them, so the kinds
    // cannot move to other entries without changing both places.
    for (std::uint32_t e = 910; e <= 916; ++e)
      if (GroupOf(e) != kKindGroup) Problem("element kind " + std::to_string(e) + " is not in group 34");
  }

  void Principles() {
    std::set<int> codes;
    for (std::size_t r = 0; r < c_.prm.size(); ++r) {
      const std::string where = "prm " + std::to_string(r + 1);
      // The index field called reserved holds the bits of what the principle needs, the same bits
      // that RuledOut() returns.
      const std::uint32_t needs = c_.prm[r].index.reserved;
      if (needs & ~(kbc::kActsOnElement | kbc::kActsByAddition | kbc::kActsBetweenPhases))
        Problem(where + ": needs " + std::to_string(needs) + " holds unknown bits");
      for (auto code : c_.prm[r].codes) {
        // Skipped after the report because RuledOut() looks at the low three bits only: code 12
        // would otherwise be judged as if it were 4.
        if (code > 7) {
          Problem(where + ": code " + std::to_string(code) + " is not 0..7");
          continue;
        }
        codes.insert(code);
        // For example, a principle that needs an addition clashes with code 2, which rules out
        // additions and acts between phases; the common part, "addition", is what gets reported.
        // The code counts as resolved all the same, since it was noted before this test.
        if (const auto clash = needs & RuledOut(code))
          Problem(where + ": code " + std::to_string(code) + " rules out what it needs (" + NeedsText(clash) + ")");
      }
      BaseText(where, c_.prm[r].text, formats::kPrmProfile.max_text_lines);
    }
    for (int code = 0; code < 8; ++code)
      if (!codes.count(code)) Problem("no principle resolves code " + std::to_string(code));
  }

  void Kind(const std::string& where, std::uint32_t item_b) {
    // The base turns item B back into its dictionary entry. A number beyond the dictionary or a
    // blank entry has group -1 and is reported too.
    if (GroupOf(item_b + formats::kItemBEntryBase) != kKindGroup)
      Problem(where + ": item B " + std::to_string(item_b) + " is not an element kind");
  }

  void Concrete() {
    for (std::size_t code = 0; code < formats::ElcCodeGroups::kGroups; ++code) {
      const auto values = c_.code_groups.Values(code);
      if (values.empty()) Problem("code group " + std::to_string(code) + " is empty");
      for (auto v : values) {
        Kind("code group " + std::to_string(code), v);
        // Kind 1, a solid part, must be changed to be acted on, so it may not stand in the group
        // of code 4, which rules out changing the element. An unknown kind needs nothing and gets
        // only the report from Kind().
        if (const auto clash = KindNeeds(v) & RuledOut(code))
          Problem("code group " + std::to_string(code) + ": kind " + std::to_string(v) + " needs what the code rules out (" +
                  NeedsText(clash) + ")");
      }
    }
    // Both sets are filled by the loop over the solutions and used by the coverage checks after
    // it, so that loop has to come first.
    std::set<int> kinds;
    std::set<std::uint32_t> elements;
    for (std::size_t r = 0; r < c_.elc.size(); ++r) {
      const auto& rec = c_.elc[r];
      const std::string where = "elc " + std::to_string(r + 1);
      if (!Among(GroupOf(rec.index.item_a), kElementGroups))
        Problem(where + ": item A " + std::to_string(rec.index.item_a) + " is not an element entry");
      Kind(where, rec.index.item_b);
      kinds.insert(rec.index.item_b);
      elements.insert(rec.index.item_a);
      if (rec.list.empty()) Problem(where + ": no parameter");
      for (auto p : rec.list)
        if (!Among(GroupOf(p), kParameterGroups)) Problem(where + ": " + std::to_string(p) + " is not a parameter entry");
      BaseText(where, rec.text, formats::kElcProfile.max_text_lines);
    }
    // One kind with a solution is enough for a code. An empty code group fails here as well, in
    // addition to its own report above.
    for (std::size_t code = 0; code < formats::ElcCodeGroups::kGroups; ++code) {
      bool served = false;
      for (auto v : c_.code_groups.Values(code)) served = served || kinds.count(v);
      if (!served) Problem("no concrete solution has a kind of code group " + std::to_string(code));
    }
    // Every kind is some code's, and every element of the catalogue has a
    // concrete solution of its own.
    std::set<int> grouped;
    for (std::size_t code = 0; code < formats::ElcCodeGroups::kGroups; ++code)
      for (auto v : c_.code_groups.Values(code)) grouped.insert(v);
    for (std::uint32_t e = 910; e <= 916; ++e) {
      const int kind = static_cast<int>(e - formats::kItemBEntryBase);
      if (!grouped.count(kind)) Problem("kind " + std::to_string(kind) + " is in no code group");
      if (!kinds.count(kind)) Problem("no concrete solution is of kind " + std::to_string(kind));
    }
    for (std::uint32_t e = 0; e < c_.dictionary.entries.size(); ++e) {
      // Besides the entries that stand for every element, this passes over blank entries, whose
      // group is -1.
      if (!Among(GroupOf(e), kElementGroups) || std::find(std::begin(kEveryElement), std::end(kEveryElement), e) != std::end(kEveryElement))
        continue;
      // Only a solution with exactly this entry as item A counts. The name is stored in code page
      // 866 and is converted because the reports are UTF-8.
      if (!elements.count(e))
        Problem("element " + std::to_string(e) + " (" + pc::Utf8FromCp866(c_.dictionary.entries[e].name.view()) +
                ") has no concrete solution");
    }
  }

  void Standard() {
    std::set<std::uint32_t> served;
    for (std::size_t r = 0; r < c_.std.size(); ++r) {
      const auto& rec = c_.std[r];
      const std::string where = "std " + std::to_string(r + 1);
      if (rec.list.empty()) Problem(where + ": no indicator");
      for (const auto& item : rec.list) {
        if (!Among(GroupOf(item.entry), kIndicatorGroups))
          Problem(where + ": " + std::to_string(item.entry) + " is not an indicator entry");
        // An item that cannot match does not count as service. An indicator listed only with
        // number 0 is therefore reported here and again in the loop below.
        if (item.number == 0) Problem(where + ": indicator " + std::to_string(item.entry) + " has number 0 and never matches");
        else served.insert(item.entry);
      }
      // The line limit applies to each of the two texts by itself, not to their sum.
      BaseText(where + " first text", rec.texts[0], formats::kStdProfile.max_text_lines);
      BaseText(where + " second text", rec.texts[1], formats::kStdProfile.max_text_lines);
    }
    for (std::uint32_t e = 0; e < c_.dictionary.entries.size(); ++e)
      if (Among(GroupOf(e), kIndicatorGroups) && !served.count(e))
        Problem("indicator " + std::to_string(e) + " (" + pc::Utf8FromCp866(c_.dictionary.entries[e].name.view()) +
                ") is served by no standard solution");
  }

  void CrossReferences() {
    std::set<int> principles, kinds;
    for (std::size_t r = 0; r < c_.cnc.size(); ++r) {
      const auto& rec = c_.cnc[r];
      const std::string where = "cnc " + std::to_string(r + 1);
      // Cross references are numbered from 1 and the vector from 0, hence r + 1: the reserved
      // number 13 is the record at r = 12.
      const bool reserved =
          std::find(std::begin(kViewerPatterns), std::end(kViewerPatterns), r + 1) != std::end(kViewerPatterns);
      if (reserved) {
        // A reserved number must still have its record, so that later numbers keep their places,
        // but with type 0 and no items. The checks for items and text below would fail on it, so
        // the loop moves on.
        if (rec.index.type != 0 || !rec.items.empty()) Problem(where + ": a number of the viewer's own patterns is referred to");
        continue;
      }
      if (rec.items.empty()) Problem(where + ": no item");
      BaseText(where + " text", rec.text, kbc::kCncTextLines);
      for (auto item : rec.items) {
        if (rec.index.type == formats::CncIndexRecord::kPrinciples) {
          // Principles are numbered from 1, so 0 is refused and the count itself is allowed. A bad
          // number still enters the set, which does no harm because the set is only asked about 1
          // up to the count.
          if (item < 1 || item > c_.prm.size()) Problem(where + ": " + std::to_string(item) + " is not a principle");
          principles.insert(item);
        } else if (rec.index.type == formats::CncIndexRecord::kConcrete) {
          Kind(where, item);
          kinds.insert(item);
        } else {
          Problem(where + ": type is neither P nor S");
        }
      }
    }
    for (std::size_t p = 1; p <= c_.prm.size(); ++p)
      if (!principles.count(static_cast<int>(p))) Problem("no cross reference serves prm " + std::to_string(p));
    // This runs over solutions, not kinds, so a kind without a cross reference is reported once
    // for each concrete solution that has it.
    for (const auto& rec : c_.elc)
      if (!kinds.count(rec.index.item_b)) Problem("no cross reference serves kind " + std::to_string(rec.index.item_b));
  }

  // Each solution's picture number names its own illustration.
  template <typename Records>
  void Pictures(std::string_view base, const Records& records) {
    // Maps a picture number to the record that used it first. The map belongs to one call, so
    // numbers must differ within a base but may recur in another, whose pictures lie in other
    // libraries.
    std::map<std::uint16_t, std::size_t> first;
    for (std::size_t r = 0; r < records.size(); ++r) {
      const std::string where = std::string(base) + " " + std::to_string(r + 1);
      const std::uint16_t picture = records[r].index.picture_number;
      if (picture == 0) {
        Problem(where + ": no picture number");
        continue;
      }
      // An existing key is left as it was, so each repetition names the first user: if records 2,
      // 5 and 9 share a picture, both 5 and 9 are reported against 2.
      const auto [at, fresh] = first.emplace(picture, r + 1);
      if (!fresh)
        Problem(where + ": picture " + std::to_string(picture) + " is also that of " + std::string(base) + " " +
                std::to_string(at->second));
    }
  }
  void PictureNumbers() {
    Pictures("prm", c_.prm);
    Pictures("elc", c_.elc);
    Pictures("std", c_.std);
  }

  const Content& c_;
  std::vector<int> group_of_;
  std::vector<std::string> problems_;
};

}  // namespace

// Returns whatever could be loaded and adds the rest to problems. A caller should look at problems
// before trusting the content, since a base that failed to load is simply empty and would set off
// many reports in CheckContent().
Content LoadContent(formats::FileStore& system, formats::FileStore& data, std::vector<std::string>& problems) {
  Content c;
  if (auto d = formats::LoadDictionary(system); d.ok()) c.dictionary = std::move(d.dictionary);
  else problems.push_back(d.error);

  // The part picks the extension: 0 the index records, 1 the lists, 2 the texts.
  const auto base = [&](std::string_view name, int part) {
    return Load(data, std::string(name) + (part == 0 ? ".blc" : part == 1 ? ".tst" : ".txt"), problems);
  };
  const Bytes prm_blc = base("prm", 0), prm_tst = base("prm", 1), prm_txt = base("prm", 2);
  c.prm = LoadBase<PrmRecord>(prm_blc, prm_tst, prm_txt, 256, formats::PrmIndexRecord::kSize,
                              formats::DecodePrmIndexRecord,
                              [](PrmRecord& r, ByteReader& list, ByteReader& text) {
                                for (int i = 0; i < r.index.item_count; ++i) r.codes.push_back(list.U8());
                                r.text = formats::DecodeBaseText(text);
                              }, "prm", problems);

  const Bytes elc_blc = base("elc", 0), elc_tst = base("elc", 1), elc_txt = base("elc", 2);
  // This header is longer than the 256 bytes of the other bases because it also carries the code
  // groups. If the file is too short the groups keep their default, and LoadBase() below reports
  // the file.
  if (elc_blc.size() >= 296) {
    ByteReader groups{std::span(elc_blc).subspan(formats::ElcCodeGroups::kOffset, formats::ElcCodeGroups::kSize)};
    c.code_groups = formats::DecodeElcCodeGroups(groups);
  }
  c.elc = LoadBase<formats::ElcRecord>(elc_blc, elc_tst, elc_txt, 296, formats::ElcIndexRecord::kSize,
                                       formats::DecodeElcIndexRecord,
                                       [](formats::ElcRecord& r, ByteReader& list, ByteReader& text) {
                                         // Parameters are dictionary entries, whose numbers exceed
                                         // 255, so they take two bytes each where the codes of a
                                         // principle take one.
                                         for (int i = 0; i < r.index.list_count; ++i) r.list.push_back(list.U16());
                                         r.text = formats::DecodeBaseText(text);
                                       }, "elc", problems);

  const Bytes std_blc = base("std", 0), std_tst = base("std", 1), std_txt = base("std", 2);
  c.std = LoadBase<formats::StdRecord>(std_blc, std_tst, std_txt, 256, formats::StdIndexRecord::kSize,
                                       formats::DecodeStdIndexRecord,
                                       [](formats::StdRecord& r, ByteReader& list, ByteReader& text) {
                                         for (int i = 0; i < r.index.list_count; ++i)
                                           r.list.push_back(formats::DecodeStdListItem(list));
                                         // The second text follows directly on the first and has
                                         // no offset of its own, so the two must be decoded in
                                         // this order.
                                         r.texts[0] = formats::DecodeBaseText(text);
                                         r.texts[1] = formats::DecodeBaseText(text);
                                       }, "std", problems);

  const Bytes cnc_blc = base("cnc", 0), cnc_tst = base("cnc", 1), cnc_txt = base("cnc", 2);
  c.cnc = LoadBase<CncRecord>(cnc_blc, cnc_tst, cnc_txt, 256, formats::CncIndexRecord::kSize,
                              formats::DecodeCncIndexRecord,
                              [](CncRecord& r, ByteReader& list, ByteReader& text) {
                                for (int i = 0; i < r.index.item_count; ++i) r.items.push_back(list.U8());
                                // Type 0 marks a number that refers to nothing, as the viewer's
                                // own patterns require, so there is no text to look for.
                                if (r.index.type == 0) return;
                                text.Seek(kbc::CncTextOffset(r.index));
                                r.text = formats::DecodeBaseText(text);
                              }, "cnc", problems);
  return c;
}

// An empty list means that no check found anything to report.
std::vector<std::string> CheckContent(const Content& content) { return Checker(content).Run(); }

// Gives an empty string when the picture is in order, otherwise the first problem met. A library
// holds a hundred numbers: picture 137 of the first kind is member P_137.PCC of PRM_1.LIB, and
// picture 37 is P_37.PCC of PRM_0.LIB.
std::string IllustrationProblem(const std::string& images, Illustration kind, int number) {
  // Both tables are indexed by the value of Illustration, so their order has to follow that
  // enumeration.
  static constexpr const char* kLibrary[] = {"PRM_", "ELC_", "STD_"};
  static constexpr const char* kMember[] = {"P_", "K_", "STD_"};
  const auto k = static_cast<std::size_t>(kind);
  const std::string library = std::string(kLibrary[k]) + std::to_string(number / 100) + ".LIB";
  const std::string member = std::string(kMember[k]) + std::to_string(number) + ".PCC";
  // The file is opened under its lower-case name, which matters where file names are
  // case-sensitive; the messages keep the capitals.
  std::string lower = library;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Each library is read once: a check of every record asks for each many times.
  struct Loaded {
    bool found = false;
    Bytes bytes;
    std::vector<imaging::LibraryMember> members;
    imaging::LibraryCheck check = imaging::LibraryCheck::kNotLibrary;
  };
  // Lives as long as the program, so a library changed on disk after its first use is not read
  // again. The key is the whole path, which keeps libraries of different image directories apart.
  static std::map<std::string, Loaded> libraries;
  const std::string path = images + "/" + lower;
  // A missing or damaged library is remembered too, and later calls give the same answer without
  // another attempt to read it.
  auto [it, fresh] = libraries.try_emplace(path);
  Loaded& l = it->second;
  if (fresh) {
    std::ifstream in(path, std::ios::binary);
    l.found = static_cast<bool>(in);
    l.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (l.found) l.check = imaging::DecodeLibrary(l.bytes, l.members);
  }
  if (!l.found) return library + " is missing";
  if (l.check != imaging::LibraryCheck::kOk) return library + " is damaged";
  const Bytes& bytes = l.bytes;
  const std::vector<imaging::LibraryMember>& members = l.members;
  const imaging::LibraryMember* m = imaging::FindMember(members, member);
  if (m == nullptr) return member + " is not in " + library;
  const auto pixels = imaging::DecodePcx(std::span(bytes).subspan(m->offset, m->length));
  if (!pixels) return member + " is no PCX picture";
  // This comes before the test for a blank picture, which takes the first pixel and so needs a
  // picture that has one.
  if (pixels->width != kIllustrationWidth || pixels->height != kIllustrationHeight)
    return member + " is " + std::to_string(pixels->width) + " x " + std::to_string(pixels->height);
  // Blank means that all pixels equal the first one, whatever its colour; a single different pixel
  // is enough to pass.
  if (std::count(pixels->colours.begin(), pixels->colours.end(), pixels->colours.front()) ==
      static_cast<std::ptrdiff_t>(pixels->colours.size()))
    return member + " is blank";
  return "";
}

}  // namespace content_check
