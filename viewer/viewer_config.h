// The viewer's settings record taverlin.cfg: 1000 bytes in the current
// directory, read and written in place at fixed offsets. A missing record
// is made as the banner (100 bytes) followed by 900 zero bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos/dos_file.h"

namespace viewer {

inline constexpr std::string_view kConfigFileName = "taverlin.cfg";
inline constexpr std::size_t kConfigSize = 1000;
inline constexpr std::size_t kBannerSize = 100;

// Offsets of the record's fields.
inline constexpr std::uint32_t kSolutionsDirectory = 100;  // 100 bytes, zero-terminated
inline constexpr std::uint32_t kLibrariesDirectory = 200;  // 100 bytes, zero-terminated
inline constexpr std::uint32_t kMenuChoices = 900;         // word 900 + 2k: last choice of System-menu item k
inline constexpr std::uint32_t kViewModeWord = 904;
inline constexpr std::uint32_t kDirectoryChoiceWord = 906;
inline constexpr std::uint32_t kPrintScaleWord = 908;
inline constexpr std::uint32_t kPrinterWord = 910;
inline constexpr std::uint32_t kBackgroundWord = 920;

// The viewer's banner: what the record begins with and what a command line
// it does not know prints.
inline constexpr std::string_view kViewerBanner =
    "Taverlin Ver 3.0 - solutions-archive viewer of the \"QUARTEX\" expert "
    "system";

class ViewerConfig {
 public:
  // Opens the record read-write, making it when it is missing. A DOS error
  // code when it can be neither opened nor made whole; 0 otherwise.
  pc::dos::Error Open(std::string_view banner = kViewerBanner);
  void Close() { file_.Close(); }
  bool is_open() const { return file_.is_open(); }

  // A word of the record; 0 where the record is short or unreadable.
  std::int16_t ReadWord(std::uint32_t offset);
  // False when the word could not be written.
  bool WriteWord(std::uint32_t offset, std::int16_t value);

  // The record's file, for the toolkit's path builder that reads its
  // directory fields.
  pc::dos::File& file() { return file_; }

 private:
  pc::dos::File file_;
};

// The banner field: the text cut to 99 characters, zero-padded to 100.
std::string BannerField(std::string_view banner);

}  // namespace viewer
