// The picture editor's shipped message files against what it asks for:
// every text it names, the toolkit's texts in its edition, the messages of
// the codes it shows, its lists with as many items as it offers, and a help
// page for every topic of F1.
#include <gtest/gtest.h>

#include <set>

#include "imaging/picture_kit.h"
#include "piceditor/editor_messages.h"
#include "piceditor/file_catalogue.h"
#include "piceditor/picture_editor.h"
#include "pictoolkit/message_text.h"
#include "tests/data/message_reader.h"

namespace {

using message_test::Count;
using message_test::ReadMessages;

// Gathers the message numbers from several sources into one list, then looks each up in the
// shipped file; a number that occurs twice in the list is merely checked twice.
TEST(EditorMessages, EveryTextTheEditorAndItsToolkitEditionNameIsInZelvoraErr) {
  const auto messages = ReadMessages("zelvora.err");
  std::vector<int> numbers(piceditor::kEditorMessages.begin(), piceditor::kEditorMessages.end());
  for (int n = 1062; n <= 1069; ++n) numbers.push_back(n);  // window titles
  for (int n = 1084; n <= 1096; ++n) numbers.push_back(n);  // status-line hints
  for (int n : {1054, 1055}) numbers.push_back(n);
  // These are codes, not message numbers, so each goes through MessageNumberOf first, unlike the
  // numbers added directly above.
  for (const int code : std::initializer_list<int>{-25, imaging::kKitNoDisplay, imaging::kKitFileError, imaging::kKitBadPicture,
                         imaging::kKitWriteError, imaging::kKitOffPage, imaging::kKitNoMemory, imaging::kKitBadBuffer,
                         imaging::kKitBadOperation, imaging::kKitNoMember, imaging::kKitBadLibrary,
                         piceditor::kQuitQuestion})
    numbers.push_back(pictoolkit::MessageNumberOf(code));
  // Does not stop at the first gap, so one run names every missing message.
  for (const int n : numbers) EXPECT_EQ(messages.count(n), 1u) << "zelvora.err lacks message " << n;
}

TEST(EditorMessages, ListsHoldTheItemsTheEditorOffers) {
  const auto messages = ReadMessages("zelvora.err");
  struct Case {
    int number;
    char mark;
    int items;
  };
  // In the lists marked with '$' an item takes two marks, so five items need 2 * 5 = 10; in those
  // marked with '@' it takes one. An item added to a list needs its count changed here too.
  for (const Case c : {Case{piceditor::kFileKindList, '$', 2 * 5}, Case{piceditor::kCategoryNames, '@', 6},
                       Case{piceditor::kBlockOperationList, '@', 8}, Case{piceditor::kPlacingModeList, '@', 5},
                       Case{piceditor::kCommandList, '@', 7}, Case{piceditor::kPrintAreaList, '$', 2 * 5},
                       Case{piceditor::kPrintOptionList, '$', 2 * 4}, Case{piceditor::kPlayList, '$', 2 * 6},
                       Case{piceditor::kPlayAgainList, '$', 2 * 6}}) {
    // Must come before the lookup below, because at() throws when the number is absent.
    ASSERT_EQ(messages.count(c.number), 1u) << c.number;
    EXPECT_EQ(Count(messages.at(c.number), c.mark), c.items) << "message " << c.number;
  }
}

TEST(EditorMessages, EveryHelpTopicHasItsPage) {
  const auto help = ReadMessages("zelvora.hlp");
  // A set, since neighbouring positions on the bar give the same button and its topic again, and
  // each page needs checking once.
  std::set<int> topics = {piceditor::kFirstHelpTopic, 302};
  // Probes every x from 0 to 639, so a button on that stretch is met without listing the buttons
  // here; a position with no button gives null and is passed over.
  for (int x = 0; x < 640; ++x)
    if (const auto* b = piceditor::BarButtonAt(x)) topics.insert(b->help_topic);
  for (int category = 1; category <= piceditor::kCategoryCount; ++category)
    topics.insert(piceditor::CatalogueHelpTopic(category));
  // CatalogueHelpTopic takes these codes as well as the category numbers from 1 used above, and 0
  // has to lead to an existing page too.
  for (const int code : {0, piceditor::kCodeBlockOperation, piceditor::kCodePlacingMode, piceditor::kCodeCommand,
                         piceditor::kCodePcxPicture, piceditor::kCodeImaPicture, piceditor::kCodeSlideShow,
                         piceditor::kCodePutPicture, piceditor::kCodeTextFile, piceditor::kCodeSimPicture,
                         piceditor::kCodeStampSet})
    topics.insert(piceditor::CatalogueHelpTopic(code));
  for (const int t : topics) EXPECT_EQ(help.count(t), 1u) << "zelvora.hlp lacks page " << t;
}

}  // namespace
