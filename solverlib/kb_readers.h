// The solver's readers of the four record bases in DATA\: principles (prm),
// concrete solutions (elc), standard solutions (std) and cross references
// (cnc). Each base's index and list files are opened read-only and read whole
// when the run opens the base; the .txt files are the viewer's.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_store.h"
#include "formats/kb_records.h"
#include "solverlib/stop_reason.h"

namespace solver {

inline constexpr std::string_view kDataFolder = "DATA";

// A base's index records and its list file. Record n (1..count) is the index
// record at header size + record size x (n - 1); the index holds whole
// records only, and every record's list lies within the list file (both
// checked when the base is opened).
template <typename Index>
struct IndexedBase {
  std::vector<std::uint8_t> header;
  std::vector<Index> records;       // record n at n - 1
  std::vector<std::uint8_t> lists;  // the whole list file
  std::uint32_t index_size = 0;     // size of the index file minus its header

  std::uint32_t count() const { return static_cast<std::uint32_t>(records.size()); }
};

using PrmBase = IndexedBase<formats::PrmIndexRecord>;
using ElcBase = IndexedBase<formats::ElcIndexRecord>;
using StdBase = IndexedBase<formats::StdIndexRecord>;
using CncBase = IndexedBase<formats::CncIndexRecord>;

// A record as read: its index record and the bytes of its list.
template <typename Index>
struct BaseRecord {
  const Index* index = nullptr;
  std::span<const std::uint8_t> list;
};

using PrmRecord = BaseRecord<formats::PrmIndexRecord>;  // list: contradiction codes, a byte each
using ElcRecord = BaseRecord<formats::ElcIndexRecord>;  // list: dictionary entries, a word each
using StdRecord = BaseRecord<formats::StdIndexRecord>;  // list: `StdListItem`s

// Record n with its list; false, reading nothing, when there is no record n
// (n = 0 or above the count). The searches scan n = 1, 2, ... until false.
template <typename Index>
bool ReadBaseRecord(const IndexedBase<Index>& base, std::uint32_t n, BaseRecord<Index>& out);

inline bool ReadPrmRecord(const PrmBase& b, std::uint32_t n, PrmRecord& out) { return ReadBaseRecord(b, n, out); }
inline bool ReadElcRecord(const ElcBase& b, std::uint32_t n, ElcRecord& out) { return ReadBaseRecord(b, n, out); }
inline bool ReadStdRecord(const StdBase& b, std::uint32_t n, StdRecord& out) { return ReadBaseRecord(b, n, out); }

// List item i (0-based) of an elc or std record.
std::uint16_t ElcItem(const ElcRecord& record, std::size_t i);
formats::StdListItem StdItem(const StdRecord& record, std::size_t i);

// The first and second cnc record that refer to a principle or a concrete
// solution, 0 when there is none.
struct CrossRefPair {
  std::int32_t first = 0;
  std::int32_t second = 0;
  friend bool operator==(const CrossRefPair&, const CrossRefPair&) = default;
};

// The cnc base as the lookup needs it: for each record type and each item
// value, the first two records (in file order) whose list holds the value. A
// record that lists a value twice counts once.
struct CrossReferences {
  std::uint32_t record_count = 0;
  std::array<CrossRefPair, 256> principles{};  // "P" records, by prm record number
  std::array<CrossRefPair, 256> concrete{};    // "S" records, by elc item B
};

CrossReferences BuildCrossReferences(const CncBase& cnc);
// type "P" with a prm record number, "S" with an elc item B. Numbers above
// 255 are never listed (the items are bytes); other types name nothing.
CrossRefPair FindCrossRefs(const CrossReferences& cnc, std::uint8_t type, std::uint32_t number);

struct KnowledgeBase {
  PrmBase principles;
  ElcBase concrete;
  StdBase standard;
  CrossReferences cross_references;
  formats::ElcCodeGroups code_groups;  // from the elc header

  // The denominator of the knowledge-base bar: the prm, elc and std records.
  std::uint32_t BaseTotal() const {
    return principles.count() + concrete.count() + standard.count();
  }
};

struct KbOpenResult {
  enum class Status { kOk, kMissing, kDamaged };

  Status status = Status::kOk;
  std::string file;     // the file that did not open or does not hold a base
  std::string problem;  // what is wrong with it (kDamaged)

  bool ok() const { return status == Status::kOk; }
  // EXIT_FILE_MISSING for a file that did not open, the runtime's read-error
  // stop for one that could not be read or is damaged.
  int ExitCode() const;
  StopReason Reason() const;
  std::string Message() const { return ok() ? std::string() : Reason().Line(); }
};

// Opens the pairs in the order prm, elc, std, cnc, each index file before its
// list file, read-only, and stops at the first that fails. data is the DATA
// folder; the files are closed again once read.
KbOpenResult OpenKnowledgeBase(formats::FileStore& data, KnowledgeBase& kb);

}  // namespace solver
