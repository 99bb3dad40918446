/*
 * Exercises saving the viewer's results into a .qtx library and opening one again, checked against
 * real files on a test drive. The archive tests lay down results with MakeResults, keep a snapshot
 * of the SYSTEM folder, run a save or an open, and compare files, archive members and loaded names
 * with that snapshot. Both operations send their work as command lines through ArchiveCommands, so
 * a test can make one chosen command fail. The rule they hold to is that a failure leaves either
 * the old state or the new one whole, and no mixture.
 */
#include "viewer/archives.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "imaging/picture_library.h"
#include "pc/dos/dos.h"
#include "results_fixture.h"
#include "screen_fixture.h"
#include "viewer/load_solution.h"

namespace {

namespace fs = std::filesystem;
using viewer::SaveOutcome;

// The work files and description pages of a folder, by name.
using Snapshot = std::map<std::string, std::string>;

// Counts the command lines and makes one of them fail without running.
class FailingCommands : public viewer::ArchiveCommands {
 public:
  // Numbering starts at 1, because Run stores the line before it compares the count; the default 0
  // therefore matches no line and the object merely records.
  explicit FailingCommands(int fail_at = 0) : fail_at_(fail_at) {}
  // A failed command returns 1 without reaching the base class, and its text is still in `lines`,
  // at index fail_at_ - 1, for the failure message.
  int Run(const std::string& line) override {
    lines.push_back(line);
    if (static_cast<int>(lines.size()) == fail_at_) return 1;
    return ArchiveCommands::Run(line);
  }
  std::vector<std::string> lines;

 private:
  int fail_at_;
};

// Keeps results on the test drive and in v_ side by side, since the tests demand that the two
// agree after an operation.
class ArchiveTest : public viewer_test::ViewerScreenTest {
 protected:
  // The solutions directory sits at byte 100 of a 1000-byte zeroed record. Replacing as many bytes
  // as the text is long keeps the record's size, and the zeros after it end the text.
  void OpenViewer(const std::string& solutions) {
    std::string record(1000, '\0');
    record.replace(100, solutions.size(), solutions);
    ViewerScreenTest::OpenViewer(record);
  }
  // Results of `names` texts with description pages, loaded as a fresh run
  // loads them.
  void MakeResults(std::size_t names, const Snapshot& pages) {
    // The work files are closed before they are deleted and rewritten below; they are opened again
    // only once the new bytes are in place.
    viewer::CloseWorkFiles(v_->work);
    for (const auto& [name, bytes] : Files("SYSTEM")) fs::remove(root_ / "SYSTEM" / name);
    const formats::EncodedSolution e = viewer_test::Encode(viewer_test::SmallResults(names));
    Put("SYSTEM/b2.tmp", viewer_test::Text(e.solution));
    Put("SYSTEM/b2(dskr).tmp", viewer_test::Text(e.index));
    for (const auto& [name, bytes] : pages) Put("SYSTEM/" + name, bytes);
    v_->state.open_mode = viewer::kFreshResults;
    // Opening in fresh mode also creates the description index b2(des).tmp, which is why it is not
    // written above. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(viewer::OpenWorkFiles(v_->work, viewer::kFreshResults), viewer::YES_CODE);
    ASSERT_TRUE(viewer::LoadSolution(v_->work, v_->state, v_->results).ok);
  }
  // Takes in names that begin with b2 and the .des and .ds pages, and nothing else: archives and
  // $$$ temporaries stay out, so a snapshot compares equal even with an archive in the same
  // folder. A folder that does not exist gives an empty snapshot.
  Snapshot Files(const std::string& folder) {
    Snapshot s;
    if (!fs::exists(root_ / folder)) return s;
    for (const auto& entry : fs::directory_iterator(root_ / folder)) {
      const std::string name = entry.path().filename().string();
      const std::string ext = entry.path().extension().string();
      if (name.rfind("b2", 0) == 0 || ext == ".des" || ext == ".ds") s[name] = Get(folder + "/" + name);
    }
    return s;
  }
  // What no archive operation leaves behind when it is done.
  void ExpectNoTemporaries() {
    for (const char* t : {"SYSTEM/qtxsave.$$$", "SYSTEM/qtxback.$$$", "SYSTEM/qtxnew.$$$", "SYSTEM/qtxold.$$$",
                          "SYSTEM/RES/qtxsave.$$$", "SYSTEM/RES/qtxback.$$$"})
      EXPECT_FALSE(Exists(t)) << t;
  }
  SaveOutcome Save(const std::string& file, bool replace, viewer::ArchiveCommands& commands) {
    return viewer::SaveArchiveFiles(viewer::SolutionsDirectory(*v_), file, [replace] { return replace; }, commands);
  }
  SaveOutcome Save(const std::string& file, bool replace = true) {
    viewer::ArchiveCommands commands;
    return Save(file, replace, commands);
  }
  bool Open(const std::string& file, viewer::ArchiveCommands& commands) {
    return viewer::OpenArchiveFiles(*v_, viewer::SolutionsDirectory(*v_), file, commands);
  }
  bool Open(const std::string& file) {
    viewer::ArchiveCommands commands;
    return Open(file, commands);
  }
  // The members of an archive as a snapshot.
  Snapshot Members(const std::string& host_path) {
    const std::string bytes = Get(host_path);
    std::vector<imaging::LibraryMember> members;
    Snapshot s;
    // Bytes that do not decode give an empty snapshot, which then fails against the non-empty one
    // a test expects.
    if (imaging::DecodeLibrary(viewer_test::Bytes(bytes), members) != imaging::LibraryCheck::kOk) return s;
    for (const auto& m : members) {
      std::string name = m.name;
      // Names are lowered to compare with those on the drive; the cast to unsigned char is needed
      // because tolower is undefined for negative char values.
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      s[name] = bytes.substr(m.offset, m.length);
    }
    return s;
  }
  std::size_t NameCount() const { return v_->results.names.size(); }

  const Snapshot pages_a_ = {{"1.des", "first page of A"}, {"1.ds", "second page of A"}, {"2.des", "another"}};
};

TEST_F(ArchiveTest, ASavedArchiveBringsBackTheResultsAndPagesByteForByte) {
  MakeResults(8, pages_a_);
  const Snapshot a = Files("SYSTEM");
  // Two result files, the description index made on opening, and three pages make six.
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(Save("abc.qtx"), SaveOutcome::kSaved);
  EXPECT_EQ(Members("SYSTEM/RES/abc.qtx"), a);
  EXPECT_FALSE(Exists("SYSTEM/abc.qtx"));  // made here, moved to the solutions directory
  ExpectNoTemporaries();

  MakeResults(11, {{"3.des", "a page of B"}});
  ASSERT_EQ(NameCount(), 11u);
  ASSERT_TRUE(Open("ABC.QTX"));
  EXPECT_EQ(Files("SYSTEM"), a);  // 3.des of the results replaced is gone
  EXPECT_EQ(NameCount(), 8u);
  EXPECT_EQ(v_->state.open_mode, viewer::YES_CODE);
  EXPECT_TRUE(v_->work.results.is_open());
  EXPECT_TRUE(v_->work.descriptions.is_open());
  EXPECT_TRUE(Exists("SYSTEM/RES/abc.qtx"));  // opening never deletes an archive
  ExpectNoTemporaries();
}

TEST_F(ArchiveTest, ADamagedOrMissingArchiveLeavesTheCurrentResultsUntouched) {
  MakeResults(8, pages_a_);
  const Snapshot a = Files("SYSTEM");
  std::vector<imaging::NamedBytes> whole;
  for (const auto& [name, bytes] : a) whole.push_back({name, {bytes.begin(), bytes.end()}});
  const auto library = [](std::vector<imaging::NamedBytes> members) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(imaging::EncodeLibrary(members, out));
    return std::string(out.begin(), out.end());
  };
  // The last three kinds of damage give a well-formed library: a member is absent, half as long or
  // replaced by three zero bytes, so the damage can be found only by checking the contents.
  auto without_index = whole;
  std::erase_if(without_index, [](const imaging::NamedBytes& m) { return m.name == "b2(dskr).tmp"; });
  auto cut_results = whole;
  for (auto& m : cut_results)
    if (m.name == "b2.tmp") m.bytes.resize(m.bytes.size() / 2);
  auto foreign_index = whole;  // a description index of other results
  for (auto& m : foreign_index)
    if (m.name == "b2(des).tmp") m.bytes.assign(3, 0);
  const std::string good = library(whole);
  const struct {
    const char* what;
    std::string bytes;  // empty: no archive
  } cases[] = {
      {"missing", ""},
      {"not a library", "this is no archive"},
      {"a cut library", good.substr(0, good.size() - 40)},
      {"without the offsets", library(without_index)},
      {"results cut short", library(cut_results)},
      {"an index of other results", library(foreign_index)},
  };
  MakeResults(11, {{"3.des", "a page of B"}});
  const Snapshot b = Files("SYSTEM");
  for (const auto& c : cases) {
    fs::remove(root_ / "SYSTEM/RES/bad.qtx");
    if (!c.bytes.empty()) Put("SYSTEM/RES/bad.qtx", c.bytes);
    EXPECT_FALSE(Open("bad.qtx")) << c.what;
    EXPECT_EQ(Files("SYSTEM"), b) << c.what;
    EXPECT_EQ(NameCount(), 11u) << c.what;
    // A successful open sets YES_CODE, so kFreshResults here shows that the state was left alone
    // too.
    EXPECT_EQ(v_->state.open_mode, viewer::kFreshResults) << c.what;
    EXPECT_TRUE(v_->work.results.is_open()) << c.what;
    ExpectNoTemporaries();
  }
}

TEST_F(ArchiveTest, ASameNameArchiveIsReplacedOnlyAfterYes) {
  MakeResults(8, pages_a_);
  ASSERT_EQ(Save("abc.qtx"), SaveOutcome::kSaved);
  const std::string first = Get("SYSTEM/RES/abc.qtx");
  MakeResults(11, {});
  const Snapshot b = Files("SYSTEM");
  int asked = 0;
  viewer::ArchiveCommands commands;
  // The lambda counts the question and then answers no, so the test sees both that it was asked
  // once and that the refusal gave kKept.
  EXPECT_EQ(viewer::SaveArchiveFiles(viewer::SolutionsDirectory(*v_), "abc.qtx", [&] { return ++asked, false; }, commands),
            SaveOutcome::kKept);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Get("SYSTEM/RES/abc.qtx"), first);
  ASSERT_EQ(Save("abc.qtx", true), SaveOutcome::kSaved);
  EXPECT_EQ(Members("SYSTEM/RES/abc.qtx"), b);  // replaced whole: no page of the first is left in it
  ExpectNoTemporaries();
}

TEST_F(ArchiveTest, InTheCurrentDirectoryTheArchiveStaysWhereItWasMade) {
  OpenViewer("c:\\system");  // other case, no backslash
  MakeResults(8, pages_a_);
  const Snapshot a = Files("SYSTEM");
  FailingCommands commands;
  ASSERT_EQ(Save("here.qtx", true, commands), SaveOutcome::kSaved);
  EXPECT_EQ(Members("SYSTEM/here.qtx"), a);
  // The directory given is the current one in other letters, so the archive is already in place
  // and no copy command may be issued.
  for (const auto& line : commands.lines) EXPECT_EQ(line.find("copy"), std::string::npos) << line;
  MakeResults(11, {});
  ASSERT_TRUE(Open("here.qtx"));
  EXPECT_EQ(Files("SYSTEM"), a);
  EXPECT_TRUE(Exists("SYSTEM/here.qtx"));
  ExpectNoTemporaries();
}

// Every step of a save made to fail in turn: the old archive stays whole or
// the new one is whole in its place.
TEST_F(ArchiveTest, AFailedStepOfASaveLeavesTheOldArchiveOrTheNewOne) {
  MakeResults(8, pages_a_);
  ASSERT_EQ(Save("abc.qtx"), SaveOutcome::kSaved);
  const std::string old = Get("SYSTEM/RES/abc.qtx");
  MakeResults(11, {{"3.des", "a page of B"}});
  const Snapshot b = Files("SYSTEM");
  // A counting run over an existing archive gives the number of commands; the loop restores that
  // archive before each run so that the same sequence comes up again.
  FailingCommands count;
  ASSERT_EQ(Save("abc.qtx", true, count), SaveOutcome::kSaved);
  const int steps = static_cast<int>(count.lines.size());
  ASSERT_GE(steps, 8);
  int failed = 0;
  for (int k = 1; k <= steps; ++k) {
    // A temporary that a failed deletion left is cleared away by the next
    // save; here each run starts clean.
    fs::remove(root_ / "SYSTEM/qtxsave.$$$");
    fs::remove(root_ / "SYSTEM/RES/qtxback.$$$");
    Put("SYSTEM/RES/abc.qtx", old);
    FailingCommands failing(k);
    const SaveOutcome outcome = Save("abc.qtx", true, failing);
    failed += outcome == SaveOutcome::kFailed;
    const std::string now = Get("SYSTEM/RES/abc.qtx");
    if (outcome == SaveOutcome::kFailed) {
      EXPECT_EQ(now, old) << "step " << k << ": " << failing.lines[static_cast<std::size_t>(k - 1)];
    } else {
      EXPECT_EQ(Members("SYSTEM/RES/abc.qtx"), b) << "step " << k;
    }
    EXPECT_EQ(Files("SYSTEM"), b) << "step " << k;  // saving never touches the results
  }
  // Only the clearing away of the two temporaries may fail without harm.
  EXPECT_EQ(failed, steps - 2);
}

// Every step of an open made to fail in turn: the current results stay whole,
// or the archive's are whole in their place; the loaded results match.
TEST_F(ArchiveTest, AFailedStepOfAnOpenLeavesTheOldResultsOrTheNewOnes) {
  MakeResults(8, pages_a_);
  const Snapshot a = Files("SYSTEM");
  ASSERT_EQ(Save("abc.qtx"), SaveOutcome::kSaved);
  MakeResults(11, {{"3.des", "a page of B"}});
  const Snapshot b = Files("SYSTEM");
  FailingCommands count;
  ASSERT_TRUE(Open("abc.qtx", count));
  const int steps = static_cast<int>(count.lines.size());
  ASSERT_GE(steps, 8);
  int failed = 0;
  for (int k = 1; k <= steps; ++k) {
    // A successful open has replaced the results, so they are laid down afresh before each
    // attempt; the archive itself survives and needs no restoring.
    MakeResults(11, {{"3.des", "a page of B"}});
    FailingCommands failing(k);
    const bool opened = Open("abc.qtx", failing);
    failed += !opened;
    EXPECT_EQ(Files("SYSTEM"), opened ? a : b) << "step " << k << ": " << failing.lines[static_cast<std::size_t>(k - 1)];
    // The count in memory must agree with the files: 8 names with A's files, 11 with B's.
    EXPECT_EQ(NameCount(), opened ? 8u : 11u) << "step " << k;
    EXPECT_TRUE(v_->work.results.is_open()) << "step " << k;
  }
  // No exact number is asked, only more than half: with 9 steps at least 5 must fail, since 9 / 2
  // is 4.
  EXPECT_GT(failed, steps / 2);
}

// The one-character field takes the default directory as the empty one does, and a missing or
// doubled backslash at the end comes out as exactly one.
TEST_F(ArchiveTest, TheSolutionsDirectoryHasOneRuleForEmpty) {
  const struct {
    std::string field, expected;
  } cases[] = {
      {"", "C:\\SYSTEM\\RES\\"},
      {"x", "C:\\SYSTEM\\RES\\"},
      {"C:\\ARC\\", "C:\\ARC\\"},
      {"C:\\ARC", "C:\\ARC\\"},
      {"C:\\ARC\\\\", "C:\\ARC\\"},
  };
  for (const auto& c : cases) {
    OpenViewer(c.field);
    EXPECT_EQ(viewer::SolutionsDirectory(*v_), c.expected) << c.field;
  }
  EXPECT_TRUE(viewer::SameDirectory("c:\\system", "C:\\SYSTEM\\"));
  EXPECT_FALSE(viewer::SameDirectory("C:\\SYSTEM\\RES\\", "C:\\SYSTEM\\"));
}

TEST_F(ArchiveTest, ArchiveNamesAreOneFileWithTheExtension) {
  // Eight characters are accepted, as in 'A_b&(1)!', and nine are refused; a dot, colon, space or
  // question mark is refused too, so a typed name cannot carry its own extension or path. An empty
  // name is accepted and becomes default.qtx.
  const struct {
    const char* typed;
    bool accepted;
    const char* file;
  } cases[] = {
      {"", true, "default.qtx"},       {"abc", true, "abc.qtx"},    {"A_b&(1)!", true, "A_b&(1)!.qtx"},
      {"toolong12", false, nullptr},   {"a b", false, nullptr},     {"a?", false, nullptr},
      {"a.qtx", false, nullptr},       {"..\\x", false, nullptr},   {"c:x", false, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(viewer::IsArchiveName(c.typed), c.accepted) << c.typed;
    // Refused names have a null expected file, so the comparison must be skipped for them.
    if (c.accepted) {
      EXPECT_EQ(viewer::ArchiveFileName(c.typed), c.file) << c.typed;
    }
  }
}

// F2 as the user meets it: the question, the name, and for a name that is
// taken the question whether to replace it.
TEST_F(ArchiveTest, SaveToArchiveAsksTakesTheNameAndAsksBeforeReplacing) {
  MakeResults(8, pages_a_);
  Keys({"y"});
  Type("abc");
  Keys({"Enter"});
  viewer::SaveToArchive(*v_);
  ASSERT_TRUE(Exists("SYSTEM/RES/abc.qtx"));
  const std::string first = Get("SYSTEM/RES/abc.qtx");
  MakeResults(11, {});
  Keys({"y"});
  Type("abc");
  Keys({"Enter", "n"});  // not replaced
  viewer::SaveToArchive(*v_);
  EXPECT_EQ(Get("SYSTEM/RES/abc.qtx"), first);
  Keys({"y", "Esc"});  // Esc empties the name: "default"
  viewer::SaveToArchive(*v_);
  EXPECT_TRUE(Exists("SYSTEM/RES/default.qtx"));
  Keys({"y"});
  Type("a.b");
  Keys({"Enter", "Esc"});  // refused with a message
  viewer::SaveToArchive(*v_);
  // A no to the first question ends the save before a name is asked for.
  Keys({"n"});
  viewer::SaveToArchive(*v_);
  EXPECT_FALSE(Exists("SYSTEM/RES/a.b"));
  EXPECT_FALSE(Exists("SYSTEM/RES/a.qtx"));
  EXPECT_EQ(overruns(), 0);
  // Without results F2 does nothing.
  viewer::CloseWorkFiles(v_->work);
  fs::remove(root_ / "SYSTEM/b2.tmp");
  viewer::SaveToArchive(*v_);
  EXPECT_EQ(overruns(), 0);
  ExpectNoTemporaries();
}

}  // namespace
