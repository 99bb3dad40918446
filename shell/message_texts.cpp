// The message file and the default window layout.
#include "shell/message_texts.h"

#include "pc/dos/dos_file.h"
#include "pc/dos/run_error.h"
#include "shell/window_table.h"
#include "toolkit/catalogue_lists.h"

#include <vector>

namespace shell {

// Fills the label and message tables from the lines of one text file, then collects the
// dictionary's names and lays out the windows. Lines are matched to slots purely by position, so
// one line added or dropped shifts every text after it.
void ReadMessageLines(Texts& texts, std::string_view file) {
  std::size_t pos = 0;
  // CR LF, a lone CR and a lone LF each end one line, so an empty line still uses up a slot. Past
  // the end of the file each call returns an empty line.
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
  toolkit::CollectDictionaryItems(d, s.entry_names, s.group_titles);
  LayOutWindows(s);
}

}  // namespace shell
