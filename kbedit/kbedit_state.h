// The state of the knowledge-base editor kbedit: its edition of the toolkit,
// the message file, the dictionary, the record bases, the field table with
// the buffers its fields edit, and the variables its windows share.
#pragma once

#include "formats/dictionary_file.h"
#include "formats/hypertext_file.h"
#include "formats/kb_bases.h"
#include "formats/pstring.h"
#include "formats/record_base.h"
#include "pc/dos/dos_file_store.h"
#include "toolkit/field_editor.h"
#include "toolkit/help_viewer.h"
#include "toolkit/toolkit.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kbedit {

// Window numbers.
inline constexpr std::uint8_t kDictionaryRoot = 37;
inline constexpr std::uint8_t kMainMenu = 38;
inline constexpr std::uint8_t kBackdrop = 39;
inline constexpr std::uint8_t kHelpWindow = 40;
inline constexpr std::uint8_t kBaseBackdrop = 41;
inline constexpr std::uint8_t kElcMenu = 43;
inline constexpr std::uint8_t kElcForm = 44;
inline constexpr std::uint8_t kElcText = 45;
inline constexpr std::uint8_t kLibraryWindow = 46;
inline constexpr std::uint8_t kElcBrowse = 47;
inline constexpr std::uint8_t kStoreWindow = 48;
inline constexpr std::uint8_t kStdMenu = 49;
inline constexpr std::uint8_t kStdForm = 50;
inline constexpr std::uint8_t kStdTextUpper = 51;
inline constexpr std::uint8_t kStdTextLower = 52;
inline constexpr std::uint8_t kStdBrowse = 53;
inline constexpr std::uint8_t kSecondText = 54;
inline constexpr std::uint8_t kSecondTextUpper = 55;
inline constexpr std::uint8_t kSecondTextLower = 56;
inline constexpr std::uint8_t kMessageWindow = 60;
inline constexpr std::uint8_t kEntryWindow = 61;
inline constexpr std::uint8_t kNoFieldWindow = 255;  // fields drawn by a form but never focused

inline constexpr int kFieldCount = 95;
inline constexpr int kCheckCount = 20;
inline constexpr int kCatalogueCodeCount = 20;
inline constexpr int kTextLineCount = 100;

// The buffer a text field edits.
enum class KbBuffer : std::uint8_t { kNone, kNumber, kCode, kName, kEntryName };

struct KbEdit;

// The editor's fields as the toolkit's field editor reaches them.
class KbFieldHost final : public toolkit::FieldHost {
 public:
  explicit KbFieldHost(KbEdit& s) : s_(s) {}
  toolkit::FieldRecord& Field(int n) override;
  std::string Text(int n) override;
  void StoreEdit(int n, const std::string& before, const std::string& after) override;
  std::uint8_t& Check(int index) override;
  int& CurrentField() override;

 private:
  KbEdit& s_;
};

struct KbFieldRecord : toolkit::FieldRecord {
  KbBuffer buffer = KbBuffer::kNone;
  std::uint8_t slot = 0;
};

// The texts the fields edit, allocated once at start.
struct WorkBuffers {
  std::array<formats::PString<6>, 50> number_texts{};  // `KbNumberTexts`
  std::array<formats::PString<4>, 50> code_texts{};    // `KbCodeTexts`
  std::array<formats::PString<25>, 50> name_texts{};   // `KbNameTexts`
  formats::PString<40> entry_name;                     // `EntryNameText`
  std::array<formats::PString<40>, kTextLineCount> text_lines{};  // `KbTextLines`
  // `KbCatalogueCodes`: the dictionary entry behind each name field, -1 none.
  std::array<std::int16_t, kCatalogueCodeCount> catalogue_codes{};
  std::array<std::uint8_t, kCheckCount> checks{};  // `KbCheckTable`
};

struct KbEdit {
  KbEdit(pc::Ega& ega, pc::Graph& graph) : tk(ega, graph, toolkit::kEditorProfile) {
    help.file_name = "hyp1.hyp";
    help.window = kHelpWindow;
  }
  KbEdit(const KbEdit&) = delete;  // the field host points back at its editor
  KbEdit& operator=(const KbEdit&) = delete;

  toolkit::Toolkit tk;
  toolkit::HelpViewer help;
  formats::KbMessageFile messages;
  formats::DictionaryFile dictionary;
  // The dictionary as myu.bin held it at start: an edit taken back gets its
  // bytes back.
  formats::DictionaryFile dictionary_as_read;
  pc::dos::DosFileStore working_folder{""};
  // The dictionary's names and group titles as list items (41 bytes each),
  // and the rows of the root list 37.
  std::vector<formats::PString<40>> entry_names;
  std::vector<formats::PString<40>> group_titles;
  std::array<formats::PString<40>, 7> root_titles{};
  pc::dos::DosFileStore data_folder{"DATA"};
  formats::RecordBase elc_base{formats::kElcProfile};
  formats::RecordBase std_base{formats::kStdProfile};
  std::uint32_t elc_count = 0;
  std::uint32_t std_count = 0;
  // The records last found by the browse windows, shown in the form on demand;
  // whole when the form's slots and text lines hold all of it.
  formats::ElcRecord elc_record;
  formats::StdRecord std_record;
  bool elc_record_whole = true;
  bool std_record_whole = true;

  std::array<KbFieldRecord, kFieldCount> fields{};
  KbFieldHost field_host{*this};
  WorkBuffers buffers;
  int active_field = 1;
  std::uint8_t dialog_mode = 0;  // set before the message window opens; its answer after a question
  std::uint8_t function_key = 0;  // the key the dispatcher last passed, 0 none
  bool pick_request = false;      // F6 waiting for a list window
  bool debug_mode = false;
  bool quit = false;
  // The ring entry the main loop is handling, -1 once it is released (a
  // question reads the ring itself and releases it first).
  int handled_entry = -1;
  // Runs while a dialog waits for input and the ring is empty.
  std::function<void()> wait = [] {};
};

// The text of message n, empty beyond the file.
std::string_view GetMessageText(const KbEdit& s, int n);

}  // namespace kbedit
