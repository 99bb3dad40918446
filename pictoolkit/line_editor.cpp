#include "pictoolkit/line_editor.h"

#include <cstring>

#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "pictoolkit/boxes.h"

namespace pictoolkit {

namespace {

namespace keys = pc::keys;

constexpr char kEditablePunctuation[] = "\\:.!,;_&#@()\"+-%<> /*$";

bool IsLatinLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

std::uint8_t ScanOf(std::uint16_t key) { return static_cast<std::uint8_t>(key >> 8); }
std::uint8_t CharOf(std::uint16_t key) { return static_cast<std::uint8_t>(key & 0xFF); }

}  // namespace

bool IsEditableCharacter(std::uint8_t c) {
  return IsLatinLetter(c) || IsDigit(c) || (c != 0 && std::strchr(kEditablePunctuation, c) != nullptr);
}

bool PassesClass(std::uint8_t c, int edit_class) {
  switch (edit_class) {
    case kDigitsOnly:
      return IsDigit(c);
    case kLettersAndSpace:
      return IsLatinLetter(c) || c == ' ';
    default:
      return IsEditableCharacter(c);
  }
}

EditOutcome ApplyEditKey(std::string& text, int& p, std::uint16_t key, int edit_class) {
  const std::uint8_t scan = ScanOf(key);
  const std::uint8_t ch = CharOf(key);
  if (scan == keys::kScanEnter) return EditOutcome::kEnter;
  if (ch == keys::kCharEsc) return EditOutcome::kEscape;
  const int length = static_cast<int>(text.size());
  if (IsEditableCharacter(ch) && text.size() < kMaxEditLength) {
    if (PassesClass(ch, edit_class)) {
      text.insert(static_cast<std::size_t>(p), 1, static_cast<char>(ch));
      ++p;
    }
    return EditOutcome::kGoOn;
  }
  switch (scan) {
    case keys::kScanF1:
      return EditOutcome::kHelp;
    case keys::kScanLeft:
      if (p >= 1) --p;
      break;
    case keys::kScanRight:
      if (p < length) ++p;
      break;
    case keys::kScanEnd:
      p = length;
      break;
    case keys::kScanHome:
      p = 0;
      break;
    case keys::kScanDel:
      if (p < length) text.erase(static_cast<std::size_t>(p), 1);
      break;
    case keys::kScanBackspace:
      if (p >= 1) {
        text.erase(static_cast<std::size_t>(p - 1), 1);
        --p;
      }
      break;
    default:
      break;
  }
  return EditOutcome::kGoOn;
}

}  // namespace pictoolkit
