/*
 * Drives the emulated printer from device name to finished page file. Programs open LPT1 or PRN
 * like a file; the bytes go unchanged into the raw stream file, and with a page folder set they
 * also form a job that becomes a PDF. The fixtures differ only in the machine options they set:
 * stream only, neither, or stream and pages. The tests follow when a job ends: at the end of the
 * program that began it, at a close after a form feed, or at EndOpenJob. The last test feeds
 * RenderStream directly and checks its summary text.
 */
#include "pc/machine/printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "drive_fixture.h"
#include "pc/dos/dos_file.h"
#include "pc/dos/exec.h"
#include "pc/machine/clock.h"
#include "pc/machine/machine.h"

namespace {

using pc_test::DriveTest;
using namespace pc::dos;

TEST(PrinterName, DeviceNamesInAnyDirectoryAndWithAnyExtension) {
  struct Case {
    const char* path;
    bool printer;
  };
  // Only the last part of a path is judged, without its extension or a closing colon:
  // C:\TASK\PRN.TXT is the printer, but in C:\LPT1\A.TXT the device name is merely a directory.
  // LPT1X and PRINT show that a matching beginning is not enough.
  const Case cases[] = {{"LPT1", true},          {"lpt1", true},        {"Lpt1", true},    {"PRN", true},
                        {"LPT1:", true},         {"C:\\TASK\\PRN.TXT", true}, {"lpt1.", true}, {"LPT2", false},
                        {"LPT1X", false},        {"C:\\LPT1\\A.TXT", false},  {"PRINT", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(pc::printer::IsPrinterName(c.path), c.printer) << c.path;
}

class Printer : public DriveTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.printer_file = (root_ / "printer.out").string(); }
  // Sends bytes through one open, write and close. A failed ASSERT returns from this helper only,
  // so the calling test runs on after it.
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
  // Opening for writing would empty a disk file; on the printer it must add to what the first Send
  // left, just as Append does.
  Send("lpt1", std::string("\x1bU\x00", 3), false);
  Send("PRN", std::string("\x1bj!", 3), false);
  EXPECT_EQ(Get("printer.out"), hardcopy + std::string("\x1bU\x00", 3) + "\x1bj!");
  EXPECT_FALSE(Exists("LPT1"));  // nothing lands on the drive
}

class OffLinePrinter : public DriveTest {};

// A printer without a stream file set here still opens; the fault shows at the first write, which
// must also report zero bytes written.
TEST_F(OffLinePrinter, OpensButRefusesTheFirstWrite) {
  File f;
  ASSERT_EQ(f.Append("LPT1"), kOk);
  std::size_t written = 0;
  EXPECT_EQ(f.Write("\x07", 1, written), kWriteFault);
  EXPECT_EQ(written, 0u);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A printer whose jobs are rendered into the page folder "pages".
class PrintJobs : public DriveTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override {
    o.printer_file = (root_ / "printer.out").string();
    o.page_folder = (root_ / "pages").string();
  }
  void Print(const std::string& bytes) {
    File f;
    ASSERT_EQ(f.Open("LPT1", OpenMode::kWrite), kOk);
    std::size_t written = 0;
    ASSERT_EQ(f.Write(bytes.data(), bytes.size(), written), kOk);
    ASSERT_EQ(f.Close(), kOk);
  }
  // The documents in the page folder, by name.
  std::vector<std::string> Documents() const {
    std::vector<std::string> names;
    // The folder may not exist before the first job is rendered, and iterating over a missing one
    // would throw. Directory order is unspecified, so the names are sorted before they are
    // compared.
    if (fs::exists(root_ / "pages"))
      for (const auto& e : fs::directory_iterator(root_ / "pages")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The name a job of number n gets now: the machine's date and time.
  static std::string NameOf(int n) {
    const pc::clock::Date d = pc::clock::GetDate();
    const pc::clock::TimeOfDay t = pc::clock::GetTime();
    // Job 1 on 2 January 2026 at 10:20:30 gives 20260102-102030-1.pdf. The clock is read at the
    // call, so the name matches a job's only while the clock still shows the second in which that
    // job was named.
    char name[40];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%d.pdf", d.year, d.month, d.day, t.hour, t.minute,
                  t.second, n);
    return name;
  }
  // The flag lies in the machine block, which a child program attaches to as well, so it also
  // tells of jobs that a child opened or ended.
  bool JobOpen() { return pc::ThisMachine().block().printer.job_open != 0; }
};

TEST_F(PrintJobs, AJobEndsWithTheProgramThatPrinted) {
  pc::clock::SetStartTime(pc::ThisMachine().block(), 1767349230);  // a fixed day and time
  const auto r = Exec("testprog", "lpt1 first job");
  ASSERT_EQ(r.error, kOk);
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_FALSE(JobOpen());
  EXPECT_EQ(Documents(), std::vector<std::string>{NameOf(1)});
  EXPECT_EQ(Get("printer.out"), "first job\r\n");  // the raw stream stays
  const std::string pdf = Get("pages/" + NameOf(1));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // A second program's print is a job of its own; a name already taken is never replaced.
  Put("pages/" + NameOf(2), "the user's own file");
  // Number 2 is taken by the file just put there, so this job must move on to number 3 and leave
  // that file as it was.
  ASSERT_EQ(Exec("testprog", "lpt1 second").exit_code, 0);
  EXPECT_EQ(Documents(), (std::vector<std::string>{NameOf(1), NameOf(2), NameOf(3)}));
  EXPECT_EQ(Get("pages/" + NameOf(2)), "the user's own file");
  // The second job holds the second program's bytes alone.
  std::string alone, summary;
  const std::string second = "second\r\n";
  ASSERT_TRUE(pc::printer::RenderStream(std::vector<std::uint8_t>(second.begin(), second.end()), alone, summary));
  // Rendering the second program's bytes separately gives the length to expect; the lengths are
  // compared, not the contents.
  EXPECT_EQ(Get("pages/" + NameOf(3)).size(), alone.size());
}

TEST_F(PrintJobs, WhatAProgramsChildPrintsBelongsToItsJob) {
  Print("header\r\n");  // this program's job, open until it ends
  // The child finds a job already open, so its end must not close it: its line joins the parent's
  // job and no document appears yet.
  ASSERT_EQ(Exec("testprog", "lpt1 from the child").exit_code, 0);
  EXPECT_TRUE(JobOpen());
  EXPECT_TRUE(Documents().empty());
  Print("end\r\n");
  // The test process goes on running, so the job is ended by hand here instead of by the end of
  // the program.
  pc::printer::EndOpenJob();
  EXPECT_FALSE(JobOpen());
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_EQ(Get("printer.out"), "header\r\nfrom the child\r\nend\r\n");
  std::string whole, summary;
  const std::string all = Get("printer.out");
  ASSERT_TRUE(pc::printer::RenderStream(std::vector<std::uint8_t>(all.begin(), all.end()), whole, summary));
  // One document must cover all three prints, so its length is compared with a rendering of the
  // whole raw stream.
  EXPECT_EQ(Get("pages/" + Documents()[0]).size(), whole.size());
}

TEST_F(PrintJobs, ClosingThePrinterAfterAFormFeedEndsTheJob) {
  Print("page one");
  EXPECT_TRUE(Documents().empty());  // no form feed at its end: the job goes on
  // The form feed comes in an opening of its own, yet it ends the job that "page one" began: both
  // prints make one document.
  Print("\f");
  EXPECT_FALSE(JobOpen());
  ASSERT_EQ(Documents().size(), 1u);
  // What counts is the last byte before the close. Here that is a letter, so the job stays open
  // until EndOpenJob.
  Print("\fpage three");  // a form feed inside a stream does not end a job
  EXPECT_TRUE(JobOpen());
  pc::printer::EndOpenJob();
  EXPECT_EQ(Documents().size(), 2u);
  pc::printer::EndOpenJob();  // nothing open: nothing more
  EXPECT_EQ(Documents().size(), 2u);
}

TEST_F(Printer, WithoutAPageFolderJobsLeaveOnlyTheStream) {
  // The closing form feed and the child's exit are both points where a job would end; without a
  // page folder neither may create a file or folder beside the stream.
  Send("LPT1", "text\f", true);
  ASSERT_EQ(Exec("testprog", "lpt1 more").exit_code, 0);
  pc::printer::EndOpenJob();
  EXPECT_EQ(Get("printer.out"), "text\fmore\r\n");
  std::vector<std::string> entries;
  for (const auto& e : fs::directory_iterator(root_)) entries.push_back(e.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"printer.out"});
}

}  // namespace

namespace {

TEST(PrintedPages, TheSummarySaysPagesAndWhereADamagedStreamEnded) {
  struct Case {
    std::string stream;
    std::string summary;
  };
  // An empty stream still makes one page, and a form feed between texts makes two. Offsets count
  // from zero and name the escape byte: in "ab" ESC K it is byte 2. The last case has its full
  // count, 05 00 for five columns, but only one data byte, so it ends in the image and not in the
  // sequence. Its length is given because a zero byte would cut the string short.
  const Case cases[] = {
      {"", "1 page"},
      {"one\ftwo", "2 pages"},
      {"\x1b\x90\x1b\x91x", "1 page, 2 unknown escape sequences skipped"},
      {"ab\x1bK\x05", "1 page, its stream ends inside an escape sequence at byte 2"},
      {std::string("ab\x1bK\x05\x00\x01", 7), "1 page, its stream ends inside a bit image at byte 2"},
  };
  for (const Case& c : cases) {
    std::string pdf, summary;
    // A damaged stream is no failure: RenderStream still returns true and gives a PDF, and only
    // the summary tells of the damage.
    ASSERT_TRUE(pc::printer::RenderStream(std::vector<std::uint8_t>(c.stream.begin(), c.stream.end()), pdf, summary));
    EXPECT_EQ(summary, c.summary) << c.stream;
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  }
}

}  // namespace
