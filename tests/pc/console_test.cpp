/*
 * Follows text from the console output to its three destinations: the emulated text screen, the
 * host's standard output and a redirection file. The screen keeps code page 866 bytes, the host
 * copy is UTF-8, and a redirected file gets the bytes unchanged. Each test works on a newly
 * installed machine, whose state decides where the text goes.
 */
#include "pc/dos/console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "cp866/cp866.h"
#include "pc/video/text_render.h"

namespace {

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineOptions o;
    o.drive_root = "/tmp";
    pc::InstallMachine(pc::Machine::Create(o));
  }
  void TearDown() override { pc::InstallMachine(nullptr); }
  pc::TextScreen& screen() { return pc::ThisMachine().text(); }

  // What ConsoleWrite copies to the host's standard output.
  std::string HostCopy(std::string_view text) {
    // Standard output is swapped for a pipe while the text is written. Both descriptors of the
    // writing end, number 1 and the original, must be gone before the read loop, or it would never
    // see the end. Nothing reads during the write, so the text has to fit the pipe's buffer.
    int pipe_fds[2];
    EXPECT_EQ(pipe(pipe_fds), 0);
    const int saved = dup(STDOUT_FILENO);
    dup2(pipe_fds[1], STDOUT_FILENO);
    pc::ConsoleWrite(text);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(pipe_fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    return out;
  }
};

TEST_F(Console, TextScreenActsAsATeletype) {
  // After the carriage return "c" overwrites "a"; the backspace steps back onto "X", which "Y"
  // then replaces.
  pc::TextScreenPut(screen(), "ab\rc\n\tX\bY");
  EXPECT_EQ(pc::TextScreenRow(screen(), 0), "cb");
  EXPECT_EQ(pc::TextScreenRow(screen(), 1), "        Y");  // the line feed keeps column 1; TAB goes on to 8
  pc::TextScreenClear(screen());
  pc::TextScreenPut(screen(), std::string(85, 'x'));
  EXPECT_EQ(pc::TextScreenRow(screen(), 0), std::string(80, 'x'));
  EXPECT_EQ(pc::TextScreenRow(screen(), 1), "xxxxx");
  EXPECT_EQ(screen().cursor_column, 5);
}

TEST_F(Console, TextScreenScrollsAtTheBottom) {
  for (int i = 0; i < 30; ++i) pc::TextScreenPut(screen(), "line " + std::to_string(i) + "\r\n");
  // Thirty lines with their line ends need 31 rows; the screen has 25, so the first six scroll off
  // and the cursor waits on an empty last row.
  EXPECT_EQ(pc::TextScreenRow(screen(), 0), "line 6");
  EXPECT_EQ(pc::TextScreenRow(screen(), 23), "line 29");
  EXPECT_EQ(pc::TextScreenRow(screen(), 24), "");
  EXPECT_EQ(screen().cursor_row, 24);
}

TEST_F(Console, OutputGoesToScreenAndHostInUtf8) {
  const std::string text = "\n\rТаверлин - Ok!\r\n"_cp866.str();
  // Carriage returns are left out of the host copy, line feeds stay.
  EXPECT_EQ(HostCopy(text), "\nТаверлин - Ok!\n");
  EXPECT_EQ(pc::TextScreenRow(screen(), 1), "Таверлин - Ok!"_cp866.str());
  EXPECT_EQ(screen().cells[1][0][1], pc::kTextAttribute);
}

TEST_F(Console, GraphicsKeepTheTextScreenUntouched) {
  pc::ThisMachine().block().ega.graphics_mode = true;
  EXPECT_EQ(HostCopy("Runtime error 201\r\n"), "Runtime error 201\n");
  EXPECT_EQ(pc::TextScreenRow(screen(), 0), "");
}

TEST_F(Console, RedirectedOutputGoesToTheFileAsItsBytes) {
  char name[] = "/tmp/quartex-console-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  pc::RedirectStdOut(fd);
  EXPECT_EQ(HostCopy("Ок\r\n"_cp866.str()), "");
  pc::RedirectStdOut(-1);
  EXPECT_EQ(pc::StdOutRedirection(), -1);
  char buffer[8] = {};
  // Two letters of one byte each plus CR and LF make 4 bytes: neither UTF-8 conversion nor removal
  // of the CR takes place. Reading at offset 0 is independent of where the writing left the file
  // position.
  EXPECT_EQ(pread(fd, buffer, sizeof buffer, 0), 4);
  EXPECT_EQ(std::string(buffer, 4), "Ок\r\n"_cp866.str());
  EXPECT_EQ(pc::TextScreenRow(screen(), 0), "");
  close(fd);
  unlink(name);
}

}  // namespace
