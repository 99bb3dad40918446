// The viewer's settings record taverlin.cfg: 1000 bytes in the current
// directory, read and written in place at fixed offsets. A missing record
// is made as the banner (100 bytes) followed by 900 zero bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pictoolkit/settings_record.h"

namespace viewer {

inline constexpr std::string_view kConfigFileName = "taverlin.cfg";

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

class ViewerConfig : public pictoolkit::SettingsRecord {
 public:
  pc::dos::Error Open(std::string_view banner = kViewerBanner) { return SettingsRecord::Open(kConfigFileName, banner); }
};

using pictoolkit::BannerField;

}  // namespace viewer
