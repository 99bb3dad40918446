#include "folian/folian.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "imaging/picture_library.h"
#include "pc/dos/dos.h"
#include "tests/pc/device_fixture.h"

namespace {

using folian::FileSteps;
namespace dos = pc::dos;

// Counts the file steps of a run and makes the one numbered fail_at fail.
class FailingSteps : public FileSteps {
 public:
  explicit FailingSteps(int fail_at = 0) : fail_at_(fail_at) {}
  int steps() const { return count_; }
  dos::Error ReadWhole(std::string_view path, std::vector<std::uint8_t>& bytes) override {
    return Step() ? FileSteps::ReadWhole(path, bytes) : dos::kAccessDenied;
  }
  dos::Error WriteReplacing(std::string_view path, std::span<const std::uint8_t> bytes) override {
    return Step() ? FileSteps::WriteReplacing(path, bytes) : dos::kWriteFault;
  }
  dos::Error WriteNew(std::string_view path, std::span<const std::uint8_t> bytes) override {
    if (Step()) return FileSteps::WriteNew(path, bytes);
    FileSteps::WriteNew(path, bytes.first(bytes.size() / 2));  // half of it arrived
    return dos::kWriteFault;
  }
  dos::Error Delete(std::string_view path) override {
    return Step() ? FileSteps::Delete(path) : dos::kAccessDenied;
  }

 private:
  bool Step() { return ++count_ != fail_at_; }
  int fail_at_;
  int count_ = 0;
};

class FolianLibrary : public pc_test::DeviceTest {
 protected:
  int Run(const std::vector<std::string>& args, FileSteps& steps) {
    testing::internal::CaptureStdout();
    const int code = folian::RunFolian(args, steps);
    said_ = testing::internal::GetCapturedStdout();
    return code;
  }
  int Run(const std::vector<std::string>& args) {
    FileSteps steps;
    return Run(args, steps);
  }
  // The members of a library on the host, name to bytes; empty when it is none.
  std::map<std::string, std::string> Members(const std::string& host_name) {
    const std::string bytes = Get(host_name);
    std::vector<imaging::LibraryMember> members;
    std::map<std::string, std::string> out;
    if (imaging::DecodeLibrary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), members) !=
        imaging::LibraryCheck::kOk)
      return out;
    for (const auto& m : members) out[m.name] = bytes.substr(m.offset, m.length);
    return out;
  }
  std::string said_;
};

TEST_F(FolianLibrary, AddExtractDeleteAndMoveWithMasks) {
  Put("B2.TMP", "results");
  Put("1.DES", "first page");
  Put("2.DES", "second page");
  Put("B2(DSKR).TMP", "index");
  // The archive is made by the first add; the closing "swap" and the switch change nothing.
  for (const char* file : {"b2.tmp", "b2(dskr).tmp", "*.des", "*.ds"})
    ASSERT_EQ(Run({"a", "/m", "default.qtx", file, "swap"}), 0) << file << ": " << said_;
  const std::map<std::string, std::string> all = {
      {"B2.TMP", "results"}, {"B2(DSKR).TMP", "index"}, {"1.DES", "first page"}, {"2.DES", "second page"}};
  EXPECT_EQ(Members("default.qtx"), all);
  EXPECT_TRUE(Exists("B2.TMP"));  // add keeps the files
  // Adding a file of a member's name replaces the member.
  Put("B2.TMP", "new results");
  ASSERT_EQ(Run({"A", "/m", "DEFAULT.QTX", "B2.TMP", "swap"}), 0) << said_;
  EXPECT_EQ(Members("default.qtx").at("B2.TMP"), "new results");
  EXPECT_EQ(Members("default.qtx").size(), 4u);
  // Extracting everything into another directory.
  MakeDir("OUT");
  ASSERT_EQ(dos::ChangeDirectory("OUT"), dos::kOk);
  Put("OUT/1.DES", "a stale page");
  ASSERT_EQ(Run({"e", "/m", "..\\default.qtx", "*.*", "swap"}), 0) << said_;
  EXPECT_EQ(Get("OUT/b2.tmp"), "new results");
  EXPECT_EQ(Get("OUT/b2(dskr).tmp"), "index");
  EXPECT_EQ(Get("OUT/1.des"), "first page");
  EXPECT_FALSE(Exists("OUT/1.DES"));  // the stale file went before the member came
  ASSERT_EQ(dos::ChangeDirectory(".."), dos::kOk);
  // Deleting by mask and by name.
  ASSERT_EQ(Run({"d", "/m", "default.qtx", "*.DES", "swap"}), 0) << said_;
  ASSERT_EQ(Run({"d", "default.qtx", "b2(dskr).tmp"}), 0) << said_;
  EXPECT_EQ(Members("default.qtx"), (std::map<std::string, std::string>{{"B2.TMP", "new results"}}));
  // Moving in: the file is a member, then it is gone.
  MakeDir("WORK");
  Put("WORK/K_257.PCC", "picture 257");
  ASSERT_EQ(Run({"m", "/m", "ELC_2.LIB", "WORK\\K_257.PCC", "swap"}), 0) << said_;
  EXPECT_EQ(Members("elc_2.lib"), (std::map<std::string, std::string>{{"K_257.PCC", "picture 257"}}));
  EXPECT_FALSE(Exists("WORK/K_257.PCC"));
}

TEST_F(FolianLibrary, AMemberNamedSwapAndTheLibraryNeverInItself) {
  Put("SWAP", "a file called swap");
  Put("A.TXT", "a");
  ASSERT_EQ(Run({"a", "LIB.LIB", "swap"}), 0) << said_;  // the only file: a name, not the closing word
  ASSERT_EQ(Run({"a", "LIB.LIB", "*.*", "swap"}), 0) << said_;
  const auto members = Members("lib.lib");
  EXPECT_EQ(members.size(), 2u);
  EXPECT_EQ(members.at("SWAP"), "a file called swap");
  EXPECT_EQ(members.count("LIB.LIB"), 0u);
}

TEST_F(FolianLibrary, BadCommandLinesAndMissingThings) {
  Put("A.TXT", "a");
  ASSERT_EQ(Run({"a", "L.LIB", "A.TXT"}), 0);
  const std::string before = Get("l.lib");
  struct Case {
    std::vector<std::string> args;
    int code;
  } const cases[] = {
      {{}, folian::kBadCommandLine},
      {{"x", "L.LIB", "A.TXT"}, folian::kBadCommandLine},
      {{"a", "/m"}, folian::kBadCommandLine},
      {{"a", "L.LIB"}, folian::kBadCommandLine},
      {{"a", "L*.LIB", "A.TXT"}, folian::kBadCommandLine},
      {{"a", "L.LIB", "TOOLONGNAME.TXT"}, folian::kBadCommandLine},
      {{"a", "L.LIB", "NONE.TXT"}, folian::kNotFound},
      {{"a", "..\\..\\L.LIB", "A.TXT"}, folian::kBadCommandLine},   // off the drive
      {{"a", "L.LIB", "..\\..\\etc\\passwd"}, folian::kFileTrouble},  // off the drive
      {{"e", "L.LIB", "B.TXT"}, folian::kNotFound},
      {{"d", "L.LIB", "B.TXT"}, folian::kNotFound},
      {{"e", "NONE.LIB", "A.TXT"}, folian::kNotFound},
      {{"e", "L.LIB", "SUB\\A.TXT"}, folian::kBadCommandLine},
      {{"e", "L.LIB", "A.TXTX"}, folian::kBadCommandLine},  // not cut to A.TXT
      {{"d", "L.LIB", "A.TXTX"}, folian::kBadCommandLine},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << testing::PrintToString(c.args);
    EXPECT_NE(said_.find("folian: "), std::string::npos) << testing::PrintToString(c.args);
    EXPECT_EQ(said_.find('\n'), said_.size() - 1) << "one line: " << said_;
  }
  EXPECT_EQ(Get("l.lib"), before);
  EXPECT_FALSE(Exists("none.lib"));
  EXPECT_EQ(Run({"e", "L.LIB", "*.PCC"}), 0);  // a mask may match nothing
}

TEST_F(FolianLibrary, ADamagedLibraryIsRefusedAndNothingIsWritten) {
  Put("A.TXT", "a");
  ASSERT_EQ(Run({"a", "L.LIB", "A.TXT"}), 0);
  std::string damaged = Get("l.lib");
  damaged[16 + 20] = 100;  // the member's length runs past the end
  Put("l.lib", damaged);
  Put("NOTLIB.LIB", "just some text");
  ASSERT_EQ(dos::Delete("A.TXT"), dos::kOk);
  for (const char* command : {"a", "m", "e", "d"}) {
    Put("B.TXT", "b");
    EXPECT_EQ(Run({command, "L.LIB", command[0] == 'a' || command[0] == 'm' ? "B.TXT" : "A.TXT"}),
              folian::kDamagedLibrary) << command;
    EXPECT_NE(said_.find("damaged"), std::string::npos) << said_;
    EXPECT_EQ(Get("l.lib"), damaged) << command;
    EXPECT_TRUE(Exists("B.TXT")) << command;
    EXPECT_FALSE(Exists("A.TXT") || Exists("a.txt")) << command;
    EXPECT_EQ(Run({command, "NOTLIB.LIB", "B.TXT"}), folian::kDamagedLibrary) << command;
    EXPECT_EQ(Get("NOTLIB.LIB"), "just some text");
  }
}

// A fault at any one file step of "a" or "m" loses nothing: before the new
// library is written the old one stays byte for byte; after it, every file
// is in the library and "m" deletes only what the library holds.
TEST_F(FolianLibrary, AFaultAtEachFileStepLeavesTheOldLibrary) {
  for (const char* command : {"a", "m"}) {
    Put("OLD.TXT", "old");
    Put("P1.PCC", "one");
    Put("P2.PCC", "two");
    FileSteps plain;
    ASSERT_EQ(folian::RunFolian({"a", "L.LIB", "OLD.TXT"}, plain), 0);
    const std::string old_library = Get("l.lib");
    FailingSteps counting;
    ASSERT_EQ(Run({command, "L.LIB", "*.PCC"}, counting), 0) << said_;
    const int total = counting.steps();
    EXPECT_EQ(total, std::string(command) == "a" ? 4 : 6);  // library, two files, the write (and two deletes)
    for (int fail_at = 1; fail_at <= total; ++fail_at) {
      SCOPED_TRACE(std::string(command) + " failing at step " + std::to_string(fail_at));
      Put("l.lib", old_library);
      Put("P1.PCC", "one");
      Put("P2.PCC", "two");
      FailingSteps failing(fail_at);
      EXPECT_NE(Run({command, "L.LIB", "*.PCC"}, failing), 0);
      EXPECT_FALSE(said_.empty());
      const auto members = Members("l.lib");
      ASSERT_FALSE(members.empty()) << "the library must stay readable";
      if (fail_at <= 4) {
        EXPECT_EQ(Get("l.lib"), old_library);
      }
      for (const auto& [file, bytes] : {std::pair{"P1.PCC", "one"}, std::pair{"P2.PCC", "two"}}) {
        const bool kept = Exists(file) && Get(file) == bytes;
        const bool member = members.count(file) != 0 && members.at(file) == bytes;
        EXPECT_TRUE(kept || member) << file << " was lost";
      }
      EXPECT_FALSE(Exists("l.$$$") || Exists("L.$$$")) << "no temporary stays";
    }
  }
}

TEST_F(FolianLibrary, AMemberThatDoesNotArriveWholeIsNotLeftBehind) {
  Put("P1.PCC", "a picture of some length");
  ASSERT_EQ(Run({"a", "L.LIB", "P1.PCC"}), 0);
  MakeDir("OUT");
  ASSERT_EQ(dos::ChangeDirectory("OUT"), dos::kOk);
  FailingSteps counting;
  ASSERT_EQ(Run({"e", "..\\L.LIB", "P1.PCC"}, counting), 0);
  EXPECT_EQ(counting.steps(), 3);  // delete of a stale file, write, read back
  ASSERT_EQ(dos::Delete("P1.PCC"), dos::kOk);
  FailingSteps failing_write(2);
  EXPECT_EQ(Run({"e", "..\\L.LIB", "P1.PCC"}, failing_write), folian::kFileTrouble);
  EXPECT_FALSE(Exists("OUT/p1.pcc") || Exists("OUT/P1.PCC"));
}

}  // namespace
