// Scenario runs through pc-run: each folder holds a script and the files
// the run must produce, compared byte for byte.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../pc/virtual_display.h"
#include "formats/solution_file.h"
#include "formats/task_file.h"
#include "imaging/pcx.h"
#include "imaging/picture_library.h"
#include "pc/machine/machine.h"
#include "pc/video/ega.h"
#include "pc/video/program_screen.h"
#include "pictoolkit/toolkit_state.h"
#include "viewer/solution_text.h"

#include <png.h>

#include <algorithm>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A shipped task of system\task as the shell's working copy current.tmp,
// named by its task file.
bool WriteWorkingCopy(const fs::path& system, const std::string& task_file, const std::string& dos_name) {
  const std::string shipped = Read(system / "task" / task_file);
  formats::TaskData task;
  if (formats::DecodeTaskFile({reinterpret_cast<const std::uint8_t*>(shipped.data()), shipped.size()}, false, task) !=
      formats::TaskFileProblem::kNone)
    return false;
  task.task_file_name = dos_name;
  const auto working_copy = formats::EncodeTaskFile(task, true);
  std::ofstream out(system / "current.tmp", std::ios::binary);
  out.write(reinterpret_cast<const char*>(working_copy.data()), static_cast<std::streamsize>(working_copy.size()));
  return static_cast<bool>(out);
}

// The solver's results b2.tmp with their index b2(dskr).tmp in a folder.
bool ReadResults(const fs::path& folder, formats::SolutionFile& results) {
  const std::string b2 = Read(folder / "b2.tmp");
  const std::string index = Read(folder / "b2(dskr).tmp");
  formats::SolutionIndexFile decoded_index;
  return formats::DecodeSolutionIndexFile(
             std::span(reinterpret_cast<const std::uint8_t*>(index.data()), index.size()), decoded_index) &&
         formats::DecodeSolutionFile(std::span(reinterpret_cast<const std::uint8_t*>(b2.data()), b2.size()),
                                     decoded_index, results);
}

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quartex-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base_ = pattern;
    fs::create_directories(base_ / "drive");
  }
  void TearDown() override { fs::remove_all(base_); }

  // Runs pc-run with the scenario's script; returns its exit code.
  int Run(const std::string& scenario, const std::string& program, const std::string& extra = "",
          const std::string& display = "") {
    const fs::path script = fs::path(QUARTEX_TEST_SOURCE_DIR) / scenario / "script.txt";
    // The host's windowing libraries keep a few allocations to the end; the
    // leak check of sanitized builds is for our code, so it is off there.
    const std::string env =
        display.empty() ? "" : "DISPLAY=" + display + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ";
    const std::string command = env + std::string(PC_RUN) + " --run " + (base_ / "run").string() + " --drive " +
                                (base_ / "drive").string() + " --programs " + QUARTEX_PROGRAMS + " --script " +
                                script.string() + " " + extra + " " + program + " 2>" +
                                (base_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void ExpectSame(const std::string& scenario, const std::string& expected, const fs::path& actual) {
    EXPECT_EQ(Read(actual), Read(fs::path(QUARTEX_TEST_SOURCE_DIR) / scenario / expected)) << expected;
  }
  // The colour of a pixel in a plane dump of the visible page.
  static int PixelOf(const std::string& planes, int x, int y) {
    int colour = 0;
    for (int p = 0; p < 4; ++p)
      if (static_cast<std::uint8_t>(planes[p * pc::kPageBytes + y * 80 + x / 8]) & (0x80 >> (x % 8))) colour |= 1 << p;
    return colour;
  }
  // The pixels of a PNG as RGB bytes; empty when it cannot be read.
  static std::vector<std::uint8_t> PngPixels(const fs::path& path, int* width = nullptr, int* height = nullptr) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    if (width != nullptr) *width = static_cast<int>(image.width);
    if (height != nullptr) *height = static_cast<int>(image.height);
    return rgb;
  }
  struct Rect {
    int x1, y1, x2, y2;  // inclusive
  };
  // A screenshot against the scenario's golden PNG, pixel for pixel, but for
  // the areas ignored (lamps that blink while a program waits). With
  // QUARTEX_UPDATE_GOLDENS set the golden is written instead (and the test fails).
  // A shot may be held against the golden of another shot that must look the same.
  void ExpectScreen(const std::string& scenario, const std::string& shot, const std::vector<Rect>& ignored = {},
                    const std::string& same_as = "") {
    const fs::path golden = fs::path(QUARTEX_TEST_SOURCE_DIR) / scenario / ((same_as.empty() ? shot : same_as) + ".png");
    const fs::path actual = base_ / "run" / (shot + ".png");
    if (std::getenv("QUARTEX_UPDATE_GOLDENS") != nullptr && same_as.empty()) {
      fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
      ADD_FAILURE() << "golden written: " << golden;
      return;
    }
    int width = 0;
    auto expected = PngPixels(golden, &width);
    ASSERT_FALSE(expected.empty()) << "missing golden " << golden;
    auto pixels = PngPixels(actual);
    if (pixels.size() == expected.size())
      for (const Rect& r : ignored)
        for (int y = r.y1; y <= r.y2; ++y)
          for (int x = r.x1; x <= r.x2; ++x)
            for (int c = 0; c < 3; ++c) {
              const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(c);
              if (at < pixels.size()) pixels[at] = expected[at];
            }
    EXPECT_TRUE(pixels == expected) << shot;
  }
  fs::path base_;
};

TEST_F(Scenario, EchoProgramGetsEveryScriptedKeyAndClick) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run("echo", "echoprog"), 3) << Read(base_ / "stderr.txt");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));  // the 500 ms pause is virtual
  ExpectSame("echo", "ECHO.TXT", base_ / "drive" / "echo.txt");
  ExpectSame("echo", "tones.log", base_ / "run" / "tones.log");
  ExpectSame("echo", "printer.out", base_ / "run" / "printer.out");
  ExpectSame("echo", "exec.log", base_ / "run" / "exec.log");
  // One bar a key so far (12 keys before the shot), the rest background;
  // the mouse cursor, shown at (100, 100), is not in video memory.
  const std::string planes = Read(base_ / "run" / "middle.planes");
  ASSERT_EQ(planes.size(), 4u * pc::kPageBytes);
  for (int bar = 0; bar < 20; ++bar) EXPECT_EQ(PixelOf(planes, 16 * bar + 4, 320), bar < 12 ? 14 : 1) << bar;
  EXPECT_EQ(PixelOf(planes, 101, 102), 1);
  EXPECT_TRUE(fs::exists(base_ / "run" / "start.png"));
  EXPECT_TRUE(fs::exists(base_ / "run" / "middle.png"));
}

TEST_F(Scenario, ThePromptReadsTheKeyboardOfTheRun) {
  EXPECT_EQ(Run("prompt", "COMMAND.COM"), 0) << Read(base_ / "stderr.txt");
  ExpectSame("prompt", "command.log", base_ / "run" / "command.log");
  const std::string exec = Read(base_ / "run" / "exec.log");
  EXPECT_NE(exec.find("testprog\t print hello\tC:\\\t0\n"), std::string::npos) << exec;
  // Text mode: the shot is the text screen in 8x14 cells. Row 1 holds the
  // first prompt with its line (24 characters), the rest of that row is blank.
  const std::string planes = Read(base_ / "run" / "prompt.planes");
  ASSERT_EQ(planes.size(), 4u * pc::kPageBytes);
  int lit = 0;
  for (int y = 14; y < 28; ++y)
    for (int x = 0; x < 32; ++x) lit += PixelOf(planes, x, y) == 7;
  EXPECT_GT(lit, 20);
  for (int y = 14; y < 28; ++y)
    for (int x = 200; x < 300; ++x) EXPECT_EQ(PixelOf(planes, x, y), 0);
}

TEST_F(Scenario, AStuckRunEndsWithAClearErrorAfterItsTimeout) {
  // The echo program never ends without Esc: the end of the script waits for it.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run("prompt", "echoprog", "--timeout 0.5"), 125);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_NE(Read(base_ / "stderr.txt").find("did not end within"), std::string::npos) << Read(base_ / "stderr.txt");
}

TEST_F(Scenario, AScriptErrorNamesItsLine) {
  fs::create_directories(base_ / "bad");
  std::ofstream(base_ / "bad" / "script.txt") << "wait idle\nkey Hyper-Q\n";
  const std::string command = std::string(PC_RUN) + " --run " + (base_ / "run").string() + " --script " +
                              (base_ / "bad" / "script.txt").string() + " echoprog 2>" + (base_ / "stderr.txt").string();
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 125);
  EXPECT_NE(Read(base_ / "stderr.txt").find("line 2: unknown key \"Hyper-Q\""), std::string::npos)
      << Read(base_ / "stderr.txt");
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  }
};

// The display window tests draw on: the session's own, or a virtual one
// started for them (kept alive by xvfb); empty when there is neither.
std::string DisplayForWindows(std::unique_ptr<pc_test::VirtualDisplay>& xvfb) {
  if (const char* d = std::getenv("DISPLAY"); d != nullptr && *d != '\0') return d;
  xvfb = std::make_unique<pc_test::VirtualDisplay>();
  return xvfb->name();
}

TEST_F(Scenario, TheEchoProgramRunsInARealWindow) {
  std::unique_ptr<pc_test::VirtualDisplay> xvfb;
  const std::string display = DisplayForWindows(xvfb);
  if (display.empty()) GTEST_SKIP() << "no display and no Xvfb: the window test needs one (install xvfb)";
  EXPECT_EQ(Run("window", "echoprog", "--window", display), 3) << Read(base_ / "stderr.txt");
  ASSERT_TRUE(fs::exists(base_ / "run" / "window.window.png")) << Read(base_ / "stderr.txt");
  Picture window;
  window.rgb = PngPixels(base_ / "run" / "window.window.png", &window.width, &window.height);
  ASSERT_FALSE(window.rgb.empty());
  EXPECT_EQ(window.width * 3, window.height * 4);  // the monitor's 4:3
  const auto sx = [&](double x) { return static_cast<int>(x * window.width / 640); };
  const auto sy = [&](double y) { return static_cast<int>(y * window.height / 350); };
  EXPECT_EQ(window.At(sx(7), sy(320)), 0xFFFF55u);   // the first key's bar, yellow
  EXPECT_EQ(window.At(sx(23), sy(320)), 0xFFFF55u);  // the second
  EXPECT_EQ(window.At(sx(39), sy(320)), 0x0000AAu);  // no third
  EXPECT_EQ(window.At(sx(400), sy(100)), 0x0000AAu);
  // The cursor's arrow at the pointer (100, 100), drawn over the picture only.
  EXPECT_EQ(window.At(sx(102.5), sy(106.5)), 0xFFFFFFu);
  const std::string planes = Read(base_ / "run" / "window.planes");
  ASSERT_EQ(planes.size(), 4u * pc::kPageBytes);
  EXPECT_EQ(PixelOf(planes, 102, 106), 1);
  EXPECT_EQ(Read(base_ / "drive" / "echo.txt"), "key 1E61 flags 0000\r\nkey 3062 flags 0000\r\nkey 011B flags 0000\r\nend\r\n");
}

}  // namespace

namespace {

// The shell over the installation the build lays out.
TEST_F(Scenario, TheShellStartsWithTheMainMenuAndItsHelp) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  EXPECT_EQ(Run("shell_start", "qtx1", "--cd 'C:\\SYSTEM'"), 0) << Read(base_ / "stderr.txt");
  ExpectScreen("shell_start", "start");
  ExpectScreen("shell_start", "help");
  ExpectScreen("shell_start", "closed");
  EXPECT_TRUE(PngPixels(base_ / "run" / "closed.png") == PngPixels(base_ / "run" / "start.png"));  // restored under the help
  EXPECT_EQ(Read(base_ / "run" / "exec.log"), "qtx1\t\tC:\\SYSTEM\t0\n");
  EXPECT_FALSE(fs::exists(base_ / "drive" / "system" / "current.tmp"));
}

}  // namespace

namespace {

TEST_F(Scenario, TheEditorWalksItsMenusAndListsAndPicksANameIntoTheForm) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  EXPECT_EQ(Run("kbedit_walk", "kbedit", "--cd 'C:\\SYSTEM'"), 0) << Read(base_ / "stderr.txt");
  for (const char* shot : {"start", "base", "leaf", "picked", "help"}) ExpectScreen("kbedit_walk", shot);
  EXPECT_EQ(Read(base_ / "run" / "exec.log"), "kbedit\t\tC:\\SYSTEM\t0\n");
}

TEST_F(Scenario, TheEditorWithoutItsMessageFileSaysSoAndFails) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  fs::remove(base_ / "drive" / "SYSTEM" / "hyp_.con");
  EXPECT_EQ(Run("kbedit_no_messages", "kbedit", "--cd 'C:\\SYSTEM'"), 1) << Read(base_ / "stderr.txt");
  EXPECT_EQ(Read(base_ / "run" / "exec.log"), "kbedit\t\tC:\\SYSTEM\t1\n");
}

TEST_F(Scenario, AHardcopyBecomesAPdfInTheRunsPrinterFolderWhenTheShellEnds) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  EXPECT_EQ(Run("hardcopy", "qtx1", "--cd 'C:\\SYSTEM' --time '2026-01-02 10:20:30'"), 0) << Read(base_ / "stderr.txt");
  std::vector<fs::path> documents;
  for (const auto& e : fs::directory_iterator(base_ / "run" / "printer")) documents.push_back(e.path());
  ASSERT_EQ(documents.size(), 1u);
  const std::string name = documents[0].filename().string();
  EXPECT_EQ(name.substr(0, 9), "20260102-");
  EXPECT_EQ(name.substr(name.size() - 6), "-1.pdf");
  EXPECT_EQ(Read(documents[0]).substr(0, 5), "%PDF-");
  // The terminal says where the job went; the raw stream stays in the printer file.
  EXPECT_NE(Read(base_ / "stderr.txt").find("printer: print job 1, 1 page: " + documents[0].string()), std::string::npos)
      << Read(base_ / "stderr.txt");
  EXPECT_EQ(Read(base_ / "run" / "printer.out").substr(0, 5), std::string("\x07\r\n\x1bL", 5));
  // The printer file renders again by hand into the same pages.
  const fs::path again = base_ / "again.pdf";
  const std::string command = std::string(PC_RUN) + " --render-printer " + (base_ / "run" / "printer.out").string() +
                              " " + again.string() + " >" + (base_ / "render.txt").string();
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Read(base_ / "render.txt"), again.string() + ": 1 page\n");
  EXPECT_EQ(Read(again).size(), Read(documents[0]).size());
  // A printer file that is not there is a clear error, and no PDF.
  const std::string missing = std::string(PC_RUN) + " --render-printer " + (base_ / "none.out").string() + " " +
                              (base_ / "none.pdf").string() + " 2>" + (base_ / "render.txt").string();
  const int status = std::system(missing.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(Read(base_ / "render.txt").find("cannot read the printer file"), std::string::npos);
  EXPECT_FALSE(fs::exists(base_ / "none.pdf"));
}

TEST_F(Scenario, UnderTheServerTheJobEndsWithTheShellAndTheServerSaysWhereItWent) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  EXPECT_EQ(Run("hardcopy", "server"), 0) << Read(base_ / "stderr.txt");
  std::vector<fs::path> documents;
  for (const auto& e : fs::directory_iterator(base_ / "run" / "printer")) documents.push_back(e.path());
  ASSERT_EQ(documents.size(), 1u);
  const std::string terminal = Read(base_ / "stderr.txt");
  EXPECT_NE(terminal.find("printer: print job 1, 1 page: " + documents[0].string() + "\n"), std::string::npos)
      << terminal;
  EXPECT_EQ(terminal.find("print job 2"), std::string::npos) << terminal;
}

TEST_F(Scenario, TheServerRunsTheShellAndTheInterpreterInTurn) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  EXPECT_EQ(Run("server_chain", "server"), 0) << Read(base_ / "stderr.txt");
  std::istringstream log(Read(base_ / "run" / "exec.log"));
  std::vector<std::string> started;
  for (std::string line; std::getline(log, line);)
    if (line.find("\terror") == std::string::npos) started.push_back(line.substr(0, line.find('\t')));
  EXPECT_EQ(started, (std::vector<std::string>{"taverlin.exe", "qtx1.exe", "C:\\COMMAND.COM", "qtx1.exe",
                                               "taverlin.exe", "server"}));
  // The shell came back to the main menu it left, and the run's work files are gone.
  EXPECT_TRUE(PngPixels(base_ / "run" / "back.png") == PngPixels(fs::path(QUARTEX_TEST_SOURCE_DIR) / "shell_start" / "start.png"));
  EXPECT_FALSE(fs::exists(base_ / "drive" / "system" / "current.tmp"));
  // The prompt ran in text mode: the box's frame in the top rows.
  const auto prompt = PngPixels(base_ / "run" / "prompt.png");
  ASSERT_EQ(prompt.size(), 640u * 350 * 3);
  bool frame = false;
  for (int x = 0; x < 640; ++x) frame |= prompt[(20 * 640 + x) * 3] != 0;
  EXPECT_TRUE(frame);
}

}  // namespace

namespace {

TEST_F(Scenario, SolveQueuesTheSolverAndTheShellComesBack) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  EXPECT_EQ(Run("solve_item", "server", "--timeout 60"), 0) << Read(base_ / "stderr.txt");
  std::istringstream log(Read(base_ / "run" / "exec.log"));
  std::vector<std::string> programs;
  for (std::string line; std::getline(log, line);) programs.push_back(line.substr(0, line.find('\t')));
  const auto count = [&](const std::string& p) { return std::count(programs.begin(), programs.end(), p); };
  EXPECT_EQ(count("qtx1.exe"), 2);
  EXPECT_EQ(count("solver.exe"), 1);
  EXPECT_TRUE(PngPixels(base_ / "run" / "back.png") == PngPixels(fs::path(QUARTEX_TEST_SOURCE_DIR) / "shell_start" / "start.png"));
  for (const char* work : {"current.tmp", "b1.tmp"}) EXPECT_FALSE(fs::exists(base_ / "drive" / "system" / work)) << work;
}

}  // namespace

namespace {

TEST_F(Scenario, TheServerShowsTheShellInARealWindow) {
  std::unique_ptr<pc_test::VirtualDisplay> xvfb;
  const std::string display = DisplayForWindows(xvfb);
  if (display.empty()) GTEST_SKIP() << "no display and no Xvfb: the window test needs one (install xvfb)";
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  EXPECT_EQ(Run("server_window", "server", "--window", display), 0) << Read(base_ / "stderr.txt");
  Picture window;
  window.rgb = PngPixels(base_ / "run" / "menu.window.png", &window.width, &window.height);
  ASSERT_FALSE(window.rgb.empty()) << Read(base_ / "stderr.txt");
  EXPECT_EQ(window.width * 3, window.height * 4);
  // What the window shows is the picture of the screen, scaled: the main menu's
  // yellow title bar and the selected item's black bar.
  const auto screen = PngPixels(fs::path(QUARTEX_TEST_SOURCE_DIR) / "shell_start" / "start.png");
  const auto at = [&](int x, int y) {
    const std::uint8_t* p = screen.data() + (static_cast<std::size_t>(y) * 640 + x) * 3;
    return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  };
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{300, 72}, {300, 100}, {20, 200}, {40, 340}})
    EXPECT_EQ(window.At(x * window.width / 640, y * window.height / 350), at(x, y)) << x << "," << y;
}

}  // namespace

namespace {

std::string TaskFileIn(const fs::path& folder, const std::string& name) {
  for (const std::string& n : {name, [&] {
         std::string u = name;
         for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return u;
       }()})
    if (fs::exists(folder / n)) return (folder / n).string();
  return {};
}

// Listing, saving, clearing, loading, browsing and deleting in the task-file
// window, with the notebook saved in the task.
TEST_F(Scenario, TheTaskFileWindowWorksOverFortyTaskFiles) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  const fs::path task = base_ / "drive" / "SYSTEM" / "task";
  fs::remove_all(task);  // the shipped example tasks: this run lists its own forty
  fs::create_directories(task / "old");
  for (int i = 1; i <= 40; ++i) std::ofstream(task / ((i < 10 ? "t0" : "t") + std::to_string(i) + ".id")) << "x";
  std::ofstream(task / "old" / "a.id") << "x";
  EXPECT_EQ(Run("task_files", "qtx1", "--cd 'C:\\SYSTEM'"), 0) << Read(base_ / "stderr.txt");
  for (const char* shot : {"notebook", "list", "paged", "cleared", "loaded", "folder", "deleted"})
    ExpectScreen("task_files", shot);
  const std::string mine = TaskFileIn(task, "mine.id");
  ASSERT_FALSE(mine.empty());
  const std::string bytes = Read(mine);
  ASSERT_GE(bytes.size(), 4189u);
  EXPECT_EQ(bytes.substr(268, 5), "Speed");  // the task's title
  EXPECT_EQ(bytes.substr(4189), std::string("\x01\x00\x05hello\x05world", 14));
  EXPECT_TRUE(TaskFileIn(task, "t40.id").empty());
  EXPECT_FALSE(TaskFileIn(task, "t39.id").empty());
}

}  // namespace

namespace {

// The solver over the installation the build lays out, with a task in
// SYSTEM\b1.tmp; the clock is fixed so that the optimiser's start is too.
class SolverScenario : public Scenario {
 protected:
  int RunSolver(const std::string& scenario, const fs::path& task) {
    fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
    fs::copy_file(task, base_ / "drive" / "SYSTEM" / "b1.tmp");
    return Run(scenario, "solver", "--cd 'C:\\SYSTEM' --time '2026-01-02 10:20:30'");
  }
  bool Written(const std::string& name) { return fs::exists(base_ / "drive" / "SYSTEM" / name); }
  static fs::path SmallTask() { return fs::path(QUARTEX_TEST_SOURCE_DIR) / ".." / "solver" / "fixtures" / "small_task_b1.tmp"; }
};

TEST_F(SolverScenario, TheSolverRunsATaskToItsEnd) {
  EXPECT_EQ(RunSolver("solver_end", SmallTask()), 0) << Read(base_ / "stderr.txt");
  EXPECT_GT(fs::file_size(base_ / "drive" / "SYSTEM" / "b2.tmp"), 0u);
  ExpectSame("solver_end", "b2(dskr).tmp", base_ / "drive" / "SYSTEM" / "b2(dskr).tmp");
  ExpectSame("solver_end", "tones.log", base_ / "run" / "tones.log");
  EXPECT_EQ(Read(base_ / "run" / "exec.log"), "solver\t\tC:\\SYSTEM\t0\n");
  ExpectScreen("solver_end", "final");
}

TEST_F(SolverScenario, EscStopsTheSolverWithoutResults) {
  EXPECT_EQ(RunSolver("solver_esc", SmallTask()), 102) << Read(base_ / "stderr.txt");
  EXPECT_FALSE(Written("b2.tmp"));
  EXPECT_FALSE(Written("b2(dskr).tmp"));
  EXPECT_FALSE(fs::exists(base_ / "run" / "tones.log"));
}

TEST_F(SolverScenario, AFormulaErrorShowsItsWindowAndEndsWithItsCode) {
  EXPECT_EQ(RunSolver("solver_error", fs::path(QUARTEX_TEST_SOURCE_DIR) / "solver_error" / "b1.tmp"), 5)
      << Read(base_ / "stderr.txt");
  EXPECT_FALSE(Written("b2.tmp"));
  EXPECT_EQ(Read(base_ / "run" / "tones.log"), "100\t500\n");
  ExpectScreen("solver_error", "error");
}

}  // namespace

namespace {

// A task of one indicator to be increased, П1 = a*2 with a in 1..5: no
// contradiction, so the optimal value goes back into current.tmp.
std::vector<std::uint8_t> MainRoadTask() {
  formats::TaskData t;
  t.long_texts[0] = "Lift";
  t.name_texts[0] = "Output";
  t.weight_texts[0] = "0.5 ";
  t.check_table[0] = 1;
  t.name_texts[10] = "Height";
  t.range_texts[0] = "1";
  t.range_texts[10] = "5";
  t.long_texts[2] = "=a*2";
  t.task_file_name = "TASK\\LIFT.ID";
  return formats::EncodeTaskFile(t, true);
}

TEST_F(Scenario, TheMainRoadFromTheShellThroughTheSolverAndBack) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  // Without its pictures the viewer ends at once and leaves the results,
  // which are checked below (the viewer's own run deletes them at its end).
  fs::remove(base_ / "drive" / "SYSTEM" / "taverlin.lib");
  const auto task = MainRoadTask();
  std::ofstream(base_ / "drive" / "SYSTEM" / "current.tmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(task.data()), static_cast<std::streamsize>(task.size()));
  EXPECT_EQ(Run("main_road", "server", "--time '2026-01-02 10:20:30'"), 0) << Read(base_ / "stderr.txt");
  const std::string exec = Read(base_ / "run" / "exec.log");
  // The solver replaced itself by the viewer, which ended for want of its
  // own pictures, and the shell ran again.
  EXPECT_NE(exec.find("qtx1.exe\t\tC:\\SYSTEM\t0\nsolver.exe\t\tC:\\SYSTEM\t0\n"
                      "taverlin.exe\tswap swap /m\tC:\\SYSTEM\t4\nqtx1.exe\t\tC:\\SYSTEM\t0\n"),
            std::string::npos)
      << exec;
  // One optimal value and no contradiction in the results.
  formats::SolutionFile results;
  ASSERT_TRUE(ReadResults(base_ / "drive" / "SYSTEM", results));
  EXPECT_TRUE(results.contradictions.empty());
  ASSERT_EQ(results.optimal_values.size(), 1u);
  // The optimiser drives a up the whole range: near its top, 5.
  EXPECT_NEAR(results.optimal_values[0].value, 5, 0.05);
  // The shell came back to the windows of the optimal values, not to its main menu.
  ExpectScreen("main_road", "back");
  EXPECT_FALSE(PngPixels(base_ / "run" / "back.png") == PngPixels(base_ / "run" / "menu.png"));
}

}  // namespace

namespace {

TEST_F(Scenario, TheFormulaWindowBuildsAFormulaWithItsKeypad) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  EXPECT_EQ(Run("formula_window", "qtx1", "--cd 'C:\\SYSTEM'"), 0) << Read(base_ / "stderr.txt");
  ExpectScreen("formula_window", "empty");
  ExpectScreen("formula_window", "formula");
}

// The scaler started by hand on a picture of 16 stripes four pixels wide
// (written by another program than the kit): doubled, each stripe is eight
// pixels wide, and the picture keeps its palette as the screen showed it.
TEST_F(Scenario, TheScalerDoublesAPictureAndSavesItOverTheSource) {
  const fs::path source = fs::path(QUARTEX_TEST_SOURCE_DIR) / "scaler" / "STRIPES.PCX";
  fs::copy_file(source, base_ / "drive" / "STRIPES.PCX");
  ASSERT_EQ(Run("scaler", "veldor 0.5 '*.PCX'"), 0) << Read(base_ / "stderr.txt");
  EXPECT_EQ(Read(base_ / "run" / "exec.log"), "veldor\t0.5 *.PCX\tC:\\\t0\n");
  EXPECT_FALSE(fs::exists(base_ / "drive" / "STRIPES.PCX"));
  const std::string bytes = Read(base_ / "drive" / "stripes.pcx");
  const auto out = imaging::DecodePcx(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->width, 127);  // the window 63 x 31 doubled
  EXPECT_EQ(out->height, 63);
  for (int y = 0; y < 62; ++y)
    for (int x = 0; x < 126; ++x) ASSERT_EQ(out->At(x, y), (x / 8) % 16) << x << "," << y;
  const std::string in = Read(source);
  const auto before = imaging::DecodePcxHeader(std::vector<std::uint8_t>(in.begin(), in.end()));
  const auto after = imaging::DecodePcxHeader(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(after->PaletteRgb(i), pc::EgaColourToRgb(pc::RgbToEgaColour(before->PaletteRgb(i)))) << i;
}

// folian from the interpreter's prompt: its library and its extraction are
// what the runs left, and they ended with 0; the print form, with the text
// screen shown, prints nothing and ends with its own code.
TEST_F(Scenario, FolianRunsFromTheCommandInterpreter) {
  const fs::path source = fs::path(QUARTEX_TEST_SOURCE_DIR) / "scaler" / "STRIPES.PCX";
  fs::copy_file(source, base_ / "drive" / "STRIPES.PCX");
  fs::create_directories(base_ / "drive" / "OUT");
  ASSERT_EQ(Run("folian", "COMMAND.COM"), 0) << Read(base_ / "stderr.txt");
  const std::string exec = Read(base_ / "run" / "exec.log");
  EXPECT_NE(exec.find("folian\t m /m pics.lib *.pcx swap\tC:\\\t0\n"), std::string::npos) << exec;
  EXPECT_NE(exec.find("folian\t e /m ..\\pics.lib stripes.pcx swap\tC:\\OUT\t0\n"), std::string::npos) << exec;
  EXPECT_NE(exec.find("folian\t 0 0 7 9 0 10 dot\tC:\\OUT\t6\n"), std::string::npos) << exec;
  EXPECT_FALSE(fs::exists(base_ / "drive" / "STRIPES.PCX"));  // moved into the library
  EXPECT_TRUE(fs::exists(base_ / "drive" / "pics.lib"));
  EXPECT_EQ(Read(base_ / "drive" / "OUT" / "stripes.pcx"), Read(source));
  // The graphics pages still hold what the last graphics program drew, not
  // the text screen: none of it reaches the printer.
  EXPECT_EQ(Read(base_ / "run" / "printer.out"), "") << "printer stream";
}

}  // namespace

namespace {

// The shell's faults found in use, each in the run where it showed.
class ShellRun : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  }
  int Shell(const std::string& scenario) { return Run(scenario, "qtx1", "--cd 'C:\\SYSTEM'"); }
  fs::path System() const { return base_ / "drive" / "SYSTEM"; }
  std::vector<std::uint8_t> Shot(const std::string& name) { return PngPixels(base_ / "run" / (name + ".png")); }
  std::vector<std::string> Programs() {
    std::istringstream log(Read(base_ / "run" / "exec.log"));
    std::vector<std::string> programs;
    for (std::string line; std::getline(log, line);)
      if (line.find("\terror") == std::string::npos && line.find("\tswap show ") == std::string::npos)
        programs.push_back(line.substr(0, line.find('\t')));
    return programs;
  }
};

TEST_F(ShellRun, AWorkingCopyThatCannotBeWrittenHandsNothingOver) {
  fs::create_directories(System() / "current.tmp");
  EXPECT_EQ(Run("save_fails", "server"), 0) << Read(base_ / "stderr.txt");
  // Only the shell ran: no solver, viewer or interpreter, and it came to the
  // end of the script with its task.
  EXPECT_EQ(Programs(), (std::vector<std::string>{"qtx1.exe", "server"}));
  EXPECT_TRUE(fs::is_directory(System() / "current.tmp"));
  // Message 8 above current.tmp over the main menu, for the hand-overs and for leaving.
  EXPECT_FALSE(Shot("refused") == Shot("menu"));
  EXPECT_TRUE(Shot("kept") == Shot("refused"));
}

TEST_F(ShellRun, HelpKeepsTabAndF5AndOpensAgainAfterEsc) {
  EXPECT_EQ(Shell("help_keys"), 0) << Read(base_ / "stderr.txt");
  EXPECT_TRUE(Shot("still") == Shot("help"));
  EXPECT_TRUE(Shot("closed") == Shot("task"));
  EXPECT_TRUE(Shot("again") == Shot("help"));
  EXPECT_FALSE(Shot("help") == Shot("task"));
}

TEST_F(ShellRun, F3AndF7WaitForTheWindowOnTop) {
  EXPECT_EQ(Shell("modal_keys"), 0) << Read(base_ / "stderr.txt");
  EXPECT_TRUE(Shot("question_after") == Shot("question"));
  EXPECT_TRUE(Shot("message_after") == Shot("message"));
  EXPECT_TRUE(Shot("files_after") == Shot("files"));
  EXPECT_FALSE(Shot("message") == Shot("files"));
}

TEST_F(ShellRun, AClickBelowTheTaskFileListScrollsOneName) {
  const fs::path task = System() / "task";
  fs::remove_all(task);
  fs::create_directories(task);
  for (int i = 1; i <= 40; ++i) std::ofstream(task / ((i < 10 ? "t0" : "t") + std::to_string(i) + ".id")) << "x";
  EXPECT_EQ(Shell("list_click"), 0) << Read(base_ / "stderr.txt");
  EXPECT_GE(fs::file_size(TaskFileIn(task, "t17.id")), formats::kTaskFileFixedSize);
  EXPECT_EQ(Read(TaskFileIn(task, "t40.id")), "x");
  EXPECT_EQ(Read(TaskFileIn(task, "t18.id")), "x");
}

TEST_F(ShellRun, F2AsksForAFileNameFirstThenSavesToIt) {
  const fs::path task = System() / "task";
  const auto before = std::distance(fs::directory_iterator(task), fs::directory_iterator());
  EXPECT_EQ(Shell("f2_unnamed"), 0) << Read(base_ / "stderr.txt");
  ExpectScreen("f2_unnamed", "unnamed");
  const std::string saved = Read(TaskFileIn(task, "speed.id"));
  ASSERT_GE(saved.size(), formats::kTaskFileFixedSize);
  EXPECT_EQ(saved.substr(268, 5), "Speed");
  EXPECT_EQ(saved.substr(760, 4), "Mass");  // typed after the first save, saved by F2
  EXPECT_EQ(std::distance(fs::directory_iterator(task), fs::directory_iterator()), before + 1);
}

TEST_F(ShellRun, LeavingKeepsAnUnsavedTaskForTheNextStart) {
  EXPECT_EQ(Shell("leave_keeps"), 0) << Read(base_ / "stderr.txt");
  const std::string kept = Read(System() / "current.tmp");
  ASSERT_GE(kept.size(), formats::kTaskFileFixedSize);
  EXPECT_EQ(kept.substr(268, 5), "Speed");
  fs::remove_all(base_ / "run");
  EXPECT_EQ(Shell("leave_restores"), 0) << Read(base_ / "stderr.txt");
  const std::string file = Read(TaskFileIn(System() / "task", "kept.id"));
  ASSERT_GE(file.size(), formats::kTaskFileFixedSize);
  EXPECT_EQ(file.substr(268, 5), "Speed");  // restored from current.tmp, then saved
  EXPECT_FALSE(fs::exists(System() / "current.tmp"));
}

}  // namespace

namespace {

// The viewer under the server with its pictures from the viewer's tests.
class ViewerScenario : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
    if (!ShippedPictures())
      fs::copy_file(QUARTEX_VIEWER_TEST_LIBRARY, System() / "taverlin.lib", fs::copy_options::overwrite_existing);
  }
  virtual bool ShippedPictures() const { return false; }
  fs::path System() const { return base_ / "drive" / "SYSTEM"; }
  // The pictures folian took out of the libraries, in order.
  std::vector<std::string> Extracted() {
    std::istringstream log(Read(base_ / "run" / "exec.log"));
    std::vector<std::string> members;
    for (std::string line; std::getline(log, line);) {
      if (line.rfind("Folian\t", 0) != 0) continue;
      std::istringstream words(line.substr(7));
      std::string e, m, library, member;
      words >> e >> m >> library >> member;
      members.push_back(library.substr(library.rfind('\\') + 1) + " " + member);
    }
    return members;
  }
  // The lines of the run's exec log that name the viewer.
  std::vector<std::string> ViewerRuns() {
    std::istringstream log(Read(base_ / "run" / "exec.log"));
    std::vector<std::string> runs;
    for (std::string line; std::getline(log, line);)
      if (line.rfind("taverlin.exe", 0) == 0) runs.push_back(line);
    return runs;
  }
};

TEST_F(ViewerScenario, TheOpeningAndClosingPicturesFrameTheRun) {
  ASSERT_EQ(Run("viewer_pictures", "server"), 0) << Read(base_ / "stderr.txt");
  EXPECT_EQ(Read(base_ / "stderr.txt").find("cannot start"), std::string::npos) << Read(base_ / "stderr.txt");
  EXPECT_EQ(ViewerRuns(), (std::vector<std::string>{"taverlin.exe\tswap show add.ima\tC:\\SYSTEM\t0",
                                                     "taverlin.exe\tswap show pic2.ima\tC:\\SYSTEM\t0"}));
  ExpectScreen("viewer_pictures", "last");
  EXPECT_EQ(fs::file_size(System() / "taverlin.cfg"), 1000u);
}

TEST_F(ViewerScenario, AfterTheSolverTheViewerLoadsTheResultsAndDeletesTheWorkFilesAtItsEnd) {
  // A shipped task as the shell's working copy.
  ASSERT_TRUE(WriteWorkingCopy(System(), "drive.id", "TASK\\DRIVE.ID"));
  // The script's Esc reaches the viewer's main loop (the shell would end the
  // run on it): the viewer had results with solutions to show.
  ASSERT_EQ(Run("viewer_after_solver", "server", "--timeout 60"), 0) << Read(base_ / "stderr.txt");
  const auto runs = ViewerRuns();
  ASSERT_EQ(runs.size(), 3u) << Read(base_ / "run" / "exec.log");
  EXPECT_EQ(runs[1], "taverlin.exe\tswap swap /m\tC:\\SYSTEM\t0");
  for (const char* work : {"b2.tmp", "b2(dskr).tmp", "b2(des).tmp"}) EXPECT_FALSE(fs::exists(System() / work)) << work;
  EXPECT_EQ(fs::file_size(System() / "taverlin.cfg"), 1000u);
  // Its screen while it waits: the system's title over its frame, and the
  // button panel with the key names of its first and last button.
  const std::string planes = Read(base_ / "run" / "viewer.planes");
  ASSERT_EQ(planes.size(), 4u * pc::kPageBytes);
  const auto count = [&](int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += PixelOf(planes, x, y) == colour;
    return n;
  };
  EXPECT_GT(count(180, 0, 460, 15, 11), 100);  // the title's raised glyphs
  EXPECT_GT(count(533, 28, 560, 40, 11), 10);  // "F1"
  EXPECT_GT(count(533, 311, 560, 323, 11), 10);  // "Esc"
  EXPECT_EQ(count(0, 0, 639, 15, 3) + count(0, 0, 639, 15, 11) + count(0, 0, 639, 15, 4), 640 * 16);
}

// Results cut short: the viewer ends with its own code, and its error
// window says what happened in its own words (the lines of text compared;
// the window's lamp blinks above them).
TEST_F(ViewerScenario, DamagedResultsAreToldInTheViewersOwnWords) {
  fs::copy_file(fs::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM" / "taverlin.lib", System() / "taverlin.lib",
                fs::copy_options::overwrite_existing);
  std::ofstream(System() / "b2.tmp", std::ios::binary) << "cut short";
  std::ofstream(System() / "b2(dskr).tmp", std::ios::binary) << "x";
  ASSERT_EQ(Run("viewer_damaged_results", "--cd 'C:\\SYSTEM' taverlin swap swap /m"), 3)
      << Read(base_ / "stderr.txt");
  EXPECT_EQ(Read(base_ / "run" / "exec.log"), "taverlin\tswap swap /m\tC:\\SYSTEM\t3\n");
  // Results nobody can view go, so that the shell's archive start reaches the System menu.
  EXPECT_FALSE(fs::exists(System() / "b2.tmp"));
  ExpectScreen("viewer_damaged_results", "error", {{0, 0, 639, 195}, {0, 236, 639, 349}});
}

// The viewer with its shipped pictures, patterns and help, after a Solve of
// a shipped task.
class ViewerViews : public ViewerScenario {
 protected:
  bool ShippedPictures() const override { return true; }
  // What blinks while the viewer waits is not compared: the lamps of the
  // panel and the three panes and of the windows of these scripts
  // (information, notice, menu, help, the two questions and the concept
  // editor), each a bar (x + 8, y + 12)-(x + 28, y + 16), and the mark that
  // a window flashes at the mouse pointer, which stays where the scripts'
  // last click left it.
  void ExpectViewerScreen(const std::string& scenario, const std::string& shot, const std::string& same_as = "") {
    std::vector<Rect> ignored;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {582, -7}, {7, 21}, {270, 21}, {270, 202}, {160, 70}, {170, 150}, {140, 100}, {150, 130}, {170, 130}, {150, 80}})
      ignored.push_back({x + 8, std::max(y + 12, 0), x + 28, y + 16});
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{320, 170}, {600, 250}, {600, 220}, {600, 310}})
      ignored.push_back({x - 6, y - 11, x + 6, y + 11});
    ExpectScreen(scenario, shot, ignored, same_as);
  }
  void ExpectWorkFilesGone() {
    for (const char* work : {"b2.tmp", "b2(dskr).tmp", "b2(des).tmp", "1.des"}) EXPECT_FALSE(fs::exists(System() / work)) << work;
    EXPECT_EQ(ViewerRuns().size(), 3u) << Read(base_ / "run" / "exec.log");
  }
};

TEST_F(ViewerViews, EveryViewIsWalkedWithKeysAndThePanelsButtons) {
  ASSERT_TRUE(WriteWorkingCopy(System(), "drive.id", "TASK\\DRIVE.ID"));
  ASSERT_EQ(Run("viewer_views", "server", "--timeout 60"), 0) << Read(base_ / "stderr.txt");
  // Contradiction 1, the panel's PgDn to contradiction 2 and PgUp back, each
  // with its first principle; then PgDn, End and Home over the principles of
  // contradiction 1 and its first concrete solution. The standard solutions
  // and the optimal values have no picture.
  EXPECT_EQ(Extracted(), (std::vector<std::string>{"prm_0.lib p_9.pcc", "prm_0.lib p_9.pcc", "prm_0.lib p_9.pcc",
                                                    "prm_0.lib p_10.pcc", "prm_0.lib p_42.pcc", "prm_0.lib p_9.pcc",
                                                    "elc_0.lib k_52.pcc"}));
  // "back": the second standard solution under its own header again after
  // the optimal values and the menu's Esc.
  for (const char* shot : {"summary", "contradiction", "principal", "concrete", "standard", "optimal", "back", "archive"})
    ExpectViewerScreen("viewer_views", shot);
  ExpectWorkFilesGone();
}

TEST_F(ViewerViews, ASecondTaskShowsItsOwnResults) {
  ASSERT_TRUE(WriteWorkingCopy(System(), "beam.id", "TASK\\BEAM.ID"));
  ASSERT_EQ(Run("viewer_views_beam", "server", "--timeout 60"), 0) << Read(base_ / "stderr.txt");
  EXPECT_EQ(Extracted(), (std::vector<std::string>{"prm_0.lib p_1.pcc", "elc_0.lib k_1.pcc"}));
  for (const char* shot : {"summary", "contradiction", "concrete"}) ExpectViewerScreen("viewer_views_beam", shot);
  ExpectWorkFilesGone();
}

}  // namespace

namespace {

// An index record of a base as its bytes in the .blc file; empty past the end.
std::string IndexRecord(const fs::path& blc, std::size_t header, std::size_t size, std::size_t n) {
  const std::string bytes = Read(blc);
  const std::size_t at = header + size * (n - 1);
  return at + size <= bytes.size() ? bytes.substr(at, size) : std::string();
}

std::uint32_t Dword(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// The editor changes the shipped knowledge base; the solver, run on an
// example task afterwards, refers to what the editor stored, and the
// viewer's reader of texts finds the new texts there.
TEST_F(Scenario, TheEditorsRecordsReachTheSolverAndTheViewersTexts) {
  fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
  const fs::path system = base_ / "drive" / "SYSTEM";
  const fs::path data = system / "DATA";
  const std::size_t std_count = (fs::file_size(data / "std.blc") - 256) / 17;
  const std::string old_elc_text = "take a larger pitch";  // of element record 52 as shipped
  ASSERT_NE(Read(data / "elc.txt").find(old_elc_text), std::string::npos);
  ASSERT_EQ(Run("kbedit_edits", "kbedit", "--cd 'C:\\SYSTEM'"), 0) << Read(base_ / "stderr.txt");
  EXPECT_EQ(Read(base_ / "run" / "exec.log"), "kbedit\t\tC:\\SYSTEM\t0\n");
  for (const char* shot : {"found", "question"}) ExpectScreen("kbedit_edits", shot);

  // Element record 52 has its new text, standard record 94 is blank, a new
  // standard record follows the last one, and compaction left no old text behind.
  const std::string elc52 = IndexRecord(data / "elc.blc", 296, 20, 52);
  ASSERT_EQ(elc52.size(), 20u);
  EXPECT_EQ(static_cast<std::uint8_t>(elc52[19]), 4u);  // its four list items kept
  EXPECT_EQ(IndexRecord(data / "std.blc", 256, 17, 94), std::string(17, '\0'));
  const std::string added = IndexRecord(data / "std.blc", 256, 17, std_count + 1);
  ASSERT_EQ(added.size(), 17u);
  EXPECT_EQ(static_cast<std::uint8_t>(added[16]), 1u);
  EXPECT_EQ(Read(data / "elc.txt").find(old_elc_text), std::string::npos);
  EXPECT_EQ(Read(data / "std.tst").size(), Read(fs::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM" / "DATA" / "std.tst").size() - 16 + 4);

  // The solver on the drive task, through the shell under the server; the
  // viewer ends at once without its pictures and leaves the results.
  fs::remove_all(base_ / "run");
  fs::remove(system / "taverlin.lib");
  ASSERT_TRUE(WriteWorkingCopy(system, "drive.id", "TASK\\DRIVE.ID"));
  ASSERT_EQ(Run("solve_after_edits", "server", "--time '2026-01-02 10:20:30'"), 0) << Read(base_ / "stderr.txt");
  ASSERT_NE(Read(base_ / "run" / "exec.log").find("solver.exe\t\tC:\\SYSTEM\t0\n"), std::string::npos);
  formats::SolutionFile results;
  ASSERT_TRUE(ReadResults(system, results));
  const std::uint32_t elc_text = Dword(elc52, 4), elc_picture = Dword(elc52, 8);
  const std::uint32_t std_text = Dword(added, 4);
  bool elc_found = false, std_found = false;
  for (const auto& c : results.contradictions)
    for (const auto& ref : c.concrete) elc_found = elc_found || (ref.text_offset == elc_text && ref.picture == elc_picture);
  for (const auto& ref : results.standard) std_found = std_found || ref.text_offset == std_text;
  EXPECT_TRUE(elc_found) << "no concrete reference to element record 52";
  EXPECT_TRUE(std_found) << "no standard reference to the appended record";

  // The viewer's reader of texts at those references.
  pc::MachineOptions options;
  options.drive_root = (base_ / "drive").string();
  auto machine = pc::Machine::Create(options);
  ASSERT_TRUE(machine);
  pc::InstallMachine(std::move(machine));
  {
    pictoolkit::ToolkitState kit{pc::ThisEga(), pc::ThisGraph()};
    viewer::PaneText block;
    ASSERT_EQ(viewer::ReadSolutionText(kit, "SYSTEM\\DATA\\elc.txt", elc_text, block).result, 1);
    EXPECT_EQ(std::string(block.Line(0)), "Lead screw: a ball screw, edited.");
    const viewer::SolutionTextRead first = viewer::ReadSolutionText(kit, "SYSTEM\\DATA\\std.txt", std_text, block);
    ASSERT_EQ(first.result, 1);
    EXPECT_EQ(std::string(block.Line(0)), "A new standard solution.");
  }
  pc::InstallMachine(nullptr);
}

// After Solve the results go into an archive with F2; the shell's "view
// archives" start finds it in the System menu and opens it: the principal
// solutions show as they did before, and the archive stays.
TEST_F(ViewerScenario, AnArchiveSavedAfterSolveOpensAgainFromTheViewArchivesStart) {
  ASSERT_TRUE(WriteWorkingCopy(System(), "drive.id", "TASK\\DRIVE.ID"));
  fs::create_directories(System() / "res");
  ASSERT_EQ(Run("viewer_archive", "server", "--timeout 90"), 0) << Read(base_ / "stderr.txt");
  const auto runs = ViewerRuns();
  ASSERT_EQ(runs.size(), 4u) << Read(base_ / "run" / "exec.log");
  EXPECT_EQ(runs[1], "taverlin.exe\tswap swap /m\tC:\\SYSTEM\t0");
  EXPECT_EQ(runs[2], "taverlin.exe\tswap swap /m\tC:\\SYSTEM\t0");
  // The archive holds whole results, which the solver wrote.
  const std::string archive = Read(System() / "res" / "drive.qtx");
  std::vector<imaging::LibraryMember> members;
  ASSERT_EQ(imaging::DecodeLibrary({reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size()}, members),
            imaging::LibraryCheck::kOk);
  const auto member = [&](const char* name) {
    const imaging::LibraryMember* m = imaging::FindMember(members, name);
    EXPECT_NE(m, nullptr) << name;
    return m == nullptr ? std::vector<std::uint8_t>{}
                        : std::vector<std::uint8_t>(archive.begin() + m->offset, archive.begin() + m->offset + m->length);
  };
  formats::SolutionIndexFile index;
  formats::SolutionFile results;
  ASSERT_TRUE(formats::DecodeSolutionIndexFile(member("B2(DSKR).TMP"), index));
  EXPECT_TRUE(formats::DecodeSolutionFile(member("B2.TMP"), index, results));
  EXPECT_FALSE(member("B2(DES).TMP").empty());
  EXPECT_GT(results.contradictions.size(), 0u);
  // The view of the archive's results is the view of the solver's.
  const std::string saved = Read(base_ / "run" / "saved.planes"), reopened = Read(base_ / "run" / "reopened.planes");
  ASSERT_EQ(saved.size(), 4u * pc::kPageBytes);
  ASSERT_EQ(reopened.size(), saved.size());
  int differ = 0;
  for (int y = 17; y <= 333; ++y)
    for (int x = 0; x <= 530; ++x) differ += PixelOf(saved, x, y) != PixelOf(reopened, x, y);
  EXPECT_EQ(differ, 0);
  for (const char* left : {"b2.tmp", "b2(dskr).tmp", "b2(des).tmp", "drive.qtx", "qtxsave.$$$", "qtxnew.$$$", "qtxold.$$$"})
    EXPECT_FALSE(fs::exists(System() / left)) << left;
  // The printout went beside SYSTEM, the summary under the rule and the credit.
  const std::string printed = Read(base_ / "drive" / "quartex.300");
  EXPECT_EQ(printed.rfind("\r\n     " + std::string(45, '_') + "\r\n\r\n\r\n  Printed by the QUARTEX expert system \r\n", 0), 0u)
      << printed;
  EXPECT_NE(printed.find("\r\n      "), std::string::npos);
}

// The whole typical run: the shell loads an example task, solves it, the
// viewer shows its results, keeps a description and saves everything as a
// solution archive; back in the shell the viewer opens that archive and
// shows the same results with the description; played headless, or in a
// real window on a display.
class TypicalRun : public ViewerViews {
 protected:
  void Play(const std::string& display = "") {
    fs::create_directories(System() / "res");  // as the installation lays it out
    const std::string task_file = Read(System() / "task" / "drive.id");
    ASSERT_EQ(Run("typical_run", "server", display.empty() ? "--timeout 60" : "--timeout 60 --window", display), 0)
        << Read(base_ / "stderr.txt");
    std::vector<std::string> programs;
    std::istringstream log(Read(base_ / "run" / "exec.log"));
    for (std::string line; std::getline(log, line);)
      if (line.rfind("taverlin", 0) == 0 || line.rfind("qtx1", 0) == 0 || line.rfind("solver", 0) == 0)
        programs.push_back(line.substr(0, line.find('\t', line.find('\t') + 1)));
    EXPECT_EQ(programs, (std::vector<std::string>{"taverlin.exe\tswap show add.ima", "qtx1.exe\t", "solver.exe\t",
                                                  "taverlin.exe\tswap swap /m", "qtx1.exe\t", "taverlin.exe\tswap swap /m",
                                                  "qtx1.exe\t", "taverlin.exe\tswap show pic2.ima"}));
    EXPECT_EQ(Extracted(), (std::vector<std::string>{"prm_0.lib p_9.pcc", "prm_0.lib p_10.pcc", "prm_0.lib p_9.pcc",
                                                      "elc_0.lib k_52.pcc", "prm_0.lib p_9.pcc"}));
    for (const char* shot : {"summary", "editor", "description", "archives"}) ExpectViewerScreen("typical_run", shot);
    // The archive's principle shows the description the first run wrote.
    ExpectViewerScreen("typical_run", "again", "description");

    // The archive holds the three work files and the description page.
    const std::string archive = Read(System() / "res" / "drive1.qtx");
    std::vector<imaging::LibraryMember> members;
    ASSERT_EQ(imaging::DecodeLibrary({reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size()}, members),
              imaging::LibraryCheck::kOk);
    const fs::path unpacked = base_ / "unpacked";
    fs::create_directories(unpacked);
    std::vector<std::string> names;
    for (const auto& m : members) {
      names.push_back(m.name);
      std::string name = m.name;
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      std::ofstream(unpacked / name, std::ios::binary) << archive.substr(m.offset, m.length);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"1.DES", "B2(DES).TMP", "B2(DSKR).TMP", "B2.TMP"}));
    formats::SolutionFile results;
    ASSERT_TRUE(ReadResults(unpacked, results));
    EXPECT_EQ(results.contradictions.size(), 5u);
    EXPECT_NE(Read(unpacked / "1.des").find("Pre-stress the screw"), std::string::npos);
    const std::string index = Read(unpacked / "b2(des).tmp");
    ASSERT_GE(index.size(), 2u);
    EXPECT_EQ(index.substr(0, 2), std::string("\x01\x00", 2));  // one description given out

    // At the end the work files, the description pages, the output of the
    // viewer's archive commands and the shell's working copy are gone; the
    // task file and the archive stay.
    for (const char* work : {"b2.tmp", "b2(dskr).tmp", "b2(des).tmp", "1.des", "b1.tmp", "current.tmp", "tempo.tmp"})
      EXPECT_FALSE(fs::exists(System() / work)) << work;
    EXPECT_EQ(Read(System() / "task" / "drive.id"), task_file);
  }
};

TEST_F(TypicalRun, FromTheShellToAnArchiveAndBack) { Play(); }

TEST_F(TypicalRun, InARealWindowToo) {
  std::unique_ptr<pc_test::VirtualDisplay> xvfb;
  const std::string display = DisplayForWindows(xvfb);
  if (display.empty()) GTEST_SKIP() << "no display and no Xvfb: the window test needs one (install xvfb)";
  Play(display);
}

}  // namespace
