// The record bases (prm, elc, std, cnc: index, lists, texts): any three
// files open, count and read or are refused; a compaction keeps every live
// record (its index fields, list and texts, under its number), and one that
// fails leaves the files as they were. The typed readers of the editor's
// bases take every record the raw reader takes.
//
// Input: the .blc file, the file separator, the .tst file, the separator,
// the .txt file; they are tried as each of the four bases.
#include <map>
#include <memory>

#include "formats/file_store.h"
#include "formats/kb_bases.h"
#include "formats/record_base.h"
#include "fuzz/support/fuzz_support.h"

using namespace formats;

namespace {

// The records read are bounded so that a header claiming millions of
// records costs no more than a few thousand reads.
constexpr std::uint32_t kMostRecords = 2000;

std::map<std::string, std::vector<std::uint8_t>> Files(MemoryFileStore& store) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& name : store.Names()) files[name] = *ReadWholeFile(store, name);
  return files;
}

// The index record without its list and text offsets, which a compaction moves.
std::vector<std::uint8_t> IndexFields(const BaseProfile& p, const std::vector<std::uint8_t>& index) {
  std::vector<std::uint8_t> fields = index;
  const std::size_t offsets = p.text_count > 0 ? 8 : 4;
  for (std::size_t i = 0; i < offsets && i < fields.size(); ++i) fields[i] = 0;
  return fields;
}

void TryBase(const BaseProfile& profile, const std::vector<std::span<const std::uint8_t>>& files) {
  MemoryFileStore store;
  for (int i = 0; i < 3; ++i) WriteWholeFile(store, profile.files.files[static_cast<std::size_t>(i)], files[i]);
  RecordBase base(profile);
  if (base.Open(store) != BaseStatus::kOk || base.CountRecords() != BaseStatus::kOk) return;
  if (base.count() > kMostRecords) return;

  std::map<std::uint32_t, RawRecord> live;
  for (std::uint32_t n = 1; n <= base.count(); ++n) {
    RawRecord r;
    if (base.ReadRecord(n, r) != BaseStatus::kOk) continue;
    if (r.index.size() > profile.list_count_at && r.index[profile.list_count_at] != 0) live[n] = r;
    if (&profile == &kElcProfile) {
      ElcRecord typed;
      FUZZ_CHECK(KbReadElcRecord(base, n, typed) == BaseStatus::kOk, "the elc reader takes what the base reads");
    } else if (&profile == &kStdProfile) {
      StdRecord typed;
      FUZZ_CHECK(KbReadStdRecord(base, n, typed) == BaseStatus::kOk, "the std reader takes what the base reads");
    }
  }

  const auto before = Files(store);
  if (base.Compact(nullptr) != BaseStatus::kOk) {
    base.Close();
    FUZZ_CHECK(Files(store) == before, "a compaction that fails leaves the base as it was");
    return;
  }
  base.Close();
  RecordBase after(profile);
  FUZZ_CHECK(after.Open(store) == BaseStatus::kOk && after.CountRecords() == BaseStatus::kOk,
             "a compacted base opens");
  for (const auto& [n, record] : live) {
    RawRecord r;
    FUZZ_CHECK(n <= after.count() && after.ReadRecord(n, r) == BaseStatus::kOk, "a live record stays readable");
    FUZZ_CHECK(IndexFields(profile, r.index) == IndexFields(profile, record.index), "a live record keeps its index");
    FUZZ_CHECK(r.list == record.list, "a live record keeps its list");
    FUZZ_CHECK(r.texts == record.texts, "a live record keeps its texts");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto files = fuzz::SplitFiles(data, size, 3);
  for (const BaseProfile* profile : {&kPrmProfile, &kElcProfile, &kStdProfile, &kCncProfile}) TryBase(*profile, files);
  return 0;
}
