/*
 * Exercises the knowledge base readers from opening files to looking up single records. A file
 * store (the compiled base folder, an emulated DOS drive or a memory store) goes to
 * OpenKnowledgeBase, which fills a KnowledgeBase that the record readers and FindCrossRefs then
 * query. A failed open is judged by its KbOpenResult: status, file name, exit code and message.
 * The failure tests on memory stores begin with four valid empty bases and then spoil chosen
 * files, so the reported error can be traced to that change alone.
 */
#include "solverlib/kb_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/record_base.h"
#include "kb_fixture.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_file_store.h"
#include "pc/dos/run_error.h"
#include "solverlib/exit_codes.h"
#include "tests/pc/drive_fixture.h"
#include "tools/common/host_file_store.h"

namespace {

using namespace solver;
using formats::MemoryFileStore;
using solver_test::Bytes;

// Passes everything on but records the modes files are opened with.
class ModeSpy : public formats::FileStore {
 public:
  explicit ModeSpy(formats::FileStore& inner) : inner_(inner) {}
  std::unique_ptr<formats::StoredFile> Open(std::string_view name, formats::OpenMode mode) override {
    opened.emplace_back(name);
    // Any mode other than plain reading counts, so a read-write open would show up here even if
    // nothing were written.
    if (mode != formats::OpenMode::kRead) ++writable_opens;
    return inner_.Open(name, mode);
  }
  bool Exists(std::string_view name) override { return inner_.Exists(name); }
  // Unlike Open and Exists, Rename and Remove are not forwarded: they are counted and answered
  // with false, so the compiled folder stays as it is even when a reader tries to change it.
  bool Rename(std::string_view, std::string_view) override { ++changes; return false; }
  bool Remove(std::string_view) override { ++changes; return false; }

  std::vector<std::string> opened;
  int writable_opens = 0;
  int changes = 0;

 private:
  // Held by reference, so the wrapped store has to outlive the spy.
  formats::FileStore& inner_;
};

TEST(KbReaders, ReadsTheCompiledBasesReadOnly) {
  tools::HostFileStore folder(QUARTEX_SEARCH_KB);
  ModeSpy data(folder);
  KnowledgeBase kb;
  const KbOpenResult r = OpenKnowledgeBase(data, kb);
  ASSERT_TRUE(r.ok()) << r.Message();
  // The whole vector is compared, so order and number of opens both matter: each base's index
  // comes before its lists, and no file is opened twice.
  EXPECT_EQ(data.opened, (std::vector<std::string>{"prm.blc", "prm.tst", "elc.blc", "elc.tst", "std.blc",
                                                   "std.tst", "cnc.blc", "cnc.tst"}));
  EXPECT_EQ(data.writable_opens, 0);
  EXPECT_EQ(data.changes, 0);

  // These figures describe the contents of the compiled folder. A change to that base has to be
  // matched here, in the cross-reference cases and in the drive test.
  EXPECT_EQ(kb.principles.count(), 3u);
  EXPECT_EQ(kb.concrete.count(), 4u);
  EXPECT_EQ(kb.standard.count(), 3u);
  EXPECT_EQ(kb.cross_references.record_count, 5u);
  // 3 + 4 + 3: the five cross-reference records are not part of the total.
  EXPECT_EQ(kb.BaseTotal(), 10u);
  // Only the records are counted, 4 of 20 bytes each, not what precedes them in the index file.
  EXPECT_EQ(kb.concrete.index_size, 4u * 20);
  EXPECT_EQ(std::vector<std::uint8_t>(kb.code_groups.Values(6).begin(), kb.code_groups.Values(6).end()),
            (std::vector<std::uint8_t>{1, 2}));

  PrmRecord prm;
  ASSERT_TRUE(ReadPrmRecord(kb.principles, 3, prm));
  EXPECT_EQ(prm.index->text_offset, 8u);
  EXPECT_EQ(prm.index->picture_number, 5);
  EXPECT_EQ(prm.index->second_word, 2);
  EXPECT_EQ(Bytes(prm.list.begin(), prm.list.end()), (Bytes{6, 6}));

  ElcRecord elc;
  ASSERT_TRUE(ReadElcRecord(kb.concrete, 2, elc));
  EXPECT_EQ(elc.index->item_a, 500);
  EXPECT_EQ(elc.index->item_b, 2);
  ASSERT_EQ(elc.index->list_count, 2);
  // Record numbers start at 1 but list positions at 0. The items keep their stored order, 9 before
  // 7, and are not sorted.
  EXPECT_EQ(ElcItem(elc, 0), 9);
  EXPECT_EQ(ElcItem(elc, 1), 7);

  StdRecord std_record;
  ASSERT_TRUE(ReadStdRecord(kb.standard, 3, std_record));
  EXPECT_EQ(std_record.index->text_offset, 16u);
  EXPECT_EQ(StdItem(std_record, 1), (formats::StdListItem{6, 1}));

  EXPECT_FALSE(ReadPrmRecord(kb.principles, 0, prm));  // record 0 is no record
  EXPECT_FALSE(ReadPrmRecord(kb.principles, 4, prm));  // count + 1 ends the scan
  EXPECT_FALSE(ReadElcRecord(kb.concrete, 5, elc));
  EXPECT_FALSE(ReadStdRecord(kb.standard, 4, std_record));
}

TEST(KbReaders, CrossReferencesOfTheCompiledBase) {
  tools::HostFileStore data(QUARTEX_SEARCH_KB);
  KnowledgeBase kb;
  ASSERT_TRUE(OpenKnowledgeBase(data, kb).ok());
  const auto& cnc = kb.cross_references;
  struct Case { std::uint8_t type; std::uint32_t number; CrossRefPair expected; };
  // Each expected pair holds the numbers of the first two matching records, with 0 for an empty
  // place. In the last case, 257 cut down to a byte would become 1 and wrongly find record 1, so
  // the number has to be compared at its full width.
  const Case cases[] = {
      {'P', 1, {1, 0}},
      {'P', 3, {1, 3}},  // record 3 lists 3 twice, record 5 is a third hit
      {'P', 2, {0, 0}},
      {'S', 1, {2, 4}},  // item B 1 (entry 910)
      {'S', 2, {4, 0}},
      {'S', 3, {0, 0}},  // "P" records do not count for concrete solutions
      {'X', 1, {0, 0}},
      {'P', 257, {0, 0}},  // the lists hold bytes: 257 is never listed (nor is 1)
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindCrossRefs(cnc, c.type, c.number), c.expected) << c.type << c.number;
}

// The bases where the solver finds them: DATA below its working directory
// SYSTEM on the emulated drive.
class KbOnDrive : public pc_test::DriveTest {};

TEST_F(KbOnDrive, OpensTheBasesOfTheDataFolder) {
  MakeDir("SYSTEM/DATA");
  for (const auto& entry : std::filesystem::directory_iterator(QUARTEX_SEARCH_KB))
    std::filesystem::copy_file(entry.path(), root_ / "SYSTEM" / "DATA" / entry.path().filename(),
                               std::filesystem::copy_options::none);
  // The data folder is given relative to the working directory, so this change has to come before
  // the bases are opened.
  ASSERT_EQ(pc::dos::ChangeDirectory("C:\\SYSTEM"), pc::dos::kOk);
  pc::dos::DosFileStore data{std::string(kDataFolder)};
  KnowledgeBase kb;
  ASSERT_TRUE(OpenKnowledgeBase(data, kb).ok());
  EXPECT_EQ(kb.BaseTotal(), 10u);
  EXPECT_EQ(kb.cross_references.record_count, 5u);

  // Only the copy on the emulated drive is deleted. The second open reuses the filled kb, so a
  // success left over from the first one must not hide the missing file.
  std::filesystem::remove(root_ / "SYSTEM" / "DATA" / "std.tst");
  const KbOpenResult r = OpenKnowledgeBase(data, kb);
  EXPECT_EQ(r.file, "DATA\\std.tst");
  EXPECT_EQ(r.ExitCode(), EXIT_FILE_MISSING);
}

TEST(KbReaders, HeadersAloneHoldNoRecord) {
  MemoryFileStore data;
  solver_test::PutEmptyBases(data);
  KnowledgeBase kb;
  ASSERT_TRUE(OpenKnowledgeBase(data, kb).ok());
  EXPECT_EQ(kb.BaseTotal(), 0u);
  EXPECT_EQ(kb.cross_references.record_count, 0u);
  EXPECT_EQ(FindCrossRefs(kb.cross_references, 'P', 1), (CrossRefPair{0, 0}));
  PrmRecord prm;
  // With a count of 0, record 1 is already the one past the end.
  EXPECT_FALSE(ReadPrmRecord(kb.principles, 1, prm));
}

// An index that ends in the middle of a record is a damaged base, whichever
// of the four it is and however much of the record is there; whole records
// open as they are.
TEST(KbReaders, AnIndexCutInTheMiddleOfARecordIsDamaged) {
  const formats::BaseProfile* profiles[] = {&formats::kPrmProfile, &formats::kElcProfile, &formats::kStdProfile,
                                            &formats::kCncProfile};
  for (const auto* p : profiles) {
    for (const std::size_t whole : {0u, 2u}) {
      // The two extremes of a partial record: a single byte of it, and all but its last byte.
      for (const std::size_t cut : {std::size_t{1}, std::size_t{p->record_size - 1}}) {
        MemoryFileStore data;
        solver_test::PutEmptyBases(data);
        // Records without lists: zero bytes, an item count of 0.
        solver_test::PutBase(data, *p, {Bytes(p->header_size + whole * p->record_size, 0), {}});
        KnowledgeBase kb;
        // The uncut index has to open first, which shows that the added bytes alone cause the
        // refusal below.
        ASSERT_TRUE(OpenKnowledgeBase(data, kb).ok()) << p->name << " " << whole;
        solver_test::PutBase(data, *p, {Bytes(p->header_size + whole * p->record_size + cut, 0), {}});
        const KbOpenResult r = OpenKnowledgeBase(data, kb);
        const std::string what = std::string(p->name) + " " + std::to_string(whole) + "+" + std::to_string(cut);
        EXPECT_EQ(r.status, KbOpenResult::Status::kDamaged) << what;
        // The store knows the file by its bare name; the folder prefix is added in the result.
        EXPECT_EQ(r.file, "DATA\\" + std::string(p->files.files[0])) << what;
        EXPECT_EQ(r.ExitCode(), pc::kRunReadError) << what;
        // The message names the partial record, counted from 1: two whole records and a cut give
        // record 3.
        EXPECT_EQ(r.Message(), r.file + " is damaged: it ends in the middle of record " + std::to_string(whole + 1))
            << what;
      }
    }
  }
}

TEST(KbReaders, AFileThatDoesNotOpenIsMissing) {
  const formats::BaseProfile* profiles[] = {&formats::kPrmProfile, &formats::kElcProfile, &formats::kStdProfile,
                                            &formats::kCncProfile};
  for (const auto* p : profiles) {
    // 0 is the index file and 1 the lists file, so each of the eight files is missing once.
    for (std::size_t f = 0; f < 2; ++f) {
      MemoryFileStore data;
      solver_test::PutEmptyBases(data);
      data.Remove(p->files.files[f]);
      KnowledgeBase kb;
      const KbOpenResult r = OpenKnowledgeBase(data, kb);
      EXPECT_EQ(r.status, KbOpenResult::Status::kMissing);
      EXPECT_EQ(r.file, "DATA\\" + std::string(p->files.files[f]));
      EXPECT_EQ(r.ExitCode(), EXIT_FILE_MISSING);
      EXPECT_EQ(r.Message(), r.file + " did not open");
    }
  }
  // The first pair in the order prm, elc, std, cnc is the one reported.
  MemoryFileStore data;
  solver_test::PutEmptyBases(data);
  data.Remove("cnc.blc");
  data.Remove("elc.tst");
  KnowledgeBase kb;
  // elc.tst is reported although cnc.blc is an index file: a base's index and lists are both dealt
  // with before the next base.
  EXPECT_EQ(OpenKnowledgeBase(data, kb).file, "DATA\\elc.tst");
}

TEST(KbReaders, DamagedBasesAreRefusedWithTheReadErrorStop) {
  struct Case {
    const char* what;
    const formats::BaseProfile* profile;
    solver_test::BaseFiles files;
    const char* file;
  };
  // A short index is blamed on the .blc file, a list that runs out on the .tst file. In the prm
  // case the first record is sound and the second starts at offset 1 and claims 255 items where
  // one byte is left, so checking the first record alone would not be enough.
  const std::vector<Case> cases = {
      {"elc shorter than header and code groups", &formats::kElcProfile, {Bytes(295, 0), {}}, "DATA\\elc.blc"},
      {"cnc shorter than its header", &formats::kCncProfile, {Bytes(10, 0), {}}, "DATA\\cnc.blc"},
      {"std list past the end",
       &formats::kStdProfile,
       solver_test::MakeBaseFiles<formats::StdIndexRecord>(
           256, {{formats::StdIndexRecord{0, 0, 0, 0, 0, 2}, Bytes(7, 1)}}, formats::EncodeStdIndexRecord),
       "DATA\\std.tst"},
      {"prm list past the end",
       &formats::kPrmProfile,
       solver_test::MakeBaseFiles<formats::PrmIndexRecord>(
           256, {{formats::PrmIndexRecord{0, 0, 0, 0, 0, 1}, Bytes{1}}, {formats::PrmIndexRecord{0, 0, 0, 0, 0, 255}, Bytes{1}}},
           formats::EncodePrmIndexRecord),
       "DATA\\prm.tst"},
  };
  for (const Case& c : cases) {
    MemoryFileStore data;
    solver_test::PutEmptyBases(data);
    // Replaces one base and leaves the other three empty but valid, so the refusal can only come
    // from this one.
    solver_test::PutBase(data, *c.profile, c.files);
    KnowledgeBase kb;
    const KbOpenResult r = OpenKnowledgeBase(data, kb);
    EXPECT_EQ(r.status, KbOpenResult::Status::kDamaged) << c.what;
    EXPECT_EQ(r.file, c.file) << c.what;
    EXPECT_EQ(r.ExitCode(), pc::kRunReadError) << c.what;
    EXPECT_NE(r.Message().find("is damaged"), std::string::npos) << r.Message();
  }
}

TEST(KbReaders, CrossReferencesCountEachRecordOnceAndKeepTheFirstTwo) {
  solver::CncBase cnc;
  // Records are numbered from 1 in the order they are added, and AddRecord sets the list offset
  // itself.
  const auto add = [&](std::uint8_t type, const Bytes& items) {
    formats::CncIndexRecord r;
    r.type = type;
    r.item_count = static_cast<std::uint8_t>(items.size());
    solver_test::AddRecord(cnc, r, items);
  };
  add('P', {4, 4, 4});
  add('X', {4});
  add('S', {4});
  add('P', {9, 4});
  add('P', {4});
  const CrossReferences refs = BuildCrossReferences(cnc);
  // Record 1 lists 4 three times but counts once, record 4 takes the second place, and record 5 is
  // dropped as a third hit.
  EXPECT_EQ(refs.principles[4], (CrossRefPair{1, 4}));
  EXPECT_EQ(refs.principles[9], (CrossRefPair{4, 0}));
  // Only the "S" record counts here; the "X" record enters neither table.
  EXPECT_EQ(refs.concrete[4], (CrossRefPair{3, 0}));
  // The count covers every record, including the "X" one that no table refers to.
  EXPECT_EQ(refs.record_count, 5u);
}

}  // namespace
