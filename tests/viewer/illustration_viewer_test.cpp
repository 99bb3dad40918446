#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "imaging/pcx.h"
#include "imaging/picture_library.h"
#include "pc/dos/dos.h"
#include "tests/imaging/kit_fixture.h"
#include "viewer/solution_views.h"

namespace {

class IllustrationViewerTest : public kit_test::KitTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.command_log = (root_ / "command.log").string(); }
  void SetUp() override {
    KitTest::SetUp();
    MakeDir("SYSTEM");
    ASSERT_EQ(pc::dos::ChangeDirectory("\\SYSTEM"), pc::dos::kOk);
  }
  void TearDown() override {
    if (v_) v_->config.Close();
    KitTest::TearDown();
  }
  // The settings record with the libraries directory at its place.
  void Open(const std::string& libraries) {
    std::string record(1000, '\0');
    record.replace(200, libraries.size(), libraries);
    Put("SYSTEM/taverlin.cfg", record);
    v_ = std::make_unique<viewer::Viewer>(ega(), pc::ThisGraph());
    ASSERT_EQ(v_->config.Open(), pc::dos::kOk);
  }
  void Library(const std::string& host_path, const std::string& member) {
    std::vector<std::uint8_t> lib;
    ASSERT_TRUE(imaging::EncodeLibrary({{member, imaging::EncodePcx(Pattern(40, 30), palette_)}}, lib));
    Put(host_path, std::string(lib.begin(), lib.end()));
  }
  int CountOnPage(int page, int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += ega().PixelAt(page, x, y) == colour;
    return n;
  }
  std::unique_ptr<viewer::Viewer> v_;
};

// Picture 312 of a principal solution is member p_312.pcc of prm_3.lib in
// the libraries directory; the extracted file does not stay.
TEST_F(IllustrationViewerTest, ThePictureComesFromItsLibraryInTheLibrariesDirectory) {
  Open("C:\\PICS\\");
  Library("PICS/PRM_3.LIB", "P_312.PCC");
  EXPECT_EQ(viewer::ShowIllustrationViewer(*v_, 266, 19, 312, 1), 1);
  EXPECT_NE(Get("command.log").find("Folian e /m C:\\PICS\\prm_3.lib p_312.pcc swap"), std::string::npos)
      << Get("command.log");
  const imaging::PcxPixels p = Pattern(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(ega().PixelAt(1, x, y), p.At(x, y)) << x << "," << y;
  EXPECT_FALSE(Exists("SYSTEM/p_312.pcc"));
}

// Solution 99 is looked for in prm_0.lib below IMAGES of the current
// directory; when it is not there, the previous solution's picture on the
// hidden page is gone and the pane says there is no illustration.
TEST_F(IllustrationViewerTest, AMissingPictureLeavesOnlyTheNoIllustrationTexts) {
  Open("");
  Library("SYSTEM/IMAGES/PRM_3.LIB", "P_312.PCC");
  ASSERT_EQ(viewer::ShowIllustrationViewer(*v_, 266, 19, 312, 1), 1);
  EXPECT_EQ(viewer::ShowIllustrationViewer(*v_, 266, 19, 99, 1), 0);
  EXPECT_NE(Get("command.log").find("Folian e /m C:\\SYSTEM\\IMAGES\\prm_0.lib p_99.pcc swap"), std::string::npos)
      << Get("command.log");
  EXPECT_EQ(CountOnPage(1, 0, 0, 253, 160, 15), 254 * 161);
  EXPECT_GT(CountOnPage(0, 331, 119, 331 + 88, 126, 4), 20);
  EXPECT_GT(CountOnPage(0, 331, 139, 331 + 88, 146, 1), 20);
  EXPECT_EQ(CountOnPage(0, 0, 0, 639, 349, 4) + CountOnPage(0, 0, 0, 639, 349, 1),
            CountOnPage(0, 331, 119, 419, 126, 4) + CountOnPage(0, 331, 139, 419, 146, 1));
}

}  // namespace
