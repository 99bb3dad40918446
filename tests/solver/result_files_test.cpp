/*
 * Runs small tasks from the text of b1.tmp through formula analysis, contradiction finding and the
 * three searches, then compares the written files byte by byte. SolverRun keeps the task, strings,
 * result block and in-memory store, so a test can call WriteResultFiles again on the same results
 * with another store or a missing file. The patch of current.tmp depends on the result: it is made
 * only when there are values and no contradiction. The last test checks the contradiction header
 * and the list's capacity without a run.
 */
#include "solverlib/result_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cp866/cp866.h"
#include "formats/solution_file.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_file_store.h"
#include "pc/dos/run_error.h"
#include "solverlib/contradictions.h"
#include "solverlib/influence_model.h"
#include "solverlib/solution_search.h"
#include "solverlib/task_reader.h"
#include "tests/formats/faulty_store.h"
#include "tests/pc/drive_fixture.h"
#include "tools/common/host_file_store.h"

namespace {

using namespace solver;
using Bytes = std::vector<std::uint8_t>;

std::string B1(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += pc::Cp866FromUtf8(line) + "\r\n";
  return out;
}

// current.tmp: the header, then bytes of a known pattern.
Bytes WorkingCopy() {
  const std::string header = formats::TaskFileHeader();
  Bytes bytes(header.begin(), header.end());
  // The pattern repeats after 251 bytes and neighbours differ by 7 modulo 251, so a patch written
  // one byte off its place shows in the comparison.
  for (std::size_t i = bytes.size(); i < 4250; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7 % 251));
  return bytes;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A text is a length byte and then its characters, so "T" becomes 1, 'T'. The length must fit into
// that byte, at most 255.
Bytes Text(std::string_view s) {
  Bytes b(1 + s.size());
  b[0] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), b.begin() + 1);
  return b;
}

// The whole way from b1.tmp to the result files, with the knowledge base of
// fixtures/search_kb.txt.
struct SolverRun {
  std::unique_ptr<TaskTables> task = std::make_unique<TaskTables>();
  std::unique_ptr<StringList> strings = std::make_unique<StringList>();
  std::unique_ptr<ResultBlock> block = std::make_unique<ResultBlock>();
  formats::MemoryFileStore work;
  ResultFilesStatus written;

  // A failing ASSERT leaves only this function, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well. The order matters: the formulas fill state->matrix,
  // which FindContradictions reads, and the contradictions must be in the block before the
  // principle and concrete searches attach references to them.
  void Go(const std::string& b1) {
    ASSERT_TRUE(ReadTaskFile(b1, *task, *strings).ok());
    auto state = std::make_unique<AnalysisState>();
    AnalysisObserver quiet;
    for (int i = 1; i <= task->formula_count; ++i) {
      bool accepted = false;
      const Outcome outcome = AnalyseTaskFormula(i, *task, *state, quiet, accepted);
      ASSERT_TRUE(outcome.ok()) << outcome.error.Text() << " in " << outcome.error.formula.view();
      ASSERT_TRUE(accepted);
    }
    AddFindings(*block, *task, FindContradictions(*task, state->matrix, NameTable{}));
    tools::HostFileStore data(QUARTEX_SEARCH_KB);
    auto kb = std::make_unique<KnowledgeBase>();
    ASSERT_TRUE(OpenKnowledgeBase(data, *kb).ok());
    int count = 0;
    ASSERT_TRUE(SearchPrinciples(*task, *kb, *block, quiet, count).ok());
    ASSERT_TRUE(SearchConcreteSolutions(*task, *kb, *block, quiet, count).ok());
    ASSERT_TRUE(SearchStandardSolutions(*task, *kb, *block, quiet, count).ok());
    CopyTaskTextRefs(*block, *task);
    ASSERT_TRUE(formats::WriteWholeFile(work, formats::kWorkingTaskFileName, WorkingCopy()));
    written = WriteResultFiles(*block, *strings, work);
  }
  Bytes File(std::string_view name) { return formats::ReadWholeFile(work, name).value_or(Bytes{}); }
};

// Parameter a helps Flow and harms Noise (to be decreased) within phase Run;
// b helps Flow alone.
const std::vector<std::string> kContradictionTask = {
    "0",
    "Pump",
    "Cool it",
    "2  {Всего показателей}",
    "5 0.5 1 Flow",
    "6 2 0 Noise",
    "2  {Всего параметров}",
    "7 1 3 a Speed",
    "8 0 10 b Size",
    "1  {Всего  фаз}",
    "2 1 2 Run",
    "1  {Всего элементов}",
    "500 0 Rotor",
    "2  {Всего Формул=показателей}",
    "П1ўa\x18,b\x18",  // ў is byte F7h: a relation
    "П2ўa\x18",
};

TEST(ResultFiles, BothFilesOfATaskWithAContradiction) {
  SolverRun run;
  ASSERT_NO_FATAL_FAILURE(run.Go(B1(kContradictionTask)));
  ASSERT_TRUE(run.written.ok()) << run.written.Message();
  EXPECT_FALSE(run.written.patch.has_value());

  // After the count 8 the strings are numbered from 1 in this order, and later sections name them
  // by number: 3 is Flow, 5 Speed, 7 Run, 8 Rotor. Names after a number keep the blank before
  // them, while Speed and Size, after the formula letter, do not. The bytes are 2 + 5 + 8 + 6 + 7
  // + 6 + 5 + 5 + 7 = 51.
  const Bytes texts = Cat({{8, 0}, Text("Pump"), Text("Cool it"), Text(" Flow"), Text(" Noise"), Text("Speed"),
                           Text("Size"), Text(" Run"), Text(" Rotor")});
  ASSERT_EQ(texts.size(), 51u);
  const Bytes header = {1, 2, 0, 0, 0, 0};
  // Floats are little-endian: 00 00 80 3F is 1.0 and 00 00 40 40 is 3.0. Each side starts with the
  // name numbers of indicator and phase, and both repeat the parameter number 1 and the indicator
  // numbers 2 and 1. The entry takes 10 + 16 bytes of header and two lists of 2 + 2 * 20, together
  // 110.
  const Bytes contradiction = {
      1, 0,                                     // C = 1; the entry begins at 59
      5, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x40, 0x40, 8,  // Speed 1..3, element Rotor
      4, 7, 0, 0, 1, 2, 1, 0,                   // side 1: Noise in Run, to be decreased
      3, 7, 1, 1, 1, 2, 1, 0,                   // side 2: Flow in Run, to be increased
      2, 0,                                     // code 6: principles 1 and 3
      0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      8, 0, 0, 0, 5, 0, 2, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0,
      2, 0,                                     // concrete: elc 1 (item A 787) and 2 (element 500)
      0, 0, 0, 0, 11, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0,
      4, 0, 0, 0, 12, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  };
  // The last number of each standard reference is a mask over the indicator names before it: 1 is
  // bit 0, Flow, and 3 is both bits, Flow and Noise.
  const Bytes section_s = {
      2, 0, 3, 4,                               // at 169: the indicator names
      2, 0,                                     // std 1 (Flow) and std 3 (Flow and Noise)
      0, 0, 0, 0, 21, 0, 0, 0, 1, 0, 0, 0,
      16, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0,
  };
  const Bytes section_o = {1, 0, 6, 0x00, 0x00, 0x20, 0x41, 0, 0, 0, 0, 0};  // at 199: Size = 10
  EXPECT_EQ(run.File("b2.tmp"), Cat({texts, header, contradiction, section_s, section_o}));
  // A 32-bit count of contradictions, the offset of each entry, then the offsets of the two
  // sections after them: 59 = 51 + 6 + 2, 169 = 59 + 110 and 199 = 169 + 4 + 2 + 2 * 12.
  EXPECT_EQ(run.File("b2(dskr).tmp"), (Bytes{1, 0, 0, 0, 59, 0, 0, 0, 169, 0, 0, 0, 199, 0, 0, 0}));
  // With a contradiction current.tmp is not touched, though there is a value.
  EXPECT_EQ(run.File("current.tmp"), WorkingCopy());
}

// One indicator; a raises it, c lowers it, b does nothing.
const std::vector<std::string> kValueTask = {
    "1",
    "T",
    "X",
    "1  {Всего показателей}",
    "4 1 1 Flow",  // no standard solution names id 4
    "3  {Всего параметров}",
    "7 1 3 a A",
    "8 0 10 b B",
    "9 5 6 c C",
    "0  {Всего  фаз}",
    "0  {Всего элементов}",
    "1  {Всего Формул=показателей}",
    "П1ўa\x18,c\x19",
};

TEST(ResultFiles, OptimalValuesGoIntoTheWorkingCopyWhenThereIsNoContradiction) {
  SolverRun run;
  ASSERT_NO_FATAL_FAILURE(run.Go(B1(kValueTask)));
  ASSERT_TRUE(run.written.ok());
  EXPECT_TRUE(run.written.patched());

  const Bytes b2 = run.File("b2.tmp");
  // Texts: 2 + 2 + 2 + 6 + 2 + 2 + 2 = 18, the header 6, then C = 0 at 24.
  ASSERT_EQ(b2.size(), 18u + 6 + 2 + (2 + 1 + 2) + (2 + 2 * 10));
  // With no contradiction there are no entry offsets and 12 bytes are left: the count 0, then 26 =
  // 24 + 2 and 31 = 26 + 5.
  EXPECT_EQ(run.File("b2(dskr).tmp"), (Bytes{0, 0, 0, 0, 26, 0, 0, 0, 31, 0, 0, 0}));
  EXPECT_EQ(Bytes(b2.begin() + 24, b2.end()),
            (Bytes{0, 0, 1, 0, 3, 0, 0,                        // no contradiction; Flow; no standard solution
                   2, 0, 4, 0x00, 0x00, 0x40, 0x40, 0, 0, 0, 0, 0,  // A = 3 (its maximum)
                   6, 0x00, 0x00, 0xA0, 0x40, 0, 0, 0, 0, 0}));    // C = 5 (its minimum)

  Bytes expected = WorkingCopy();
  expected[26] = 1;
  // A value's row takes 12 bytes, a length byte and 11 characters, so row n starts at 147 + 12 *
  // (n - 1): A at 147, C in row 3 at 171.
  const Bytes a = Text("       3.00"), c = Text("       5.00");
  std::copy(a.begin(), a.end(), expected.begin() + 147);
  std::copy(c.begin(), c.end(), expected.begin() + 171);
  EXPECT_EQ(run.File("current.tmp"), expected);  // row 2 (159..170) as it was
}

TEST(ResultFiles, AMissingWorkingCopyOnlySkipsThePatch) {
  SolverRun run;
  ASSERT_NO_FATAL_FAILURE(run.Go(B1(kValueTask)));
  run.work.Remove("current.tmp");
  // Go() already wrote and patched once; this second call has the same results but no working
  // copy. That is no failure: ok() stays true, patch gives the reason and no file is created.
  const ResultFilesStatus again = WriteResultFiles(*run.block, *run.strings, run.work);
  EXPECT_TRUE(again.ok());
  EXPECT_FALSE(again.patched());
  EXPECT_EQ(again.patch, formats::TaskPatchStatus::kNoFile);
  EXPECT_FALSE(run.work.Exists("current.tmp"));
  EXPECT_EQ(run.File("b2(dskr).tmp").size(), 12u);
}

// The files where the viewer and the shell look: the working directory
// SYSTEM of the emulated drive.
class ResultsOnDrive : public pc_test::DriveTest {};

TEST_F(ResultsOnDrive, WritesIntoTheWorkingDirectory) {
  SolverRun run;
  ASSERT_NO_FATAL_FAILURE(run.Go(B1(kValueTask)));
  // The drive gets a fresh copy, because the one in run.work was already patched by Go().
  const Bytes copy = WorkingCopy();
  Put("SYSTEM/current.tmp", std::string(copy.begin(), copy.end()));
  ASSERT_EQ(pc::dos::ChangeDirectory("C:\\SYSTEM"), pc::dos::kOk);
  pc::dos::DosFileStore work("");
  const ResultFilesStatus written = WriteResultFiles(*run.block, *run.strings, work);
  ASSERT_TRUE(written.ok());
  EXPECT_TRUE(written.patched());
  EXPECT_EQ(formats::ReadWholeFile(work, "b2.tmp"), run.File("b2.tmp"));
  EXPECT_EQ(formats::ReadWholeFile(work, "b2(dskr).tmp"), run.File("b2(dskr).tmp"));
  const Bytes patched = run.File("current.tmp");  // as patched in memory by the run
  EXPECT_EQ(Get("SYSTEM/current.tmp"), std::string(patched.begin(), patched.end()));
  EXPECT_NE(Get("SYSTEM/current.tmp"), std::string(copy.begin(), copy.end()));
}

TEST(ResultFiles, WithoutContradictionsAndValuesTheWorkingCopyStaysAsItWas) {
  auto block = std::make_unique<ResultBlock>();
  StringList strings;
  AddTaskString(strings, "T");
  formats::MemoryFileStore work;
  ASSERT_TRUE(formats::WriteWholeFile(work, formats::kWorkingTaskFileName, WorkingCopy()));
  const ResultFilesStatus written = WriteResultFiles(*block, strings, work);
  ASSERT_TRUE(written.ok());
  EXPECT_FALSE(written.patch.has_value());
  EXPECT_EQ(formats::ReadWholeFile(work, formats::kWorkingTaskFileName), WorkingCopy());
  // The text count and one text take 4 bytes, the header 6 and the contradiction count 2, which
  // ends at 12. The indicator and standard counts fill 12..15 and the value count 16..17, all 0.
  EXPECT_EQ(formats::ReadWholeFile(work, "b2.tmp"), (Bytes{1, 0, 1, 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(formats::ReadWholeFile(work, "b2(dskr).tmp"), (Bytes{0, 0, 0, 0, 12, 0, 0, 0, 16, 0, 0, 0}));
}

TEST(ResultFiles, AFailedWriteNamesItsFile) {
  SolverRun run;
  ASSERT_NO_FATAL_FAILURE(run.Go(B1(kValueTask)));
  formats::testing::FaultyStore faulty(run.work);
  struct Case { int fail_at; std::string_view file; };
  // A failure armed at 1 or 2 hits b2.tmp and one at 4 or 5 hits b2(dskr).tmp, so b2.tmp is
  // written first.
  const Case cases[] = {{1, "b2.tmp"}, {2, "b2.tmp"}, {4, "b2(dskr).tmp"}, {5, "b2(dskr).tmp"}};
  for (const Case& c : cases) {
    faulty.Arm(c.fail_at, false);
    const ResultFilesStatus r = WriteResultFiles(*run.block, *run.strings, faulty);
    EXPECT_FALSE(r.ok()) << c.fail_at;
    EXPECT_EQ(r.file, c.file) << c.fail_at;
    EXPECT_EQ(r.ExitCode(), EXIT_RESULT_UNWRITABLE);  // not the 101 of a missing input
    EXPECT_EQ(r.Message(), std::string(c.file) + " could not be written");
  }
}

TEST(ResultBlock, HeaderOfAContradictionWithoutPhasesOrElement) {
  TaskTables task;
  task.indicator_count = 2;
  task.indicators[0] = {1, 1.0f, 1, 3};
  task.indicators[1] = {2, 1.0f, 0, 4};
  task.parameter_count = 2;
  task.parameters[1].minimum = -1;
  task.parameters[1].maximum = 2;
  task.parameters[1].name_index = 6;
  auto block = std::make_unique<ResultBlock>();
  // A contradiction holds numbers from 1, so its parameter 2 is parameters[1], with bounds -1 and
  // 2 and name 6. The absent phases and element come out as bytes of 0.
  ASSERT_TRUE(AddContradiction(*block, task, Contradiction{2, 2, 0, 1, 0}));
  formats::ByteWriter w;
  formats::EncodeContradictionHeader(block->contradictions.items[0].header, w);
  EXPECT_EQ(w.bytes(), (Bytes{6, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x40, 0,  //
                              4, 0, 0, 0, 2, 2, 1, 0,                              //
                              3, 0, 1, 1, 2, 2, 1, 0}));
  EXPECT_EQ(block->contradictions.items[0].principal.count, 0);
  EXPECT_EQ(block->contradictions.items[0].concrete.count, 0);

  // One contradiction is already in the block, so the loop starts at 1 and fills the list exactly.
  // The next one is refused and marks the list truncated, while the count stays.
  for (int i = 1; i < kMaxContradictions; ++i) ASSERT_TRUE(AddContradiction(*block, task, Contradiction{2, 2, 0, 1, 0}));
  EXPECT_FALSE(AddContradiction(*block, task, Contradiction{2, 2, 0, 1, 0}));
  EXPECT_EQ(block->contradictions.count, kMaxContradictions);
  EXPECT_TRUE(block->contradictions.truncated);
}

}  // namespace
