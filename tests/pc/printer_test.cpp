#include "pc/machine/printer.h"

#include <gtest/gtest.h>

#include "drive_fixture.h"
#include "pc/dos/dos_file.h"

namespace {

using pc_test::DriveTest;
using namespace pc::dos;

TEST(PrinterName, DeviceNamesInAnyDirectoryAndWithAnyExtension) {
  struct Case {
    const char* path;
    bool printer;
  };
  const Case cases[] = {{"LPT1", true},          {"lpt1", true},        {"Lpt1", true},    {"PRN", true},
                        {"LPT1:", true},         {"C:\\TASK\\PRN.TXT", true}, {"lpt1.", true}, {"LPT2", false},
                        {"LPT1X", false},        {"C:\\LPT1\\A.TXT", false},  {"PRINT", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(pc::printer::IsPrinterName(c.path), c.printer) << c.path;
}

class Printer : public DriveTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.printer_file = (root_ / "printer.out").string(); }
  void Send(const char* device, const std::string& bytes, bool append) {
    File f;
    ASSERT_EQ(append ? f.Append(device) : f.Open(device, OpenMode::kWrite), kOk);
    std::size_t written = 0;
    ASSERT_EQ(f.Write(bytes.data(), bytes.size(), written), kOk);
    EXPECT_EQ(written, bytes.size());
    EXPECT_EQ(f.Close(), kOk);
  }
};

TEST_F(Printer, EveryOpeningAppendsItsBytesUnchanged) {
  // A hardcopy's start and one band header, then page-strip control codes.
  const std::string hardcopy = std::string("\x07\r\n\x1bL\x38\x01", 8) + std::string("\x1a\x18\x00\xff", 4) +
                               " \r\x1bJ\x18";
  Send("Lpt1", hardcopy, true);
  Send("lpt1", std::string("\x1bU\x00", 3), false);
  Send("PRN", std::string("\x1bj!", 3), false);
  EXPECT_EQ(Get("printer.out"), hardcopy + std::string("\x1bU\x00", 3) + "\x1bj!");
  EXPECT_FALSE(Exists("LPT1"));  // nothing lands on the drive
}

class OffLinePrinter : public DriveTest {};

TEST_F(OffLinePrinter, OpensButRefusesTheFirstWrite) {
  File f;
  ASSERT_EQ(f.Append("LPT1"), kOk);
  std::size_t written = 0;
  EXPECT_EQ(f.Write("\x07", 1, written), kWriteFault);
  EXPECT_EQ(written, 0u);
}

}  // namespace
