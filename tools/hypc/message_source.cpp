// Parser of message-file sources.
#include "tools/hypc/message_source.h"

#include "cp866/cp866.h"
#include "tools/common/source_text.h"

namespace hypc {
namespace {

// Reads numbered messages into a list indexed by message number. ParseMessageSource hands each
// line that is neither blank nor a comment to ReadMessageLine, which checks, converts and stores
// it and returns a reason on failure. The callback cannot stop the line loop, so after the first
// error it passes over the rest.
constexpr std::size_t kHighest = 2000;

// One line "N text" into the file; the reason when it is not one.
std::string ReadMessageLine(std::string_view raw, formats::KbMessageFile& file, std::vector<bool>& seen) {
  std::size_t digits = 0;
  while (digits < raw.size() && raw[digits] >= '0' && raw[digits] <= '9') ++digits;
  // Four digits at most mean that stoul cannot overflow; 2001 to 9999 are left to the next check.
  if (digits == 0 || digits > 4 || (digits < raw.size() && raw[digits] != ' '))
    return "a message line starts with its number and one blank";
  const std::size_t n = std::stoul(std::string(raw.substr(0, digits)));
  if (n > kHighest) return "message number above " + std::to_string(kHighest);
  std::string message;
  // Skips exactly one blank, so further blanks belong to the text. A line that ends after its
  // number gives an empty text, refused below.
  const std::string_view utf8 = digits < raw.size() ? raw.substr(digits + 1) : std::string_view{};
  for (std::size_t i = 0; i < utf8.size();) {
    const int b = pc::Cp866FromCodePoint(pc::NextCodePoint(utf8, i));
    if (b < 0) return "a character outside code page 866";
    message.push_back(static_cast<char>(b));
  }
  if (message.size() > 255) return "a message longer than 255 characters";
  if (message.empty()) return "message " + std::to_string(n) + " without text";
  if (seen.size() <= n) seen.resize(n + 1);
  if (seen[n]) return "message " + std::to_string(n) + " twice";
  seen[n] = true;
  // Numbers may come in any order; the gaps stay empty messages.
  if (file.messages.size() <= n) file.messages.resize(n + 1);
  file.messages[n] = message;
  return {};
}

}  // namespace

bool ParseMessageSource(const std::string& text, formats::KbMessageFile& file, std::string& error) {
  std::vector<bool> seen;
  // An empty error is the sign of success, so an old text must not remain.
  error.clear();
  tools::ForEachSourceLine(text, [&](int number, std::string_view raw) {
    if (!error.empty()) return;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.empty() || raw[0] == ';') return;
    if (std::string why = ReadMessageLine(raw, file, seen); !why.empty())
      error = "line " + std::to_string(number) + ": " + why;
  });
  if (error.empty() && file.messages.empty()) error = "line 0: no message";
  return error.empty();
}

}  // namespace hypc
