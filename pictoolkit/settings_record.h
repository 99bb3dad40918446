// A picture program's settings record: 1000 bytes in the current directory,
// read and written in place at fixed offsets. A missing record is made as
// the banner (100 bytes) followed by 900 zero bytes. Numbers are 16-bit
// little-endian words; texts are zero-terminated within their field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos/dos_file.h"

namespace pictoolkit {

inline constexpr std::size_t kSettingsSize = 1000;
inline constexpr std::size_t kBannerSize = 100;
inline constexpr std::size_t kTextFieldSize = 100;

class SettingsRecord {
 public:
  // Opens the record read-write, making it when it is missing. A DOS error
  // code when it can be neither opened nor made whole; 0 otherwise.
  pc::dos::Error Open(std::string_view file_name, std::string_view banner);
  void Close() { file_.Close(); }
  bool is_open() const { return file_.is_open(); }

  // A word of the record; 0 where the record is short or unreadable.
  std::int16_t ReadWord(std::uint32_t offset);
  // False when the word could not be written.
  bool WriteWord(std::uint32_t offset, std::int16_t value);

  // The text field at offset up to its zero, cut at `size` bytes when it has
  // none; empty where the record is short or unreadable.
  std::string ReadText(std::uint32_t offset, std::size_t size = kTextFieldSize);
  // Writes the text cut to size - 1 characters and zero-padded to size bytes.
  bool WriteText(std::uint32_t offset, std::string_view text, std::size_t size = kTextFieldSize);

  // The record's file, for the toolkit's path builder that reads its
  // directory fields.
  pc::dos::File& file() { return file_; }

 private:
  pc::dos::File file_;
};

// The banner field: the text cut to 99 characters, zero-padded to 100.
std::string BannerField(std::string_view banner);

}  // namespace pictoolkit
