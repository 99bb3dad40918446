// The solver's main sequence.
#include "solverlib/solver_run.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos/console.h"
#include "pc/dos/dos_file_store.h"
#include "pc/dos/run_error.h"
#include "pc/machine/clock.h"
#include "pc/machine/speaker.h"
#include "pc/video/program_screen.h"
#include "solverlib/contradictions.h"
#include "solverlib/influence_model.h"
#include "solverlib/kb_readers.h"
#include "solverlib/objective_optimiser.h"
#include "solverlib/result_block.h"
#include "solverlib/result_files.h"
#include "solverlib/solution_search.h"
#include "solverlib/task_reader.h"
#include "toolkit/event_sources.h"
#include "toolkit/request_client.h"

namespace solver {
namespace {

constexpr std::string_view kTaskFileName = "b1.tmp";

struct Tone {
  unsigned hz;
  int ms;
};
// Played in this order by PlayEndTones, 240 ms in all, before the closing pause.
constexpr Tone kEndTones[] = {{330, 100}, {392, 80}, {524, 60}};

// What the run holds from start to end.
struct SolverState {
  StringList strings;
  TaskTables task;
  ResultBlock block;
  KnowledgeBase kb;
  AnalysisState analysis;
  Objective objective;
  // Filled only by OptimiseObjective. Without the optimiser, or when no formula gave a term,
  // FindContradictions receives it as it was constructed.
  NameTable best_point;
};

// The whole of b1.tmp; false when it does not open. A read that fails
// after the open is the runtime's read-error stop.
bool ReadTaskBytes(std::string& bytes) {
  pc::dos::DosFileStore work("");
  auto file = work.Open(kTaskFileName, formats::OpenMode::kRead);
  if (!file) return false;
  const auto size = file->Size();
  if (!size) pc::RunError(pc::kRunReadError);
  std::vector<std::uint8_t> data(*size);
  if (!file->ReadAt(0, data)) pc::RunError(pc::kRunReadError);
  bytes.assign(data.begin(), data.end());
  return true;
}

// The exit code of a run that ends before its normal end, nothing while it goes on.
using EarlyEnd = std::optional<int>;

// A formula error shows its window and gives its code; a stop gives 102.
EarlyEnd EndEarly(StatusScreen& screen, const Outcome& outcome) {
  // Called only with an outcome that is not ok. The error window holds the run until the user
  // answers it, so the exit code is returned after that.
  if (outcome.kind == Outcome::Kind::kFormulaError) screen.ShowAnalysisError(outcome.error);
  return outcome.ExitCode();
}

// A file that stops the run: the reason goes to the terminal and into the
// message window, which waits until the user has seen it.
void ShowStop(StatusScreen& screen, const StopReason& reason) {
  // The terminal line comes first because the window does not return before Esc or a click on the
  // stop button.
  pc::ConsoleWriteLine(reason.Line());
  screen.ShowStopReason(reason);
}

TimeOfDay Now() {
  const pc::clock::TimeOfDay t = pc::clock::GetTime();
  return {t.hour, t.minute, t.second, t.hundredths};
}

// Analyses the formulas one by one and, with the optimiser, collects a term from each accepted
// one. Optimising has to wait until the loop is over, when the objective is complete.
EarlyEnd Analyse(const SolverProfile& profile, StatusScreen& screen, SolverState& s) {
  TaskTables& task = s.task;
  const int formulas = task.formula_count;
  // The optimiser takes one extra share of the bar. With 4 formulas there are 5 shares, so the bar
  // stands at 4/5 after the last formula; without the optimiser it is full.
  const std::uint32_t shares = formulas + (profile.optimiser ? 1u : 0u);
  s.analysis.extra_bar_shares = profile.optimiser ? 1 : 0;
  // The loop index as the loop leaves it: the last formula, 0 without any.
  int last = 0;
  for (int i = 1; i <= formulas; ++i) {
    last = i;
    bool accepted = false;
    if (Outcome o = AnalyseTaskFormula(i, task, s.analysis, screen, accepted); !o.ok()) return EndEarly(screen, o);
    if (accepted && profile.optimiser) {
      // Formula i belongs to indicator i, whose direction and weight go into the term. The formula
      // itself is taken from analysis.current in the same pass, before the next one is analysed.
      const IndicatorEntry& indicator = task.Indicator(i);
      if (Outcome o = AppendObjectiveTerm(indicator.direction, indicator.weight, s.analysis.current.formula, s.objective);
          !o.ok())
        return EndEarly(screen, o);
    }
    screen.FormulaProgress(static_cast<std::uint32_t>(i), shares);
  }
  if (!profile.optimiser) return std::nullopt;
  // An empty objective means that no formula was accepted, so there is nothing to bind or to
  // optimise.
  if (!s.objective.empty()) {
    if (Outcome o = BindObjectiveNames(task, s.objective); !o.ok()) return EndEarly(screen, o);
    if (Outcome o = OptimiseObjective(s.objective, Now(), last, formulas, s.analysis.random, screen, s.best_point);
        !o.ok())
      return EndEarly(screen, o);
  }
  // Counts in formulas again, without the extra share: for 4 formulas this paints 3/4 to 4/4 and
  // so fills the bar. Without formulas both values are 0 and FormulaProgress does nothing.
  screen.FormulaProgress(static_cast<std::uint32_t>(last), static_cast<std::uint32_t>(formulas));
  return std::nullopt;
}

// The order matters for the bar, since each search starts its share where the one before ends.
// Each search also sets count back to 0, so one variable serves all three.
EarlyEnd Search(StatusScreen& screen, SolverState& s) {
  int count = 0;
  if (Outcome o = SearchPrinciples(s.task, s.kb, s.block, screen, count); !o.ok()) return EndEarly(screen, o);
  screen.ShowPrincipleCount(count);
  if (Outcome o = SearchConcreteSolutions(s.task, s.kb, s.block, screen, count); !o.ok()) return EndEarly(screen, o);
  screen.ShowConcreteCount(count);
  if (Outcome o = SearchStandardSolutions(s.task, s.kb, s.block, screen, count); !o.ok()) return EndEarly(screen, o);
  screen.ShowStandardCount(count);
  return std::nullopt;
}

void PlayEndTones(toolkit::Toolkit& tk) {
  for (const Tone& t : kEndTones) {
    pc::speaker::Sound(t.hz);
    tk.delay(t.ms);
    // Ends each tone before the next one, and the last before the pause, which is therefore
    // silent.
    pc::speaker::NoSound();
  }
  tk.delay(kEndTonePauseMs);
}

}  // namespace

const SolverProfile kReferenceSolver = {&kReferenceStatus, true};

int RunSolver(const SolverProfile& profile) {
  pc::Graph& graph = pc::ThisGraph();
  auto tk = std::make_unique<toolkit::Toolkit>(pc::ThisEga(), graph);
  tk->text.InitTextFonts();
  StatusScreen screen(*tk, *profile.status);
  screen.ClearInputEvent();
  screen.Init();
  // The graphics mode is not on yet, so a failure is reported on the console.
  if (graph.RegisterDriver() < 0) {
    pc::ConsoleWriteLine("Error registering driver: " + std::string(pc::graph::ErrorMessage(graph.Result())));
    return EXIT_DRIVER_FAILED;
  }

  graph.Init(pc::graph::kDriverEga, pc::graph::kModeHigh);
  // The cursor needs its driver before ResetMouse, which notes whether a mouse is present; Draw
  // then limits the pointer's range only if one is.
  tk->cursor.driver = &toolkit::PcMouseDriver();
  screen.ResetMouse();
  screen.Draw();

  auto state = std::make_unique<SolverState>();
  SolverState& s = *state;
  std::string task_bytes;
  if (!ReadTaskBytes(task_bytes)) return EXIT_FILE_MISSING;
  if (const TaskReadResult read = ReadTaskFile(task_bytes, s.task, s.strings); !read.ok()) {
    ShowStop(screen, read.Reason());
    return read.ExitCode();
  }
  pc::dos::DosFileStore data{std::string(kDataFolder)};
  if (const KbOpenResult opened = OpenKnowledgeBase(data, s.kb); !opened.ok()) {
    // A missing file ends the run with its exit code alone. Other failures show their reason first
    // and end through RunError.
    if (opened.status == KbOpenResult::Status::kMissing) return opened.ExitCode();
    ShowStop(screen, opened.Reason());
    pc::RunError(opened.ExitCode());
  }

  if (screen.StopRequested()) return EXIT_USER_ABORT;
  if (const EarlyEnd end = Analyse(profile, screen, s)) return *end;
  const ContradictionFindings findings = FindContradictions(s.task, s.analysis.matrix, s.best_point);
  // The findings must be in the block before the searches, which loop over its contradictions.
  AddFindings(s.block, s.task, findings);
  screen.ShowAnalysisCounts(s.block.contradictions.count, s.block.optimal_values.count);
  if (const EarlyEnd end = Search(screen, s)) return *end;
  CopyTaskTextRefs(s.block, s.task);

  pc::dos::DosFileStore work("");
  if (const ResultFilesStatus written = WriteResultFiles(s.block, s.strings, work); !written.ok()) {
    ShowStop(screen, written.Reason());
    return written.ExitCode();
  }
  PlayEndTones(*tk);
  // Reached only after the result files are written, so no early end asks for the viewer.
  toolkit::PushRequest(formats::REQ_REPLACE_BY_VIEWER, 0, 0, 0, 0, 0, "");
  return EXIT_OK;
}

}  // namespace solver
