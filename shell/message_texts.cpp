// The message file and the default window layout.
#include "shell/message_texts.h"

#include "pc/dos/dos_file.h"
#include "pc/dos/run_error.h"

#include <vector>

namespace shell {
namespace {

static_assert(sizeof(formats::PString<40>) == 41, "list items are 41-byte strings");

struct Corners { std::int16_t x1, y1, x2, y2; };
constexpr Corners kTemplate = {328, 23, 639, 326};

void Lay(toolkit::WindowRecord& r, Corners c, std::uint8_t fill, std::uint8_t buttons, std::uint8_t colours,
         std::string_view title) {
  r.x1 = c.x1;
  r.y1 = c.y1;
  r.x2 = c.x2;
  r.y2 = c.y2;
  r.fill_colour = fill;
  r.title_bar_height = 10;
  r.title_button_count = buttons;
  r.colours = colours;
  r.title = title;
  r.save_mode = 0;
}

void ListOf(toolkit::ListRecord& l, const formats::PString<40>* items, int count) {
  l.items = reinterpret_cast<const char*>(items);
  l.item_count = static_cast<std::int16_t>(count);
  l.rows = static_cast<std::uint8_t>(count);
  l.item_size = 41;
  l.top_item = 1;
  l.selected = 1;
  l.ink = 0;
  l.first_row = 0;
}

}  // namespace

void ReadMessageLines(Texts& texts, std::string_view file) {
  std::size_t pos = 0;
  const auto next_line = [&]() {
    const std::size_t end = file.find_first_of("\r\n", pos);
    std::string_view line = file.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? file.size() : end;
    if (pos < file.size() && file[pos] == '\r') ++pos;
    if (pos < file.size() && file[pos] == '\n') ++pos;
    return line;
  };
  for (auto& label : texts.labels) label = next_line();
  for (auto& label : texts.short_labels) label = next_line();
  for (int m = 8; m <= 80; ++m) texts.messages[static_cast<std::size_t>(m)] = next_line();
}

void LoadMessageTexts(Shell& s) {
  std::vector<std::uint8_t> file;
  pc::CheckIo(pc::dos::ReadWholeFile(kMessageFileName, file), pc::kRunReadError);
  ReadMessageLines(s.texts, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));

  const formats::DictionaryFile& d = s.dictionary;
  s.entry_names.clear();
  for (const auto& e : d.entries) s.entry_names.push_back(e.name);
  s.group_titles.clear();
  for (const auto& g : d.groups) s.group_titles.push_back(g.title);
  const auto group_title = [&](std::size_t g) { return g < s.group_titles.size() ? s.group_titles[g].view() : ""; };

  toolkit::ListRecord list_template;
  list_template.bar_planes = 15;
  for (auto& l : s.tk.lists) l = list_template;
  for (std::size_t g = 0; g <= 35; ++g) {
    Lay(toolkit::Window(s.tk, static_cast<int>(g)), kTemplate, 15, 3, 0xE1, group_title(g));
    if (g >= d.groups.size()) continue;
    const auto& group = d.groups[g];
    toolkit::ListRecord& l = s.tk.lists[g];
    if (formats::IsDirectoryGroup(g)) ListOf(l, s.group_titles.data() + g + 1, group.rows);
    else ListOf(l, s.entry_names.data() + group.first, group.rows);
  }
  static constexpr std::uint8_t kRootGroups[7] = {0, 1, 17, 27, 28, 29, 35};
  for (int i = 0; i < 7; ++i) s.texts.messages[static_cast<std::size_t>(i)] = group_title(kRootGroups[i]);

  const auto& m = s.texts.messages;
  const auto& labels = s.texts.labels;
  Lay(toolkit::Window(s.tk, kCatalogueMenu), kTemplate, 15, 3, 0xE1, labels[18]);
  ListOf(s.tk.lists[kCatalogueMenu], &m[0], 7);
  Lay(toolkit::Window(s.tk, kMainMenu), {94, 60, 530, 233}, 15, 0, 0xE1, m[12]);
  ListOf(s.tk.lists[kMainMenu], &m[14], 6);
  Lay(toolkit::Window(s.tk, kMenuBackground), {0, 0, 639, 326}, 9, 1, 0xE1, m[11]);
  Lay(toolkit::Window(s.tk, kHelpWindow), {64, 30, 560, 310}, 15, 3, 0xE1, m[13]);
  ListOf(s.tk.lists[kHelpWindow], &m[14], 6);
  s.tk.lists[kHelpWindow].rows = 24;
  Lay(toolkit::Window(s.tk, kTaskBackground), {0, 0, 639, 326}, 9, 1, 0xE1, m[21]);
  for (int w = kIndicatorsWindow; w <= 54; ++w) Lay(toolkit::Window(s.tk, w), {1, 23, 327, 326}, 15, 3, 0xE1, m[22]);
  for (int w = kFormulasWindow; w <= kOptimalValuesWindow; ++w)
    Lay(toolkit::Window(s.tk, w), {1, 23, 639, 326}, 15, 3, 0xE1, m[22]);
  Lay(toolkit::Window(s.tk, kTaskFilesWindow), {60, 40, 580, 300}, 15, 0, 0xE1, m[70]);
  toolkit::ListRecord& files = s.tk.lists[47];
  files.rows = 16;
  files.top_item = 1;
  files.selected = 1;
  files.ink = 0;
  Lay(toolkit::Window(s.tk, kNotebookWindow), kTemplate, 15, 1, 0xE1, labels[19]);
  Lay(toolkit::Window(s.tk, kMessageWindow), {104, 83, 520, 255}, 15, 0, 0xD0, labels[16]);
  Lay(toolkit::Window(s.tk, kClearFieldWindow), {104, 83, 520, 255}, 15, 0, 0xD0, labels[16]);
}

}  // namespace shell
