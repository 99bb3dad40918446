/*
 * Checks the string list and the lookups of the task tables on data set by hand. The accessors
 * count from 1 while the arrays behind them count from 0, so elements[0] belongs to parameter 1.
 */
#include "solverlib/task_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TaskTables, StringListStopsAtItsCapacity) {
  solver::StringList list;
  for (int i = 1; i <= solver::kMaxTaskStrings; ++i)
    ASSERT_EQ(solver::AddTaskString(list, "t" + std::to_string(i)), i);
  // Valid indexes start at 1, which leaves 0 free to say that nothing was stored.
  EXPECT_EQ(solver::AddTaskString(list, "one too many"), 0);
  EXPECT_EQ(list.count, solver::kMaxTaskStrings);
  EXPECT_EQ(list.Text(90), "t90");
  solver::StringList other;
  solver::AddTaskString(other, std::string(300, 'x'));
  EXPECT_EQ(other.Text(1).size(), 255u);
}

TEST(TaskTables, ParameterWithoutElementGetsTheStandInOfATypedElement) {
  solver::TaskTables task;
  task.parameter_count = 3;
  task.element_count = 1;
  task.elements[0] = {786, 1, 9};
  EXPECT_EQ(task.ElementOfParameter(1).element_code, 786);
  // Parameters 2 and 3 exist but have no element; 0 and 11 lie outside the table on either side.
  for (const int p : {0, 2, 3, 11}) {
    const solver::ElementEntry& e = task.ElementOfParameter(p);
    EXPECT_EQ(e.element_code, -1) << p;  // as typed without a catalogue code
    EXPECT_EQ(e.element_flag, 0) << p;
    EXPECT_EQ(e.name_index, 0) << p;
  }
}

TEST(TaskTables, ParameterByCode) {
  solver::TaskTables task;
  task.parameter_count = 3;
  task.Parameter(1).code = "";
  task.Parameter(2).code = "b";
  task.Parameter(3).code = "b";
  task.parameters[3].code = "c";  // beyond the count
  EXPECT_EQ(solver::FindParameterByCode(task, "b"), 2);  // the first of equal codes
  // Parameter 1 does have an empty code, so a plain comparison would return 1 here.
  EXPECT_EQ(solver::FindParameterByCode(task, ""), 0);   // an empty code names nothing
  EXPECT_EQ(solver::FindParameterByCode(task, "c"), 0);
}

}  // namespace
