#include "pictoolkit/config_path.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/dos/dos.h"
#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::ToolkitTest;
namespace pt = pictoolkit;

class ConfigPath : public ToolkitTest {
 protected:
  // A settings record of 1000 bytes with the given directory fields.
  void WriteRecord(const std::string& at100, const std::string& at200, const std::string& at300) {
    std::string record(1000, '\0');
    record.replace(100, at100.size(), at100);
    record.replace(200, at200.size(), at200);
    record.replace(300, at300.size(), at300);
    Put("SYSTEM/zelvora.cfg", record);
    MakeDir("SYSTEM");
    ASSERT_EQ(pc::dos::ChangeDirectory("\\SYSTEM"), pc::dos::kOk);
    ASSERT_EQ(record_.Open("zelvora.cfg", pc::dos::OpenMode::kRead), pc::dos::kOk);
  }
  pc::dos::File record_;
};

TEST_F(ConfigPath, FieldsDefaultsAndOneCharacterFields) {
  WriteRecord("D:\\SLIDES\\", "x", std::string(100, 'L'));
  struct Case {
    const char* folder;
    const char* name;
    int field;
    std::string path;
  };
  const Case cases[] = {
      {"SHOWS", "a.shw", 0, "D:\\SLIDES\\a.shw"},
      {"IMAGES", "std_0.lib", 100, "C:\\SYSTEM\\IMAGES\\std_0.lib"},  // one character counts as empty
      {"", "n", 100, "xn"},                                           // and stays without a default
      {"IMAGES", "", 200, std::string(100, 'L')},                     // no zero within the field: read whole
      {"..", "q.300", 100, "C:\\q.300"},                              // the parent for the default ".."
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pt::BuildConfigPath(kit(), record_, c.folder, c.name, c.field), 1);
    EXPECT_EQ(kit().path_buffer, c.path) << c.field << " " << c.folder;
  }
}

TEST_F(ConfigPath, AnEmptyFieldAtTheRootGivesOneBackslash) {
  WriteRecord("", "", "");
  ASSERT_EQ(pc::dos::ChangeDirectory("\\"), pc::dos::kOk);
  pt::BuildConfigPath(kit(), record_, "IMAGES", "p.pcc", 0);
  EXPECT_EQ(kit().path_buffer, "C:\\IMAGES\\p.pcc");
}

TEST_F(ConfigPath, AShortRecordReadsAsEmptyFields) {
  Put("short.cfg", std::string(150, 'A'));
  ASSERT_EQ(record_.Open("short.cfg", pc::dos::OpenMode::kRead), pc::dos::kOk);
  pt::BuildConfigPath(kit(), record_, "", "n", 0);
  EXPECT_EQ(kit().path_buffer, std::string(50, 'A') + "n");
  pt::BuildConfigPath(kit(), record_, "IMAGES", "n", 200);
  EXPECT_EQ(kit().path_buffer, "C:\\IMAGES\\n");
}

}  // namespace
