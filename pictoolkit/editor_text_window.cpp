// The picture editor's edition of the text window: titles by message
// number from its error file, texts from its message files by kind, the
// status line saved under the window and the Alt-F1 hint while it is open,
// the four title-bar buttons, help page 302 + the current link.
#include <algorithm>
#include <array>
#include <string>

#include "pc/dos/console.h"
#include "pictoolkit/line_editor.h"
#include "pictoolkit/message_text.h"
#include "pictoolkit/status_line.h"
#include "pictoolkit/text_window.h"

namespace pictoolkit {

namespace {

constexpr char kErrorFile[] = "zelvora.err";
constexpr char kHelpFile[] = "zelvora.hlp";
constexpr char kPatternFile[] = "taverlin.pat";

struct EditorKind {
  int title;           // message number of the title
  const char* source;  // message file, or nullptr for a text the caller put into the block
};

// Kinds 0 to 9; any other kind is shown as an error message (kind 2).
constexpr std::array<EditorKind, 10> kEditorKinds = {{
    {1068, nullptr},
    {1063, kHelpFile},
    {1069, kErrorFile},
    {1062, kErrorFile},
    {1064, kErrorFile},
    {1065, kPatternFile},
    {1066, kPatternFile},
    {1067, kErrorFile},
    {1069, nullptr},
    {1068, nullptr},
}};

const EditorKind& KindRow(int kind) {
  return kind >= 0 && kind < static_cast<int>(kEditorKinds.size()) ? kEditorKinds[static_cast<std::size_t>(kind)]
                                                                   : kEditorKinds[kErrorMessage];
}

// The first line of a message of the error file.
std::string MessageText(ToolkitState& kit, int number) {
  MessageLine line{};
  if (ReadMessageLine(kit, kErrorFile, number, line) != 1) return {};
  return std::string(line.data());
}

constexpr int kHelpBase = 302;
constexpr int kInfoLabel1 = 1054;
constexpr int kInfoLabel2 = 1055;

}  // namespace

// A message read into a block, as the window's lines and link targets.
bool ReadWindowText(ToolkitState& kit, const char* file, int number, WindowText& text) {
  TextBlock block{};
  const int count = ReadMessageBlock(kit, file, number, block);
  if (count < 0) return false;
  text.lines.clear();
  for (int k = 0; k < count; ++k) {
    const std::size_t start = kit.text.line_table[static_cast<std::size_t>(k)];
    std::size_t end = start;
    while (end < block.size() && block[end] != 0) ++end;
    text.lines.emplace_back(reinterpret_cast<const char*>(block.data()) + start, end - start);
  }
  text.link_targets.assign(kit.text.link_targets.begin(),
                           kit.text.link_targets.begin() + std::min<int>(kit.text.link_count, kLinkTargetCapacity));
  return true;
}

const char* EditorTextSource(int kind) { return KindRow(kind).source; }

TextWindowEdition EditorTextWindowEdition(ToolkitState& kit) {
  TextWindowEdition e;
  e.save_status_line = true;
  e.subtitle = [](int) { return std::string("w"); };
  e.title = [&kit](int kind) { return MessageText(kit, KindRow(kind).title); };
  e.read_text = [&kit](int kind, int number, WindowText& text) {
    const char* file = KindRow(kind).source;
    return file == nullptr || ReadWindowText(kit, file, number, text);  // no file: the caller's text
  };
  e.footer_rise = 18;
  e.show_open_hint = [&kit](int kind) { ShowAltF1Hint(kit, kind); };
  e.show_help_closed_hint = [&kit] { ShowHelpKeyHint(kit, 0); };
  e.show_link_position = [&kit](int current, int first, int last) { ShowLinkPosition(kit, current, first, last); };
  e.f1_allowed = [](int kind, int) {
    return kind != kContextHelp && kind != kErrorMessage && kind != kQuestion && kind != kChoiceList;
  };
  e.help_place = [](const TextWindowContext& w) { return HelpPlace{kHelpBase + w.current_link, w.x, w.y, 445, 185}; };
  e.current_line_mark = [](int) { return true; };
  e.link_bar = [](int kind) { return kind != kInformation; };
  e.info_labels = [&kit] {
    return std::array<std::string, 2>{MessageText(kit, kInfoLabel1), MessageText(kit, kInfoLabel2)};
  };
  e.field_background = 13;
  e.draw_line = DrawMessageLine;
  e.edit_line = [](ToolkitState& k, std::string& line, const std::string& font, int x, int y, int n, int cell,
                   int colour, int background) {
    return EditLine(k, line, font, x, y, n, cell, colour, background, kAnyEditable) == 28;
  };
  e.bell = [] { pc::ConsoleWrite("\a"); };
  return e;
}

}  // namespace pictoolkit
