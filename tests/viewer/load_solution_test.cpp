/*
 * Writes encoded solver results to the work files, loads them through viewer::LoadSolution and
 * checks what is kept, what is refused and which file the refusal names. Two files hold the
 * results: b2(dskr).tmp gives the offsets of the sections in b2.tmp. A third, b2(des).tmp, is the
 * index of descriptions, written while fresh results load but only read and checked when an
 * archive is opened. Most tests damage or resize a small sample before loading it; the last one
 * loads what the solver itself wrote.
 */
#include "viewer/load_solution.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/byte_codec.h"
#include "results_fixture.h"
#include "solverlib/solver_run.h"
#include "tests/pc/device_fixture.h"
#include "tests/solver/solver_run_fixture.h"
#include "viewer/descriptions.h"

namespace {

using viewer_test::Encode;
using viewer_test::SmallResults;
using viewer_test::Text;

class LoadSolutionTest : public pc_test::DeviceTest {
 protected:
  void PutResults(const formats::EncodedSolution& e) {
    Put("b2(dskr).tmp", Text(e.index));
    Put("b2.tmp", Text(e.solution));
  }
  // Runs one whole open, load and close cycle, so a test can replace the files between calls. The
  // mode goes both to OpenWorkFiles and into the state, since the two must agree. A failed opening
  // returns an empty file name, which keeps it apart from a refusal by LoadSolution in the tests
  // that compare the name.
  viewer::LoadOutcome Load(std::int16_t mode = viewer::kFreshResults) {
    viewer::WorkFiles files;
    state_.open_mode = mode;
    if (viewer::OpenWorkFiles(files, mode) != viewer::YES_CODE) return {false, "", "not opened"};
    viewer::LoadOutcome outcome = viewer::LoadSolution(files, state_, results_);
    // Taken before CloseWorkFiles, which would otherwise hide whether LoadSolution closed the
    // index itself.
    index_closed_ = !files.index.is_open();
    viewer::CloseWorkFiles(files);
    return outcome;
  }
  viewer::ViewerState state_;
  viewer::LoadedSolution results_;
  bool index_closed_ = false;
};

TEST_F(LoadSolutionTest, SoundResultsAreKeptWholeWithTheirSummary) {
  PutResults(Encode(SmallResults(60)));
  ASSERT_TRUE(Load().ok);
  EXPECT_TRUE(index_closed_);
  const viewer::SolutionSummary& m = results_.summary;
  EXPECT_EQ(m.title_name, 1);
  EXPECT_EQ(m.text_name, 2);
  EXPECT_EQ(m.contradiction_count, 2);
  EXPECT_EQ(m.standard_count, 3);
  EXPECT_EQ(m.indicator_count, 2);
  EXPECT_EQ(m.optimal_count, 1);
  EXPECT_EQ(m.principal_count, 1);  // of the last contradiction
  EXPECT_EQ(m.concrete_count, 0);
  // The totals run over both contradictions, while the two counts above describe only the last: 2
  // + 1 principal solutions and 1 + 0 concrete ones.
  EXPECT_EQ(m.principal_total, 3);
  EXPECT_EQ(m.concrete_total, 1);
  // Trailing blanks go, a name of blanks becomes empty, and names past the
  // 52nd are kept: the second contradiction's parameter is the 60th.
  EXPECT_EQ(results_.Name(1), "Task title");
  EXPECT_EQ(results_.Name(5), "");
  // Names count from 1, so 0 means no name and reads as empty.
  EXPECT_EQ(results_.Name(0), "");
  EXPECT_EQ(results_.Name(60), "name 60");
  EXPECT_EQ(results_.Name(results_.contradictions[1].header.parameter_name), "name 60");
  EXPECT_EQ(results_.contradictions[0].principal[1].text_offset, 40u);
  EXPECT_EQ(results_.standard[2].picture, 33u);
  EXPECT_EQ(viewer::DirectionWord(results_.contradictions[0].header.sides[1].direction, true), "INCREASE  ");
  EXPECT_EQ(viewer::DirectionWord(7, false), "increase ");
  EXPECT_EQ(state_.description_counter, 0);
}

// Each damage of the results is refused whole, naming the file; nothing of
// it is kept.
TEST_F(LoadSolutionTest, DamagedResultsAreRefused) {
  using ResultsDamage = std::function<void(formats::SolutionFile&)>;
  using BytesDamage = std::function<void(formats::EncodedSolution&)>;
  // Overwrites four bytes with the low byte first, as the index stores its numbers: 0x01020304
  // becomes 04 03 02 01.
  const auto set_u32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  // Each case sets one of the two damages and leaves the other null. Counts and name numbers can
  // be spoiled before encoding; wrong offsets and cut files need the finished bytes.
  struct Case {
    const char* what;
    ResultsDamage results;  // before encoding
    BytesDamage bytes;      // or on the bytes
    const char* file;
  };
  const formats::SolutionRef ref{};
  // The lists hold at most 50 entries, so 51 is the first count refused. The index starts with a
  // four-byte count, followed by one four-byte offset for each contradiction and then the standard
  // section's. With two contradictions, byte 8 is therefore the second one's offset and byte 12
  // the standard section's. An offset equal to the file size is already bad, as nothing is left to
  // read there. The count 0xFFFFFFFF would wrap if multiplied by four in 32 bits.
  const std::vector<Case> cases = {
      {"51 principal solutions", [&](formats::SolutionFile& f) { f.contradictions[0].principal.assign(51, ref); },
       nullptr, "b2.tmp"},
      {"51 concrete solutions", [&](formats::SolutionFile& f) { f.contradictions[1].concrete.assign(51, ref); },
       nullptr, "b2.tmp"},
      {"51 standard solutions", [](formats::SolutionFile& f) { f.standard.assign(51, {}); }, nullptr, "b2.tmp"},
      {"51 indicators", [](formats::SolutionFile& f) { f.indicator_names.assign(51, 1); }, nullptr, "b2.tmp"},
      {"a parameter past the names", [](formats::SolutionFile& f) { f.contradictions[1].header.parameter_name = 9; },
       nullptr, "b2.tmp"},
      {"a phase past the names", [](formats::SolutionFile& f) { f.contradictions[0].header.sides[1].phase_name = 200; },
       nullptr, "b2.tmp"},
      {"an indicator past the names", [](formats::SolutionFile& f) { f.indicator_names[1] = 9; }, nullptr, "b2.tmp"},
      {"an optimal value's element past the names",
       [](formats::SolutionFile& f) { f.optimal_values[0].element_name = 9; }, nullptr, "b2.tmp"},
      {"the title past the names", [](formats::SolutionFile& f) { f.title_index = 9; }, nullptr, "b2.tmp"},
      {"a contradiction's offset past the file", nullptr,
       [&](formats::EncodedSolution& e) { set_u32(e.index, 8, static_cast<std::uint32_t>(e.solution.size() + 10)); },
       "b2.tmp"},
      {"the standard section past the file", nullptr,
       [&](formats::EncodedSolution& e) { set_u32(e.index, 12, static_cast<std::uint32_t>(e.solution.size())); },
       "b2.tmp"},
      {"a short result file", nullptr, [](formats::EncodedSolution& e) { e.solution.resize(e.solution.size() - 3); },
       "b2.tmp"},
      {"a result file cut in its names", nullptr, [](formats::EncodedSolution& e) { e.solution.resize(20); }, "b2.tmp"},
      {"an empty result file", nullptr, [](formats::EncodedSolution& e) { e.solution.clear(); }, "b2.tmp"},
      {"a short index", nullptr, [](formats::EncodedSolution& e) { e.index.resize(e.index.size() - 1); },
       "b2(dskr).tmp"},
      {"an index counting more than it holds", nullptr,
       [&](formats::EncodedSolution& e) { set_u32(e.index, 0, 0xFFFFFFFFu); }, "b2(dskr).tmp"},
  };
  for (const Case& c : cases) {
    // A new sample for each case keeps one damage from carrying over into the next.
    formats::SolutionFile f = SmallResults();
    if (c.results) c.results(f);
    formats::EncodedSolution e = Encode(f);
    if (c.bytes) c.bytes(e);
    PutResults(e);
    const viewer::LoadOutcome outcome = Load();
    EXPECT_FALSE(outcome.ok) << c.what;
    EXPECT_EQ(outcome.file, c.file) << c.what;
    EXPECT_TRUE(results_.names.empty() && results_.contradictions.empty() && results_.standard.empty()) << c.what;
  }
}

// Unlike the other lists, too many contradictions are cut to 50 instead of refused. Element 49
// gets its own parameter name to show that the fiftieth is still read from its own place.
TEST_F(LoadSolutionTest, MoreThanFiftyContradictionsKeepTheFirstFifty) {
  formats::SolutionFile f = SmallResults();
  f.contradictions.resize(51, f.contradictions[0]);
  f.contradictions[49].header.parameter_name = 7;
  PutResults(Encode(f));
  ASSERT_TRUE(Load().ok);
  EXPECT_EQ(results_.summary.contradiction_count, 50);
  EXPECT_EQ(results_.contradictions.size(), 50u);
  EXPECT_EQ(results_.contradictions[49].header.parameter_name, 7);
  // The standard section's offset stands after all 51 contradiction offsets, at 4 + 51 * 4 = 208.
  // Counting only the 50 kept would read byte 204, which is the offset of the dropped
  // contradiction.
  EXPECT_EQ(results_.standard.size(), 3u);  // the sections after all 51 offsets
}

TEST_F(LoadSolutionTest, NoContradictionStillGivesTheStandardSolutions) {
  formats::SolutionFile f = SmallResults();
  f.contradictions.clear();
  PutResults(Encode(f));
  ASSERT_TRUE(Load().ok);
  EXPECT_EQ(results_.summary.contradiction_count, 0);
  EXPECT_EQ(results_.summary.standard_count, 3);
  // The standard slots follow the counter and their offset at once.
  EXPECT_EQ(Get("b2(des).tmp"), std::string("\0\0\x06\0\0\0", 6) + std::string("\0\0\x0E\0", 4) +
                                    std::string("\0\0\x0E\0", 4) + std::string("\0\0\x0E\0", 4));
}

TEST_F(LoadSolutionTest, AnArchivesIndexMustFitItsResults) {
  PutResults(Encode(SmallResults()));
  // The fresh load is needed first, as it writes the index that the rest of the test edits.
  ASSERT_TRUE(Load().ok);
  std::string index = Get("b2(des).tmp");
  index[0] = 5;  // the counter of an archive whose descriptions were written
  Put("b2(des).tmp", index);
  ASSERT_TRUE(Load(viewer::YES_CODE).ok);
  EXPECT_EQ(state_.description_counter, 5);
  EXPECT_EQ(Get("b2(des).tmp"), index);  // used as it stands

  struct Case {
    const char* what;
    std::string bytes;
  };
  // After the six-byte head each contradiction has six bytes: a four-byte offset and one byte for
  // each of its two counts. The first entry starts at 6, so its principal count is byte 10; the
  // second starts at 12, where 0xF0 moves its slots to 240 or beyond.
  std::string other_count = index;
  other_count[10] = 3;  // contradiction 1 with three principal solutions
  std::string block_past = index;
  block_past[12] = static_cast<char>(0xF0);  // contradiction 2's slots past the file
  const Case cases[] = {{"cut", index.substr(0, index.size() - 1)},
                        {"other counts", other_count},
                        {"slots past the file", block_past},
                        {"empty", ""}};
  // The results themselves stay sound, so each refusal must name the description index.
  for (const Case& c : cases) {
    Put("b2(des).tmp", c.bytes);
    const viewer::LoadOutcome outcome = Load(viewer::YES_CODE);
    EXPECT_FALSE(outcome.ok) << c.what;
    EXPECT_EQ(outcome.file, "b2(des).tmp") << c.what;
  }
}

class SolverResultsTest : public solver_test::SolverRunTest {};

TEST_F(SolverResultsTest, TheSolversOwnResultsLoad) {
  ASSERT_EQ(solver::RunSolver(solver::kReferenceSolver), 0);
  const std::string index_bytes = Get("b2(dskr).tmp"), result_bytes = Get("b2.tmp");
  formats::SolutionIndexFile index;
  formats::SolutionFile written;
  ASSERT_TRUE(formats::DecodeSolutionIndexFile(viewer_test::Bytes(index_bytes), index));
  ASSERT_TRUE(formats::DecodeSolutionFile(viewer_test::Bytes(result_bytes), index, written));
  // Without this the comparisons below could pass on two empty results.
  ASSERT_GT(written.contradictions.size() + written.standard.size(), 0u);

  viewer::WorkFiles files;
  viewer::ViewerState state;
  viewer::LoadedSolution results;
  ASSERT_EQ(viewer::OpenWorkFiles(files, state.open_mode), viewer::YES_CODE);
  ASSERT_TRUE(viewer::LoadSolution(files, state, results).ok);
  viewer::CloseWorkFiles(files);
  EXPECT_EQ(results.names.size(), written.texts.size());
  EXPECT_EQ(results.contradictions, written.contradictions);
  EXPECT_EQ(results.standard, written.standard);
  EXPECT_EQ(results.optimal_values, written.optimal_values);
  // The title index counts from 1 while the vector counts from 0, hence the subtraction.
  EXPECT_EQ(results.Name(results.summary.title_name), viewer::TrimName(written.texts[written.title_index - 1]));
  // The index has an entry for every contradiction and a slot for every
  // solution.
  std::size_t slots = 0;
  for (const auto& c : written.contradictions) slots += c.principal.size() + c.concrete.size();
  // For example, two contradictions with four solutions between them and three standard ones take
  // 6 + 12 + 4 * 7 = 46 bytes.
  EXPECT_EQ(Get("b2(des).tmp").size(), 6 + 6 * written.contradictions.size() + 4 * (slots + written.standard.size()));
}

}  // namespace
