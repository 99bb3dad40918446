// Parser of message-file sources.
#include "tools/hypc/message_source.h"

#include "cp866/cp866.h"

#include <sstream>

namespace hypc {

bool ParseMessageSource(const std::string& text, formats::KbMessageFile& file, std::string& error) {
  constexpr std::size_t kHighest = 2000;
  std::istringstream in(text);
  std::string raw;
  int line_number = 0;
  std::vector<bool> seen;
  const auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(line_number) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++line_number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.empty() || raw[0] == ';') continue;
    std::size_t digits = 0;
    while (digits < raw.size() && raw[digits] >= '0' && raw[digits] <= '9') ++digits;
    if (digits == 0 || digits > 4 || (digits < raw.size() && raw[digits] != ' '))
      return fail("a message line starts with its number and one blank");
    const std::size_t n = std::stoul(raw.substr(0, digits));
    if (n > kHighest) return fail("message number above " + std::to_string(kHighest));
    std::string message;
    const std::string utf8 = digits < raw.size() ? raw.substr(digits + 1) : "";
    for (std::size_t i = 0; i < utf8.size();) {
      const int b = pc::Cp866FromCodePoint(pc::NextCodePoint(utf8, i));
      if (b < 0) return fail("a character outside code page 866");
      message.push_back(static_cast<char>(b));
    }
    if (message.size() > 255) return fail("a message longer than 255 characters");
    if (message.empty()) return fail("message " + std::to_string(n) + " without text");
    if (file.messages.size() <= n) file.messages.resize(n + 1);
    if (seen.size() <= n) seen.resize(n + 1);
    if (seen[n]) return fail("message " + std::to_string(n) + " twice");
    seen[n] = true;
    file.messages[n] = message;
  }
  if (file.messages.empty()) {
    line_number = 0;
    return fail("no message");
  }
  return true;
}

}  // namespace hypc
