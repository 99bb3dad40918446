/*
 * Checks the table of window rows, in which one row describes a range of window numbers from first
 * to last. The tests look at the ranges themselves, at the answers looked up by window number, and
 * at the handler tables that InitHandlerTables fills from the rows.
 */
#include "shell/window_table.h"

#include "shell/shell_frame.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using shell::Keeps;
using WindowHandlers = shell_test::ShellTest;

TEST(WindowTable, EachWindowNumberHasOneRowAtMost) {
  std::set<int> seen;
  for (const shell::WindowRow& row : shell::ShellWindows()) {
    ASSERT_LE(row.first, row.last);
    // insert reports false for a number already seen, so two overlapping rows fail at the shared
    // window.
    for (int w = row.first; w <= row.last; ++w) EXPECT_TRUE(seen.insert(w).second) << w;
  }
  // The catalogue lists, the menus, help, the backgrounds and the task windows.
  for (int w = 0; w <= 41; ++w) EXPECT_EQ(seen.count(w), w == 36 ? 0u : 1u) << w;
  for (int w = 43; w <= 60; ++w) EXPECT_EQ(seen.count(w), 1u) << w;
  // A number without a row gives a null pointer, which callers have to expect.
  EXPECT_EQ(shell::WindowRowOf(42), nullptr);
}

TEST(WindowTable, WhatEachWindowKeepsToItselfAndItsHelpPage) {
  struct Case { std::uint8_t window; Keeps keeps; bool awaits; std::uint16_t help; };
  const Case cases[] = {
      {0, Keeps::kNothing, false, 137},          {35, Keeps::kNothing, false, 137},
      {shell::kCatalogueMenu, Keeps::kNothing, false, 137},
      {shell::kMainMenu, Keeps::kClicks, false, 138},
      {shell::kHelpWindow, Keeps::kAll, false, 140},
      {shell::kIndicatorsWindow, Keeps::kNothing, false, 143},
      {47, Keeps::kNothing, false, 147},         {shell::kParametersWindow, Keeps::kNothing, false, 152},
      {shell::kFormulasWindow, Keeps::kAll, false, 155},
      {shell::kOptimalValuesWindow, Keeps::kAll, false, 156},
      {shell::kTaskFilesWindow, Keeps::kAll, false, 157},
      {shell::kNotebookWindow, Keeps::kNothing, false, 158},
      {shell::kClearFieldWindow, Keeps::kAll, true, 159},
      {shell::kMessageWindow, Keeps::kAll, true, 160},
  };
  for (const auto& c : cases) {
    // The cast to int prints a number; a std::uint8_t would come out as a character.
    EXPECT_EQ(shell::KeptBy(c.window), c.keeps) << int(c.window);
    EXPECT_EQ(shell::AwaitsAnswer(c.window), c.awaits) << int(c.window);
    EXPECT_EQ(shell::HelpPageOf(c.window), c.help) << int(c.window);
  }
}

// The handler tables hold a row's routines for each of its windows, and
// nothing where no row has one.
TEST_F(WindowHandlers, TablesComeFromTheRows) {
  shell::InitHandlerTables(*s);
  int drawn = 0;
  for (const shell::WindowRow& row : shell::ShellWindows())
    for (int w = row.first; w <= row.last; ++w) {
      const auto& draw = s->tk.windows.draw_table[static_cast<std::size_t>(w)];
      const auto& handle = s->tk.windows.event_table[static_cast<std::size_t>(w)];
      // An entry left empty still holds the plain DoNothing function.
      EXPECT_EQ(draw.target<void (*)()>() == nullptr, row.draw != nullptr) << w;
      // target returns null unless the entry holds a plain function pointer. A row's routine must
      // therefore be stored as another kind of callable, such as a lambda, or it would look like
      // DoNothing.
      EXPECT_EQ(handle.target<void (*)()>() == nullptr, row.handle != nullptr) << w;
      // Counts windows, not rows: a row spanning 36 windows adds 36. The sum below is 56.
      drawn += row.draw != nullptr;
    }
  EXPECT_EQ(drawn, 36 + 1 + 1 + 1 + 12 + 2 + 1 + 1 + 1);
}

}  // namespace
