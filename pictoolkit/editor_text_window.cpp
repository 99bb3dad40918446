// The picture editor's edition of the text window: titles by message
// number from its error file, texts from its message files by kind, the
// status line saved under the window and the Alt-F1 hint while it is open,
// the four title-bar buttons, help page 302 + the current link.
#include <array>
#include <string>

#include "pc/dos/console.h"
#include "pictoolkit/line_editor.h"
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

constexpr int kHelpBase = 302;
constexpr int kInfoLabel1 = 1054;
constexpr int kInfoLabel2 = 1055;

}  // namespace

TextWindowEdition EditorTextWindowEdition(ToolkitState& kit) {
  TextWindowEdition e;
  ProgramServices& s = kit.services;
  e.save_status_line = true;
  e.subtitle = [](int) { return std::string("w"); };
  e.title = [&s](int kind) { return s.message_text ? s.message_text(KindRow(kind).title) : std::string(); };
  e.read_text = [&s](int kind, int number, WindowText& text) {
    const char* file = KindRow(kind).source;
    if (file == nullptr) return true;  // the caller's text
    if (!s.read_message) return false;
    return s.read_message(file, number, text.lines, text.link_targets);
  };
  e.footer_rise = 18;
  e.show_open_hint = [&s](int kind) {
    if (s.show_alt_f1_hint) s.show_alt_f1_hint(kind);
  };
  e.show_help_closed_hint = [&s] {
    if (s.show_help_key_hint) s.show_help_key_hint(0);
  };
  e.f1_allowed = [](int kind, int) {
    return kind != kContextHelp && kind != kErrorMessage && kind != kQuestion && kind != kChoiceList;
  };
  e.help_place = [](const TextWindowContext& w) { return HelpPlace{kHelpBase + w.current_link, w.x, w.y, 445, 185}; };
  e.current_line_mark = [](int) { return true; };
  e.link_bar = [](int kind) { return kind != kInformation; };
  e.info_labels = [&s] {
    return std::array<std::string, 2>{s.message_text ? s.message_text(kInfoLabel1) : std::string(),
                                      s.message_text ? s.message_text(kInfoLabel2) : std::string()};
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
