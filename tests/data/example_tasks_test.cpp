// The shipped example tasks: each is a task a user could have picked from
// the catalogue, and each, written to b1.tmp as the shell writes it and
// solved by the solver over the shipped knowledge base, gives the expected
// contradictions with principal, concrete and standard solutions.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp866/cp866.h"
#include "formats/number_text.h"
#include "formats/solution_file.h"
#include "formats/solver_input_file.h"
#include "formats/task_file.h"
#include "shell/message_texts.h"
#include "shell/shell_state.h"
#include "shell/solver_input.h"
#include "tests/data/content_check.h"
#include "tests/pc/screen_probe.h"
#include "tools/common/host_file_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path kInstall = fs::path(QUARTEX_BUILD_DIR) / "install";
const fs::path kSystem = kInstall / "SYSTEM";

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// One contradiction as the results name it: the parameter, the indicator
// its growth worsens and the one it improves (numbers from 1), and the
// contradiction code that selects principles and kinds of concrete solution.
struct Expected {
  int parameter, worsened, improved, code;
};

struct ExampleTask {
  const char* name;
  std::vector<Expected> contradictions;
};

// Codes: 7 - (4 element flag + 2 task option + same phase).
const ExampleTask kTasks[] = {
    // mass, stiffness, height against height, width and wall: option 1, free beam, no phases
    {"beam", {{1, 1, 2, 0}, {1, 3, 2, 0}, {2, 1, 2, 0}, {3, 1, 2, 0}}},
    // speed in fast travel, accuracy and overshoot in settling; the motor stays
    {"drive", {{1, 2, 1, 1}, {1, 3, 1, 1}, {2, 2, 1, 1}, {2, 3, 1, 1}, {3, 3, 2, 4}}},
    // flow against noise and energy for speed, size and blades; nothing may be added
    {"fan", {{1, 2, 1, 2}, {1, 3, 1, 2}, {2, 2, 1, 2}, {2, 3, 1, 2}, {3, 2, 1, 2}, {3, 3, 1, 2}}},
    // output against wear for speed and feed, wear against tool cost for hardness
    {"cutting", {{1, 2, 1, 0}, {2, 2, 1, 0}, {3, 3, 2, 0}}},
    // opening against holding; the catalogue valve stays
    {"valve", {{1, 2, 1, 5}, {1, 2, 3, 5}, {2, 2, 3, 5}}},
    // noise against oil temperature for lining and damping; housing and task fixed
    {"gearbox", {{1, 2, 1, 6}, {2, 2, 1, 6}}},
};

class ExampleTasks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tools::HostFileStore system(kSystem.string()), data((kSystem / "DATA").string());
    std::vector<std::string> problems;
    content_ = new content_check::Content(content_check::LoadContent(system, data, problems));
    ASSERT_TRUE(problems.empty()) << problems.front();
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }
  void SetUp() override {
    char pattern[] = "/tmp/quartex-examples-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base_ = pattern;
    fs::create_directories(base_ / "drive");
    fs::copy(kInstall, base_ / "drive", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(base_); }

  static formats::TaskData LoadTask(const std::string& name) {
    formats::TaskData task;
    const std::string bytes = Read(kSystem / "task" / (name + ".id"));
    EXPECT_EQ(formats::DecodeTaskFile(Bytes(bytes), false, task), formats::TaskFileProblem::kNone) << name;
    return task;
  }

  // b1.tmp as the shell writes it for the task, with the shipped labels.
  static std::string SolverInput(const formats::TaskData& task) {
    return formats::EncodeSolverInputFile(SolverInputOf(task));
  }
  static formats::SolverInputFile SolverInputOf(const formats::TaskData& task) {
    testing_pc::Screen screen;
    shell::Shell s(*screen.ega, *screen.graph);
    shell::ReadMessageLines(s.texts, Read(kSystem / "t2.txt"));
    s.task = task;
    EXPECT_EQ(shell::FindBadNumberField(s), "");
    EXPECT_EQ(shell::SolverInputText(s), formats::EncodeSolverInputFile(shell::SolverInput(s)));
    return shell::SolverInput(s);
  }

  // Runs a program under pc-run with a script of this folder and a fixed
  // clock; its exit code.
  int Run(const std::string& script, const std::string& arguments) {
    const std::string command = std::string(PC_RUN) + " --run " + (base_ / "run").string() + " --drive " +
                                (base_ / "drive").string() + " --programs " + QUARTEX_PROGRAMS + " --script " +
                                (fs::path(QUARTEX_TEST_SOURCE_DIR) / script).string() +
                                " --time '2026-01-02 10:20:30' " + arguments + " 2>" + (base_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The solver on b1.tmp in SYSTEM.
  int Solve(const std::string& input) {
    std::ofstream(base_ / "drive" / "SYSTEM" / "b1.tmp", std::ios::binary) << input;
    return Run("solve_script.txt", "--cd 'C:\\SYSTEM' solver");
  }
  // The whole suite under the server: the shell starts with the task as its
  // working copy and solves it from its main menu.
  int SolveInTheShell(formats::TaskData task, const std::string& name) {
    // Without its pictures the viewer after the solver ends at once and
    // leaves the results (its own run deletes them at its end).
    fs::remove(base_ / "drive" / "SYSTEM" / "taverlin.lib");
    task.task_file_name = "TASK\\" + name + ".ID";
    const auto bytes = formats::EncodeTaskFile(task, true);
    std::ofstream(base_ / "drive" / "SYSTEM" / "current.tmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return Run("shell_solve_script.txt", "server");
  }

  bool Results(formats::SolutionFile& results) {
    const std::string b2 = Read(base_ / "drive" / "SYSTEM" / "b2.tmp");
    const std::string index = Read(base_ / "drive" / "SYSTEM" / "b2(dskr).tmp");
    formats::SolutionIndexFile decoded;
    return formats::DecodeSolutionIndexFile(Bytes(index), decoded) &&
           formats::DecodeSolutionFile(Bytes(b2), decoded, results);
  }

  // Record numbers (from 1) of the principles a contradiction of this code
  // calls for, and of those the references point to (0 for none).
  static std::set<int> PrinciplesFor(int code) {
    std::set<int> out;
    for (std::size_t r = 0; r < content_->prm.size(); ++r) {
      const auto& codes = content_->prm[r].codes;
      if (std::find(codes.begin(), codes.end(), code) != codes.end()) out.insert(static_cast<int>(r + 1));
    }
    return out;
  }
  static std::set<int> PrinciplesOf(const std::vector<formats::SolutionRef>& refs) {
    std::set<int> out;
    for (const auto& ref : refs) {
      int found = 0;
      for (std::size_t r = 0; r < content_->prm.size(); ++r)
        if (content_->prm[r].index.text_offset == ref.text_offset) found = static_cast<int>(r + 1);
      out.insert(found);
    }
    return out;
  }
  // Concrete solutions that change the parameter's entry, suit the code's
  // kinds and fit the element (or any element).
  static std::set<int> ConcreteFor(int code, std::uint16_t parameter, std::uint16_t element) {
    std::set<int> out;
    const auto kinds = content_->code_groups.Values(static_cast<std::size_t>(code));
    for (std::size_t r = 0; r < content_->elc.size(); ++r) {
      const auto& e = content_->elc[r];
      const bool changes = std::find(e.list.begin(), e.list.end(), parameter) != e.list.end();
      const bool kind = std::find(kinds.begin(), kinds.end(), e.index.item_b) != kinds.end();
      const bool fits = e.index.item_a == element || e.index.item_a == formats::kAnyElementItemA;
      if (changes && kind && fits) out.insert(static_cast<int>(r + 1));
    }
    return out;
  }
  static std::set<int> ConcreteOf(const std::vector<formats::SolutionRef>& refs) {
    std::set<int> out;
    for (const auto& ref : refs) {
      int found = 0;
      for (std::size_t r = 0; r < content_->elc.size(); ++r)
        if (content_->elc[r].index.text_offset == ref.text_offset) found = static_cast<int>(r + 1);
      out.insert(found);
    }
    return out;
  }

  // (record number, indicator mask) of the standard solutions that name the
  // task's indicators (all weights are above 0).
  static std::set<std::pair<int, std::uint32_t>> StandardFor(const formats::TaskData& task) {
    std::set<std::pair<int, std::uint32_t>> out;
    for (std::size_t r = 0; r < content_->std.size(); ++r) {
      std::uint32_t mask = 0;
      for (const auto& item : content_->std[r].list)
        for (std::size_t k = 0; k < 10; ++k)
          if (!Trimmed(task.name_texts[k].view()).empty() && task.catalogue_codes[k] == item.entry && item.number != 0)
            mask |= 1u << k;
      if (mask != 0) out.insert({static_cast<int>(r + 1), mask});
    }
    return out;
  }
  static std::set<std::pair<int, std::uint32_t>> StandardOf(const std::vector<formats::StandardRef>& refs) {
    std::set<std::pair<int, std::uint32_t>> out;
    for (const auto& ref : refs) {
      int found = 0;
      for (std::size_t r = 0; r < content_->std.size(); ++r)
        if (content_->std[r].index.text_offset == ref.text_offset) found = static_cast<int>(r + 1);
      out.insert({found, ref.indicator_mask});
    }
    EXPECT_EQ(out.size(), refs.size()) << "a standard solution found twice";
    return out;
  }

  static content_check::Content* content_;
  fs::path base_;
};

content_check::Content* ExampleTasks::content_ = nullptr;

TEST_F(ExampleTasks, EveryShippedTaskIsCheckedHere) {
  std::set<std::string> shipped, listed;
  for (const auto& f : fs::directory_iterator(kSystem / "task")) shipped.insert(f.path().stem().string());
  for (const auto& t : kTasks) listed.insert(t.name);
  EXPECT_EQ(shipped, listed);
  EXPECT_GE(shipped.size(), 5u);
}

// What the shell writes for a task, the codec reads back as it was written:
// every number (by its value), text and line.
TEST_F(ExampleTasks, TheSolverInputOfEachTaskReadsBackAsWritten) {
  // The value of a number written as its text, padded as the field is.
  const auto value = [](const formats::InputReal& r) {
    std::string_view word = r.text;
    while (!word.empty() && formats::IsNumberSeparator(word.back())) word.remove_suffix(1);
    double v = 0;
    EXPECT_TRUE(formats::ParseRealWord(word, v)) << r.text;
    return v;
  };
  for (const auto& t : kTasks) {
    const formats::SolverInputFile written = SolverInputOf(LoadTask(t.name));
    formats::SolverInputFile read;
    const formats::SolverInputRead result = formats::DecodeSolverInputFile(formats::EncodeSolverInputFile(written), read);
    ASSERT_TRUE(result.ok()) << t.name << " line " << result.line << ": " << result.field;
    EXPECT_EQ(read.option, written.option) << t.name;
    EXPECT_EQ(read.title, written.title) << t.name;
    EXPECT_EQ(read.text, written.text) << t.name;
    ASSERT_EQ(read.indicators.size(), written.indicators.size()) << t.name;
    EXPECT_FALSE(written.indicators.empty()) << t.name;
    for (std::size_t i = 0; i < written.indicators.size(); ++i) {
      const auto &w = written.indicators[i], &r = read.indicators[i];
      EXPECT_EQ(r.code, w.code) << t.name << " indicator " << i;
      EXPECT_EQ(r.weight.value, value(w.weight)) << t.name << " indicator " << i;
      EXPECT_EQ(r.direction, w.direction) << t.name << " indicator " << i;
      EXPECT_EQ(r.rest, w.rest) << t.name << " indicator " << i;
    }
    ASSERT_EQ(read.parameters.size(), written.parameters.size()) << t.name;
    for (std::size_t i = 0; i < written.parameters.size(); ++i) {
      const auto &w = written.parameters[i], &r = read.parameters[i];
      EXPECT_EQ(r.code, w.code) << t.name << " parameter " << i;
      EXPECT_EQ(r.lower.value, value(w.lower)) << t.name << " parameter " << i;
      EXPECT_EQ(r.upper.value, value(w.upper)) << t.name << " parameter " << i;
      EXPECT_EQ(r.rest, w.rest) << t.name << " parameter " << i;
    }
    ASSERT_EQ(read.phases.size(), written.phases.size()) << t.name;
    for (std::size_t i = 0; i < written.phases.size(); ++i) {
      EXPECT_EQ(read.phases[i].items, written.phases[i].items) << t.name << " phase " << i;
      EXPECT_EQ(read.phases[i].rest, written.phases[i].rest) << t.name << " phase " << i;
    }
    ASSERT_EQ(read.elements.size(), written.elements.size()) << t.name;
    for (std::size_t i = 0; i < written.elements.size(); ++i) {
      EXPECT_EQ(read.elements[i].code, written.elements[i].code) << t.name << " element " << i;
      EXPECT_EQ(read.elements[i].flag, written.elements[i].flag) << t.name << " element " << i;
      EXPECT_EQ(read.elements[i].rest, written.elements[i].rest) << t.name << " element " << i;
    }
    EXPECT_EQ(read.formulas, written.formulas) << t.name;
  }
}

TEST_F(ExampleTasks, EveryNameIsTheCatalogueEntryOfItsCode) {
  const auto& entries = content_->dictionary.entries;
  for (const auto& t : kTasks) {
    const formats::TaskData task = LoadTask(t.name);
    int named = 0;
    for (std::size_t k = 0; k < 30; ++k) {
      const std::string name = Trimmed(task.name_texts[k].view());
      if (name.empty()) {
        EXPECT_EQ(task.catalogue_codes[k], -1) << t.name << " name " << k;
        continue;
      }
      ++named;
      const int code = task.catalogue_codes[k];
      ASSERT_TRUE(code >= 0 && static_cast<std::size_t>(code) < entries.size()) << t.name << " name " << k;
      EXPECT_EQ(name, Trimmed(entries[static_cast<std::size_t>(code)].name.view().substr(0, 25)))
          << t.name << " name " << k;
    }
    EXPECT_GE(named, 4) << t.name;
  }
}

TEST_F(ExampleTasks, EachSolvesWithContradictionsAndAllThreeKindsOfSolution) {
  for (const auto& t : kTasks) {
    SCOPED_TRACE(t.name);
    const formats::TaskData task = LoadTask(t.name);
    ASSERT_EQ(Solve(SolverInput(task)), 0) << Read(base_ / "stderr.txt");
    formats::SolutionFile results;
    ASSERT_TRUE(Results(results));

    ASSERT_EQ(results.contradictions.size(), t.contradictions.size());
    for (std::size_t i = 0; i < t.contradictions.size(); ++i) {
      const Expected& e = t.contradictions[i];
      const auto& c = results.contradictions[i];
      SCOPED_TRACE("contradiction " + std::to_string(i + 1));
      EXPECT_EQ(c.header.sides[0].parameter, e.parameter);
      EXPECT_EQ(c.header.sides[0].worsened, e.worsened);
      EXPECT_EQ(c.header.sides[0].improved, e.improved);
      // Exactly the principles of its code, and the concrete solutions for
      // its parameter and element, each once.
      const std::set<int> principles = PrinciplesFor(e.code);
      EXPECT_FALSE(principles.empty());
      EXPECT_EQ(c.principal.size(), principles.size());
      EXPECT_EQ(PrinciplesOf(c.principal), principles);
      const auto p = static_cast<std::size_t>(e.parameter - 1);
      const std::set<int> concrete =
          ConcreteFor(e.code, static_cast<std::uint16_t>(task.catalogue_codes[10 + p]),
                      static_cast<std::uint16_t>(task.catalogue_codes[20 + p]));
      EXPECT_FALSE(concrete.empty());
      EXPECT_EQ(c.concrete.size(), concrete.size());
      EXPECT_EQ(ConcreteOf(c.concrete), concrete);
    }
    // Every standard solution that names one of the task's indicators, with
    // the bits of the indicators it names.
    const auto standard = StandardFor(task);
    EXPECT_FALSE(standard.empty());
    EXPECT_EQ(StandardOf(results.standard), standard);
  }
}

// Every solution a task's results name has its illustration in the
// library where the viewer looks for it, by the picture number the solver
// copied into the results.
TEST_F(ExampleTasks, EveryIllustrationATaskReachesIsInItsLibrary) {
  using content_check::Illustration;
  const std::string images = (kSystem / "IMAGES").string();
  std::set<std::pair<Illustration, int>> reached;
  for (const auto& t : kTasks) {
    SCOPED_TRACE(t.name);
    ASSERT_EQ(Solve(SolverInput(LoadTask(t.name))), 0) << Read(base_ / "stderr.txt");
    formats::SolutionFile results;
    ASSERT_TRUE(Results(results));
    for (const auto& c : results.contradictions) {
      for (const auto& ref : c.principal) reached.insert({Illustration::kPrinciple, ref.picture & 0xFFFF});
      for (const auto& ref : c.concrete) reached.insert({Illustration::kConcrete, ref.picture & 0xFFFF});
    }
    for (const auto& ref : results.standard) reached.insert({Illustration::kStandard, ref.picture & 0xFFFF});
  }
  std::set<Illustration> kinds;
  for (const auto& [kind, number] : reached) {
    kinds.insert(kind);
    EXPECT_NE(number, 0);
    EXPECT_EQ(content_check::IllustrationProblem(images, kind, number), "");
  }
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_GE(reached.size(), 50u);
}

// What an engineer expects of each task: solutions that must be among the
// results, by the start of their text, and ones that must not.
struct Meaning {
  const char* task;
  std::vector<const char*> concrete, standard, not_standard;
};

const Meaning kMeanings[] = {
    {"beam", {"Beam: replace the solid section by a", "Beam: add a tie rod under the beam"},
     {"Raise stiffness without mass"}, {"Cut changeover time"}},
    {"drive", {"Lead screw: take a larger pitch for", "Electric motor: add a position sensor"},
     {"Remove play from the drive chain"}, {}},
    // The air flow is no productivity: no changeover rule for the fan.
    {"fan", {"Fan impeller: use more blades of larger", "Fan impeller: space the blades unevenly"},
     {"Move more air by a smoother path", "Reduce noise at the source"}, {"Cut changeover time"}},
    {"cutting", {"Cutting tool: coat the carbide insert", "Cutting tool: grind a chip breaker"},
     {"Cool and lubricate the cutting zone"}, {}},
    {"valve", {"Valve: drive it by a solenoid with a", "Any element: switch the field on only"},
     {"Switch off what is not needed"}, {}},
    // The housing stays and nothing may be added: only the surroundings.
    {"gearbox", {"Housing: turn the unit so that its", "Any element: bolt it straight onto the"},
     {"Isolate the vibrating unit"}, {}},
};

std::string FirstLine(const formats::BaseText& text) {
  std::string all;
  for (const auto& line : text.lines) {
    if (line.empty()) break;
    all += (all.empty() ? "" : " ") + pc::Utf8FromCp866(line);
  }
  return all;
}

bool AnyStartsWith(const std::vector<std::string>& texts, std::string_view start) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
}

TEST_F(ExampleTasks, EachTaskGetsTheSolutionsAnEngineerWouldName) {
  ASSERT_EQ(std::size(kMeanings), std::size(kTasks));
  for (const auto& m : kMeanings) {
    SCOPED_TRACE(m.task);
    ASSERT_EQ(Solve(SolverInput(LoadTask(m.task))), 0) << Read(base_ / "stderr.txt");
    formats::SolutionFile results;
    ASSERT_TRUE(Results(results));
    std::vector<std::string> concrete, standard;
    for (const auto& c : results.contradictions)
      for (int r : ConcreteOf(c.concrete)) concrete.push_back(r > 0 ? FirstLine(content_->elc[r - 1].text) : "");
    for (const auto& [r, mask] : StandardOf(results.standard))
      standard.push_back(r > 0 ? FirstLine(content_->std[r - 1].texts[0]) : "");
    for (const char* start : m.concrete) EXPECT_TRUE(AnyStartsWith(concrete, start)) << start;
    for (const char* start : m.standard) EXPECT_TRUE(AnyStartsWith(standard, start)) << start;
    for (const char* start : m.not_standard) EXPECT_FALSE(AnyStartsWith(standard, start)) << start;
  }
}

// The same results when the user solves the task in the shell (which
// deletes its b1.tmp when it ends, but leaves the results of the solver to
// the viewer, which this run leaves without its pictures).
TEST_F(ExampleTasks, TheShellSolvesEachTaskAsItsOwnWriterDoes) {
  for (const auto& t : kTasks) {
    SCOPED_TRACE(t.name);
    const formats::TaskData task = LoadTask(t.name);
    ASSERT_EQ(Solve(SolverInput(task)), 0) << Read(base_ / "stderr.txt");
    formats::SolutionFile direct;
    ASSERT_TRUE(Results(direct));
    fs::remove(base_ / "drive" / "SYSTEM" / "b1.tmp");
    fs::remove(base_ / "drive" / "SYSTEM" / "b2.tmp");
    fs::remove(base_ / "drive" / "SYSTEM" / "b2(dskr).tmp");

    ASSERT_EQ(SolveInTheShell(task, t.name), 0) << Read(base_ / "stderr.txt");
    EXPECT_NE(Read(base_ / "run" / "exec.log").find("solver.exe\t\tC:\\SYSTEM\t0\n"), std::string::npos)
        << Read(base_ / "run" / "exec.log");
    formats::SolutionFile shell;
    ASSERT_TRUE(Results(shell));
    EXPECT_EQ(shell.texts, direct.texts);
    EXPECT_EQ(shell.contradictions, direct.contradictions);
    EXPECT_EQ(shell.standard, direct.standard);
    EXPECT_EQ(shell.contradictions.size(), t.contradictions.size());
  }
}

}  // namespace
