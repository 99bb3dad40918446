/*
 * Checks how the three searches pick records of the knowledge base for a task and put references
 * to them into the result block. The first tests take the matching rules alone: the code of a
 * contradiction, then the match of a principle, a concrete and a standard record. The later ones
 * run whole searches, where contradictions placed in the block steer the principle and concrete
 * searches while the standard search goes by the indicators. SearchRecorder is the observer that
 * counts polls, records bar steps and can ask for a stop.
 */
#include "solverlib/solution_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "kb_fixture.h"
#include "solver_test_task.h"

namespace {

using namespace solver;
using solver_test::AddElc;
using solver_test::AddPrm;
using solver_test::AddStd;
using solver_test::Bytes;

// Records what the searches report; asks to stop at poll number stop_at.
struct SearchRecorder : AnalysisObserver {
  int stop_at = 0;
  int polls = 0;
  std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> bar;

  // Polls are counted from 1, so stop_at = 0 never asks for a stop, and a search that polled again
  // after a stop would show in polls.
  bool StopRequested() override { return ++polls == stop_at; }
  void BaseProgress(std::uint32_t from, std::uint32_t to, std::uint32_t total) override {
    bar.emplace_back(from, to, total);
  }
};

// Two indicators (ids 5 and 6), two parameters (ids 7 and 8); parameter 1
// has element 1 (code 500), parameter 2 none.
TaskTables SearchTask() {
  // The ids 5 to 8 set below differ from the numbers 1 and 2, so a search that mixed up id and
  // number would not match.
  TaskTables task = solver_test::MakeTask({{0.5f, 1}, {2.0f, 0}}, {{"a", 1, 3}, {"b", 0, 10}});
  task.Indicator(1).id = 5;
  task.Indicator(2).id = 6;
  task.Parameter(1).id = 7;
  task.Parameter(2).id = 8;
  task.element_count = 1;
  task.elements[0] = {500, 0, 9};
  return task;
}

// A contradiction of parameter p between indicators 2 and 1 with the given
// phase name indexes on its two sides.
void AddTestContradiction(ResultBlock& block, int p, std::uint8_t phase1 = 0, std::uint8_t phase2 = 0) {
  ContradictionRecord c;
  // Both sides carry the parameter number p, through which the code and the matching find the
  // element, and the indicator numbers 2 and 1. The first byte is the indicator's name number.
  c.header.sides[0] = {4, phase1, 0, 0, static_cast<std::uint8_t>(p), 2, 1, 0};
  c.header.sides[1] = {3, phase2, 1, 1, static_cast<std::uint8_t>(p), 2, 1, 0};
  block.contradictions.Add(c);
}

// The expected codes follow 4 * (1 - element flag) + 2 * (1 - task flag) + 1 if the phases of the
// two sides differ. Task flag 1, element flag 0 and phases 0 and 7 give 4 + 0 + 1 = 5. Element
// flag 2 with task flag 0 and phases 7 and 9 gives -4 + 2 + 1 = -1.
TEST(SolutionSearch, ContradictionCode) {
  struct Case { int task_flag; int element_flag; std::uint8_t phase1, phase2; int code; };
  const Case cases[] = {
      {0, 0, 0, 0, 6},  // both without phase: same phase
      {0, 0, 7, 7, 6},
      {0, 0, 7, 9, 7},  // different phases
      {0, 0, 0, 7, 7},  // one without phase
      {1, 0, 7, 7, 4},
      {0, 1, 7, 7, 2},
      {1, 1, 7, 7, 0},
      {1, 1, 7, 8, 1},
      {0, 1, 0, 7, 3},
      {1, 0, 0, 7, 5},
      {0, 2, 7, 9, -1},  // a flag the shell never writes leaves 0..7
  };
  for (const Case& c : cases) {
    TaskTables task = SearchTask();
    task.task_flag = static_cast<std::uint8_t>(c.task_flag);
    task.elements[0].element_flag = static_cast<std::uint8_t>(c.element_flag);
    auto block = std::make_unique<ResultBlock>();
    AddTestContradiction(*block, 1, c.phase1, c.phase2);
    EXPECT_EQ(ContradictionCode(task, block->contradictions.items[0].header), c.code)
        << c.task_flag << c.element_flag << int{c.phase1} << int{c.phase2};
  }
  // A parameter without an element counts with element flag 0.
  TaskTables task = SearchTask();
  task.task_flag = 1;
  auto block = std::make_unique<ResultBlock>();
  AddTestContradiction(*block, 2, 7, 7);
  EXPECT_EQ(ContradictionCode(task, block->contradictions.items[0].header), 4);
}

TEST(SolutionSearch, PrincipleHasCode) {
  KnowledgeBase kb;
  AddPrm(kb, {0, 5});
  AddPrm(kb, {});
  AddPrm(kb, {255});
  // The same r takes one record after another, so reading the empty record 2 must also clear the
  // codes of record 1; otherwise code 0 would still be found.
  PrmRecord r;
  ASSERT_TRUE(ReadPrmRecord(kb.principles, 1, r));
  EXPECT_TRUE(PrincipleHasCode(r, 0));
  EXPECT_TRUE(PrincipleHasCode(r, 5));
  EXPECT_FALSE(PrincipleHasCode(r, 6));
  ASSERT_TRUE(ReadPrmRecord(kb.principles, 2, r));
  EXPECT_FALSE(PrincipleHasCode(r, 0));
  ASSERT_TRUE(ReadPrmRecord(kb.principles, 3, r));
  EXPECT_FALSE(PrincipleHasCode(r, -1));  // a code outside 0..7 is not the byte 255
}

// A concrete record fits when three conditions hold together: item A suits the parameter's
// element, item B lies in 1..7 and in the group of the contradiction's code, and the list holds
// the parameter's id. Item A suits when it equals the element's code or is 787, or when the
// element's code is 786 or -1.
TEST(SolutionSearch, ConcreteMatching) {
  struct Case {
    const char* what;
    std::uint16_t item_a;
    std::uint8_t item_b;
    std::vector<std::uint16_t> list;
    std::int16_t element_code;
    int p;
    int code;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"item A equals the element code", 500, 1, {7}, 500, 1, 6, true},
      {"item A of another element", 501, 1, {7}, 500, 1, 6, false},
      {"item A 787 fits every element", 787, 2, {9, 7}, 500, 1, 6, true},
      {"element code 786 fits every item A", 501, 1, {7}, 786, 1, 6, true},
      {"element code -1 fits every item A", 12, 1, {7}, -1, 1, 6, true},
      {"item B outside the code's group", 787, 3, {7}, 500, 1, 6, false},
      {"item B in another code's group", 787, 3, {7}, 500, 1, 0, true},
      {"item B 0 never fits", 787, 0, {7}, 500, 1, 6, false},
      {"item B above 7 never fits", 787, 8, {7}, 500, 1, 5, false},
      {"the parameter's id not listed", 787, 1, {8, 9}, 500, 1, 6, false},
      {"an empty record", 787, 1, {}, 500, 1, 6, false},
      {"a code outside 0..7", 787, 1, {7}, 500, 1, -1, false},
      // A parameter without an element entry is fitted like an element typed
      // without a catalogue code: by every item A.
      {"no element: item A 787 fits", 787, 1, {8}, 500, 2, 6, true},
      {"no element: item A 0 fits", 0, 1, {8}, 500, 2, 6, true},
      {"no element: item A 12 fits", 12, 1, {8}, 500, 2, 6, true},
      {"no element: the id must still be listed", 12, 1, {7}, 500, 2, 6, false},
      {"a parameter the task does not hold", 787, 1, {0}, 500, 3, 6, false},
  };
  formats::ElcCodeGroups groups;
  groups.groups[6] = {1, 2, 0, 4, 0};  // values after the first 0 do not count
  groups.groups[0] = {3, 0, 0, 0, 0};
  // Group 5 does hold 8, so the case with item B 8 is turned down by the range 1..7 and not by a
  // missing entry.
  groups.groups[5] = {8, 0, 0, 0, 0};
  for (const Case& c : cases) {
    TaskTables task = SearchTask();
    task.elements[0].element_code = c.element_code;
    KnowledgeBase kb;
    formats::ElcIndexRecord index;
    index.item_a = c.item_a;
    index.item_b = c.item_b;
    index.list_count = static_cast<std::uint8_t>(c.list.size());
    formats::ByteWriter w;
    for (auto v : c.list) w.U16(v);
    solver_test::AddRecord(kb.concrete, index, w.bytes());
    ElcRecord r;
    ASSERT_TRUE(ReadElcRecord(kb.concrete, 1, r));
    EXPECT_EQ(ConcreteMatches(task, groups, r, c.code, c.p), c.matches) << c.what;
  }
  formats::ElcIndexRecord index;
  index.item_a = 787;
  index.item_b = 4;
  index.list_count = 1;
  KnowledgeBase kb;
  solver_test::AddRecord(kb.concrete, index, Bytes{7, 0});
  ElcRecord r;
  ASSERT_TRUE(ReadElcRecord(kb.concrete, 1, r));
  EXPECT_FALSE(ConcreteMatches(SearchTask(), groups, r, 6, 1)) << "value behind the group's 0";
}

// The score sums weight * number * 100 over the list items whose id is an indicator's, rounded to
// a whole number, and a score of 0 is no match. Two indicators give 0.5 * 1 * 100 + 2.0 * 1 * 100
// = 250. Bit i - 1 of the mask marks indicator i as named in the list even when its weight or
// number is 0, so {6, 0} gives mask 2 without a match.
TEST(SolutionSearch, StandardMatching) {
  struct Case {
    const char* what;
    std::vector<formats::StdListItem> list;
    float weight1, weight2;
    bool matches;
    std::int64_t score;
    std::uint32_t mask;
  };
  const std::vector<Case> cases = {
      {"one indicator", {{5, 3}}, 0.5f, 2.0f, true, 150, 1},
      {"number 0 never matches", {{6, 0}}, 0.5f, 2.0f, false, 0, 2},
      {"weight 0 never matches", {{5, 9}}, 0.0f, 2.0f, false, 0, 1},
      {"two indicators", {{5, 1}, {6, 1}}, 0.5f, 2.0f, true, 250, 3},
      {"cancelling weights", {{5, 1}, {6, 1}}, 0.5f, -0.5f, false, 0, 3},
      {"no indicator's entry", {{7, 9}, {8, 9}}, 0.5f, 2.0f, false, 0, 0},
      {"rounded to the nearest", {{5, 1}}, 0.004f, 2.0f, false, 0, 1},
      {"rounded up", {{5, 1}}, 0.006f, 2.0f, true, 1, 1},
      {"the number is unsigned", {{5, 65535}}, 1.0f, 2.0f, true, 6553500, 1},
      {"huge weights do not overflow", {{5, 65535}, {5, 65535}}, 3e38f, 2.0f, true, std::int64_t{1} << 51, 1},
  };
  for (const Case& c : cases) {
    TaskTables task = SearchTask();
    task.Indicator(1).weight = c.weight1;
    task.Indicator(2).weight = c.weight2;
    KnowledgeBase kb;
    formats::StdIndexRecord index;
    index.list_count = static_cast<std::uint8_t>(c.list.size());
    formats::ByteWriter w;
    for (const auto& item : c.list) formats::EncodeStdListItem(item, w);
    solver_test::AddRecord(kb.standard, index, w.bytes());
    StdRecord r;
    ASSERT_TRUE(ReadStdRecord(kb.standard, 1, r));
    // No case expects these start values, so the call has to set both outputs even when it reports
    // no match.
    std::int64_t score = -1;
    std::uint32_t mask = 99;
    EXPECT_EQ(StandardMatches(task, r, score, mask), c.matches) << c.what;
    EXPECT_EQ(score, c.score) << c.what;
    EXPECT_EQ(mask, c.mask) << c.what;
  }
  // Two indicators with the same id both take the item.
  TaskTables task = SearchTask();
  // Id 5 now belongs to both indicators, so the one item adds 50 and 200 and sets both mask bits.
  task.Indicator(2).id = 5;
  KnowledgeBase kb;
  AddStd(kb, {{5, 1}});
  StdRecord r;
  ASSERT_TRUE(ReadStdRecord(kb.standard, 1, r));
  std::int64_t score = 0;
  std::uint32_t mask = 0;
  EXPECT_TRUE(StandardMatches(task, r, score, mask));
  EXPECT_EQ(mask, 3u);
  EXPECT_EQ(score, 250);
}

// prm: 3 records, elc: 2, std: 2.
KnowledgeBase SmallBase() {
  KnowledgeBase kb;
  // Code 6 leads to item B 1 and code 7 to item B 2, so each reaches a different concrete record.
  // The 3 + 2 + 2 records make the bar total of 7, of which the principles own 0..3, the concrete
  // solutions 3..5 and the standard ones 5..7.
  kb.code_groups.groups[6] = {1, 0, 0, 0, 0};
  kb.code_groups.groups[7] = {2, 0, 0, 0, 0};
  AddPrm(kb, {6}, 100, 1);
  AddPrm(kb, {7, 7}, 200, 2);
  AddPrm(kb, {6, 7}, 300, 3);
  AddElc(kb, 787, 1, {7}, 400);
  AddElc(kb, 787, 2, {7, 8}, 500);
  AddStd(kb, {{5, 1}}, 600);
  AddStd(kb, {{9, 1}}, 700);
  // Cross references are indexed by record number from 1, so these belong to the third principle
  // and, below, the second concrete record.
  kb.cross_references.principles[3] = {4, 5};
  kb.cross_references.concrete[2] = {6, 0};
  return kb;
}

TEST(SolutionSearch, PrincipalReferencesAndTheirBarSteps) {
  const TaskTables task = SearchTask();
  const KnowledgeBase kb = SmallBase();
  auto block = std::make_unique<ResultBlock>();
  AddTestContradiction(*block, 1, 7, 7);  // code 6
  AddTestContradiction(*block, 1, 7, 8);  // code 7
  SearchRecorder observer;
  // Starting at -1 shows that the search sets the count itself instead of adding to it.
  int count = -1;
  ASSERT_TRUE(SearchPrinciples(task, kb, *block, observer, count).ok());
  EXPECT_EQ(count, 4);
  EXPECT_EQ(observer.polls, 2);  // once per contradiction

  const auto& first = block->contradictions.items[0].principal;
  ASSERT_EQ(first.count, 2);
  EXPECT_EQ(first.items[0], (formats::SolutionRef{100, 1, 0, 0, 0}));
  EXPECT_EQ(first.items[1], (formats::SolutionRef{300, 3, 4, 5, 0}));
  const auto& second = block->contradictions.items[1].principal;
  ASSERT_EQ(second.count, 2);  // record 2 lists code 7 twice and is referenced once
  EXPECT_EQ(second.items[0].text_offset, 200u);
  EXPECT_EQ(second.items[1].text_offset, 300u);
  EXPECT_EQ(block->contradictions.items[0].concrete.count, 0);

  // Four reads a contradiction (the last finds no record), steps div 2; the
  // bar stays within the base total of 7, then covers the principles' share.
  using Step = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
  // Step k of the 8 ends at k div 2 and starts one below, though not below 0: k = 1 gives 0..0, k
  // = 2 and 3 give 0..1, k = 8 gives 3..4. The final step 0..3 then covers the principles' own
  // share.
  EXPECT_EQ(observer.bar, (std::vector<Step>{{0, 0, 7}, {0, 1, 7}, {0, 1, 7}, {1, 2, 7}, {1, 2, 7}, {2, 3, 7},
                                             {2, 3, 7}, {3, 4, 7}, {0, 3, 7}}));
}

TEST(SolutionSearch, ConcreteReferencesAndTheirPolls) {
  const TaskTables task = SearchTask();
  const KnowledgeBase kb = SmallBase();
  auto block = std::make_unique<ResultBlock>();
  AddTestContradiction(*block, 1, 7, 7);  // code 6: item B 1
  AddTestContradiction(*block, 2, 7, 8);  // code 7: item B 2, parameter id 8
  SearchRecorder observer;
  int count = -1;
  ASSERT_TRUE(SearchConcreteSolutions(task, kb, *block, observer, count).ok());
  EXPECT_EQ(count, 2);
  EXPECT_EQ(observer.polls, 2 + 2 * 2);  // each contradiction and each record
  ASSERT_EQ(block->contradictions.items[0].concrete.count, 1);
  EXPECT_EQ(block->contradictions.items[0].concrete.items[0], (formats::SolutionRef{400, 0, 0, 0, 0}));
  ASSERT_EQ(block->contradictions.items[1].concrete.count, 1);
  EXPECT_EQ(block->contradictions.items[1].concrete.items[0], (formats::SolutionRef{500, 0, 6, 0, 0}));
  using Step = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
  // Here a contradiction takes two steps, one per record. Step k of 4 ends at 3 + k div 2, so k =
  // 1 gives 2..3 and k = 4 gives 4..5, before 3..5 covers the whole share.
  EXPECT_EQ(observer.bar, (std::vector<Step>{{2, 3, 7}, {3, 4, 7}, {3, 4, 7}, {4, 5, 7}, {3, 5, 7}}));
}

TEST(SolutionSearch, StandardReferencesAndIndicatorNames) {
  const TaskTables task = SearchTask();
  const KnowledgeBase kb = SmallBase();
  auto block = std::make_unique<ResultBlock>();
  SearchRecorder observer;
  int count = -1;
  ASSERT_TRUE(SearchStandardSolutions(task, kb, *block, observer, count).ok());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(observer.polls, 2);
  // Both indicator names are stored although one standard record matches, since the bits of a
  // reference's mask count positions in this list: mask 1 below is the first name, 3. Record 2
  // lists only id 9, which no indicator has.
  ASSERT_EQ(block->indicator_names.count, 2);
  EXPECT_EQ(block->indicator_names.items[0], 3);
  EXPECT_EQ(block->indicator_names.items[1], 4);
  ASSERT_EQ(block->standard.count, 1);
  EXPECT_EQ(block->standard.items[0], (formats::StandardRef{600, 0, 1}));
  using Step = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
  EXPECT_EQ(observer.bar, (std::vector<Step>{{5, 6, 7}, {6, 7, 7}, {5, 7, 7}}));
}

TEST(SolutionSearch, WithoutContradictionsOnlyTheBarMoves) {
  const TaskTables task = SearchTask();
  const KnowledgeBase kb = SmallBase();
  auto block = std::make_unique<ResultBlock>();
  SearchRecorder observer;
  int count = -1;
  ASSERT_TRUE(SearchPrinciples(task, kb, *block, observer, count).ok());
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(SearchConcreteSolutions(task, kb, *block, observer, count).ok());
  EXPECT_EQ(count, 0);
  EXPECT_EQ(observer.polls, 0);
  using Step = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
  // Each search still reports its whole share, 0..3 and 3..5, so the bar moves on when there is
  // nothing to match.
  EXPECT_EQ(observer.bar, (std::vector<Step>{{0, 3, 7}, {3, 5, 7}}));

  // With every base empty nothing is shown and the searches still end.
  const KnowledgeBase empty;
  AddTestContradiction(*block, 1);
  SearchRecorder quiet;
  EXPECT_TRUE(SearchPrinciples(task, empty, *block, quiet, count).ok());
  EXPECT_TRUE(SearchConcreteSolutions(task, empty, *block, quiet, count).ok());
  EXPECT_TRUE(SearchStandardSolutions(task, empty, *block, quiet, count).ok());
  EXPECT_TRUE(quiet.bar.empty());
}

TEST(SolutionSearch, AStopEndsEverySearch) {
  const TaskTables task = SearchTask();
  const KnowledgeBase kb = SmallBase();
  using Search = Outcome (*)(const TaskTables&, const KnowledgeBase&, ResultBlock&, AnalysisObserver&, int&);
  struct Case { Search search; int polls; };
  // The numbers are the polls of a full run with two contradictions: principles once per
  // contradiction, concrete solutions 2 + 2 * 2 = 6, standard solutions once per record. The inner
  // loop stops the search at every one of them.
  const Case cases[] = {{SearchPrinciples, 2}, {SearchConcreteSolutions, 6}, {SearchStandardSolutions, 2}};
  for (const Case& c : cases) {
    for (int stop_at = 1; stop_at <= c.polls; ++stop_at) {
      auto block = std::make_unique<ResultBlock>();
      AddTestContradiction(*block, 1, 7, 7);
      AddTestContradiction(*block, 1, 7, 8);
      SearchRecorder observer;
      observer.stop_at = stop_at;
      int count = 0;
      const Outcome outcome = c.search(task, kb, *block, observer, count);
      EXPECT_EQ(outcome.kind, Outcome::Kind::kUserAbort);
      EXPECT_EQ(outcome.ExitCode(), EXIT_USER_ABORT);
      EXPECT_EQ(observer.polls, stop_at);
    }
  }
}

TEST(SolutionSearch, ListsFillUpToTheirCapacity) {
  const TaskTables task = SearchTask();
  KnowledgeBase kb;
  kb.code_groups.groups[6] = {1, 0, 0, 0, 0};
  // 60 matching records of each kind meet lists of 50. The text offset equals the loop index, so
  // it tells which records were kept.
  for (int r = 0; r < 60; ++r) {
    AddPrm(kb, {6}, static_cast<std::uint32_t>(r));
    AddElc(kb, 787, 1, {7}, static_cast<std::uint32_t>(r));
    AddStd(kb, {{5, 1}}, static_cast<std::uint32_t>(r));
  }
  auto block = std::make_unique<ResultBlock>();
  AddTestContradiction(*block, 1, 7, 7);
  AnalysisObserver quiet;
  int principal = 0, concrete = 0, standard = 0;
  ASSERT_TRUE(SearchPrinciples(task, kb, *block, quiet, principal).ok());
  ASSERT_TRUE(SearchConcreteSolutions(task, kb, *block, quiet, concrete).ok());
  ASSERT_TRUE(SearchStandardSolutions(task, kb, *block, quiet, standard).ok());
  const ContradictionRecord& c = block->contradictions.items[0];
  // The count is the number stored, not the number found: the 10 records left over show only in
  // truncated.
  EXPECT_EQ(principal, 50);
  EXPECT_EQ(c.principal.count, 50);
  EXPECT_TRUE(c.principal.truncated);
  EXPECT_EQ(c.principal.items[49].text_offset, 49u);  // the first 50 in base order
  EXPECT_EQ(concrete, 50);
  EXPECT_TRUE(c.concrete.truncated);
  EXPECT_EQ(standard, 50);
  EXPECT_EQ(block->standard.count, 50);
  EXPECT_TRUE(block->standard.truncated);
}

}  // namespace
