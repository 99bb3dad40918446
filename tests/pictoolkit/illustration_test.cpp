/*
 * Checks that an illustration number and kind lead to the right picture on the second video page,
 * or to two messages and no picture. ShowIllustration reads a library directory from an open
 * settings file, runs an extraction command, decodes the extracted PCX file and deletes it. The
 * fixture supplies each stage with real files in a temporary DOS drive. Results are read from the
 * page, the command log, the recorded toolkit calls and the files left behind.
 */
#include "pictoolkit/illustration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/pcx.h"
#include "imaging/picture_library.h"
#include "pc/dos/dos.h"
#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::ToolkitTest;
namespace pt = pictoolkit;

class Illustration : public ToolkitTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.command_log = (root_ / "command.log").string(); }
  // The current directory must be SYSTEM before a test starts, since the settings file is opened
  // by its bare name and the extracted picture is looked for there.
  void SetUp() override {
    ToolkitTest::SetUp();
    MakeDir("SYSTEM");
    ASSERT_EQ(pc::dos::ChangeDirectory("\\SYSTEM"), pc::dos::kOk);
  }
  // Builds a zero-filled record of 1000 bytes with the directory at offset 300. The replacement is
  // as long as what it replaces, so the size holds. settings_ stays open for the test, and a
  // second call needs it closed first.
  void Settings(const std::string& library_directory) {
    std::string record(1000, '\0');
    record.replace(300, library_directory.size(), library_directory);
    Put("SYSTEM/zelvora.cfg", record);
    ASSERT_EQ(settings_.Open("zelvora.cfg", pc::dos::OpenMode::kRead), pc::dos::kOk);
  }
  std::vector<std::uint8_t> Picture() { return imaging::EncodePcx(Pattern(30, 20), palette_); }
  void Library(const std::string& host_path, const std::string& member) {
    std::vector<std::uint8_t> lib;
    ASSERT_TRUE(imaging::EncodeLibrary({{member, Picture()}}, lib));
    Put(host_path, std::string(lib.begin(), lib.end()));
  }
  // Compares page 1 from its top left corner with the pattern that Picture() encoded, stopping at
  // the first difference.
  bool PageOneHoldsThePicture() {
    const imaging::PcxPixels p = Pattern(30, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x)
        if (pc::ThisEga().PixelAt(1, x, y) != p.At(x, y)) return false;
    return true;
  }
  std::string CommandLog() { return Get("command.log"); }
  pc::dos::File settings_;
};

// The library number is the picture number divided by 100 and rounded down: 1234 gives 12, 312
// gives 3 and 7 gives 0. An unknown kind or a negative number gives an empty name.
TEST(IllustrationNames, KindsGiveTheirPrefixesAndLibraries) {
  EXPECT_EQ(pt::IllustrationMember(7, 3), "std_7.pcc");
  EXPECT_EQ(pt::IllustrationLibrary(7, 3), "std_0.lib");
  EXPECT_EQ(pt::IllustrationMember(1234, 2), "k_1234.pcc");
  EXPECT_EQ(pt::IllustrationLibrary(1234, 2), "elc_12.lib");
  EXPECT_EQ(pt::IllustrationMember(312, 1), "p_312.pcc");
  EXPECT_EQ(pt::IllustrationLibrary(312, 1), "prm_3.lib");
  EXPECT_EQ(pt::IllustrationMember(7, 4), "");
  EXPECT_EQ(pt::IllustrationMember(-1, 1), "");
}

TEST_F(Illustration, PictureSevenOfKindThreeComesFromTheStandardLibrary) {
  Settings("");
  Library("SYSTEM/IMAGES/STD_0.LIB", "STD_7.PCC");
  EXPECT_EQ(pt::ShowIllustration(kit(), settings_, 100, 50, 7, pt::kStandardPicture), 1);
  EXPECT_NE(CommandLog().find("Folian e /m C:\\SYSTEM\\IMAGES\\std_0.lib std_7.pcc swap"), std::string::npos)
      << CommandLog();
  EXPECT_TRUE(PageOneHoldsThePicture());
  // Both spellings are checked because the host's file system may tell upper from lower case.
  EXPECT_FALSE(Exists("SYSTEM/std_7.pcc"));
  EXPECT_FALSE(Exists("SYSTEM/STD_7.PCC"));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(Illustration, TheLibraryDirectoryOfTheSettingsIsUsed) {
  Settings("C:\\PICS\\");
  Library("PICS/ELC_12.LIB", "K_1234.PCC");
  EXPECT_EQ(pt::ShowIllustration(kit(), settings_, 0, 0, 1234, pt::kConcretePicture), 1);
  EXPECT_TRUE(PageOneHoldsThePicture());
}

TEST_F(Illustration, AFailedExtractionShowsTheTwoMessagesAndNothingElse) {
  Settings("");
  // A file left by an earlier run is not taken for the extracted picture.
  const auto stale = Picture();
  Put("SYSTEM/std_7.pcc", std::string(stale.begin(), stale.end()));
  EXPECT_EQ(pt::ShowIllustration(kit(), settings_, 100, 50, 7, pt::kStandardPicture), 0);
  // The messages are placed relative to the position passed in: 65 to the right of x 100, and 100
  // and 120 below y 50.
  EXPECT_EQ(calls_, (std::vector<std::string>{"message 1077 at 165,150 style 2", "message 1078 at 165,170 style 2"}));
  for (int x = 0; x < 30; ++x) EXPECT_EQ(pc::ThisEga().PixelAt(1, x, 0), 0);
  EXPECT_FALSE(Exists("SYSTEM/std_7.pcc"));
}

TEST_F(Illustration, ADamagedMemberIsNotShownAndIsDeleted) {
  Settings("");
  auto bytes = Picture();
  // The picture is cut before it is packed, so the library itself is well formed and the fault
  // appears only when the picture is decoded.
  bytes.resize(bytes.size() / 2);
  std::vector<std::uint8_t> lib;
  ASSERT_TRUE(imaging::EncodeLibrary({{"P_5.PCC", bytes}}, lib));
  Put("SYSTEM/IMAGES/PRM_0.LIB", std::string(lib.begin(), lib.end()));
  EXPECT_EQ(pt::ShowIllustration(kit(), settings_, 0, 0, 5, pt::kPrincipalPicture), 0);
  EXPECT_EQ(calls_.size(), 2u);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(pc::ThisEga().PixelAt(1, x, 0), 0);
  EXPECT_FALSE(Exists("SYSTEM/p_5.pcc"));
}

TEST_F(Illustration, ADirectoryThatWouldChangeTheCommandIsRefused) {
  // On a DOS command line > redirects output, a space splits an argument and * is a wildcard. Each
  // would make the command mean something other than one library path.
  for (const std::string dir : {"C:\\A > C:\\SYSTEM\\ZELVORA.CFG ", "C:\\MY PICS\\", "C:\\*\\"}) {
    // Closes the file of the pass before, so that Settings can rewrite and open it.
    settings_.Close();
    Settings(dir);
    calls_.clear();
    EXPECT_EQ(pt::ShowIllustration(kit(), settings_, 0, 0, 7, pt::kStandardPicture), 0) << dir;
    EXPECT_EQ(calls_.size(), 2u) << dir;
  }
  // The empty log shows that no command was run. The unchanged size of the settings file shows
  // that the redirection named in the first directory didn't happen.
  EXPECT_EQ(CommandLog(), "");
  EXPECT_EQ(Get("SYSTEM/zelvora.cfg").size(), 1000u);
}

}  // namespace
