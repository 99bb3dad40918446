// The viewer's shipped message files as the viewer reads them: every
// number it asks for is in its file, patterns carry as many fields as it
// fills, choice lists as many items as it offers, every link of the help
// leads to a page and every inline picture is in icon.lib.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "formats/byte_codec.h"
#include "formats/message_file.h"
#include "imaging/picture_kit.h"
#include "imaging/picture_library.h"
#include "pictoolkit/message_text.h"
#include "tests/data/content_check.h"
#include "tests/data/message_reader.h"
#include "tools/common/host_file_store.h"
#include "viewer/normal_run.h"

namespace {

using message_test::Count;
using message_test::Message;
using message_test::ReadMessages;
using message_test::ReadFile;
using message_test::kSystem;

int Fields(const Message& m) { return Count(m, '@') / 2; }
int Links(const Message& m) { return Count(m, '$') / 2; }

std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int n = first; n <= last; ++n) out.push_back(n);
  return out;
}

// The numbers the viewer's screens ask for, by file: its error codes mapped to
// messages, its questions, menus and choice lists; the help of each view
// (F1 111 + view, F4 211 + view, the panes' help buttons 34 + view), of the
// line editors and of the System menu's items; its own patterns.
TEST(ViewerMessages, EveryNumberTheViewerAsksForIsInItsFile) {
  struct Case {
    const char* file;
    std::vector<int> numbers;
  };
  std::vector<int> errors = Range(1, 8);
  for (int n : Range(10, 29)) errors.push_back(n);
  for (int n : {33, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 46}) errors.push_back(n);
  std::vector<int> help = Range(34, 41);
  for (int first : {111, 211})
    for (int n : Range(first, first + 7)) help.push_back(n);
  for (int n : {302, 304, 305, 306, 307, 308, 309}) help.push_back(n);
  const Case cases[] = {
      {"taverlin.err", errors},
      {"taverlin.hlp", help},
      {"taverlin.pat", {13, 14, 15, 20, 21}},
  };
  for (const Case& c : cases) {
    const auto messages = ReadMessages(c.file);
    for (int n : c.numbers) EXPECT_EQ(messages.count(n), 1u) << c.file << " lacks message " << n;
  }
}

// The codes the viewer's code shows in its error window, and the picture
// kit's results that reach it, read the message the toolkit maps them to.
TEST(ViewerMessages, EveryCodeTheViewerShowsHasItsMessage) {
  const auto errors = ReadMessages("taverlin.err");
  const int codes[] = {viewer::kNoMemoryCode,        viewer::kQuitQuestionCode, viewer::kDamagedResultsMessage,
                       viewer::kNoSolutionsMessage,  imaging::kKitNoDisplay,    imaging::kKitFileError,
                       imaging::kKitBadPicture,      imaging::kKitWriteError,   imaging::kKitOffPage,
                       imaging::kKitNoMemory,        imaging::kKitBadBuffer,    imaging::kKitBadOperation,
                       imaging::kKitNoMember,        imaging::kKitBadLibrary};
  for (const int code : codes) {
    const int number = pictoolkit::MessageNumberOf(code, false);
    EXPECT_GT(number, 0) << "code " << code << " has no message number";
    EXPECT_EQ(errors.count(number), 1u) << "code " << code << " reads message " << number;
  }
}

TEST(ViewerMessages, PatternsCarryTheFieldsTheViewerFills) {
  const auto patterns = ReadMessages("taverlin.pat");
  // Summary: five counts, title, task text, ten indicators; optimal values:
  // parameter, element and value of ten; contradiction: six heads and
  // three sides; the standard solution's head.
  const std::pair<int, int> own[] = {{13, 17}, {14, 30}, {15, 20}, {20, 3}, {21, 0}};
  for (const auto& [number, fields] : own) {
    ASSERT_EQ(patterns.count(number), 1u) << number;
    EXPECT_EQ(Fields(patterns.at(number)), fields) << "pattern " << number;
    EXPECT_EQ(Count(patterns.at(number), '@') % 2, 0) << "pattern " << number;
  }
  // The concept pattern of every cross reference the solver can name: the
  // label and both sides, then the element (up to 3), the two phases (4) or
  // the condition's range (6).
  tools::HostFileStore system(kSystem), data(kSystem + "/DATA");
  std::vector<std::string> problems;
  const content_check::Content content = content_check::LoadContent(system, data, problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  int concepts = 0;
  for (std::size_t r = 0; r < content.cnc.size(); ++r) {
    if (content.cnc[r].text.lines.empty()) continue;  // reserved
    const int p = static_cast<int>(r + 1);
    ASSERT_EQ(patterns.count(p), 1u) << "no concept pattern " << p;
    const int expected = p <= 3 ? 6 : p == 4 ? 13 : p == 6 ? 10 : 5;
    EXPECT_EQ(Fields(patterns.at(p)), expected) << "concept pattern " << p;
    ++concepts;
  }
  EXPECT_GE(concepts, 40);
}

TEST(ViewerMessages, ChoiceListsOfferTheirItemsAndQuestionsAsk) {
  const auto errors = ReadMessages("taverlin.err");
  // The F10 menu's seven views and the printout's three destinations.
  EXPECT_EQ(Links(errors.at(33)), 7);
  EXPECT_EQ(errors.at(33).links.size(), 7u);
  EXPECT_EQ(Links(errors.at(37)), 3);
  for (int question : {27, 28, 29, 41}) {
    ASSERT_EQ(errors.count(question), 1u);
    EXPECT_GT(Count(errors.at(question), '?'), 0) << question;
  }
}

TEST(ViewerMessages, HelpLinksLeadToPagesAndLinesFitTheirWindows) {
  const auto help = ReadMessages("taverlin.hlp");
  const imaging::LibraryCheck ok = imaging::LibraryCheck::kOk;
  const std::vector<std::uint8_t> icons = ReadFile(kSystem + "/icon.lib");
  std::vector<imaging::LibraryMember> members;
  ASSERT_EQ(imaging::DecodeLibrary(icons, members), ok);
  for (const auto& [number, m] : help) {
    SCOPED_TRACE("help page " + std::to_string(number));
    EXPECT_EQ(static_cast<int>(m.links.size()), Links(m));
    for (const std::uint16_t target : m.links) EXPECT_EQ(help.count(target), 1u) << "a link to " << target;
    for (const auto& line : m.lines) {
      // The narrowest help window is 445 pixels wide, 8 a character.
      EXPECT_LE(line.size(), 52u) << line;
      for (std::size_t open = line.find('&'); open != std::string::npos; open = line.find('&', open + 1)) {
        const std::size_t close = line.find('&', open + 1);
        ASSERT_NE(close, std::string::npos) << line;
        const std::string name = line.substr(open + 1, close - open - 1) + ".pcc";
        EXPECT_NE(imaging::FindMember(members, name), nullptr) << name;
        open = close;
      }
    }
  }
  // The contents page is the first: the page shown for a number the file lacks.
  const std::vector<std::uint8_t> file = ReadFile(kSystem + "/taverlin.hlp");
  formats::ByteReader first(std::span<const std::uint8_t>(file).subspan(formats::kMessageIndexOffset, formats::kMessageEntrySize));
  EXPECT_EQ(formats::DecodeMessageIndexEntry(first).number, 100);
  EXPECT_GE(Links(help.at(100)), 8);
}

}  // namespace
