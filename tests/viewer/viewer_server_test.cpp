// The viewer under the server, through pc-run: the opening and closing
// pictures around a run, and the normal run after the solver.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/task_file.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing log simply yields no viewer
// lines.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives packed RGB, three bytes a pixel, or an empty vector if either step of the decoding fails.
// The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it.
std::vector<std::uint8_t> PngPixels(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  return rgb;
}

class ViewerUnderTheServer : public ::testing::Test {
 protected:
  // Each test works on its own copy of the installed tree, so files made or deleted in one run
  // cannot reach another. The pattern is a writable array because mkdtemp puts the real name into
  // it.
  void SetUp() override {
    char pattern[] = "/tmp/quartex-viewer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base_ = pattern;
    fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install", base_ / "drive", fs::copy_options::recursive);
    // The test library replaces any library that came with the installed tree.
    fs::copy_file(QUARTEX_VIEWER_TEST_LIBRARY, System() / "taverlin.lib", fs::copy_options::overwrite_existing);
  }
  void TearDown() override { fs::remove_all(base_); }
  fs::path System() const { return base_ / "drive" / "SYSTEM"; }
  // The command goes through the shell, which also sends the error output to a file for the
  // failure messages. The result is the exit code, or -1 if the command did not exit normally.
  int Run(const std::string& script) {
    const std::string command = std::string(PC_RUN) + " --run " + (base_ / "run").string() + " --drive " +
                                (base_ / "drive").string() + " --programs " + QUARTEX_PROGRAMS + " --script " +
                                (fs::path(QUARTEX_TEST_SOURCE_DIR) / "scripts" / script).string() +
                                " --timeout 60 server 2>" + (base_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The lines of the run's exec log that name the viewer.
  std::vector<std::string> ViewerRuns() {
    std::istringstream log(Read(base_ / "run" / "exec.log"));
    std::vector<std::string> runs;
    // rfind with position 0 matches only at the start of the line, so a line that names the viewer
    // further on is not counted.
    for (std::string line; std::getline(log, line);)
      if (line.rfind("taverlin.exe", 0) == 0) runs.push_back(line);
    return runs;
  }
  fs::path base_;
};

TEST_F(ViewerUnderTheServer, TheOpeningAndClosingPicturesFrameTheRun) {
  ASSERT_EQ(Run("pictures.txt"), 0) << Read(base_ / "stderr.txt");
  EXPECT_EQ(Read(base_ / "stderr.txt").find("cannot start"), std::string::npos) << Read(base_ / "stderr.txt");
  EXPECT_EQ(ViewerRuns(), (std::vector<std::string>{"taverlin.exe\tswap show add.ima\tC:\\SYSTEM\t0",
                                                     "taverlin.exe\tswap show pic2.ima\tC:\\SYSTEM\t0"}));
  const auto last = PngPixels(base_ / "run" / "last.png");
  // Two pictures that both failed to decode would be equal as empty vectors, so that case is ruled
  // out before the comparison.
  ASSERT_FALSE(last.empty());
  EXPECT_TRUE(last == PngPixels(fs::path(QUARTEX_TEST_SOURCE_DIR) / "golden" / "text_screen_after.png"));
  EXPECT_EQ(fs::file_size(System() / "taverlin.cfg"), 1000u);
}

TEST_F(ViewerUnderTheServer, AfterTheSolverTheViewerLoadsTheResultsAndDeletesTheWorkFilesAtItsEnd) {
  // The shipped task as the shell's working copy.
  const std::string shipped = Read(System() / "task" / "drive.id");
  formats::TaskData task;
  ASSERT_EQ(formats::DecodeTaskFile({reinterpret_cast<const std::uint8_t*>(shipped.data()), shipped.size()}, false, task),
            formats::TaskFileProblem::kNone);
  // The working copy carries the path of the task it was made from, relative to SYSTEM.
  task.task_file_name = "TASK\\DRIVE.ID";
  const auto working_copy = formats::EncodeTaskFile(task, true);
  // The stream is a temporary: it is closed, and its bytes written out, at the end of this
  // statement and so before the server starts.
  std::ofstream(System() / "current.tmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(working_copy.data()), static_cast<std::streamsize>(working_copy.size()));
  ASSERT_EQ(Run("solve.txt"), 0) << Read(base_ / "stderr.txt");
  const auto runs = ViewerRuns();
  // The normal run is the middle one of the three, and only its command line is compared here.
  ASSERT_EQ(runs.size(), 3u) << Read(base_ / "run" / "exec.log");
  EXPECT_EQ(runs[1], "taverlin.exe\tswap swap /m\tC:\\SYSTEM\t0");
  for (const char* work : {"b2.tmp", "b2(dskr).tmp", "b2(des).tmp"}) EXPECT_FALSE(fs::exists(System() / work)) << work;
  EXPECT_TRUE(fs::exists(base_ / "run" / "viewer.png"));
}

}  // namespace
