// The editor's message file.
#include "kbedit/messages.h"

#include "pc/dos/console.h"
#include "pc/dos/dos_file.h"

namespace kbedit {

// Reads the message file whole into s.messages and hands out its texts by number; captions are
// empty until the load has succeeded.
bool LoadMessageFile(KbEdit& s) {
  std::vector<std::uint8_t> bytes;
  const std::string name(kMessageFileName);
  if (pc::dos::ReadWholeFile(kMessageFileName, bytes) != 0) {
    pc::ConsoleWriteLine("File  " + name + "  not found");
    return false;
  }
  formats::KbMessageResult result = formats::ReadKbMessageFile(bytes);
  if (!result.ok()) {
    pc::ConsoleWriteLine("File  " + name + "  is damaged: " + result.error);
    return false;
  }
  s.messages = std::move(result.file);
  return true;
}

std::string_view GetMessageText(const KbEdit& s, int n) {
  // A number outside the file gives an empty text instead of an error.
  if (n < 0 || static_cast<std::size_t>(n) >= s.messages.messages.size()) return {};
  const std::string& text = s.messages.messages[static_cast<std::size_t>(n)];
  // The view points into s.messages and is valid only while that stays unchanged.
  return std::string_view(text).substr(0, 255);
}

}  // namespace kbedit
